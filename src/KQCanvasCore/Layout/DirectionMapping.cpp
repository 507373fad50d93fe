#include "KQCanvasCore/Layout/DirectionMapping.h"

#include <cmath>

namespace KQCanvasCore {

using platform::AffineTransform;
using platform::Point;

Point turnedDirection(Point direction, double rotation)
{
    if (rotation == 0)
        return direction;
    const double cosine = std::cos(rotation);
    const double sine = std::sin(rotation);
    return {direction.x * cosine - direction.y * sine, direction.x * sine + direction.y * cosine};
}

Point linearlyMappedDirection(Point direction, const AffineTransform& m)
{
    return {m.a * direction.x + m.c * direction.y, m.b * direction.x + m.d * direction.y};
}

double directionAngle(Point direction)
{
    const double angle = std::atan2(direction.y, direction.x);
    return std::isfinite(angle) ? angle : 0;
}

} // namespace KQCanvasCore
