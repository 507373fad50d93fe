/*
 * An engine passed into both methods supplies the state they depend on: its guide lock decides
 * whether a point can hit, and its view scale sets the stroke width.
 */
#include "OrvaneAppKit/CanvasItems/OrvaneGuideItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"

#include <algorithm>

namespace OrvaneAppKit {

bool OrvaneGuideItem::contains(platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const
{
    // An engine of another kind gives a null cast, so it counts as unlocked.
    if (const auto* editor = dynamic_cast<const PresentingEngine*>(&engine); editor && editor->guidesLocked)
        return false;
    return LayoutItem::contains(point, engine);
}

KQCanvasCore::RenderDescriptionRef OrvaneGuideItem::renderDescription(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    // Dividing by the view scale cancels the zoom: at scale 4 an unselected guide is 0.25 units
    // wide. The floor of 0.0001 keeps a zero scale from dividing by zero.
    const double width = (m_isSelectedGuide ? 2 : 1) / std::max(0.0001, engine.viewScale());
    return std::make_shared<KQCanvasCore::PathDescription>(KQCanvasCore::PathDescription::withColours(
        linePath(), std::nullopt, KQCanvasCore::SnapFeedback::color(), width, platform::LineCap::butt,
        platform::LineJoin::miter, 10, std::nullopt, 0, KQCanvasCore::StrokeAlignment::center, false,
        KQCanvasCore::FillRule::nonZero));
}

} // namespace OrvaneAppKit
