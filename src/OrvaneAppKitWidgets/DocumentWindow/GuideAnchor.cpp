/*
 * Turns a selected guide into one canvas point, taking the guide's own coordinate on the axis it
 * fixes and the middle of the area on the other.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/GuideAnchor.h"

namespace OrvaneAppKitWidgets {

std::optional<platform::Point> guideAnchorPoint(const CanvasPresentation::GuideSelection& selection,
    const platform::Rect& visibleCanvasRect, const platform::Rect& canvasBounds,
    const std::optional<GuideLinePosition>& userGuideLine,
    const std::optional<CanvasPresentation::CanvasGuides>& displayGuides)
{
    // A null, infinite or empty rectangle has no useful middle, so the canvas bounds replace it.
    const bool usable
        = !visibleCanvasRect.isNull() && !visibleCanvasRect.isInfinite() && !visibleCanvasRect.isEmpty();
    const platform::Rect area = usable ? visibleCanvasRect : canvasBounds;
    const double middleX = area.midX();
    const double middleY = area.midY();
    using Kind = CanvasPresentation::GuideSelection::Kind;
    switch (selection.kind) {
    case Kind::userGuide:
        if (!userGuideLine)
            return std::nullopt;
        // With an area from y 0 to 400, a vertical line at 120 gives (120, 200); a horizontal line
        // supplies y instead.
        if (userGuideLine->vertical)
            return platform::Point {userGuideLine->lineValue, middleY};
        return platform::Point {middleX, userGuideLine->lineValue};
    case Kind::leftMargin:
    case Kind::rightMargin:
        if (!displayGuides)
            return std::nullopt;
        return platform::Point {
            selection.kind == Kind::leftMargin ? displayGuides->leftX : displayGuides->rightX, middleY};
    }
    return std::nullopt;
}

} // namespace OrvaneAppKitWidgets
