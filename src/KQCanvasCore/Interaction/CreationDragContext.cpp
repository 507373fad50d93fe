/*
 * A press obtains a provisional item, adds it to the engine and fixes a snapped start point. Each
 * drag step recomputes the whole geometry from that start and the current pointer, so steps do not
 * build on one another. A handled key press replays the last drag, which lets an adjusted item
 * take its new shape while the pointer rests. Release and cancel both finish in endGesture, which
 * clears the state that the other methods test before acting.
 */
#include "KQCanvasCore/Interaction/CreationDragContext.h"

#include "KQCanvasCore/Geometry/GeometrySnapping.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;
using Shape = CreationDragContext::Provisional::Shape;

namespace {

// Spans the two points in whichever direction the drag goes. Centred, the start is the middle and
// both extents double: from (10, 10) to (14, 7) the free rectangle is 4 by 3 at (10, 7), the
// centred one 8 by 6 at (6, 7).
Rect freeRect(Point s, Point t, bool centred)
{
    const Point size {std::abs(t.x - s.x), std::abs(t.y - s.y)};
    if (centred)
        return Rect::make(s.x - size.x, s.y - size.y, 2 * size.x, 2 * size.y);
    return Rect::make(std::min(s.x, t.x), std::min(s.y, t.y), size.x, size.y);
}

} // namespace

CreationDragContext::CreationDragContext(
    double minimumCommitExtent, AdjustKey adjustKey, MakeProvisional makeProvisional)
    : m_makeProvisional(std::move(makeProvisional))
    , m_adjustKey(std::move(adjustKey))
    , m_minimumCommitExtent(minimumCommitExtent)
{
}

Rect CreationDragContext::fittedRect(Point s, Point t, platform::Size aspect, bool centred)
{
    // Written as a negated test so that a NaN extent also falls back to the free rectangle.
    if (!(aspect.width > 0 && aspect.height > 0))
        return freeRect(s, t, centred);
    const Point d = t - s;
    // The larger ratio wins, so the result covers the drag on both axes: aspect 2 by 1 dragged by
    // (8, 3) gives k = max(4, 3) = 4 and a rectangle of 8 by 4.
    const double k = std::max(std::abs(d.x) / aspect.width, std::abs(d.y) / aspect.height);
    const double w = k * aspect.width;
    const double h = k * aspect.height;
    if (centred)
        return Rect::make(s.x - w, s.y - h, 2 * w, 2 * h);
    // The start stays a corner of the rectangle, which grows to the side the pointer is on; a zero
    // displacement counts as positive.
    return Rect::make(d.x < 0 ? s.x - w : s.x, d.y < 0 ? s.y - h : s.y, w, h);
}

void CreationDragContext::mouseDown(Point point, EventModifiers modifiers, int, BaseLayoutEngine& engine)
{
    // Without an item nothing is stored, so the drags and the release that follow change no item.
    std::optional<Provisional> provisional = m_makeProvisional(point, engine);
    if (!provisional || !provisional->item)
        return;
    // Taken out before the provisional is moved into the member below, after which the local one
    // must not be read.
    const LayoutItemRef item = provisional->item;
    const ContainerItemRef scope = engine.scopes().currentEditingScope();
    // Stacking is worked out within the scope being edited, or within the default layer when there
    // is none.
    item->setZIndex(engine.nextZIndex(scope ? scope->id() : engine.defaultLayer()->id()));
    item->setProvisional(true);
    m_provisional = std::move(provisional);
    engine.add({item});
    m_snapper.begin(*item, engine.snapping());
    const Point start = m_snapper.snap(point, modifiers, engine.snapping());
    m_start = start;
    if (m_provisional->shape == Shape::line)
        m_provisional->setEndpoints(start, start);
    else
        m_provisional->setRect(Rect::make(start.x, start.y, 0, 0));
    engine.itemsDidChange();
}

void CreationDragContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    // The unsnapped point is kept, because a replay after a key press runs the snapping and
    // constraints again.
    m_lastDrag = {point, modifiers};
    dragStep(point, modifiers, engine);
}

