/*
 * Scales the whole selection with one transform that is rebuilt on every step from the state
 * recorded at mouseDown, so steps never accumulate. mouseDown sorts the selected items into
 * transformables, which receive the transform itself, and members, which get a new placement from
 * their recorded frame; an active element host is driven alongside them. mouseDragged and
 * flagsChanged both end in dragStep, and mouseUp or cancel closes the gesture if at least one step
 * ran.
 */
#include "KQCanvasCore/Interaction/SelectionResizeContext.h"

#include "KQCanvasCore/Interaction/MultiSelectionTransform.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <cmath>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;
using platform::Size;

// Only the innermost scope counts: an element scope further out is ignored when another kind of
// scope is open inside it. Null also results when the host lacks the capability or the selection
// has no element bounds.
std::shared_ptr<ElementTransformHost> activeElementTransformHost(const BaseLayoutEngine& engine)
{
    const std::vector<EditingScopeRef>& scopes = engine.scopes().entered();
    if (scopes.empty())
        return nullptr;
    const auto* elements = dynamic_cast<const ElementsEditingScope*>(scopes.back().get());
    if (!elements)
        return nullptr;
    auto host = std::dynamic_pointer_cast<ElementTransformHost>(elements->host());
    if (!host || !engine.selection().elementTransformBounds())
        return nullptr;
    return host;
}

namespace {

// Turns the point by −angle about the centre; exactly 0 leaves it alone.
Point unrotated(Point point, Point centre, double angle)
{
    if (angle == 0)
        return point;
    const Point d = point - centre;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // This is the inverse rotation. At a quarter turn the cosine is 0 and the sine 1, so an offset
    // of (0, 10) becomes (10, 0): a point along the turned box's x axis lands on the plain x axis.
    return {centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c};
}

} // namespace

SelectionResizeContext::SelectionResizeContext(
    ResizeHandle handle, const OrientedBox& box, const std::optional<OrientedBox>& anchorBox)
    : m_handle(handle)
    , m_anchor(anchorBox.value_or(box).handlePosition(opposite(handle)))
    , m_draggedPoint(box.handlePosition(handle))
    , m_boxRotation(box.rotation)
{
}

void SelectionResizeContext::mouseDown(Point, EventModifiers, int, BaseLayoutEngine& engine)
{
    m_members.clear();
    m_transformables.clear();
    m_elementHost = activeElementTransformHost(engine);
    if (m_elementHost)
        m_elementHost->beginElementTransform(engine.selection().selectedElementIDs(*m_elementHost), engine);
    for (const LayoutItemRef& item : engine.selection().selectedItems()) {
        auto transformable = std::dynamic_pointer_cast<SelectionTransformable>(item);
        // An item that could take either route goes here only if it prefers to; otherwise it is
        // resized as a member. Items with neither capability are left out of the gesture.
        if (transformable && transformable->prefersSelectionTransform()) {
            transformable->beginSelectionTransform(engine);
            m_transformables.push_back(std::move(transformable));
        } else if (auto* resizable = dynamic_cast<Resizable*>(item.get())) {
            // The raw Resizable pointer refers to the same object as the shared item beside it,
            // which keeps it alive. Frame, placement and effective transform are captured now
            // because every later step and a revert start from them.
            m_members.push_back(
                {item, resizable, item->frame(), item->placement(), engine.effectiveTransform(*item)});
        }
    }
    m_didResize = false;
}

// Keeps the sign, so dragging past the anchor mirrors the selection without the scale ever
// reaching zero: 0.004 becomes 0.01, -0.004 becomes -0.01, and 0 counts as positive.
double SelectionResizeContext::clamp(double factor) const
{
    if (std::abs(factor) < minScale)
        return factor >= 0 ? minScale : -minScale;
    return factor;
}

Size SelectionResizeContext::scaleFactors(Point pointer, bool proportional) const
{
    // Both vectors run from the anchor in the box's own axes, v to the handle at the start and w
    // to the pointer now, so their ratio is the scale. With v.x at 104 and w.x at 156 the factor
    // is 1.5.
    const Point v = unrotated(m_draggedPoint, m_anchor, m_boxRotation) - m_anchor;
    const Point w = unrotated(pointer, m_anchor, m_boxRotation) - m_anchor;
    switch (m_handle) {
    case ResizeHandle::left:
    case ResizeHandle::right: {
        // A box with no extent along the dragged axis offers nothing to divide by, so the factor
        // stays 1.
        if (std::abs(v.x) <= 1e-9)
            return {1, 1};
        const double sx = clamp(w.x / v.x);
        return proportional ? Size {sx, sx} : Size {sx, 1};
    }
    case ResizeHandle::top:
    case ResizeHandle::bottom: {
        const double sy = std::abs(v.y) <= 1e-9 ? 1 : clamp(w.y / v.y);
        return proportional ? Size {sy, sy} : Size {1, sy};
    }
    default:
        break;
    }
    const double sx = std::abs(v.x) <= 1e-9 ? 1 : clamp(w.x / v.x);
    const double sy = std::abs(v.y) <= 1e-9 ? 1 : clamp(w.y / v.y);
    const double lengthSquared = v.x * v.x + v.y * v.y;
    if (!proportional || lengthSquared <= 1e-9)
        return {sx, sy};
    // Projects the pointer onto the diagonal from anchor to handle. For v (100, 50) and w (150,
    // 50) that is 17500 / 12500, so both axes scale by 1.4.
    const double t = clamp((v.x * w.x + v.y * w.y) / lengthSquared);
    return {t, t};
}

void SelectionResizeContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    m_lastDragPoint = point;
    dragStep(point, modifiers, engine);
}

void SelectionResizeContext::flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine)
{
    // Repeats the last step, so pressing or releasing shift shows at once without a mouse
    // movement. Before the first drag there is nothing to repeat.
    if (m_lastDragPoint)
        dragStep(*m_lastDragPoint, modifiers, engine);
}

void SelectionResizeContext::dragStep(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    const Size factors = scaleFactors(point, modifiers.contains(EventModifiers::shift));
    // Reads from first to last: move the anchor to the origin, turn the box upright, scale, then
    // undo the turn and the move. Without the two rotations a turned box would scale along the
    // canvas axes.
    const AffineTransform change = AffineTransform::translation(-m_anchor.x, -m_anchor.y)
                                       .concatenating(AffineTransform::rotation(-m_boxRotation))
                                       .concatenating(AffineTransform::scale(factors.width, factors.height))
                                       .concatenating(AffineTransform::rotation(m_boxRotation))
                                       .concatenating(AffineTransform::translation(m_anchor.x, m_anchor.y));
    for (const Member& member : m_members) {
        const std::optional<DecomposedFrame> mapped = MultiSelectionTransform::mappedFrame(
            member.frame, member.effectiveTransform, change, *member.item, engine);
        const platform::Rect localBounds = member.item->localBounds();
        if (!mapped || localBounds.size.width == 0 || localBounds.size.height == 0)
            continue;
        // A mirroring scale can leave a negative width or height; the item is asked about the same
        // area with positive sizes.
        const platform::Rect proposal = mapped->frame.standardized();
        const std::optional<platform::Rect> accepted
            = member.resizable->proposeResize(proposal, m_handle, engine);
        // A refused proposal leaves the item as the previous step placed it, while the others go
        // on.
        if (!accepted)
            continue;
        // The size is passed on only where the item altered the proposal, such as by a minimum.
        // The origin it returns is not used.
        std::optional<Size> size;
        if (accepted->size.width != proposal.size.width || accepted->size.height != proposal.size.height)
            size = accepted->size;
        member.item->setPlacement(
            MultiSelectionTransform::placement(*mapped, localBounds, size, std::nullopt));
    }
    for (const auto& transformable : m_transformables)
        transformable->applySelectionTransform(change, engine);
    if (m_elementHost) {
        m_elementHost->applyElementTransform(change, engine);
        engine.itemsDidChange();
    }
    m_didResize = true;
    engine.itemsDidChange();
}

void SelectionResizeContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (!m_didResize)
        return;
    LayoutItems finished;
    for (const Member& member : m_members) {
        // A failed commit puts back this one item from its recorded frame and placement; it is
        // still listed among the finished items.
        if (!member.resizable->commitResize(engine)) {
            member.resizable->revertResize(member.frame, engine);
            member.item->setPlacement(member.placement);
        }
        finished.push_back(member.item);
    }
    for (const auto& transformable : m_transformables) {
        transformable->endSelectionTransform(true, engine);
        if (auto item = std::dynamic_pointer_cast<LayoutItem>(transformable))
            finished.push_back(std::move(item));
    }
    if (m_elementHost) {
        m_elementHost->endElementTransform(true, engine);
        engine.itemsDidChange();
    }
    engine.finish({finished, "Resize"});
}

void SelectionResizeContext::cancel(BaseLayoutEngine& engine)
{
    // Without a step no placement was changed, so there is nothing to put back.
    if (!m_didResize)
        return;
    for (const Member& member : m_members) {
        member.resizable->revertResize(member.frame, engine);
        member.item->setPlacement(member.placement);
    }
    for (const auto& transformable : m_transformables)
        transformable->endSelectionTransform(false, engine);
    if (m_elementHost) {
        m_elementHost->endElementTransform(false, engine);
        engine.itemsDidChange();
    }
    engine.itemsDidChange();
}

} // namespace KQCanvasCore
