/*
 * Draws compiled layers into square bitmaps and compares layer lists for equal looks.
 * renderThumbnail() takes the layers from an item, picks the background from the presentation and
 * hands both to renderFramed(), which other callers can use directly with their own size and
 * margin. Placement is one affine transform, taken either from a canvas window or from the bounds
 * of the ink.
 */
#include "OrvaneAppKitWidgets/Sidebar/SidebarThumbnailRendering.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneCore/Template/SFGlyphWeight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace OrvaneAppKitWidgets::SidebarThumbnailRendering {

OrvaneCore::RGBAColor canvasBackground(const OrvaneCore::PresentationContext& presentation)
{
    switch (presentation.canvasColourScheme) {
    case OrvaneCore::CanvasColorScheme::system:
    case OrvaneCore::CanvasColorScheme::light:
        return {1, 1, 1, 1};
    case OrvaneCore::CanvasColorScheme::dark:
        return {0.13, 0.13, 0.14, 1};
    case OrvaneCore::CanvasColorScheme::custom:
        break;
    }
    // The colour is copied before its alpha is forced to 1, so the presentation keeps its own
    // value and the bitmap is filled without transparency.
    auto custom = presentation.canvasCustomBackground;
    custom.alpha = 1;
    return custom;
}

std::optional<platform::Image> renderFramed(const std::vector<OrvaneCore::CompiledSFLayer>& layers,
    const OrvaneCore::PresentationContext& presentation, const OrvaneCore::RGBAColor& background,
    const std::optional<CompiledSymbolImage::CanvasWindow>& window, int pixelSide, double fitSide)
{
    auto context = platform::CairoGraphicsContext::createImage(pixelSide, pixelSide);
    if (!context)
        return std::nullopt;
    const double p = pixelSide;
    context->setFillColor(background.color());
    context->fillRect(platform::Rect::make(0, 0, p, p));
    if (const auto ink = CompiledSymbolImage::inkBounds(layers, presentation.weight)) {
        // Symbol space is y down, the bitmap's y up.
        platform::AffineTransform place;
        // A window whose side is zero, negative, infinite or not a number can't give a usable
        // scale, so such a window falls back to fitting the ink.
        if (window && window->side > 0 && std::isfinite(window->side)) {
            // The window's centre lands on the bitmap's centre. With 168 pixels and a side of 84
            // the scale is 2, and a point 10 below the centre in symbol space goes to y 84 - 20 =
            // 64.
            const double s = p / window->side;
            place = platform::AffineTransform {
                s, 0, 0, -s, p / 2 - s * window->centre.x, p / 2 + s * window->centre.y};
        } else {
            // The smaller ratio wins, so both extents fit. Ink of 78 by 39 with a fit side of 156
            // gets min(2, 4) = 2; in 168 pixels it spans x 6 to 162 and y 45 to 123, centred both
            // ways.
            const double s = std::min(fitSide / ink->width(), fitSide / ink->height());
            place = platform::AffineTransform {s, 0, 0, -s, (p - ink->width() * s) / 2 - s * ink->minX(),
                (p + ink->height() * s) / 2 + s * ink->minY()};
        }
        SymbolStyle style;
        style.weight = OrvaneCore::glyphWeight(presentation.weight);
        style.mode = presentation.renderMode;
        style.colours = RenderingColours::of(presentation);
        SymbolRenderer(layers, {}).drawPlaced(style, *context, place);
    }
    return platform::CairoGraphicsContext::takeImage(std::move(context));
}

bool drawsAlike(
    const std::vector<OrvaneCore::CompiledSFLayer>& a, const std::vector<OrvaneCore::CompiledSFLayer>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
        // Both entries must hold the same kind of layer before the std::get calls below, which
        // would throw on a mismatch.
        if (a[index].index() != b[index].index())
            return false;
        if (const auto* left = std::get_if<OrvaneCore::CompiledLayer>(&a[index])) {
            const auto& right = std::get<OrvaneCore::CompiledLayer>(b[index]);
            if (left->pathsByWeight != right.pathsByWeight || !(left->paint == right.paint)
                || left->clearBehind != right.clearBehind || left->hiddenForErase != right.hiddenForErase
                || left->variableThreshold != right.variableThreshold)
                return false;
            continue;
        }
        const auto& left = std::get<OrvaneCore::CompositeLayer>(a[index]);
        const auto& right = std::get<OrvaneCore::CompositeLayer>(b[index]);
        if (!(left.paint == right.paint) || left.steps.size() != right.steps.size())
            return false;
        // Steps are compared pairwise, so the same steps in another order count as a different
        // picture.
        for (std::size_t step = 0; step < left.steps.size(); ++step) {
            if (left.steps[step].action != right.steps[step].action
                || left.steps[step].pathsByWeight != right.steps[step].pathsByWeight)
                return false;
        }
    }
    return true;
}

std::optional<platform::Image> renderThumbnail(
    const RenderItem& item, const OrvaneCore::PresentationContext& presentation)
{
    // An item without a compile result gives no picture, not an empty background.
    if (!item.symbol)
        return std::nullopt;
    return renderFramed(item.symbol->layers(), presentation, canvasBackground(presentation), item.window,
        thumbnailPixelSide, thumbnailFitSide);
}

} // namespace OrvaneAppKitWidgets::SidebarThumbnailRendering
