// Vector arithmetic on points, as named functions in a namespace of their own so that they never
// compete, through argument-dependent lookup, with helpers of the same name elsewhere.
#pragma once

#include "platform/graphics/Hypot.h"
#include "platform/graphics/Point.h"

#include <cmath>

namespace platform::PointMath {

inline double dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y;
}
inline double cross(Point a, Point b)
{
    return a.x * b.y - a.y * b.x;
}
inline double length(Point a)
{
    return platform::hypot(a.x, a.y);
}

} // namespace platform::PointMath
