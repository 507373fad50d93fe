// The small geometric routines shared by the region analysis and the stroke fitters: the
// algebraic circle fit, the swept angle of points around a centre, and polygon measures.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/graphics/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace OrvaneCore::StrokeGeometry {

using platform::Point;

struct Circle {
    Point centre;
    double radius = 0;
    friend bool operator==(const Circle&, const Circle&) = default;
};

using platform::PointMath::cross;
using platform::PointMath::dot;
inline double length(Point a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}
// The vector divided by its length, the length floored at 1e-9.
inline Point unit(Point a)
{
    const double l = std::max(length(a), 1e-9);
    return {a.x / l, a.y / l};
}

// Least-squares (Kåsa) fit; none for fewer than three points, a singular system or a radius
// whose square is not above 1e-9.
std::optional<Circle> fitCircle(const std::vector<Point>& points);
// Gauss-Jordan elimination with partial pivoting; none when a pivot is not above 1e-12.
std::optional<std::array<double, 3>> solveLinear3(
    std::array<std::array<double, 3>, 3> matrix, std::array<double, 3> rhs);
// The signed angle travelled from the first point to the last, each step taken the short way.
// The list must not be empty.
double sweptAngle(const std::vector<Point>& points, Point centre);
// Every point within max(1 % of the radius, 0.14) of the circle.
bool liesOnCircle(const std::vector<Point>& points, Point centre, double radius);
// Shoelace area of the closed polygon; 0 for fewer than three points.
double signedArea(const std::vector<Point>& points);
// The summed distances between consecutive points; 0 for one point or none.
double polylineLength(const std::vector<Point>& points);

} // namespace OrvaneCore::StrokeGeometry
