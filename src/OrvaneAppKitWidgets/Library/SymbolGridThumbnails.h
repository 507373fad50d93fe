// The thumbnails of the symbol browser's grid: asked of the active source for the cells that come
// on screen, drawn at the screen's scale and given to the cell while it still shows the icon.
// Those of an earlier source never land.
#pragma once

#include "icon-source-contract/IconSourceProvider.h"

#include "OrvaneAppKit/SymbolLibrary/IconRenditionImage.h"
#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"
#include "OrvaneAppKit/SymbolLibrary/ThumbnailStore.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <cstdint>
#include <memory>

namespace OrvaneAppKitWidgets {

class SymbolGrid;

class SymbolGridThumbnails final {
public:
    SymbolGridThumbnails(SymbolGrid& grid, std::shared_ptr<ProviderCallRunner> runner,
        IconRenditionImage::SymbolFile symbolFile);

    // The source thumbnails are asked of; none while no source is active. What the previous one
    // still answers drops.
    void setProvider(std::shared_ptr<KQIconSourceContract::IconSourceProvider> provider);
    // Asks for the thumbnail of the cell at `row`, which shows icon `id`.
    void request(int row, const KQIconSourceContract::IconID& id);

private:
    SymbolGrid& m_grid;
    std::shared_ptr<ProviderCallRunner> m_runner;
    IconRenditionImage::SymbolFile m_symbolFile;
    std::unique_ptr<ThumbnailStore> m_store;
    // Counts the sources set, so that late answers of an earlier one drop.
    std::uint64_t m_generation = 0;
    std::shared_ptr<SymbolGridThumbnails*> m_self;
};

} // namespace OrvaneAppKitWidgets
