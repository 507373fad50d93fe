// CatalogHTTP over two HTTP sessions: one with a disk cache (64 MiB) for artwork, one that keeps
// nothing for the catalogue. One per program, shared by its store and its artwork downloads. A
// catalogue larger than 32 MiB or an artwork file larger than 8 MiB fails as a network error.
#pragma once

#include "icon-feed-kit/CatalogHTTP.h"

#include <filesystem>
#include <memory>

namespace KQIconFeedKit {

class HTTPSession;

class SessionCatalogHTTP final : public CatalogHTTP {
public:
    static constexpr std::int64_t diskCacheBytes = 67'108'864;
    static constexpr std::int64_t catalogueBodyBytes = 32 * 1024 * 1024;
    static constexpr std::int64_t artworkBodyBytes = 8 * 1024 * 1024;

    // The cached session keeps its answers in `httpCacheFolder`.
    explicit SessionCatalogHTTP(const std::filesystem::path& httpCacheFolder);
    ~SessionCatalogHTTP() override;

    platform::Data get(
        const std::string& url, bool revalidate, const platform::CancellationToken& token) override;

private:
    std::unique_ptr<HTTPSession> m_cachedSession;
    std::unique_ptr<HTTPSession> m_freshSession;
};

} // namespace KQIconFeedKit
