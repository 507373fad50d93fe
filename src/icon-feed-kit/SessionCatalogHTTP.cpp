/*
 * Sends each request through one of two sessions, picked by the revalidate flag, and turns both a
 * failed transfer and an HTTP status outside 2xx into a CatalogSourceFailure, so a body is
 * returned only when neither occurred.
 */
#include "icon-feed-kit/SessionCatalogHTTP.h"

#include "icon-feed-kit/CatalogSourceError.h"
#include "icon-feed-kit/HTTPSession.h"
#include "icon-source-contract/NetworkError.h"

namespace KQIconFeedKit {

SessionCatalogHTTP::SessionCatalogHTTP(const std::filesystem::path& httpCacheFolder)
{
    HTTPSessionConfiguration cached;
    cached.diskCacheFolder = httpCacheFolder;
    cached.diskCacheBytes = diskCacheBytes;
    cached.maximumBodyBytes = artworkBodyBytes;
    m_cachedSession = std::make_unique<HTTPSession>(cached);
    HTTPSessionConfiguration fresh;
    fresh.maximumBodyBytes = catalogueBodyBytes;
    m_freshSession = std::make_unique<HTTPSession>(fresh);
}

// Defaulted here, where HTTPSession is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
SessionCatalogHTTP::~SessionCatalogHTTP() = default;

platform::Data SessionCatalogHTTP::get(
    const std::string& url, bool revalidate, const platform::CancellationToken& token)
{
    HTTPResponse response;
    try {
        response = (revalidate ? m_cachedSession : m_freshSession)->get(url, token);
    } catch (const KQIconSourceContract::NetworkError& error) {
        throw CatalogSourceFailure(CatalogSourceError::network(error.what()));
    }
    // An answer that did not come over HTTP skips the status check.
    if (response.isHTTP && (response.status < 200 || response.status > 299))
        throw CatalogSourceFailure(CatalogSourceError::http(response.status, url));
    return std::move(response.body);
}

} // namespace KQIconFeedKit
