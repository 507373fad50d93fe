/*
 * A displacement has no position, so only the linear part of a transform may act on it; keeping
 * the translation would add a constant offset to every move.
 */
#include "KQCanvasCore/Interaction/MoveDelta.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;

AffineTransform inverseLinearPart(const AffineTransform& transform)
{
    return AffineTransform {transform.a, transform.b, transform.c, transform.d, 0, 0}.inverted();
}

Point localMoveDelta(const Movable& movable, Point canvasDelta, const BaseLayoutEngine& engine)
{
    // An item's position lives in its parent's coordinates, so its own matrix stays out: under a
    // parent scaled by 2, a canvas move of (10, 0) becomes (5, 0).
    if (const auto* item = dynamic_cast<const LayoutItem*>(&movable))
        return inverseLinearPart(engine.parentTransform(*item)).apply(canvasDelta);
    const SelectionID id = movable.selectionID();
    if (id.isElement()) {
        // If the host is not found, the canvas displacement is returned unchanged.
        if (const LayoutItemRef host = engine.findItem(id.host))
            return inverseLinearPart(engine.effectiveTransform(*host)).apply(canvasDelta);
    }
    return canvasDelta;
}

std::vector<std::shared_ptr<LayoutItem>> layoutItemsAmong(const std::vector<std::shared_ptr<Movable>>& things)
{
    std::vector<std::shared_ptr<LayoutItem>> items;
    for (const auto& thing : things) {
        if (auto item = std::dynamic_pointer_cast<LayoutItem>(thing))
            items.push_back(std::move(item));
    }
    return items;
}

} // namespace KQCanvasCore
