/*
 * Draws canvas items through the immediate mode renderer into a PDF whose page is as large as the
 * union of their render bounds, and answers nothing when those bounds or the PDF context cannot be
 * had.
 */
#include "KQCanvasAppKit/Clipboard/CanvasVectorExport.h"

#include "KQCanvasCore/Render/StrokeRendering.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <cmath>

namespace KQCanvasAppKit::CanvasVectorExport {

using platform::Rect;

std::optional<Rect> renderBounds(
    const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine)
{
    Rect bounds = Rect::null();
    for (const KQCanvasCore::LayoutItemRef& item : items)
        if (item)
            bounds = bounds.unionWith(engine.canvasRenderBounds(*item));
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones.
    if (bounds.isNull() || !(bounds.width() > 0) || !(bounds.height() > 0) || !std::isfinite(bounds.width())
        || !std::isfinite(bounds.height()))
        return std::nullopt;
    return bounds;
}

std::optional<platform::Data> pdfData(
    const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine)
{
    const std::optional<Rect> found = renderBounds(items, engine);
    if (!found)
        return std::nullopt;
    const Rect bounds = *found;
    std::unique_ptr<platform::CairoGraphicsContext> context
        = platform::CairoGraphicsContext::createPDF({bounds.width(), bounds.height()});
    if (!context)
        return std::nullopt;
    // Canvas y grows downwards; the page's grows upwards.
    context->translate(-bounds.minX(), bounds.maxY());
    // A point is scaled first and then translated, so (x, y) lands at (x - minX, maxY - y): with
    // bounds from y 10 to 50, y 10 goes to 40, the page's top, and y 50 to 0.
    context->scale(1, -1);
    {
        const KQCanvasCore::StrokeRenderingBinding strokes(KQCanvasCore::StrokeRendering::strokeCommands);
        KQCanvasRenderer::ImmediateModeRenderer().drawItems(items, *context, engine);
    }
    return context->finishPDF();
}

} // namespace KQCanvasAppKit::CanvasVectorExport
