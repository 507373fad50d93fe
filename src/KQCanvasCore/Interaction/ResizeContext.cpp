/*
 * Turns the drag of a handle into new frames for one item. mouseDown captures the frame and
 * transforms, and each drag step computes its proposal from that captured state rather than from
 * the previous step, so errors don't build up. A step snaps the pointer, converts its displacement
 * to frame coordinates, builds a rectangle with freeRect or aspectRect and offers it to the item,
 * which may refuse or alter it. mouseUp and cancel settle the result and then end the snap session
 * that mouseDown began.
 */
#include "KQCanvasCore/Interaction/ResizeContext.h"

#include "KQCanvasCore/Interaction/MoveDelta.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

// Offsets from the frame's origin, for a frame of the size.
Point draggedOffset(ResizeHandle handle, double width, double height)
{
    return point(handle, Rect::make(0, 0, width, height));
}

Point anchorOffset(ResizeHandle handle, double width, double height)
{
    return point(opposite(handle), Rect::make(0, 0, width, height));
}

// Accepts the corners in either order, so an edge dragged past its opposite still gives a
// non-negative size.
Rect spanned(Point a, Point b)
{
    return Rect::make(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y));
}

} // namespace

// m_resizable is declared before m_item, so the cast reads the member already filled, not the
// parameter that was moved from. m_item is a plain view of the object m_resizable keeps alive, and
// null if that object is no LayoutItem.
ResizeContext::ResizeContext(std::shared_ptr<Resizable> item, ResizeHandle handle)
    : m_resizable(std::move(item))
    , m_item(dynamic_cast<LayoutItem*>(m_resizable.get()))
    , m_handle(handle)
{
}

// A corner handle moves one edge on each axis. For x from 0 to 100 and the right edge moved by 20,
// the result runs from 0 to 120, or from -20 to 120 when centred. Moved by -130, the edge lands at
// -30 and the result runs from -30 to 0.
Rect ResizeContext::freeRect(const Rect& frame, ResizeHandle handle, Point d, bool centred)
{
    double minX = frame.minX(), maxX = frame.maxX(), minY = frame.minY(), maxY = frame.maxY();
    if (movesLeftEdge(handle)) {
        minX += d.x;
        if (centred)
            maxX -= d.x;
    }
    if (movesRightEdge(handle)) {
        maxX += d.x;
        if (centred)
            minX -= d.x;
    }
    if (movesTopEdge(handle)) {
        minY += d.y;
        if (centred)
            maxY -= d.y;
    }
    if (movesBottomEdge(handle)) {
        maxY += d.y;
        if (centred)
            minY -= d.y;
    }
    return spanned({minX, minY}, {maxX, maxY});
}

Rect ResizeContext::aspectRect(const Rect& frame, ResizeHandle handle, Point d, bool centred)
{
    const double w = frame.width();
    const double h = frame.height();
    // Written as negated comparisons so that NaN sizes take this branch too, before the division
    // by the height.
    if (!(w > 0) || !(h > 0))
        return freeRect(frame, handle, d, centred);
    const double aspect = w / h;
    const double mx = frame.midX();
    const double my = frame.midY();
    // An edge handle sets one dimension and the other follows, spread evenly about the middle. A
    // 200 by 100 frame at the origin with its bottom edge moved by 50 becomes 300 by 150, with x
    // at -50 and y still 0.
    if (handle == ResizeHandle::top || handle == ResizeHandle::bottom) {
        const double height = freeRect(frame, handle, d, centred).height();
        const double width = aspect * height;
        if (centred)
            return Rect::make(mx - width / 2, my - height / 2, width, height);
        const double y = handle == ResizeHandle::top ? frame.maxY() - height : frame.minY();
        return Rect::make(mx - width / 2, y, width, height);
    }
    if (handle == ResizeHandle::left || handle == ResizeHandle::right) {
        const double width = freeRect(frame, handle, d, centred).width();
        const double height = width / aspect;
        if (centred)
            return Rect::make(mx - width / 2, my - height / 2, width, height);
        const double x = handle == ResizeHandle::left ? frame.maxX() - width : frame.minX();
        return Rect::make(x, my - height / 2, width, height);
    }
    const Point dragged = frame.origin + draggedOffset(handle, w, h);
    const Point fixed = centred ? Point {mx, my} : frame.origin + anchorOffset(handle, w, h);
    const Point v = dragged - fixed;
    const double lengthSquared = v.x * v.x + v.y * v.y;
    if (!(lengthSquared > 0))
        return freeRect(frame, handle, d, centred);
    const Point pointer = dragged + d - fixed;
    // Projects the pointer onto the diagonal from the fixed point to the dragged corner, so the
    // scale is the same on both axes. For a 200 by 100 frame held at (0, 0), moving the far corner
    // by (20, 0) gives (220 * 200 + 100 * 100) / 50000 = 1.08, hence 216 by 108.
    const double s = (pointer.x * v.x + pointer.y * v.y) / lengthSquared;
    const Point p = fixed + v * s;
    // When centred, the opposite corner is the mirror image of p through the centre.
    const Point q = centred ? fixed * 2 - p : fixed;
    return spanned(p, q);
}

