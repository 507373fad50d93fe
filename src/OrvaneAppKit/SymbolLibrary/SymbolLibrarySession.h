// The icon grid's state for the one active icon source: the query (category, search text, style
// selections), the icons loaded so far, the next page's cursor and the loading and error state.
// Every query change loads the first page afresh; typing is debounced for remote sources; a page
// that arrives after the query changed is dropped by comparing the generation taken when its load
// started. Reports through callbacks and owns no views. Main thread.
#pragma once

#include "icon-source-contract/IconSourceProvider.h"

#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"
#include "platform/foundation/ScheduledWork.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneAppKit {

class SymbolLibrarySession {
public:
    struct GridState {
        std::vector<KQIconSourceContract::IconSummary> entries;
        std::optional<KQIconSourceContract::IconPageCursor> nextCursor;
        std::optional<std::int64_t> approximateTotal;
        bool isLoadingFirstPage = false;
        bool isLoadingNextPage = false;
        std::optional<std::string> errorMessage;
        friend bool operator==(const GridState&, const GridState&) = default;
    };

    SymbolLibrarySession(double debounceInterval, std::int64_t pageSize, std::int64_t prefetchThreshold,
        std::shared_ptr<ProviderCallRunner> runner = ProviderCallRunner::background());
    ~SymbolLibrarySession();
    SymbolLibrarySession(const SymbolLibrarySession&) = delete;
    SymbolLibrarySession& operator=(const SymbolLibrarySession&) = delete;

    const GridState& state() const { return m_state; }
    const std::shared_ptr<KQIconSourceContract::IconSourceProvider>& provider() const { return m_provider; }
    const std::optional<KQIconSourceContract::IconCategoryID>& selectedCategoryID() const
    {
        return m_selectedCategoryID;
    }
    const std::string& searchText() const { return m_searchText; }
    KQIconSourceContract::IconSourceLatency latency() const { return m_latency; }
    // What an empty grid says: a remote source that can search, asked for nothing yet, invites a
    // search or a set; anything else found nothing.
    std::string emptyGridMessage(bool sourceSearchesText) const;
    const std::map<std::string, std::string>& styleSelections() const { return m_styleSelections; }
    std::uint64_t generation() const { return m_generation; }
    std::int64_t prefetchThreshold() const { return m_prefetchThreshold; }

    // Clears the category and the search text, then reloads.
    void setProvider(std::shared_ptr<KQIconSourceContract::IconSourceProvider> provider,
        KQIconSourceContract::IconSourceLatency latency, std::map<std::string, std::string> styleSelections);
    void setCategory(std::optional<KQIconSourceContract::IconCategoryID> category);
    // Reloads at once for a local source, after the debounce interval of quiet for a remote one.
    void setSearchText(std::string text);
    // The caller reloads when the map differs from the current one.
    void setStyleSelections(std::map<std::string, std::string> selections)
    {
        m_styleSelections = std::move(selections);
    }

    void reload();
    // The page after the last one loaded; nothing after the last page.
    void loadNextPage();
    // Whether displaying the item at `index` should ask for the next page.
    bool shouldPrefetch(std::int64_t index) const;
    KQIconSourceContract::IconQuery makeQuery(
        std::optional<KQIconSourceContract::IconPageCursor> cursor) const;

    std::function<void()> onReplace;
    std::function<void(std::pair<std::size_t, std::size_t>)> onAppend;
    std::function<void()> onStatusChange;

private:
    void statusChanged();
    void cancelPageTask();
    void load(std::optional<KQIconSourceContract::IconPageCursor> cursor);

    GridState m_state;
    std::shared_ptr<KQIconSourceContract::IconSourceProvider> m_provider;
    KQIconSourceContract::IconSourceLatency m_latency = KQIconSourceContract::IconSourceLatency::instantLocal;
    std::optional<KQIconSourceContract::IconCategoryID> m_selectedCategoryID;
    std::string m_searchText;
    std::map<std::string, std::string> m_styleSelections;
    double m_debounceInterval;
    std::int64_t m_pageSize;
    std::int64_t m_prefetchThreshold;
    std::uint64_t m_generation = 0;
    std::optional<platform::CancellationSource> m_pageTask;
    platform::ScheduledWork m_debounceTask;
    std::shared_ptr<ProviderCallRunner> m_runner;
    // Lets completions that outlive the session see that it is gone.
    std::shared_ptr<SymbolLibrarySession*> m_self;
};

} // namespace OrvaneAppKit
