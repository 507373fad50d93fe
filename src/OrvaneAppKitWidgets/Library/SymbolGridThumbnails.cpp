/*
 * Fetches thumbnails for single grid cells from the current source's store and paints them as
 * icons. An answer passes three checks before it reaches a cell: this object still exists, the
 * source has not been replaced since the request, and the row still shows the same icon.
 */
#include "OrvaneAppKitWidgets/Library/SymbolGridThumbnails.h"

#include "OrvaneAppKitWidgets/Library/SymbolGrid.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

namespace {

QImage imageOf(const platform::Image& image)
{
    // A QImage built on a buffer only points into it; the copy gives the result pixels of its own.
    const auto bytes = image.premultipliedARGB32();
    return QImage(
        bytes.data(), image.width(), image.height(), int(image.stride()), QImage::Format_ARGB32_Premultiplied)
        .copy();
}

} // namespace

SymbolGridThumbnails::SymbolGridThumbnails(
    SymbolGrid& grid, std::shared_ptr<ProviderCallRunner> runner, IconRenditionImage::SymbolFile symbolFile)
    : m_grid(grid)
    , m_runner(std::move(runner))
    , m_symbolFile(std::move(symbolFile))
    , m_self(std::make_shared<SymbolGridThumbnails*>(this))
{
}

void SymbolGridThumbnails::setProvider(std::shared_ptr<IconSourceProvider> provider)
{
    // Raised even when the provider is null, so requests already under way no longer match.
    ++m_generation;
    m_store.reset();
    if (provider)
        m_store = std::make_unique<ThumbnailStore>(std::move(provider), m_runner);
}

void SymbolGridThumbnails::request(int row, const IconID& id)
{
    if (!m_store)
        return;
    const double scale = m_grid.devicePixelRatioF();
    const ThumbnailSpec spec {
        {double(SymbolGrid::thumbnailSide), double(SymbolGrid::thumbnailSide)}, scale >= 1 ? scale : 1};
    // Held weakly, so a late answer finds nothing to lock once the owner is destroyed.
    std::weak_ptr<SymbolGridThumbnails*> self = m_self;
    m_store->thumbnail(id, spec,
        [self, generation = m_generation, id, row, spec](const std::optional<IconRendition>& rendition) {
            auto thumbnails = self.lock();
            if (!thumbnails || !rendition || (*thumbnails)->m_generation != generation)
                return;
            SymbolGridThumbnails& owner = **thumbnails;
            if (!owner.m_grid.shows(row, id))
                return;
            const auto image = IconRenditionImage::make(
                *rendition, spec.pointSize.width, spec.pointSize.height, spec.scale, owner.m_symbolFile);
            if (!image)
                return;
            QImage picture = imageOf(*image);
            // At scale 2, a picture 80 pixels wide then counts as 40 points, the cell's icon size.
            picture.setDevicePixelRatio(spec.scale);
            owner.m_grid.setThumbnail(row, id, QIcon(QPixmap::fromImage(picture)));
        });
}

} // namespace OrvaneAppKitWidgets