void ResizeContext::mouseDown(Point point, EventModifiers, int, BaseLayoutEngine& engine)
{
    if (!m_item)
        return;
    const Rect frame = m_item->frame();
    m_initialFrame = frame;
    m_initialPoint = point;
    m_initialRotation = m_item->rotation();
    m_initialOwnTransform = m_item->placement().ownMatrix(m_item->localBounds());
    // The anchor opposite the handle, taken through the item's own transform; dragStep uses it to
    // hold that point in place.
    m_fixedCanvasPoint
        = m_initialOwnTransform.apply(frame.origin + anchorOffset(m_handle, frame.width(), frame.height()));
    // Takes an offset from the frame's origin to the canvas: first to the frame's position, then
    // through the item's own transform, then the parent's.
    m_initialRenderTransform = AffineTransform::translation(frame.origin.x, frame.origin.y)
                                   .concatenating(m_initialOwnTransform)
                                   .concatenating(engine.parentTransform(*m_item));
    m_snapSession = engine.snapping().beginSnapSession({m_item->selectionID()});
    m_didResize = false;
}

void ResizeContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    m_lastDragPoint = point;
    dragStep(point, modifiers, engine);
}

void ResizeContext::flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine)
{
    // Repeats the last step with the new modifiers, so pressing shift or option takes effect
    // without a pointer move. Before the first drag there is no point to repeat.
    if (m_lastDragPoint)
        dragStep(*m_lastDragPoint, modifiers, engine);
}

Point ResizeContext::snappedPointer(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_snapSession || !m_initialFrame || !m_initialPoint) {
        m_lastSnapResult = SnapResult::none();
        return point;
    }
    // The handle itself is what snaps, not the pointer, which may have gripped it slightly off.
    // The correction found for the handle is then added to the pointer.
    const Point moving = m_initialRenderTransform.apply(
                             draggedOffset(m_handle, m_initialFrame->width(), m_initialFrame->height()))
        + (point - *m_initialPoint);
    const std::vector<SnapFeature> features {
        {moving, SnapFeatureKind::Case::anchor, m_item->selectionID(), std::nullopt}};
    // Keeps the snapping distance constant on screen: 8 pixels are 4 canvas units at a view scale
    // of 2.
    const double threshold = engine.viewScale() > 0 ? snapPixelThreshold / engine.viewScale() : 8;
    m_lastSnapResult
        = m_snapSession->resolve(features, threshold, modifiers.contains(EventModifiers::control), false);
    return point + m_lastSnapResult.translation;
}

void ResizeContext::dragStep(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_initialFrame || !m_initialPoint || !m_item)
        return;
    const Point snapped = snappedPointer(point, modifiers, engine);
    // A displacement has no position, so only the linear parts are inverted, the parent's first
    // and then the item's own, the reverse of the order in which they apply.
    Point d = inverseLinearPart(engine.parentTransform(*m_item)).apply(snapped - *m_initialPoint);
    d = inverseLinearPart(m_initialOwnTransform).apply(d);
    const bool centred = modifiers.contains(EventModifiers::option);
    const Rect proposal = modifiers.contains(EventModifiers::shift)
        ? aspectRect(*m_initialFrame, m_handle, d, centred)
        : freeRect(*m_initialFrame, m_handle, d, centred);
    const std::optional<Rect> accepted = m_resizable->proposeResize(proposal, m_handle, engine);
    if (!accepted)
        return;
    Rect frame = *accepted;
    // The accepted size may differ from the proposed one, so the origin is worked out again from
    // it. With the centre at (50, 50), an accepted 80 by 40 starts at (10, 30).
    if (centred) {
        frame.origin = Point {m_initialFrame->midX(), m_initialFrame->midY()}
            - Point {accepted->width() / 2, accepted->height() / 2};
    } else if (m_initialRotation != 0 || !m_item->shear().isIdentity()) {
        // For a turned or sheared item the anchor is put back where it was at the press, by
        // subtracting its offset within the accepted size.
        frame.origin = m_initialOwnTransform.inverted().apply(m_fixedCanvasPoint)
            - anchorOffset(m_handle, accepted->width(), accepted->height());
    }
    m_item->setFrame(frame);
    m_didResize = true;
    engine.itemsDidChange();
}

void ResizeContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (m_didResize && m_item) {
        // A refused commit restores the frame of the press; snapping ends in either case.
        if (m_resizable->commitResize(engine)) {
            engine.finish({{std::dynamic_pointer_cast<LayoutItem>(m_resizable)}, "Resize"});
        } else if (m_initialFrame) {
            m_resizable->revertResize(*m_initialFrame, engine);
            engine.itemsDidChange();
        }
    }
    endSnapping(engine);
}

void ResizeContext::cancel(BaseLayoutEngine& engine)
{
    if (m_didResize && m_initialFrame) {
        m_resizable->revertResize(*m_initialFrame, engine);
        engine.itemsDidChange();
    }
    endSnapping(engine);
}

void ResizeContext::endSnapping(BaseLayoutEngine& engine)
{
    engine.snapping().endSnapSession();
    m_snapSession.reset();
    // Clearing the result also removes the guides and labels, which toolFeedback and statusLabels
    // build from it.
    m_lastSnapResult = SnapResult::none();
}

RenderDescriptionRef ResizeContext::toolFeedback(const BaseLayoutEngine& engine) const
{
    return SnapFeedback::renderDescription(m_lastSnapResult, engine.viewScale());
}

std::vector<StatusLabel> ResizeContext::statusLabels(const BaseLayoutEngine&) const
{
    return SnapFeedback::statusLabels(m_lastSnapResult);
}

} // namespace KQCanvasCore
