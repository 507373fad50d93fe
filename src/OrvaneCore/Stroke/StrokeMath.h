// Small vector helpers shared by the stroker's source files.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/graphics/PointMath.h"

#include <cmath>
#include <numbers>

namespace OrvaneCore::StrokeMath {

using platform::Point;

using platform::PointMath::cross;
using platform::PointMath::dot;
using platform::PointMath::length;
inline Point normalOf(Point tangent)
{
    return {-tangent.y, tangent.x};
}
// The forward tangent that belongs to a station normal.
inline Point tangentOf(Point normal)
{
    return {normal.y, -normal.x};
}
inline double angleOf(Point a)
{
    return std::atan2(a.y, a.x);
}
// An angle difference brought into [-pi, pi].
inline double wrappedAngle(double delta)
{
    if (delta > std::numbers::pi)
        delta -= 2 * std::numbers::pi;
    else if (delta < -std::numbers::pi)
        delta += 2 * std::numbers::pi;
    return delta;
}

} // namespace OrvaneCore::StrokeMath
