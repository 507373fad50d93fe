#include "icon-feed-kit/CatalogProviderSupport.h"

#include "icon-feed-kit/CatalogSourceError.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-source-contract/IconSourceError.h"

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

} // namespace KQIconFeedKit::CatalogProviderSupport
