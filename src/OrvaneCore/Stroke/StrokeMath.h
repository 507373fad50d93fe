// Small vector helpers shared by the stroker's source files.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/PointMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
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

// Bit for bit, so that what was worked out for one value serves the other exactly.
inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
inline bool sameBits(Point a, Point b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y);
}
inline bool sameBits(const KQCanvasCore::CubicSegment& a, const KQCanvasCore::CubicSegment& b)
{
    return sameBits(a.start, b.start) && sameBits(a.control1, b.control1) && sameBits(a.control2, b.control2)
        && sameBits(a.end, b.end);
}

} // namespace OrvaneCore::StrokeMath
