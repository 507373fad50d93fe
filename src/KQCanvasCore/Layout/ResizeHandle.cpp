#include "KQCanvasCore/Layout/ResizeHandle.h"

#include "KQCanvasCore/Layout/DirectionMapping.h"

#include <cmath>
#include <numbers>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;

std::string_view name(ResizeHandle handle)
{
    switch (handle) {
    case ResizeHandle::topLeft:
        return "topLeft";
    case ResizeHandle::top:
        return "top";
    case ResizeHandle::topRight:
        return "topRight";
    case ResizeHandle::left:
        return "left";
    case ResizeHandle::right:
        return "right";
    case ResizeHandle::bottomLeft:
        return "bottomLeft";
    case ResizeHandle::bottom:
        return "bottom";
    case ResizeHandle::bottomRight:
        return "bottomRight";
    }
    return "";
}

Point direction(ResizeHandle handle)
{
    return {movesLeftEdge(handle)    ? -1.0
            : movesRightEdge(handle) ? 1.0
                                     : 0.0,
        movesTopEdge(handle)          ? -1.0
            : movesBottomEdge(handle) ? 1.0
                                      : 0.0};
}

bool movesLeftEdge(ResizeHandle handle)
{
    return handle == ResizeHandle::topLeft || handle == ResizeHandle::left
        || handle == ResizeHandle::bottomLeft;
}

bool movesTopEdge(ResizeHandle handle)
{
    return handle == ResizeHandle::topLeft || handle == ResizeHandle::top || handle == ResizeHandle::topRight;
}

bool movesRightEdge(ResizeHandle handle)
{
    return handle == ResizeHandle::topRight || handle == ResizeHandle::right
        || handle == ResizeHandle::bottomRight;
}

bool movesBottomEdge(ResizeHandle handle)
{
    return handle == ResizeHandle::bottomLeft || handle == ResizeHandle::bottom
        || handle == ResizeHandle::bottomRight;
}

bool isCorner(ResizeHandle handle)
{
    return affectsWidth(handle) && affectsHeight(handle);
}

bool affectsWidth(ResizeHandle handle)
{
    return movesLeftEdge(handle) || movesRightEdge(handle);
}

bool affectsHeight(ResizeHandle handle)
{
    return movesTopEdge(handle) || movesBottomEdge(handle);
}

Point point(ResizeHandle handle, const platform::Rect& rect)
{
    const double x = movesLeftEdge(handle) ? rect.minX() : movesRightEdge(handle) ? rect.maxX() : rect.midX();
    const double y = movesTopEdge(handle) ? rect.minY() : movesBottomEdge(handle) ? rect.maxY() : rect.midY();
    return {x, y};
}

ResizeHandle screenPosition(Point vector)
{
    static constexpr std::array<ResizeHandle, 8> byOctant {ResizeHandle::right, ResizeHandle::bottomRight,
        ResizeHandle::bottom, ResizeHandle::bottomLeft, ResizeHandle::left, ResizeHandle::topLeft,
        ResizeHandle::top, ResizeHandle::topRight};
    const auto octant = static_cast<long>(std::round(directionAngle(vector) / (std::numbers::pi / 4)));
    return byOctant[static_cast<std::size_t>(octant & 7)];
}

ResizeHandle screenPosition(ResizeHandle handle, double rotation)
{
    return screenPosition(turnedDirection(direction(handle), rotation));
}

ResizeHandle screenPosition(ResizeHandle handle, const AffineTransform& transform)
{
    return screenPosition(linearlyMappedDirection(direction(handle), transform));
}

} // namespace KQCanvasCore
