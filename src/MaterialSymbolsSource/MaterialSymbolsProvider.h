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

    KQIconSourceContract::IconSourceDescriptor descriptor() const override;
    std::vector<KQIconSourceContract::IconCategory> categories(
        const std::optional<KQIconSourceContract::IconCategoryID>& parent,
        const platform::CancellationToken& token) override;
    KQIconSourceContract::IconPage icons(
        const KQIconSourceContract::IconQuery& query, const platform::CancellationToken& token) override;
    KQIconSourceContract::IconRendition thumbnail(const KQIconSourceContract::IconID& id,
        const KQIconSourceContract::ThumbnailSpec& spec, const platform::CancellationToken& token) override;
    KQIconSourceContract::IconDetails details(
        const KQIconSourceContract::IconID& id, const platform::CancellationToken& token) override;
    KQIconSourceContract::IconImportResult importData(
        const KQIconSourceContract::IconID& id, const platform::CancellationToken& token) override;
};

} // namespace MaterialSymbolsSource
