/*
 * Sends each request as a GET under the base URL and reads the answer into records. collections(),
 * collection() and search() go through fetchJSON(), which sits on fetchData(); svg() calls
 * fetchData() directly because its answer is not JSON. Transfer errors, bad statuses and
 * unreadable answers all leave as IconifyFailure. One mutex guards both memory caches, for the
 * lookup and the store but not for the request between them.
 */
#include "IconifySource/IconifyClient.h"

#include "IconifySource/IconifyError.h"
#include "icon-feed-kit/FeedFolders.h"
#include "icon-feed-kit/FeedText.h"
#include "icon-feed-kit/FeedURL.h"
#include "icon-feed-kit/HTTPSession.h"
#include "icon-source-contract/NetworkError.h"

#include "platform/foundation/JSONSerialization.h"

namespace IconifySource {

const std::string& IconifyClient::defaultBaseURL()
{
    static const std::string url = "https://api.iconify.design";
    return url;
}

IconifyClient::IconifyClient(std::string baseURL, std::shared_ptr<KQIconFeedKit::HTTPSession> session)
    : m_baseURL(std::move(baseURL))
    , m_session(std::move(session))
{
    // A session passed in keeps its own configuration; the cache folder, size and header below
    // apply just to the one made here.
    if (!m_session) {
        KQIconFeedKit::HTTPSessionConfiguration configuration;
        configuration.diskCacheFolder = KQIconFeedKit::FeedFolders::cacheFolder("IconifyFeed") / "http";
        configuration.diskCacheBytes = diskCacheBytes;
        configuration.headers = {{"Accept", "application/json, image/svg+xml"}};
        m_session = std::make_shared<KQIconFeedKit::HTTPSession>(configuration);
    }
}

IconifyClient::~IconifyClient() = default;

platform::Data IconifyClient::fetchData(const std::string& encodedPath,
    const std::map<std::string, std::string>& query, const platform::CancellationToken& token,
    std::int64_t maximumBodyBytes)
{
    // The path must arrive percent-encoded. When no address can be formed the call fails before
    // any transfer.
    const auto address = KQIconFeedKit::FeedURL::appendingEncodedPath(m_baseURL, encodedPath);
    if (!address)
        throw IconifyFailure(IconifyError::badResponse("Invalid URL for " + encodedPath));
    const std::string url = KQIconFeedKit::FeedURL::withQuery(
        *address, std::vector<std::pair<std::string, std::string>>(query.begin(), query.end()));
    KQIconFeedKit::HTTPResponse response;
    try {
        // Only NetworkError is translated. Anything else thrown here, cancellation included,
        // reaches the caller unchanged.
        response = m_session->get(url, token, maximumBodyBytes);
    } catch (const KQIconSourceContract::NetworkError& error) {
        throw IconifyFailure(IconifyError::network(error.what()));
    }
    // A 204 passes and a 304 fails. The message takes its name from the address without the query,
    // so a missing set reads like "HTTP 404 for collection".
    if (response.isHTTP && (response.status < 200 || response.status > 299))
        throw IconifyFailure(IconifyError::network("HTTP " + KQIconFeedKit::FeedText::decimal(response.status)
            + " for " + KQIconFeedKit::FeedURL::lastPathComponent(*address)));
    // A member of a local is not moved implicitly on return; without std::move the whole body
    // would be copied.
    return std::move(response.body);
}

platform::JSONValue IconifyClient::fetchJSON(const std::string& encodedPath,
    const std::map<std::string, std::string>& query, const platform::CancellationToken& token)
{
    // Fetched outside the try, so a network failure keeps its kind instead of turning into
    // badResponse.
    const platform::Data body = fetchData(encodedPath, query, token);
    try {
        return platform::JSONSerialization::parse(
            platform::stringView(body), KQIconFeedKit::answerJSONReading);
    } catch (const std::exception& error) {
        throw IconifyFailure(IconifyError::badResponse(error.what()));
    }
}

std::shared_ptr<const IconifyCollections> IconifyClient::collections(const platform::CancellationToken& token)
{
    {
        std::lock_guard lock(m_mutex);
        // The record is shared and const: a caller may keep it after a later store has replaced
        // the cached pointer.
        if (m_cachedCollections)
            return m_cachedCollections;
    }
    auto collections
        = std::make_shared<const IconifyCollections>(readCollections(fetchJSON("/collections", {}, token)));
    std::lock_guard lock(m_mutex);
    m_cachedCollections = collections;
    return collections;
}

std::shared_ptr<const IconifyCollectionContents> IconifyClient::collection(
    const std::string& prefix, const platform::CancellationToken& token)
{
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_cachedContents.find(prefix); found != m_cachedContents.end())
            return found->second;
    }
    auto contents = std::make_shared<const IconifyCollectionContents>(
        readCollectionContents(fetchJSON("/collection", {{"prefix", prefix}}, token)));
    std::lock_guard lock(m_mutex);
    // Assignment replaces an entry stored by another thread in the meantime; emplace would keep
    // the older one.
    m_cachedContents[prefix] = contents;
    return contents;
}

IconifySearchResults IconifyClient::search(const std::string& query, const std::optional<std::string>& prefix,
    std::int64_t limit, std::int64_t start, const platform::CancellationToken& token)
{
    std::map<std::string, std::string> items {{"query", query},
        {"limit", KQIconFeedKit::FeedText::decimal(limit)},
        {"start", KQIconFeedKit::FeedText::decimal(start)}};
    // Without a prefix the parameter is left out altogether, and the search covers all sets.
    if (prefix)
        items["prefix"] = *prefix;
    return readSearchResults(fetchJSON("/search", items, token));
}

platform::Data IconifyClient::svg(
    const std::string& prefix, const std::string& name, const platform::CancellationToken& token)
{
    // Each part is one segment: a name holding "/" or ".." cannot reach another path.
    const auto prefixSegment = KQIconFeedKit::FeedURL::pathSegment(prefix);
    // The suffix is added before encoding, so it belongs to the same segment. A part that cannot
    // be a segment fails as iconNotFound with no request sent.
    const auto fileSegment = KQIconFeedKit::FeedURL::pathSegment(name + ".svg");
    if (!prefixSegment || !fileSegment)
        throw IconifyFailure(IconifyError::iconNotFound(prefix, name));
    platform::Data body = fetchData("/" + *prefixSegment + "/" + *fileSegment, {}, token, svgBodyBytes);
    // A successful status may still carry something other than an SVG. The root tag has to show up
    // within the first 256 bytes, or the answer counts as no icon.
    if (!KQIconFeedKit::FeedText::prefixContains(body, 256, "<svg"))
        throw IconifyFailure(IconifyError::iconNotFound(prefix, name));
    return body;
}

} // namespace IconifySource
