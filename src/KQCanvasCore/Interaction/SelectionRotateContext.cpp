/*
 * Turns the selection about a fixed pivot by the angle the pointer has swept since mouseDown. Each
 * step builds the full rotation from the start and applies it to the recorded frames through
 * rotatePlacement, and to the element host when one is active, so mouseDown has to come first. The
 * selection box's own angle is updated only when there is no element host.
 */
#include "KQCanvasCore/Interaction/SelectionRotateContext.h"

#include "KQCanvasCore/Interaction/MultiSelectionTransform.h"
#include "KQCanvasCore/Interaction/SelectionResizeContext.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <cmath>
#include <numbers>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;

// Maps the recorded frame through the change and lets the item accept, adjust or refuse the
// resulting angle. Returns false with the placement untouched when the mapping fails, the local
// bounds have no width or height, or the item refuses.
bool rotatePlacement(LayoutItem& item, Rotatable& rotatable, const platform::Rect& frame,
    const AffineTransform& effectiveTransform, const AffineTransform& change, BaseLayoutEngine& engine)
{
    const std::optional<DecomposedFrame> mapped
        = MultiSelectionTransform::mappedFrame(frame, effectiveTransform, change, item, engine);
    const platform::Rect localBounds = item.localBounds();
    if (!mapped || localBounds.size.width == 0 || localBounds.size.height == 0)
        return false;
    const std::optional<double> accepted = rotatable.proposeRotation(mapped->rotation, engine);
    if (!accepted)
        return false;
    // An angle is handed over only if the item changed it; otherwise the mapped frame's rotation
    // stands.
    const std::optional<double> rotation = *accepted == mapped->rotation ? std::nullopt : accepted;
    item.setPlacement(MultiSelectionTransform::placement(*mapped, localBounds, std::nullopt, rotation));
    return true;
}

SelectionRotateContext::SelectionRotateContext(Point pivot)
    : m_pivot(pivot)
{
}

void SelectionRotateContext::mouseDown(Point point, EventModifiers, int, BaseLayoutEngine& engine)
{
    // Later angles are measured against this one, so the selection does not jump to the pointer
    // when the drag begins. With the pivot at (0, 0), a press at (10, 0) and a drag to (0, 10)
    // give a quarter turn.
    m_startCursorAngle = std::atan2(point.y - m_pivot.y, point.x - m_pivot.x);
    m_initialBoxRotation = engine.selection().selectionBoxRotation();
    m_members.clear();
    for (const LayoutItemRef& item : engine.selection().selectedItems()) {
        if (auto* rotatable = dynamic_cast<Rotatable*>(item.get()))
            m_members.push_back(
                {item, rotatable, item->frame(), item->placement(), engine.effectiveTransform(*item)});
    }
    m_elementHost = activeElementTransformHost(engine);
    if (m_elementHost)
        m_elementHost->beginElementTransform(engine.selection().selectedElementIDs(*m_elementHost), engine);
    m_didRotate = false;
}

void SelectionRotateContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    double delta = std::atan2(point.y - m_pivot.y, point.x - m_pivot.x) - m_startCursorAngle;
    if (modifiers.contains(EventModifiers::shift))
        delta = std::round(delta / (std::numbers::pi / 4)) * (std::numbers::pi / 4);
    const AffineTransform change = AffineTransform::translation(-m_pivot.x, -m_pivot.y)
                                       .concatenating(AffineTransform::rotation(delta))
                                       .concatenating(AffineTransform::translation(m_pivot.x, m_pivot.y));
    for (const Member& member : m_members)
        rotatePlacement(
            *member.item, *member.rotatable, member.frame, member.effectiveTransform, change, engine);
    if (m_elementHost) {
        m_elementHost->applyElementTransform(change, engine);
        engine.itemsDidChange();
    } else {
        // Added to the angle from mouseDown rather than the current one, since delta already
        // covers the whole sweep.
        engine.selection().setSelectionBoxRotation(m_initialBoxRotation + delta);
    }
    m_didRotate = true;
    m_lastAngle = delta;
    engine.itemsDidChange();
}

void SelectionRotateContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (!m_didRotate)
        return;
    LayoutItems finished;
    for (const Member& member : m_members) {
        if (!member.rotatable->commitRotation(engine)) {
            member.rotatable->revertRotation(member.placement.rotation, engine);
            // Turning about a shared pivot also moves the items, so restoring the angle alone
            // would not be enough; the full placement goes back too.
            member.item->setPlacement(member.placement);
        }
        finished.push_back(member.item);
    }
    if (m_elementHost) {
        m_elementHost->endElementTransform(true, engine);
        engine.itemsDidChange();
        return;
    }
    engine.finish({finished, "Rotate"});
    // Holds the angle of the last step, so a drag that ends exactly where it began leaves the
    // recorded transform as it was.
    if (m_lastAngle != 0)
        engine.setLastRecordedTransform(
            RecordedTransform::rotate(m_lastAngle, TransformPivot::canvasPoint(m_pivot)));
}

void SelectionRotateContext::cancel(BaseLayoutEngine& engine)
{
    if (!m_didRotate)
        return;
    for (const Member& member : m_members) {
        member.rotatable->revertRotation(member.placement.rotation, engine);
        member.item->setPlacement(member.placement);
    }
    if (m_elementHost) {
        m_elementHost->endElementTransform(false, engine);
        engine.itemsDidChange();
    } else {
        // The steps turned the box along with the items, so its starting angle has to be restored
        // with them.
        engine.selection().setSelectionBoxRotation(m_initialBoxRotation);
        engine.itemsDidChange();
    }
}

} // namespace KQCanvasCore
