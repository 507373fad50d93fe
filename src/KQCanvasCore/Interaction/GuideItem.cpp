/*
 * The line's position is not stored separately: it is the middle of the frame, which band builds
 * around a given value. Reading the value, drawing and snapping all start from that frame, so they
 * agree after any change to it. The span along the line comes from the canvas bounds given at
 * construction, which also anchor the snapping line.
 */
#include "KQCanvasCore/Interaction/GuideItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "platform/graphics/GraphicsPathBuilder.h"

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;

namespace {

// A vertical guide at 100 gets a band from x 96 to 104, whose midpoint gives the 100 back to
// lineValue.
Rect band(GuideItem::Orientation orientation, double value, const Rect& bounds)
{
    constexpr double half = GuideItem::halfThickness;
    if (orientation == GuideItem::Orientation::vertical)
        return Rect::make(value - half, bounds.minY(), 2 * half, bounds.height());
    return Rect::make(bounds.minX(), value - half, bounds.width(), 2 * half);
}

} // namespace

GuideItem::GuideItem(Orientation orientation, double lineValue, const Rect& canvasBounds,
    std::optional<platform::UUID> parentContainerID)
    : LayoutItem(platform::UUID::random(), Rect::zero(), parentContainerID.value_or(platform::UUID {}))
    , m_orientation(orientation)
    , m_canvasBounds(canvasBounds)
{
    // The base starts with an empty frame, and the real one is set here; a missing parent is
    // passed on as a default UUID.
    setFrame(band(orientation, lineValue, canvasBounds));
}

double GuideItem::lineValue() const
{
    const Rect box = frame();
    return m_orientation == Orientation::vertical ? box.midX() : box.midY();
}

void GuideItem::setLineValue(double value)
{
    // The whole frame is rebuilt, so any shift or resizing along the line is undone as well.
    setFrame(band(m_orientation, value, m_canvasBounds));
}

Point GuideItem::linePoint() const
{
    const Rect box = frame();
    // The coordinate across the line follows the frame, while the one along it comes from the
    // canvas bounds.
    if (m_orientation == Orientation::vertical)
        return {box.midX(), m_canvasBounds.midY()};
    return {m_canvasBounds.midX(), box.midY()};
}

platform::GraphicsPath GuideItem::linePath() const
{
    const Rect box = frame();
    platform::GraphicsPathBuilder builder;
    // Local coordinates start at the frame's corner, so the line lies halfThickness in from the
    // edge, the middle of the band.
    if (m_orientation == Orientation::vertical)
        builder.moveTo({halfThickness, 0}).lineTo({halfThickness, box.height()});
    else
        builder.moveTo({0, halfThickness}).lineTo({box.width(), halfThickness});
    return builder.build();
}

RenderDescriptionRef GuideItem::renderDescription(const BaseLayoutEngine&) const
{
    return std::make_shared<PathDescription>(PathDescription::withColours(linePath(), std::nullopt,
        platform::Color::genericRGB(0, 0.6, 0.95, 1), 1, platform::LineCap::butt, platform::LineJoin::miter,
        10, std::nullopt, 0, StrokeAlignment::center, false, FillRule::nonZero));
}

std::vector<SnapFeature> GuideItem::snapFeatures(const BaseLayoutEngine&) const
{
    const Rect box = frame();
    // The line is given as a point and a unit direction: (0, 1) runs down a vertical guide and (1,
    // 0) along a horizontal one.
    const SnapLine line = m_orientation == Orientation::vertical
        ? SnapLine {{box.midX(), m_canvasBounds.minY()}, {0, 1}}
        : SnapLine {{m_canvasBounds.minX(), box.midY()}, {1, 0}};
    return {{line, SnapFeatureKind::Case::guide, selectionID(), std::nullopt}};
}

} // namespace KQCanvasCore
