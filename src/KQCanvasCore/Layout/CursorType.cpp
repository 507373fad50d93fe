#include "KQCanvasCore/Layout/CursorType.h"

#include "KQCanvasCore/Layout/DirectionMapping.h"

#include <array>
#include <cmath>
#include <numbers>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;

CursorType resizeCursor(Point vector)
{
    static constexpr std::array<CursorType::Kind, 4> byStep {CursorType::Kind::resizeEastWest,
        CursorType::Kind::resizeNorthWestSouthEast, CursorType::Kind::resizeNorthSouth,
        CursorType::Kind::resizeNorthEastSouthWest};
    double angle = std::fmod(directionAngle(vector), std::numbers::pi);
    if (angle < 0)
        angle += std::numbers::pi;
    const auto step = static_cast<long>(std::round(angle / (std::numbers::pi / 4)));
    return CursorType::make(byStep[static_cast<std::size_t>(step % 4)]);
}

CursorType resizeCursor(ResizeHandle handle, double rotation)
{
    return resizeCursor(turnedDirection(direction(handle), rotation));
}

CursorType resizeCursor(ResizeHandle handle, const AffineTransform& transform)
{
    return resizeCursor(linearlyMappedDirection(direction(handle), transform));
}

} // namespace KQCanvasCore
