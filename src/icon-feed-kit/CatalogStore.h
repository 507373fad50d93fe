// One catalogue per program, kept in memory for the life of the process and on disk beside a stamp
// of its download time: served from memory once loaded, from a disk copy younger than the maximum
// age, else downloaded (bypassing the HTTP cache), decoded and written back; a failed download or
// undecodable new bytes fall back to the disk copy of any age. A broken download never replaces a
// good copy. Calls may come from any thread; the download runs outside the store's lock, so two
// callers that both miss each download, and the last to finish stays in memory.
#pragma once

#include "icon-feed-kit/CatalogHTTP.h"
#include "icon-feed-kit/CatalogStoreFiles.h"

#include "platform/foundation/CancellationToken.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace KQIconFeedKit {

template<typename Catalog> class CatalogStore {
public:
    // Reads the bytes or throws (CatalogSourceFailure with badCatalog, or anything else).
    using Decoder = std::function<Catalog(const platform::Data&)>;
    // Seconds since 1970.
    using Clock = std::function<double()>;

    CatalogStore(std::shared_ptr<CatalogHTTP> http, std::string catalogURL,
        std::filesystem::path cacheDirectory, std::string cacheFileName, double maxAge, Clock now,
        Decoder decode)
        : m_http(std::move(http))
        , m_catalogURL(std::move(catalogURL))
        , m_decode(std::move(decode))
        , m_cacheFile(std::move(cacheDirectory) / std::move(cacheFileName))
        , m_stampFile(CatalogStoreFiles::stampFile(m_cacheFile))
        , m_maxAge(maxAge)
        , m_now(std::move(now))
    {
    }

    // Throws the download's failure (or the decoder's) when neither the network nor the disk
    // gives a catalogue, and platform::CancellationError when the token is cancelled.
    std::shared_ptr<const Catalog> catalog(const platform::CancellationToken& token = {})
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_memoryCache)
                return m_memoryCache;
            if (const auto age = cacheAge(); age && *age < m_maxAge)
                if (auto cached = loadCachedCatalog())
                    return m_memoryCache = std::move(cached);
        }
        platform::Data bytes;
        try {
            bytes = m_http->get(m_catalogURL, false, token);
        } catch (const platform::CancellationError&) {
            throw;
        } catch (...) {
            return fallBack(std::current_exception());
        }
        std::shared_ptr<const Catalog> fresh;
        try {
            fresh = std::make_shared<const Catalog>(m_decode(bytes));
        } catch (...) {
            return fallBack(std::current_exception());
        }
        std::lock_guard lock(m_mutex);
        CatalogStoreFiles::writeCache(m_cacheFile, m_stampFile, bytes, m_now());
        return m_memoryCache = std::move(fresh);
    }

    const std::string& catalogURL() const { return m_catalogURL; }
    const std::filesystem::path& cacheFile() const { return m_cacheFile; }
    const std::filesystem::path& stampFile() const { return m_stampFile; }

private:
    std::optional<double> cacheAge() const
    {
        const auto stamp = CatalogStoreFiles::readStamp(m_stampFile);
        if (!stamp)
            return std::nullopt;
        return m_now() - *stamp;
    }

    std::shared_ptr<const Catalog> loadCachedCatalog() const
    {
        const auto bytes = CatalogStoreFiles::readFile(m_cacheFile);
        if (!bytes)
            return nullptr;
        try {
            return std::make_shared<const Catalog>(m_decode(*bytes));
        } catch (...) {
            return nullptr;
        }
    }

    std::shared_ptr<const Catalog> fallBack(std::exception_ptr failure)
    {
        std::lock_guard lock(m_mutex);
        if (auto cached = loadCachedCatalog())
            return m_memoryCache = std::move(cached);
        std::rethrow_exception(failure);
    }

    std::shared_ptr<CatalogHTTP> m_http;
    std::string m_catalogURL;
    Decoder m_decode;
    std::filesystem::path m_cacheFile;
    std::filesystem::path m_stampFile;
    double m_maxAge;
    Clock m_now;
    std::mutex m_mutex;
    std::shared_ptr<const Catalog> m_memoryCache;
};

} // namespace KQIconFeedKit
