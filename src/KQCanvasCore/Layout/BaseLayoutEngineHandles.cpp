/*
 * Finds which resize or rotation handle lies under a canvas point. There are two sets: handles
 * supplied by each selected item, mapped to the canvas through its effective transform, and those
 * of the one oriented box around the selection. Sizes and tolerances are divided by the view
 * scale, so handles cover the same screen area at any zoom above the floor. Rotation zones are
 * circles one handle size outward from a handle, and they give way to the ink of selected items.
 */
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/BoundingBoxHandle.h"
#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/TransformedHandle.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;

namespace {

// The floor keeps a zero or negative view scale from giving infinite or negative handle sizes.
constexpr double minimumViewScale = 0.0001;

// Applies the matrix without its translation, as a direction must not shift with the item's
// position. With a = 2, d = 3 and b = c = 0, (1, 1) becomes (2, 3).
Point linear(const AffineTransform& m, Point v)
{
    return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

// A zero vector comes back unchanged, which avoids dividing by zero; (3, 4) becomes (0.6, 0.8).
Point unitOrSame(Point v)
{
    const double length = std::hypot(v.x, v.y);
    return length > 0 ? Point {v.x / length, v.y / length} : v;
}

double gap(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The position of a box or rotation handle; none for other kinds.
std::optional<ResizeHandle> boxPosition(const Handle& handle)
{
    if (const auto* box = dynamic_cast<const BoundingBoxHandle*>(&handle))
        return box->resizePosition;
    if (const auto* rotation = dynamic_cast<const RotationHandle*>(&handle))
        return rotation->resizePosition;
    return std::nullopt;
}

} // namespace

// A handle size of 8 gives 4 canvas units at scale 2 and 16 at scale 0.5, both 8 on screen.
double BaseLayoutEngine::canvasHandleSize() const
{
    return m_handleSize / std::max(m_viewScale, minimumViewScale);
}

double BaseLayoutEngine::canvasHandleTolerance() const
{
    return m_handleTolerance / std::max(m_viewScale, minimumViewScale);
}

// The layer must be visible and unlocked and the item itself unlocked. Hiding is also checked
// through the containers above it.
bool BaseLayoutEngine::handlesAreHittable(const LayoutItem& item) const
{
    const CanvasLayerRef home = layer(item);
    if (!home->isVisible() || home->isLocked())
        return false;
    return !item.isLocked() && !isEffectivelyHidden(item);
}

std::optional<HandleHit> BaseLayoutEngine::handleHit(Point point) const
{
    const double size = canvasHandleSize();
    const double tolerance = canvasHandleTolerance();
    const std::vector<std::shared_ptr<HandleProvider>> providers = selection().itemsWithVisibleHandles();
    // Providers are walked from last to first, so where handles of two items overlap, the later
    // item in the list wins.
    for (auto provider = providers.rbegin(); provider != providers.rend(); ++provider) {
        const auto* item = dynamic_cast<const LayoutItem*>(provider->get());
        if (!item || !handlesAreHittable(*item))
            continue;
        const AffineTransform toCanvas = effectiveTransform(*item);
        std::vector<HandleRef> onCanvas;
        for (HandleRef& handle : (*provider)->handles(*this))
            onCanvas.push_back(std::make_shared<TransformedHandle>(std::move(handle), toCanvas));
        // onCanvas holds nothing but TransformedHandle objects, which is what makes the
        // static_cast valid. The caller receives the unwrapped handle, in the item's own
        // coordinates.
        if (const HandleRef hit = hitTestHandle(point, onCanvas, tolerance, size))
            return HandleHit {*provider, static_cast<const TransformedHandle&>(*hit).base};
    }
    return std::nullopt;
}

std::optional<RotationHandleHit> BaseLayoutEngine::rotationHandleHit(Point point) const
{
    const double size = canvasHandleSize();
    // With a tolerance of 4 and a size of 8, the zone is a circle of radius 8 centred 8 units out
    // from the handle.
    const double radius = canvasHandleTolerance() + size / 2;
    const std::vector<std::shared_ptr<HandleProvider>> providers = selection().itemsWithVisibleHandles();
    for (auto provider = providers.rbegin(); provider != providers.rend(); ++provider) {
        auto rotatable = std::dynamic_pointer_cast<Rotatable>(*provider);
        const auto* item = dynamic_cast<const LayoutItem*>(provider->get());
        if (!rotatable || !item || !handlesAreHittable(*item))
            continue;
        const AffineTransform toCanvas = effectiveTransform(*item);
        for (const HandleRef& handle : (*provider)->handles(*this)) {
            const std::optional<ResizeHandle> position = boxPosition(*handle);
            if (!position)
                continue;
            const Point p = toCanvas.apply(handle->position());
            // The outward direction follows the item's rotation and shear, then is made unit
            // length again, so the item's scale does not change how far out the zone lies.
            const Point d = unitOrSame(linear(toCanvas, direction(*position)));
            if (gap(point, {p.x + d.x * size, p.y + d.y * size}) <= radius) {
                // Ends the whole search, not just this handle: the ink test depends on the point
                // alone, so no other zone could pass it.
                if (pointIsOnSelectedInk(point))
                    return std::nullopt;
                return RotationHandleHit {rotatable, *position};
            }
        }
    }
    return std::nullopt;
}

std::optional<ResizeHandle> BaseLayoutEngine::selectionBoxHandleHit(Point point) const
{
    if (!showsSelectionHandles())
        return std::nullopt;
    const std::optional<OrientedBox> box = selection().activeTransformBox();
    return box ? boxHandleHit(*box, point) : std::nullopt;
}

std::optional<ResizeHandle> BaseLayoutEngine::selectionBoxRotationHandleHit(Point point) const
{
    if (!showsSelectionHandles())
        return std::nullopt;
    const std::optional<OrientedBox> box = selection().activeTransformBox();
    const std::optional<ResizeHandle> hit = box ? boxRotationHandleHit(*box, point) : std::nullopt;
    // The ink test runs only once a zone has matched, which spares a hit test of the canvas for
    // other points.
    return hit && !pointIsOnSelectedInk(point) ? hit : std::nullopt;
}

// Looks at the single item returned by hitTestTopLevel; a selected item lying beneath an
// unselected one does not count if the latter is returned.
bool BaseLayoutEngine::pointIsOnSelectedInk(Point point) const
{
    const LayoutItemRef item = hitTestTopLevel(point, false);
    return item && selection().isSelected(SelectionID::item(item->id()));
}

// The zone is a square along the canvas axes, even for a turned box: with radius 8, a point 8 away
// in both x and y still hits. On a small box where zones overlap, the first position in
// allResizeHandles wins.
std::optional<ResizeHandle> BaseLayoutEngine::boxHandleHit(const OrientedBox& box, Point point) const
{
    const double radius = canvasHandleTolerance() + canvasHandleSize() / 2;
    for (ResizeHandle position : allResizeHandles) {
        const Point q = box.handlePosition(position);
        if (std::abs(point.x - q.x) <= radius && std::abs(point.y - q.y) <= radius)
            return position;
    }
    return std::nullopt;
}

std::optional<ResizeHandle> BaseLayoutEngine::boxRotationHandleHit(const OrientedBox& box, Point point) const
{
    const double size = canvasHandleSize();
    const double radius = canvasHandleTolerance() + size / 2;
    for (ResizeHandle position : allResizeHandles) {
        const Point q = box.handlePosition(position);
        // The zone lies on the line from the box centre through the handle. For centre (0, 0),
        // handle (30, 40) and size 10, the length is 50 and the zone is centred at (36, 48).
        const Point d {q.x - box.center.x, q.y - box.center.y};
        const double length = std::hypot(d.x, d.y);
        // On a flat or empty box a handle can coincide with the centre; it then has no outward
        // direction, and dividing by the length would give NaN.
        if (length == 0)
            continue;
        const Point centre {q.x + d.x / length * size, q.y + d.y / length * size};
        if (gap(point, centre) <= radius)
            return position;
    }
    return std::nullopt;
}

} // namespace KQCanvasCore
