// The eight grip positions of a box, each with a direction from the box centre towards it, the
// edges it moves, and the rule that picks the on-screen position a turned direction points to.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <array>
#include <string_view>

namespace KQCanvasCore {

enum class ResizeHandle { topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight };

inline constexpr std::array<ResizeHandle, 8> allResizeHandles {ResizeHandle::topLeft, ResizeHandle::top,
    ResizeHandle::topRight, ResizeHandle::left, ResizeHandle::right, ResizeHandle::bottomLeft,
    ResizeHandle::bottom, ResizeHandle::bottomRight};

// The position across the centre: top left for bottom right, left for right.
inline constexpr ResizeHandle opposite(ResizeHandle handle)
{
    return allResizeHandles[7 - static_cast<std::size_t>(handle)];
}

// The case name, as in "topLeft".
std::string_view name(ResizeHandle handle);
// Not normalised: corners are (±1, ±1).
platform::Point direction(ResizeHandle handle);
bool movesLeftEdge(ResizeHandle handle);
bool movesTopEdge(ResizeHandle handle);
bool movesRightEdge(ResizeHandle handle);
bool movesBottomEdge(ResizeHandle handle);
bool isCorner(ResizeHandle handle);
bool affectsWidth(ResizeHandle handle);
bool affectsHeight(ResizeHandle handle);
// The point of the position on the rectangle: minX, midX or maxX and minY, midY or maxY.
platform::Point point(ResizeHandle handle, const platform::Rect& rect);

// The position whose direction is nearest to the given one; a zero or non-finite direction gives
// right.
ResizeHandle screenPosition(platform::Point direction);
// The position's direction turned by the angle (unchanged for exactly 0).
ResizeHandle screenPosition(ResizeHandle handle, double rotation);
// The position's direction mapped by the linear part of the transform.
ResizeHandle screenPosition(ResizeHandle handle, const platform::AffineTransform& transform);

} // namespace KQCanvasCore
