// The active icon source's thumbnails, fetched once and kept: a bounded cache keyed by icon and
// size ("bell|40x34@2"), with requests for a thumbnail already on its way joined to that fetch.
// A failed fetch is not kept, so the next showing asks again. One store per activated source.
// Main thread.
#pragma once

#include "icon-source-contract/IconSourceProvider.h"

#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace OrvaneAppKit {

class ThumbnailStore {
public:
    using Completion = std::function<void(const std::optional<KQIconSourceContract::IconRendition>&)>;
    static constexpr std::size_t countLimit = 2000;

    explicit ThumbnailStore(std::shared_ptr<KQIconSourceContract::IconSourceProvider> provider,
        std::shared_ptr<ProviderCallRunner> runner = ProviderCallRunner::background(),
        std::size_t limit = countLimit);
    ~ThumbnailStore();
    ThumbnailStore(const ThumbnailStore&) = delete;
    ThumbnailStore& operator=(const ThumbnailStore&) = delete;

    // None for a size that is not usable (not finite, not positive or absurdly large).
    static std::optional<std::string> key(
        const KQIconSourceContract::IconID& id, const KQIconSourceContract::ThumbnailSpec& spec);

    std::optional<KQIconSourceContract::IconRendition> cached(
        const KQIconSourceContract::IconID& id, const KQIconSourceContract::ThumbnailSpec& spec) const;
    // Answers at once from the cache, else once the source has; with none when it failed.
    void thumbnail(const KQIconSourceContract::IconID& id, const KQIconSourceContract::ThumbnailSpec& spec,
        Completion completion);
    std::size_t count() const { return m_cache.size(); }

private:
    void store(const std::string& key, KQIconSourceContract::IconRendition rendition);

    std::shared_ptr<KQIconSourceContract::IconSourceProvider> m_provider;
    std::shared_ptr<ProviderCallRunner> m_runner;
    std::size_t m_limit;
    std::unordered_map<std::string, KQIconSourceContract::IconRendition> m_cache;
    // Oldest first; evicted in this order once the limit is reached.
    std::deque<std::string> m_order;
    std::map<std::string, std::vector<Completion>> m_waiting;
    platform::CancellationSource m_cancellation;
    std::shared_ptr<ThumbnailStore*> m_self;
};

} // namespace OrvaneAppKit
