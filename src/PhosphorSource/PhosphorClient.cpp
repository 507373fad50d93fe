/*
 * Builds the addresses of the icon list and of single SVGs under one raw-file base, and fetches
 * the artwork. The list goes through a store that shares the client's HTTP object and parses with
 * PhosphorCatalog::decode, while svg asks that HTTP object directly. An SVG request runs from svg
 * through svgURL to svgFileName, so the naming rule for weights sits in one place.
 */
#include "PhosphorSource/PhosphorClient.h"

#include "icon-feed-kit/CatalogSourceError.h"
#include "icon-feed-kit/FeedFolders.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-feed-kit/FeedURL.h"
#include "icon-feed-kit/SessionCatalogHTTP.h"

#include <chrono>

namespace PhosphorSource {

using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;

std::filesystem::path PhosphorClient::cacheDirectory()
{
    return KQIconFeedKit::FeedFolders::cacheFolder(programName) / "PhosphorSymbols";
}

PhosphorClient::PhosphorClient()
    : PhosphorClient(KQIconFeedKit::FeedFolders::urlSetting(programName, rawFilesBaseURLKey)
                         .value_or(defaultRawFilesBaseURL),
        std::make_shared<KQIconFeedKit::SessionCatalogHTTP>(
            KQIconFeedKit::FeedFolders::cacheFolder(programName) / "http"),
        cacheDirectory(), [] {
            // Seconds as a double, the unit of maximumCatalogAge: 604800 is 7 days of 86400
            // seconds.
            return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        })
{
}

PhosphorClient::PhosphorClient(std::string rawFilesBaseURL, std::shared_ptr<KQIconFeedKit::CatalogHTTP> http,
    std::filesystem::path cacheDirectory, KQIconFeedKit::CatalogStore<PhosphorCatalog>::Clock now)
    : m_rawFilesBaseURL(std::move(rawFilesBaseURL))
    , m_http(std::move(http))
{
    // Built in the body from the members: the parameters rawFilesBaseURL and http have been moved
    // from by now, and catalogURL() reads m_rawFilesBaseURL.
    m_store = std::make_unique<KQIconFeedKit::CatalogStore<PhosphorCatalog>>(m_http, catalogURL(),
        std::move(cacheDirectory), cacheFileName, maximumCatalogAge, std::move(now),
        &PhosphorCatalog::decode);
}

std::string PhosphorClient::catalogURL() const
{
    return KQIconFeedKit::FeedURL::appendingEncodedPath(
        m_rawFilesBaseURL, "/phosphor-icons/core/main/src/icons.ts")
        .value_or(m_rawFilesBaseURL);
}

std::string PhosphorClient::svgFileName(const std::string& name, PhosphorWeight weight)
{
    if (weight == PhosphorWeight::regular)
        return name + ".svg";
    return name + "-" + std::string(rawValue(weight)) + ".svg";
}

std::optional<std::string> PhosphorClient::svgURL(const std::string& name, PhosphorWeight weight) const
{
    // Encoding the whole file name as one segment keeps a slash in a name from adding path levels:
    // "a/b" in bold becomes "a%2Fb-bold.svg".
    const auto file = KQIconFeedKit::FeedURL::pathSegment(svgFileName(name, weight));
    // An empty name needs its own check, since its file name, ".svg" or "-bold.svg", is not empty.
    if (name.empty() || !file)
        return std::nullopt;
    return KQIconFeedKit::FeedURL::appendingEncodedPath(
        m_rawFilesBaseURL, "/phosphor-icons/core/main/assets/" + std::string(rawValue(weight)) + "/" + *file);
}

platform::Data PhosphorClient::svg(
    const std::string& name, PhosphorWeight weight, const platform::CancellationToken& token)
{
    const auto url = svgURL(name, weight);
    if (!url)
        throw CatalogSourceFailure(CatalogSourceError::iconNotFound(name));
    platform::Data body = m_http->get(*url, true, token);
    // A host can answer a missing file with an ordinary page, so a successful download without
    // "<svg" near its start counts as a missing icon.
    if (!KQIconFeedKit::FeedText::prefixContains(body, 64, "<svg"))
        throw CatalogSourceFailure(CatalogSourceError::iconNotFound(name));
    return body;
}

} // namespace PhosphorSource
