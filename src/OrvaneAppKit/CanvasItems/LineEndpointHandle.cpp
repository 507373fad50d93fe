/*
 * Moves one end of a line while the other stays as the anchor. Pressing records the end and opens
 * a snap session, dragging writes the new position straight into the item, and releasing reports
 * the edit while cancelling puts the recorded end back. The snap session also feeds the guides and
 * labels, which vanish once it is dropped.
 */
#include "OrvaneAppKit/CanvasItems/LineEndpointHandle.h"

#include "KQCanvasCore/Interaction/HandleDragTarget.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"

#include <numbers>

namespace OrvaneAppKit {

using KQCanvasCore::EventModifiers;

void LineEndpointContext::mouseDown(
    platform::Point, EventModifiers, int, KQCanvasCore::BaseLayoutEngine& engine)
{
    // Kept in the item's own coordinates, so that cancel can write it back unconverted.
    m_original = m_end == LineEndpointHandle::End::start ? m_item->lineStart() : m_item->lineEnd();
    m_didChange = false;
    m_snapSession = engine.snapping().beginSnapSession({m_item->editedItem()->selectionID()});
}

platform::Point LineEndpointContext::snapped(
    platform::Point point, EventModifiers modifiers, const KQCanvasCore::BaseLayoutEngine& engine) const
{
    if (!m_snapSession)
        return point;
    // Keeps the snapping distance constant on screen: 8 pixels are 4 canvas units at a scale of 2.
    // A scale of 0 or less counts as 1, which avoids dividing by zero.
    const double scale = engine.viewScale() > 0 ? engine.viewScale() : 1;
    KQCanvasCore::SnapFeature feature {
        point, KQCanvasCore::SnapFeatureKind(), m_item->editedItem()->selectionID(), std::nullopt};
    const auto& result = m_snapSession->resolve(std::span(&feature, 1), snapPixelThreshold / scale,
        modifiers.contains(EventModifiers::control), true);
    return {point.x + result.translation.x, point.y + result.translation.y};
}

void LineEndpointContext::setEnd(platform::Point point)
{
    // The item takes both ends at once, so the resting end is read back and passed along.
    if (m_end == LineEndpointHandle::End::start)
        m_item->setLineEndpoints(point, m_item->lineEnd());
    else
        m_item->setLineEndpoints(m_item->lineStart(), point);
}

void LineEndpointContext::mouseDragged(
    platform::Point point, EventModifiers modifiers, KQCanvasCore::BaseLayoutEngine& engine)
{
    const bool constrained = modifiers.contains(EventModifiers::shift);
    // Snapping is skipped under Shift, as its shift of the point could pull the line off its
    // 45-degree step.
    const platform::Point target = constrained ? point : snapped(point, modifiers, engine);
    const platform::Point anchor
        = m_end == LineEndpointHandle::End::start ? m_item->lineEnd() : m_item->lineStart();
    const auto drag = KQCanvasCore::handleDragTarget(engine, target, *m_item->editedItem(), anchor,
        constrained ? std::optional(std::numbers::pi / 4) : std::nullopt, 0);
    // The ends are held in the parent's coordinates, so the converted point is stored and not the
    // canvas point.
    setEnd(drag.local);
    m_didChange = true;
    engine.modified({m_item->editedItem()});
}

void LineEndpointContext::mouseUp(platform::Point, EventModifiers, KQCanvasCore::BaseLayoutEngine& engine)
{
    engine.snapping().endSnapSession();
    m_snapSession.reset();
    // A press without a drag finishes no edit.
    if (m_didChange)
        engine.finish({{m_item->editedItem()}, "Edit Line"});
}

void LineEndpointContext::cancel(KQCanvasCore::BaseLayoutEngine& engine)
{
    engine.snapping().endSnapSession();
    m_snapSession.reset();
    if (!m_didChange)
        return;
    // Restoring one end is enough, as dragging rewrites the other with its own value. The item is
    // reported as modified, without finishing an edit.
    setEnd(m_original);
    engine.modified({m_item->editedItem()});
}

KQCanvasCore::RenderDescriptionRef LineEndpointContext::toolFeedback(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    if (!m_snapSession)
        return nullptr;
    return KQCanvasCore::SnapFeedback::renderDescription(m_snapSession->lastResult(), engine.viewScale());
}

std::vector<KQCanvasCore::StatusLabel> LineEndpointContext::statusLabels(
    const KQCanvasCore::BaseLayoutEngine&) const
{
    if (!m_snapSession)
        return {};
    return KQCanvasCore::SnapFeedback::statusLabels(m_snapSession->lastResult());
}

} // namespace OrvaneAppKit
