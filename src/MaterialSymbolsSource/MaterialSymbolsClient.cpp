/*
 * Builds the feed and artwork addresses from two configurable bases and downloads through one
 * shared HTTP object. The catalogue goes through the store, which receives the feed address, the
 * clock and the decoder at construction. Drawings bypass that store: svg forms an address, asks
 * the HTTP object directly and checks the answer before returning it.
 */
#include "MaterialSymbolsSource/MaterialSymbolsClient.h"

#include "icon-feed-kit/CatalogSourceError.h"
#include "icon-feed-kit/FeedFolders.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-feed-kit/FeedURL.h"
#include "icon-feed-kit/SessionCatalogHTTP.h"

#include <chrono>

namespace MaterialSymbolsSource {

using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;

MaterialSymbolsEndpoints MaterialSymbolsEndpoints::fromSettings()
{
    MaterialSymbolsEndpoints endpoints;
    const char* program = MaterialSymbolsClient::programName;
    // A base keeps its default unless its own setting yields a value, so one host can be
    // redirected without the other.
    if (auto metadata = KQIconFeedKit::FeedFolders::urlSetting(program, metadataBaseURLKey))
        endpoints.metadataBaseURL = std::move(*metadata);
    if (auto artwork = KQIconFeedKit::FeedFolders::urlSetting(program, artworkBaseURLKey))
        endpoints.artworkBaseURL = std::move(*artwork);
    return endpoints;
}

std::filesystem::path MaterialSymbolsClient::defaultCacheDirectory()
{
    return KQIconFeedKit::FeedFolders::cacheFolder(programName) / "MaterialSymbols";
}

MaterialSymbolsClient::MaterialSymbolsClient()
    : MaterialSymbolsClient(MaterialSymbolsEndpoints::fromSettings(),
        std::make_shared<KQIconFeedKit::SessionCatalogHTTP>(
            KQIconFeedKit::FeedFolders::cacheFolder(programName) / "http"),
        defaultCacheDirectory(), [] {
            // Seconds since the epoch, the unit that maximumCatalogAge is also given in (604800 is
            // seven days).
            return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        })
{
}

MaterialSymbolsClient::MaterialSymbolsClient(MaterialSymbolsEndpoints endpoints,
    std::shared_ptr<KQIconFeedKit::CatalogHTTP> http, std::filesystem::path cacheDirectory,
    KQIconFeedKit::CatalogStore<MaterialCatalog>::Clock now)
    : m_endpoints(std::move(endpoints))
    , m_http(std::move(http))
{
    // Created in the body because metadataURL() reads m_endpoints, which must be set by then. It
    // takes m_http, since the http parameter has already been moved from.
    m_store = std::make_unique<KQIconFeedKit::CatalogStore<MaterialCatalog>>(m_http, metadataURL(),
        std::move(cacheDirectory), cacheFileName, maximumCatalogAge, std::move(now),
        &MaterialCatalog::decode);
}

std::string MaterialSymbolsClient::metadataURL() const
{
    // Should the path not append, the query is put on the bare base, so the store still gets an
    // address.
    return KQIconFeedKit::FeedURL::appendingEncodedPath(m_endpoints.metadataBaseURL, "/metadata/icons")
               .value_or(m_endpoints.metadataBaseURL)
        + "?incomplete=true&key=material_symbols";
}

std::optional<std::string> MaterialSymbolsClient::artworkURL(
    const std::string& name, MaterialStyle style, std::int64_t weight) const
{
    // The regular weight leaves no mark in the file name: star gives star_24px.svg at 400 and
    // star_wght700_24px.svg at 700.
    const std::string suffix
        = weight == 400 ? std::string {} : "_wght" + KQIconFeedKit::FeedText::decimal(weight);
    const auto folder = KQIconFeedKit::FeedURL::pathSegment(name);
    const auto file = KQIconFeedKit::FeedURL::pathSegment(name + suffix + "_24px.svg");
    if (!folder || !file)
        return std::nullopt;
    return KQIconFeedKit::FeedURL::appendingEncodedPath(m_endpoints.artworkBaseURL,
        "/google/material-design-icons/master/symbols/web/" + *folder + "/"
            + std::string(directoryName(style)) + "/" + *file);
}

platform::Data MaterialSymbolsClient::svg(const std::string& name, MaterialStyle style, std::int64_t weight,
    const platform::CancellationToken& token)
{
    const auto url = artworkURL(name, style, weight);
    if (!url)
        throw CatalogSourceFailure(CatalogSourceError::iconNotFound(name));
    platform::Data body = m_http->get(*url, true, token);
    // A successful download can still be something else, such as an HTML page; without this test
    // it would travel on as a drawing.
    if (!KQIconFeedKit::FeedText::prefixContains(body, 64, "<svg"))
        throw CatalogSourceFailure(CatalogSourceError::iconNotFound(name));
    return body;
}

} // namespace MaterialSymbolsSource
