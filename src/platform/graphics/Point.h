// A point in a two-dimensional coordinate space.
#pragma once

#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Hypot.h"

#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator-(Point a) { return {-a.x, -a.y}; }
    friend Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
    friend Point operator*(double s, Point a) { return {a.x * s, a.y * s}; }
    friend Point operator/(Point a, double s) { return {a.x / s, a.y / s}; }
};

inline double distance(Point a, Point b)
{
    return platform::hypot(a.x - b.x, a.y - b.y);
}

} // namespace platform

template<> struct std::hash<platform::Point> {
    std::size_t operator()(const platform::Point& p) const noexcept
    {
        std::size_t seed = 0;
        platform::hashCombineDouble(seed, p.x);
        platform::hashCombineDouble(seed, p.y);
        return seed;
    }
};
