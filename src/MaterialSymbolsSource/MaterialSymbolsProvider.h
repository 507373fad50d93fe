// The Material Symbols icon source: one flat level of categories counted from the catalogue, a
// search by name and tags in one of three styles ordered by popularity, SVG thumbnails at weight
// 400 and imports of the weights 100, 400 and 700 downloaded side by side, with the family's
// licence as the details. An icon identifier is "<style>:<name>"; a page cursor is the decimal
// offset of the next page. Holds only its client, which every copy shares.
#pragma once

#include "icon-feed-kit/CatalogProvider.h"

#include <memory>

namespace MaterialSymbolsSource {

class MaterialSymbolsClient;

class MaterialSymbolsProvider final : public KQIconFeedKit::CatalogProvider<MaterialSymbolsClient> {
public:
    // The standard client.
    MaterialSymbolsProvider();
    explicit MaterialSymbolsProvider(std::shared_ptr<MaterialSymbolsClient> client);

    KQ_ICON_SOURCE_PROVIDER_CALLS
};

} // namespace MaterialSymbolsSource
