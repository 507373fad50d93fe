// Vector arithmetic on platform points, kept as named functions so that it never competes with
// operators the platform layer may define.
#pragma once

#include "platform/graphics/Hypot.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/PointMath.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PointMath {

using platform::Point;

inline Point plus(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}
inline Point minus(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}
inline Point times(Point a, double s)
{
    return {a.x * s, a.y * s};
}
using platform::PointMath::cross;
using platform::PointMath::dot;
using platform::PointMath::length;
inline double squaredDistance(Point a, Point b)
{
    double dx = a.x - b.x;
    double dy = a.y - b.y;
    return dx * dx + dy * dy;
}
// Whether distance(a, b) > r, as hypot decides it. Hypot is never below either leg, so a leg
// beyond r answers without it.
inline bool fartherThan(Point a, Point b, double r)
{
    double dx = std::abs(a.x - b.x);
    double dy = std::abs(a.y - b.y);
    if ((dx > r && !std::isnan(dy)) || (dy > r && !std::isnan(dx)))
        return true;
    return platform::hypot(dx, dy) > r;
}
// Whether distance(a, b) <= r, as hypot decides it; a leg beyond r answers no.
inline bool withinDistance(Point a, Point b, double r)
{
    double dx = std::abs(a.x - b.x);
    double dy = std::abs(a.y - b.y);
    if (dx > r || dy > r)
        return false;
    return platform::hypot(dx, dy) <= r;
}
// The distance from the point to the straight segment from a to b.
inline double distanceToSegment(Point point, Point a, Point b)
{
    const Point d = minus(b, a);
    const double squared = dot(d, d);
    const double t = squared > 0 ? std::clamp(dot(minus(point, a), d) / squared, 0.0, 1.0) : 0.0;
    return std::sqrt(squaredDistance(point, plus(a, times(d, t))));
}
// The point a + t·(b − a).
inline Point lerp(Point a, Point b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace KQCanvasCore::PointMath
