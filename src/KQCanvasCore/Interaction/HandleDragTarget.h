// Where a dragged point lands inside an item: the canvas point brought into the item's layout
// space, optionally with its direction from an anchor rounded to an angle step, and a reach in
// screen points expressed in layout units along the drag. Point editors of items use it.
#pragma once

#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Point.h"

#include <optional>

namespace KQCanvasCore {

class BaseLayoutEngine;
class LayoutItem;

struct HandleDragTarget {
    platform::Point local;
    double reach = 0;

    friend bool operator==(const HandleDragTarget&, const HandleDragTarget&) = default;
};

// The point in the item's layout space mapped by its own matrix and parent transform.
platform::Point canvasPoint(
    const BaseLayoutEngine& engine, platform::Point localPoint, const LayoutItem& item);

HandleDragTarget handleDragTarget(const BaseLayoutEngine& engine, platform::Point canvasPoint,
    const LayoutItem& item, platform::Point about, std::optional<double> snapIncrement, double screenReach);

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::HandleDragTarget> {
    std::size_t operator()(const KQCanvasCore::HandleDragTarget& target) const noexcept
    {
        std::size_t seed = 0;
        platform::hashCombineDouble(seed, target.local.x);
        platform::hashCombineDouble(seed, target.local.y);
        platform::hashCombineDouble(seed, target.reach);
        return seed;
    }
};
