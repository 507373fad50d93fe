// A runner that holds provider calls until the test finishes them, in any order, and a provider
// whose pages, thumbnails and failures the test chooses.
#pragma once

#include "icon-source-contract/IconSourceError.h"
#include "icon-source-contract/IconSourceProvider.h"

#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace OrvaneAppKit::testing {

// Stands in for the background runner on the test's own thread. A call's index in the list is the
// order in which it was handed in, and that is what finish takes.
class HeldRunner final : public ProviderCallRunner {
public:
    struct Call {
        // Kept after the call has finished or its owner is gone, so a test can still ask whether
        // it was cancelled.
        platform::CancellationToken token;
        Work work;
        Completion completion;
        bool finished = false;
    };

    void run(platform::CancellationToken token, Work work, Completion completion) override
    {
        calls.push_back({std::move(token), std::move(work), std::move(completion)});
    }

    // Runs the call and delivers its result even when it was cancelled, as a provider that
    // ignores cancellation would, so that only the owner's own checks keep it out.
    void finish(std::size_t index)
    {
        // An index that was never handed in throws std::out_of_range. Nothing here looks at the
        // finished flag, so naming the same index twice runs the work and the completion twice.
        Call& call = calls.at(index);
        // Set before the work runs, so pending() no longer counts this call while its completion
        // is being delivered.
        call.finished = true;
        std::exception_ptr error;
        // Whatever the work throws is passed on as the error; it stays null on success, which is
        // how ThumbnailStore tells the two apart.
        try {
            call.work(call.token);
        } catch (...) {
            error = std::current_exception();
        }
        call.completion(error);
    }
    void finishAll()
    {
        // Goes in the order the calls were handed in and passes over those a test has already
        // finished by index.
        for (std::size_t index = 0; index < calls.size(); ++index)
            if (!calls[index].finished)
                finish(index);
    }
    std::size_t pending() const
    {
        std::size_t count = 0;
        for (const auto& call : calls)
            count += call.finished ? 0 : 1;
        return count;
    }

    std::vector<Call> calls;
};

// Ignores the cancellation tokens and keeps plain counters without locks, which suits HeldRunner,
// where the work runs inside finish. The records therefore change when a call is finished, not
// when it is requested.
class ScriptedProvider final : public KQIconSourceContract::IconSourceProvider {
public:
    KQIconSourceContract::IconSourceDescriptor descriptor() const override { return describedAs; }
    std::vector<KQIconSourceContract::IconCategory> categories(
        const std::optional<KQIconSourceContract::IconCategoryID>& parent,
        const platform::CancellationToken&) override
    {
        if (!parent)
            return topCategories;
        // Counted before the lookup, so asking for a parent without subcategories counts too; the
        // top level is not counted.
        ++childLoads[parent->rawValue];
        const auto found = childCategories.find(parent->rawValue);
        return found == childCategories.end() ? std::vector<KQIconSourceContract::IconCategory> {}
                                              : found->second;
    }
    KQIconSourceContract::IconPage icons(
        const KQIconSourceContract::IconQuery& query, const platform::CancellationToken&) override
    {
        // Recorded before the page is made, so a query whose page function throws is still in the
        // list.
        queries.push_back(query);
        // Calling an empty std::function would throw, so a test that sets no pages gets an empty
        // page without a cursor.
        if (pages)
            return pages(query);
        return {};
    }
    KQIconSourceContract::IconRendition thumbnail(const KQIconSourceContract::IconID& id,
        const KQIconSourceContract::ThumbnailSpec&, const platform::CancellationToken&) override
    {
        // Comes before the failure below, so failed fetches are counted as well and a test can see
        // that one was asked again.
        ++thumbnailCalls[id.rawValue];
        if (id.rawValue == "missing")
            throw KQIconSourceContract::IconSourceFailure(
                KQIconSourceContract::IconSourceError::iconNotFound(id));
        // The rendition carries the identifier as its name, which lets a test tell whose thumbnail
        // it was given.
        return KQIconSourceContract::IconRendition::systemSymbol(id.rawValue);
    }
    KQIconSourceContract::IconDetails details(
        const KQIconSourceContract::IconID& id, const platform::CancellationToken&) override
    {
        if (const auto found = detailsByID.find(id.rawValue); found != detailsByID.end())
            return found->second;
        KQIconSourceContract::IconDetails details;
        details.id = id;
        details.title = id.rawValue;
        return details;
    }
    KQIconSourceContract::IconImportResult importData(
        const KQIconSourceContract::IconID& id, const platform::CancellationToken&) override
    {
        // While a failure is set every import throws it; otherwise each identifier gets the same
        // SVG text.
        if (importFailure)
            throw KQIconSourceContract::IconSourceFailure(*importFailure);
        return {KQIconSourceContract::IconImportPayload::svg(platform::dataFromString(svg)), {}, id.rawValue,
            std::nullopt};
    }

    KQIconSourceContract::IconSourceDescriptor describedAs {"Scripted", std::nullopt, std::nullopt,
        KQIconSourceContract::IconSourceLatency::instantLocal, {true, false}, {}};
    std::function<KQIconSourceContract::IconPage(const KQIconSourceContract::IconQuery&)> pages;
    std::vector<KQIconSourceContract::IconCategory> topCategories;
    // Subcategories by their parent's identifier, and how often each was asked for.
    std::map<std::string, std::vector<KQIconSourceContract::IconCategory>> childCategories;
    std::map<std::string, int> childLoads;
    std::vector<KQIconSourceContract::IconQuery> queries;
    std::map<std::string, int> thumbnailCalls;
    // What `details` answers for an identifier; the identifier as title for any other.
    std::map<std::string, KQIconSourceContract::IconDetails> detailsByID;
    std::optional<KQIconSourceContract::IconSourceError> importFailure;
    std::string svg
        = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20"><rect x="2" y="2" width="16" height="16"/></svg>)";
};

} // namespace OrvaneAppKit::testing