void CreationDragContext::dragStep(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_start || !m_provisional)
        return;
    const Point s = *m_start;
    Point t = point;
    if (modifiers.contains(EventModifiers::shift)) {
        if (m_provisional->shape == Shape::line) {
            t = GeometrySnapping::constrainedTo45Degrees(s, point);
        } else {
            const Point d = point - s;
            // The longer side sets both, each keeping its own sign: a displacement of (3, -5)
            // becomes (5, -5).
            const double k = std::max(std::abs(d.x), std::abs(d.y));
            t = s + Point {d.x < 0 ? -k : k, d.y < 0 ? -k : k};
        }
        const std::optional<GridSnap>& grid = engine.snapping().grid();
        // Shift bypasses the snapper, so the grid is applied here, unless control is held. Each
        // axis rounds relative to the grid's origin: with origin 5 and spacing 10, 32 becomes
        // round(2.7) * 10 + 5 = 35.
        if (!modifiers.contains(EventModifiers::control) && engine.snapping().snapsToGrid() && grid) {
            t = {std::round((t.x - grid->origin.x) / grid->spacing.width) * grid->spacing.width
                    + grid->origin.x,
                std::round((t.y - grid->origin.y) / grid->spacing.height) * grid->spacing.height
                    + grid->origin.y};
        }
        // The snapper is not consulted in this branch, so feedback from an earlier step without
        // shift would otherwise stay on show.
        m_snapper.clearFeedback();
    } else {
        t = m_snapper.snap(point, modifiers, engine.snapping());
    }
    const bool centred = modifiers.contains(EventModifiers::option);
    switch (m_provisional->shape) {
    case Shape::box:
        m_provisional->setRect(freeRect(s, t, centred));
        break;
    case Shape::fittedBox:
        m_provisional->setRect(fittedRect(s, t, m_provisional->aspect(), centred));
        break;
    case Shape::line:
        // The first end is the target mirrored through the start, which stays the midpoint: start
        // (10, 10) and target (13, 14) give (7, 6).
        if (centred)
            m_provisional->setEndpoints(s * 2 - t, t);
        else
            m_provisional->setEndpoints(s, t);
        break;
    }
    engine.itemsDidChange();
}

bool CreationDragContext::interactionKeyDown(
    std::uint16_t code, EventModifiers modifiers, bool, BaseLayoutEngine& engine)
{
    // The key is reported as unhandled unless an item is being drawn and the callback accepts it.
    if (!m_provisional || !m_adjustKey || !m_adjustKey(code, modifiers, *m_provisional->item))
        return false;
    if (m_lastDrag)
        dragStep(m_lastDrag->first, m_lastDrag->second, engine);
    else
        engine.itemsDidChange();
    return true;
}

void CreationDragContext::mouseUp(Point point, EventModifiers, BaseLayoutEngine& engine)
{
    if (m_provisional) {
        const LayoutItemRef item = m_provisional->item;
        bool tooSmall = false;
        if (m_provisional->shape == Shape::line) {
            // Without a start point the length counts as 0.
            tooSmall = (m_start ? platform::distance(point, *m_start) : 0) < m_minimumCommitExtent;
        } else {
            const Rect frame = item->frame();
            // Both sides must fall short: with a minimum of 4, a box of 2 by 50 is kept and one of
            // 2 by 3 is removed.
            tooSmall = frame.width() < m_minimumCommitExtent && frame.height() < m_minimumCommitExtent;
        }
        if (tooSmall)
            engine.remove({item});
        else
            engine.finishedModifying({item});
    }
    endGesture(engine);
}

void CreationDragContext::cancel(BaseLayoutEngine& engine)
{
    if (m_provisional)
        engine.remove({m_provisional->item});
    endGesture(engine);
}

// Runs after the item has been removed or reported, since it drops this context's reference to it.
// The cleared start also makes dragStep do nothing until the next successful press.
void CreationDragContext::endGesture(BaseLayoutEngine& engine)
{
    m_snapper.end(engine.snapping());
    m_provisional.reset();
    m_start.reset();
    m_lastDrag.reset();
}

RenderDescriptionRef CreationDragContext::toolFeedback(const BaseLayoutEngine& engine) const
{
    return m_snapper.toolFeedback(engine.snapping());
}

std::vector<StatusLabel> CreationDragContext::statusLabels(const BaseLayoutEngine&) const
{
    return m_snapper.statusLabels();
}

} // namespace KQCanvasCore
