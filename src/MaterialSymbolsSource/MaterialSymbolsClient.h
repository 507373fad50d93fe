// The Material Symbols program's client: the catalogue from the metadata feed through the cached
// catalogue store (seven days on disk, then the feed again, the old copy when the feed fails), and
// one icon's SVG by style and weight from the artwork host through the HTTP cache.
#pragma once

#include "MaterialSymbolsSource/MaterialCatalog.h"
#include "MaterialSymbolsSource/MaterialStyle.h"
#include "icon-feed-kit/CatalogStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace MaterialSymbolsSource {

// The two hosts the source reads, each a setting of the program (scheme and host, optionally a
// path below which the fixed paths follow).
struct MaterialSymbolsEndpoints {
    static constexpr const char* metadataBaseURLKey = "MaterialSymbolsMetadataBaseURL";
    static constexpr const char* artworkBaseURLKey = "MaterialSymbolsArtworkBaseURL";

    std::string metadataBaseURL = "https://fonts.google.com";
    std::string artworkBaseURL = "https://raw.githubusercontent.com";

    // The defaults, with what the program's settings give instead.
    static MaterialSymbolsEndpoints fromSettings();

    friend bool operator==(const MaterialSymbolsEndpoints&, const MaterialSymbolsEndpoints&) = default;
};

class MaterialSymbolsClient {
public:
    static constexpr const char* programName = "MaterialFeed";
    static constexpr const char* cacheFileName = "material-symbols-catalog.json";
    static constexpr double maximumCatalogAge = 604800;

    // The standard client: endpoints from the settings, the catalogue in the cache folder's
    // "MaterialSymbols", an HTTP cache beside it, the current time as the clock.
    MaterialSymbolsClient();
    MaterialSymbolsClient(MaterialSymbolsEndpoints endpoints,
        std::shared_ptr<KQIconFeedKit::CatalogHTTP> http, std::filesystem::path cacheDirectory,
        KQIconFeedKit::CatalogStore<MaterialCatalog>::Clock now);

    // The feed: "/metadata/icons?incomplete=true&key=material_symbols" on the metadata host.
    std::string metadataURL() const;
    // <artwork host>/google/material-design-icons/master/symbols/web/<name>/<style folder>/
    // <name>[_wght<weight>]_24px.svg, the name as one encoded segment; none when it cannot form one.
    std::optional<std::string> artworkURL(
        const std::string& name, MaterialStyle style, std::int64_t weight) const;

    KQIconFeedKit::CatalogStore<MaterialCatalog>& store() { return *m_store; }
    // The SVG's bytes; CatalogSourceFailure with iconNotFound when no address can be formed or the
    // first 64 bytes are not the start of an SVG document, else the download's failure.
    platform::Data svg(const std::string& name, MaterialStyle style, std::int64_t weight,
        const platform::CancellationToken& token = {});

    static std::filesystem::path defaultCacheDirectory();

private:
    MaterialSymbolsEndpoints m_endpoints;
    std::shared_ptr<KQIconFeedKit::CatalogHTTP> m_http;
    std::unique_ptr<KQIconFeedKit::CatalogStore<MaterialCatalog>> m_store;
};

} // namespace MaterialSymbolsSource
