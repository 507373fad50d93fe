/*
 * Turns a handle drag into shear factors for one item. The press stores the item's placement,
 * shear and rotation; drags and modifier changes then share one step that recomputes the shear
 * from those press values, so nothing accumulates between steps. Release asks the item to keep the
 * result, and a refusal, a cancel or a press without a shear puts the stored placement back.
 */
#include "KQCanvasCore/Interaction/ShearContext.h"

#include "KQCanvasCore/Interaction/MoveDelta.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <array>
#include <cmath>
#include <numbers>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;

ShearContext::ShearContext(std::shared_ptr<Shearable> item, ResizeHandle handle)
    : m_shearable(std::move(item))
    , m_item(dynamic_cast<LayoutItem*>(m_shearable.get()))
    , m_handle(handle)
{
}

void ShearContext::mouseDown(Point point, EventModifiers, int, BaseLayoutEngine&)
{
    if (!m_item)
        return;
    m_initialPoint = point;
    m_lastDragPoint.reset();
    m_initialRotation = m_item->rotation();
    m_capturedOrigin = m_item->frame().origin;
    m_capturedCentre = m_item->rotationCenter();
    m_capturedPlacement = m_item->placement();
    // Has to come after the placement is captured, since that capture undoes it, and before the
    // handle offset, which is measured from the pinned pivot.
    pinPivot();
    m_initialShear = m_item->shear();
    m_handleOffset = KQCanvasCore::point(m_handle, m_item->frame()) - m_item->rotationCenter();
    m_didShear = false;
}

void ShearContext::pinPivot()
{
    const platform::Rect frame = m_item->frame();
    const AffineTransform own = m_item->placement().ownMatrix(m_item->localBounds());
    const Point centre = own.apply(Point {frame.midX(), frame.midY()});
    const Point d = centre - m_item->rotationCenter();
    const AffineTransform linear {own.a, own.b, own.c, own.d, 0, 0};
    if (std::hypot(d.x, d.y) <= 1e-9 || std::abs(linear.determinant()) <= 1e-12)
        return;
    const Point q = linear.inverted().apply(d);
    platform::Rect moved = frame;
    // Brings the frame's middle onto the new pivot. With the old pivot at (0, 0), the middle at
    // (10, 0) and a quarter turn from x to y, d is (0, 10) and q is (10, 0), so the frame shifts
    // by (-10, 10) and its middle becomes (0, 10).
    moved.origin = frame.origin + d - q;
    m_item->setFrame(moved);
    m_item->setRotationCenter(centre);
}

void ShearContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    m_lastDragPoint = point;
    shearStep(point, modifiers, engine);
}

void ShearContext::flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine)
{
    // Lets shift take effect while the pointer rests; before the first drag there is no point to
    // replay.
    if (m_lastDragPoint)
        shearStep(*m_lastDragPoint, modifiers, engine);
}

void ShearContext::shearStep(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_initialPoint || !m_item)
        return;
    Point d = inverseLinearPart(engine.parentTransform(*m_item)).apply(point - *m_initialPoint);
    // Turns the drag back into the item's unrotated axes: at a quarter turn, (0, 10) becomes (10,
    // 0).
    if (m_initialRotation != 0) {
        const double c = std::cos(m_initialRotation);
        const double s = std::sin(m_initialRotation);
        d = {d.x * c + d.y * s, -d.x * s + d.y * c};
    }
    const bool corner = std::abs(m_handleOffset.x) > 1e-6 && std::abs(m_handleOffset.y) > 1e-6;
    if (modifiers.contains(EventModifiers::shift) && corner && (d.x != 0 || d.y != 0)) {
        static const double h = std::numbers::sqrt2 / 2;
        static const std::array<Point, 8> directions {Point {1, 0}, Point {h, h}, Point {0, 1}, Point {-h, h},
            Point {-1, 0}, Point {-h, -h}, Point {0, -1}, Point {h, -h}};
        // k runs from -4 to 4, hence the wrap: (10, 8) gives 1 and projects to (9, 9), while (10,
        // -8) gives -1 and picks entry 7.
        const long k = std::lround(std::atan2(d.y, d.x) / (std::numbers::pi / 4));
        const Point u = directions[static_cast<std::size_t>(((k % 8) + 8) % 8)];
        d = u * (d.x * u.x + d.y * u.y);
    }
    ShearFactors proposed = m_initialShear;
    // With a y offset of 50, a drag of 10 in x adds 0.2. A near-zero offset leaves its factor
    // unchanged.
    if (std::abs(m_handleOffset.y) > 1e-6)
        proposed.x += d.x / m_handleOffset.y;
    if (std::abs(m_handleOffset.x) > 1e-6)
        proposed.y += d.y / m_handleOffset.x;
    const std::optional<ShearFactors> accepted = m_shearable->proposeShear(proposed, engine);
    // 1 - x * y is the shear's determinant; near zero, as with both factors at 1, the item would
    // collapse onto a line.
    if (!accepted || std::abs(1 - accepted->x * accepted->y) <= 1e-6)
        return;
    m_item->setShear(*accepted);
    m_didShear = true;
    engine.itemsDidChange();
}

void ShearContext::restoreFrameAndCentre()
{
    // The whole placement of the press puts back the origin and centre, and also the absence of a
    // pinned pivot that pinning may have added.
    m_item->setPlacement(m_capturedPlacement);
}

void ShearContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (!m_item || !m_initialPoint)
        return;
    if (!m_didShear) {
        restoreFrameAndCentre();
        return;
    }
    if (m_shearable->commitShear(engine)) {
        engine.finish({{std::dynamic_pointer_cast<LayoutItem>(m_shearable)}, "Skew"});
        return;
    }
    m_shearable->revertShear(m_initialShear, engine);
    restoreFrameAndCentre();
    engine.itemsDidChange();
}

void ShearContext::cancel(BaseLayoutEngine& engine)
{
    if (!m_item || !m_initialPoint)
        return;
    m_shearable->revertShear(m_initialShear, engine);
    restoreFrameAndCentre();
    if (m_didShear)
        engine.itemsDidChange();
}

} // namespace KQCanvasCore
