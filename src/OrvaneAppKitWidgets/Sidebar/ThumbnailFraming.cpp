/*
 * Derives thumbnail windows from the margins and the vertical guides of alternates.
 * thumbnailFramingSide() finds one side for the whole set, and canvasWindow() then centres a
 * square of that side on a single alternate's box. Passing the same side for each alternate is
 * what keeps their scales equal.
 */
#include "OrvaneAppKitWidgets/Sidebar/ThumbnailFraming.h"

#include "OrvaneCore/Document/AlternateModel.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets::ThumbnailFraming {

platform::Rect glyphBox(const OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight)
{
    const double left = alternate.leftMargin().value(weight);
    const double right = alternate.rightMargin().value(weight);
    const double capline = alternate.capline();
    const double baseline = alternate.baseline();
    // The minimum and the absolute difference keep the extents from going negative when the
    // margins or the guides are in reverse order.
    return platform::Rect::make(std::min(left, right), std::min(capline, baseline), std::abs(right - left),
        std::abs(capline - baseline));
}

std::optional<double> thumbnailFramingSide(
    const std::vector<std::shared_ptr<OrvaneCore::AlternateModel>>& alternates)
{
    std::optional<double> side;
    for (const auto& alternate : alternates) {
        if (!alternate)
            continue;
        for (const auto weight : OrvaneCore::allWeights) {
            const auto box = glyphBox(*alternate, weight);
            // A box of 100 by 70 asks for 100 + 20 = 120. Null alternates are skipped, so a list
            // of nothing but nulls gives no side.
            const double candidate = std::max(box.width(), box.height()) + framingRoom;
            if (!side || candidate > *side)
                side = candidate;
        }
    }
    return side;
}

CompiledSymbolImage::CanvasWindow canvasWindow(
    const OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight, double side)
{
    const auto box = glyphBox(alternate, weight);
    return {{box.midX(), box.midY()}, side};
}

} // namespace OrvaneAppKitWidgets::ThumbnailFraming
