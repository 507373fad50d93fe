// The Phosphor program's client: the icon list through the cached catalogue store (seven days on
// disk, the old copy when the download fails) and one icon's SVG in one weight from the raw-file
// host through the HTTP cache.
#pragma once

#include "PhosphorSource/PhosphorCatalog.h"
#include "icon-feed-kit/CatalogStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace PhosphorSource {

class PhosphorClient {
public:
    static constexpr const char* programName = "PhosphorFeed";
    // The setting that moves the raw-file host (scheme and host, optionally a path before the
    // fixed "/phosphor-icons/core/main/…").
    static constexpr const char* rawFilesBaseURLKey = "PhosphorRawFilesBaseURL";
    static constexpr const char* defaultRawFilesBaseURL = "https://raw.githubusercontent.com";
    static constexpr const char* cacheFileName = "phosphor-icons.ts";
    static constexpr double maximumCatalogAge = 604800;

    // The standard configuration: the host from the settings, the list in the cache folder's
    // "PhosphorSymbols", an HTTP cache beside it, the current time as the clock.
    PhosphorClient();
    PhosphorClient(std::string rawFilesBaseURL, std::shared_ptr<KQIconFeedKit::CatalogHTTP> http,
        std::filesystem::path cacheDirectory, KQIconFeedKit::CatalogStore<PhosphorCatalog>::Clock now);

    std::string catalogURL() const;
    // "<name>.svg" for regular, "<name>-<weight>.svg" for the others.
    static std::string svgFileName(const std::string& name, PhosphorWeight weight);
    // …/phosphor-icons/core/main/assets/<weight>/<file name as one encoded segment>; none when
    // the name cannot form one.
    std::optional<std::string> svgURL(const std::string& name, PhosphorWeight weight) const;

    KQIconFeedKit::CatalogStore<PhosphorCatalog>& store() { return *m_store; }
    // CatalogSourceFailure with iconNotFound when no address can be formed or the first 64 bytes
    // are not the start of an SVG document, else the download's failure.
    platform::Data svg(
        const std::string& name, PhosphorWeight weight, const platform::CancellationToken& token = {});

    static std::filesystem::path cacheDirectory();

private:
    std::string m_rawFilesBaseURL;
    std::shared_ptr<KQIconFeedKit::CatalogHTTP> m_http;
    std::unique_ptr<KQIconFeedKit::CatalogStore<PhosphorCatalog>> m_store;
};

} // namespace PhosphorSource
