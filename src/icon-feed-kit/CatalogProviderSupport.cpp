#include "icon-feed-kit/CatalogProviderSupport.h"

#include "icon-feed-kit/CatalogSourceError.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-feed-kit/PageWindow.h"
#include "icon-source-contract/IconSourceError.h"

#include <algorithm>
#include <future>

namespace KQIconFeedKit::CatalogProviderSupport {

using KQIconSourceContract::IconSourceError;
using KQIconSourceContract::IconSourceFailure;

void rethrowAsSourceError(std::exception_ptr failure,
    const std::optional<KQIconSourceContract::IconID>& iconID, std::string_view catalogName)
{
    try {
        std::rethrow_exception(failure);
    } catch (const IconSourceFailure&) {
        throw;
    } catch (const platform::CancellationError&) {
        throw;
    } catch (const CatalogSourceFailure& catalogFailure) {
        const auto& error = catalogFailure.error();
        switch (error.kind) {
        case CatalogSourceError::Kind::http:
            throw IconSourceFailure(IconSourceError::network("HTTP " + FeedText::decimal(error.status)));
        case CatalogSourceError::Kind::network:
            throw IconSourceFailure(IconSourceError::network(error.text));
        case CatalogSourceError::Kind::badCatalog:
            throw IconSourceFailure(IconSourceError::providerFailure(
                "Couldn't read the " + std::string(catalogName) + " catalog: " + error.text));
        case CatalogSourceError::Kind::iconNotFound:
            if (iconID)
                throw IconSourceFailure(IconSourceError::iconNotFound(*iconID));
            throw IconSourceFailure(
                IconSourceError::providerFailure("No artwork for \u201c" + error.text + "\u201d."));
        }
        throw;
    } catch (const std::exception& other) {
        throw IconSourceFailure(IconSourceError::providerFailure(other.what()));
    } catch (...) {
        throw IconSourceFailure(IconSourceError::providerFailure("An unknown error occurred."));
    }
}

std::vector<platform::Data> downloadAll(
    const std::vector<Download>& downloads, const platform::CancellationToken& token)
{
    platform::CancellationSource children(token);
    std::vector<std::future<platform::Data>> running;
    running.reserve(downloads.size());
    for (const auto& download : downloads)
        running.push_back(std::async(
            std::launch::async, [&download, child = children.token()] { return download(child); }));
    std::vector<platform::Data> results;
    results.reserve(downloads.size());
    std::exception_ptr failure;
    for (auto& each : running) {
        try {
            if (!failure)
                results.push_back(each.get());
            else
                each.wait();
        } catch (...) {
            failure = std::current_exception();
            children.cancel();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    return results;
}

const KQIconSourceContract::IconCategoryID& allCategoryID()
{
    static const KQIconSourceContract::IconCategoryID all {"*"};
    return all;
}

std::vector<KQIconSourceContract::IconCategory> flatCategories(
    const std::map<std::string, std::int64_t>& counts, std::int64_t iconCount, const TitleOfName& title)
{
    using KQIconSourceContract::IconCategory;
    using KQIconSourceContract::IconRendition;
    std::vector<std::pair<std::string, std::int64_t>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(),
        [](const auto& a, const auto& b) { return FeedText::plainOrderLess(a.first, b.first); });
    std::vector<IconCategory> result;
    result.push_back(
        {allCategoryID(), "All", IconRendition::systemSymbol("square.grid.2x2"), false, true, iconCount});
    for (const auto& [name, count] : sorted)
        result.push_back(
            {KQIconSourceContract::IconCategoryID {name}, title(name), std::nullopt, false, true, count});
    return result;
}

CatalogSearch CatalogSearch::of(const KQIconSourceContract::IconQuery& query)
{
    CatalogSearch search;
    if (query.styleSelections)
        if (const auto found = query.styleSelections->find("style"); found != query.styleSelections->end())
            search.style = found->second;
    if (query.categoryID && query.categoryID->rawValue != allCategoryID().rawValue)
        search.category = query.categoryID->rawValue;
    search.needle = FeedText::lowercased(FeedText::trimmingHorizontalWhitespace(query.text.value_or("")));
    return search;
}

bool CatalogSearch::matches(const std::string& name, const std::vector<std::string>& categories,
    const std::vector<std::string>& tags) const
{
    if (category && std::find(categories.begin(), categories.end(), *category) == categories.end())
        return false;
    return needle.empty() || name.find(needle) != std::string::npos
        || std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) {
               return FeedText::lowercased(tag).find(needle) != std::string::npos;
           });
}

KQIconSourceContract::IconPage pageOf(const std::vector<const std::string*>& names,
    const KQIconSourceContract::IconQuery& query, std::string_view styleRawValue, const TitleOfName& title)
{
    const auto count = static_cast<std::int64_t>(names.size());
    const auto window = PageWindow::of(
        query.cursor ? std::optional<std::string_view>(query.cursor->rawValue) : std::nullopt, query.pageSize,
        count);
    KQIconSourceContract::IconPage page;
    const std::string prefix = std::string(styleRawValue) + ":";
    for (std::int64_t index = window.first; index < window.last; ++index) {
        const auto& name = *names[static_cast<std::size_t>(index)];
        page.icons.push_back({KQIconSourceContract::IconID {prefix + name}, title(name), std::nullopt});
    }
    if (window.next)
        page.nextCursor = KQIconSourceContract::IconPageCursor {FeedText::decimal(*window.next)};
    page.approximateTotal = count;
    return page;
}

} // namespace KQIconFeedKit::CatalogProviderSupport
