/*
 * Any angle rounding happens in canvas space, before the point is brought into the item, so the
 * steps are even on the canvas whatever the item's transform.
 */
#include "KQCanvasCore/Interaction/HandleDragTarget.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;

Point canvasPoint(const BaseLayoutEngine& engine, Point localPoint, const LayoutItem& item)
{
    return engine.effectiveTransform(item).apply(localPoint);
}

HandleDragTarget handleDragTarget(const BaseLayoutEngine& engine, Point point, const LayoutItem& item,
    Point about, std::optional<double> snapIncrement, double screenReach)
{
    const platform::AffineTransform toCanvas = engine.effectiveTransform(item);
    const Point anchor = toCanvas.apply(about);
    Point target = point;
    if (snapIncrement) {
        const Point v = point - anchor;
        const double length = std::hypot(v.x, v.y);
        // The length is kept and only the direction rounds: with a step of pi / 4, (10, 9) at
        // about 42 degrees turns to 45. A zero length has no direction and is left alone.
        if (length > 0 && *snapIncrement > 0) {
            const double angle = std::round(std::atan2(v.y, v.x) / *snapIncrement) * *snapIncrement;
            target = anchor + Point {std::cos(angle), std::sin(angle)} * length;
        }
    }
    const Point local = engine.effectiveTransform(item).inverted().apply(target);
    const double reach = screenReach / std::max(engine.viewScale(), 0.0001);
    const double canvasDistance = platform::distance(target, anchor);
    const double localDistance = platform::distance(local, about);
    // The reach scales by the local to canvas ratio along this drag: in an item enlarged twice, 10
    // becomes 5. Too near the anchor there is no usable ratio.
    return {local, canvasDistance > 1e-9 ? localDistance * reach / canvasDistance : reach};
}

} // namespace KQCanvasCore
