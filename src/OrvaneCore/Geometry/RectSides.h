// A rectangle's sides read once through Rect's accessors, so that a loop testing many points
// against one rectangle answers exactly as Rect::contains does without asking for every side again.
#pragma once

#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <cstddef>
#include <functional>

namespace OrvaneCore {

struct RectSides {
    bool empty = true;
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;

    static RectSides of(const platform::Rect& rect)
    {
        return {rect.isEmpty(), rect.minX(), rect.maxX(), rect.minY(), rect.maxY()};
    }

    // Half open as Rect::contains: minX <= x < maxX and minY <= y < maxY; nothing when empty.
    bool contains(platform::Point p) const
    {
        return !empty && p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY;
    }

    bool operator==(const RectSides&) const = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::RectSides> {
    std::size_t operator()(const OrvaneCore::RectSides& sides) const noexcept
    {
        std::size_t seed = std::hash<bool> {}(sides.empty);
        for (double side : {sides.minX, sides.maxX, sides.minY, sides.maxY})
            platform::hashCombineDouble(seed, side);
        return seed;
    }
};
