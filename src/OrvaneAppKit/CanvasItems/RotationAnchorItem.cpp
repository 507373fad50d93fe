/*
 * Draws the rotation anchor's marker and runs the drag that moves it. The item's frame is its only
 * position: setCentre builds a square around a point and centre() reads the point back. The drag
 * context records the start on mouse down, moves the item on each drag event and passes it to the
 * commit callback on mouse up, while cancel restores the start without committing. The snap
 * session lives from mouse down to mouse up or cancel, and the feedback methods have something to
 * show only in between.
 */
#include "OrvaneAppKit/CanvasItems/RotationAnchorItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Render/GroupDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneCore/Values/SystemColor.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasCore::BaseLayoutEngine;
using KQCanvasCore::EventModifiers;
using KQCanvasCore::RenderDescriptionRef;
using platform::Point;
using platform::Rect;

namespace {

// Lengths are in screen units and are divided by the view scale when drawn. The ticks run from 4
// to 13 and so cross the circle at 8.
constexpr double circleRadius = 8;
constexpr double tickStart = 4;
constexpr double tickEnd = 13;
constexpr double markerWidth = 1.5;
// Added to the full width, so the halo is 3.5 wide and shows 1 unit on either side of the marker's
// line.
constexpr double haloExtraWidth = 2;

} // namespace

RotationAnchorItem::RotationAnchorItem(platform::UUID id, platform::UUID parentContainerID)
    : LayoutItem(id, Rect::make(0, 0, 0, 0), parentContainerID)
{
    setZIndex(anchorZIndex);
}

Rect RotationAnchorItem::square(Point centre)
{
    return Rect::make(centre.x - side / 2, centre.y - side / 2, side, side);
}

Point RotationAnchorItem::centre() const
{
    const Rect box = frame();
    return {box.midX(), box.midY()};
}

RenderDescriptionRef RotationAnchorItem::renderDescription(const BaseLayoutEngine& engine) const
{
    // The lower bound keeps the divisions below finite when the view scale is zero or negative.
    const double scale = std::max(engine.viewScale(), 0.0001);
    const Rect box = frame();
    // Drawing is in the item's local space, so the centre comes from the frame's size and not from
    // its origin.
    const Point c {box.width() / 2, box.height() / 2};
    platform::GraphicsPathBuilder builder;
    const double radius = circleRadius / scale;
    builder.addEllipse(Rect::make(c.x - radius, c.y - radius, 2 * radius, 2 * radius));
    const double from = tickStart / scale;
    const double to = tickEnd / scale;
    for (const Point direction : {Point {1, 0}, Point {-1, 0}, Point {0, 1}, Point {0, -1}}) {
        builder.moveTo({c.x + direction.x * from, c.y + direction.y * from});
        builder.lineTo({c.x + direction.x * to, c.y + direction.y * to});
    }
    const platform::GraphicsPath path = builder.build();

    KQCanvasCore::StrokeAttributes halo;
    halo.lineWidth = (markerWidth + haloExtraWidth) / scale;
    // Round caps carry the halo past the tick ends, where the marker's butt caps stop, so the ends
    // are outlined too.
    halo.lineCap = platform::LineCap::round;
    halo.lineJoin = platform::LineJoin::round;
    halo.miterLimit = 10;
    KQCanvasCore::StrokeAttributes marker;
    marker.lineWidth = markerWidth / scale;
    marker.lineCap = platform::LineCap::butt;
    marker.lineJoin = platform::LineJoin::miter;
    marker.miterLimit = 10;

    const auto haloColour = canvasBackgroundColour(PresentingEngine::of(engine).resolvedPresentation());
    const auto accent = OrvaneCore::rgba(OrvaneCore::SystemColor::blue, false).color();
    return std::make_shared<KQCanvasCore::GroupDescription>(std::vector<RenderDescriptionRef> {
        std::make_shared<KQCanvasCore::PathDescription>(path, std::nullopt,
            KQCanvasCore::Paint::colour(haloColour), halo, KQCanvasCore::FillRule::nonZero),
        std::make_shared<KQCanvasCore::PathDescription>(
            path, std::nullopt, KQCanvasCore::Paint::colour(accent), marker, KQCanvasCore::FillRule::nonZero),
    });
}

void RotationAnchorDragContext::mouseDown(Point point, EventModifiers, int, BaseLayoutEngine& engine)
{
    m_startPosition = m_item->centre();
    // Keeping the distance from the pointer to the centre stops the marker from jumping to the
    // pointer. Pressed at (103, 101) with the centre at (100, 100), the offset is (3, 1), and a
    // drag to (113, 101) proposes (110, 100).
    m_grabOffset = {point.x - m_startPosition.x, point.y - m_startPosition.y};
    m_didMove = false;
    m_snapSession = engine.snapping().beginSnapSession({m_item->selectionID()});
}

void RotationAnchorDragContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    // Derived from the pointer each time and not from the last snapped centre, so snap corrections
    // do not add up over a drag.
    Point proposed {point.x - m_grabOffset.x, point.y - m_grabOffset.y};
    if (m_snapSession) {
        const double scale = engine.viewScale() > 0 ? engine.viewScale() : 1;
        KQCanvasCore::SnapFeature feature {
            proposed, KQCanvasCore::SnapFeatureKind(), m_item->selectionID(), std::nullopt};
        // The threshold is in screen pixels and is converted to canvas units: 8 pixels at a view
        // scale of 2 reach 4 units.
        const auto& result = m_snapSession->resolve(std::span(&feature, 1), m_snapPixelThreshold / scale,
            modifiers.contains(EventModifiers::control), false);
        proposed = {proposed.x + result.translation.x, proposed.y + result.translation.y};
    }
    m_item->setCentre(proposed);
    // Set by any drag event, even one that snaps the marker back to where it started.
    m_didMove = true;
    engine.modified({m_item});
}

void RotationAnchorDragContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    // The session ends before the commit, so the callback runs with no snapping in progress. The
    // release point is not used: the marker stays where the last drag event put it, and a click
    // without a drag commits nothing.
    engine.snapping().endSnapSession();
    m_snapSession.reset();
    if (m_didMove && m_commit)
        m_commit(*m_item);
}

void RotationAnchorDragContext::cancel(BaseLayoutEngine& engine)
{
    engine.snapping().endSnapSession();
    m_snapSession.reset();
    // Relies on the start recorded by mouseDown.
    m_item->setCentre(m_startPosition);
    engine.modified({m_item});
}

RenderDescriptionRef RotationAnchorDragContext::toolFeedback(const BaseLayoutEngine& engine) const
{
    // Reuses the result of the latest resolve, so drawing feedback does not snap again.
    if (!m_snapSession)
        return nullptr;
    return KQCanvasCore::SnapFeedback::renderDescription(m_snapSession->lastResult(), engine.viewScale());
}

std::vector<KQCanvasCore::StatusLabel> RotationAnchorDragContext::statusLabels(const BaseLayoutEngine&) const
{
    if (!m_snapSession)
        return {};
    return KQCanvasCore::SnapFeedback::statusLabels(m_snapSession->lastResult());
}

} // namespace OrvaneAppKit
