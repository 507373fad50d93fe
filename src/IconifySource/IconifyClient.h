// The Iconify program's only link to the outside: lists the icon sets, one set's icons, searches
// and downloads one icon's SVG. The set list and every set's contents are kept in memory for the
// life of the process (a failed request keeps nothing, so the next one asks again); searches and
// SVGs are left to the session's HTTP cache. Safe to call from several threads: transfers run
// outside the lock, so overlapping first requests each go out and the last answer stays.
#pragma once

#include "IconifySource/IconifyRecords.h"

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/Data.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace KQIconFeedKit {
class HTTPSession;
}

namespace IconifySource {

class IconifyClient {
public:
    // The public API endpoint.
    static const std::string& defaultBaseURL();
    // The HTTP cache's size on disk, under the program's cache folder.
    static constexpr std::int64_t diskCacheBytes = 52'428'800;
    // An icon's SVG larger than this fails as a network error; the JSON answers keep the
    // session's own limit.
    static constexpr std::int64_t svgBodyBytes = 8 * 1024 * 1024;

    // Without a session the client makes its own: a disk cache and the header
    // "Accept: application/json, image/svg+xml" on every request.
    explicit IconifyClient(
        std::string baseURL, std::shared_ptr<KQIconFeedKit::HTTPSession> session = nullptr);
    ~IconifyClient();

    const std::string& baseURL() const { return m_baseURL; }

    // Failures are IconifyFailure (or platform::CancellationError).
    std::shared_ptr<const IconifyCollections> collections(const platform::CancellationToken& token = {});
    std::shared_ptr<const IconifyCollectionContents> collection(
        const std::string& prefix, const platform::CancellationToken& token = {});
    IconifySearchResults search(const std::string& query, const std::optional<std::string>& prefix,
        std::int64_t limit, std::int64_t start, const platform::CancellationToken& token = {});
    platform::Data svg(
        const std::string& prefix, const std::string& name, const platform::CancellationToken& token = {});

private:
    // `encodedPath` is appended to the base URL; the query is sent in the map's (name) order.
    platform::Data fetchData(const std::string& encodedPath, const std::map<std::string, std::string>& query,
        const platform::CancellationToken& token, std::int64_t maximumBodyBytes = 0);
    platform::JSONValue fetchJSON(const std::string& encodedPath,
        const std::map<std::string, std::string>& query, const platform::CancellationToken& token);

    std::string m_baseURL;
    std::shared_ptr<KQIconFeedKit::HTTPSession> m_session;
    std::mutex m_mutex;
    std::shared_ptr<const IconifyCollections> m_cachedCollections;
    std::map<std::string, std::shared_ptr<const IconifyCollectionContents>> m_cachedContents;
};

} // namespace IconifySource
