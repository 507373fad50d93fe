// An axis-aligned rectangle with the platform's rules: a null rectangle that is the
// identity of union, an infinite rectangle, negative sizes that standardise, zero-area
// intersections that count, and containment that excludes the maximum edges.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

struct AffineTransform;

struct Rect {
    Point origin;
    Size size;

    static constexpr Rect make(double x, double y, double width, double height)
    {
        return Rect {{x, y}, {width, height}};
    }
    // Origin (+inf, +inf) and zero size: "no rectangle", the result of an empty intersection.
    static Rect null();
    // Origin (-max/2, -max/2), size (max, max), as on the platform.
    static Rect infinite();
    static constexpr Rect zero() { return Rect {}; }

    bool isNull() const;
    bool isInfinite() const;
    // Null, or zero width or height.
    bool isEmpty() const;

    // Extremes of the standardised rectangle; the null rectangle gives +inf.
    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    // Absolute extents.
    double width() const;
    double height() const;

    // Same area with a non-negative size; the null rectangle stays null.
    Rect standardized() const;
    // Standardised, moved in by dx and dy on each side (negative amounts grow it); null when
    // the result would have a negative size.
    Rect insetBy(double dx, double dy) const;
    Rect offsetBy(double dx, double dy) const;
    Rect unionWith(const Rect& other) const;
    // Null when the rectangles are apart; touching or zero-area overlaps give a zero-area result.
    Rect intersection(const Rect& other) const;
    bool intersects(const Rect& other) const;
    // minX <= x < maxX and minY <= y < maxY; empty rectangles contain no point.
    bool contains(Point point) const;
    // True when the union with other is this rectangle (so every rectangle contains null).
    bool contains(const Rect& other) const;
    // The axis-aligned box of the four transformed corners; null stays null, infinite stays infinite.
    Rect applying(const AffineTransform& transform) const;
    // Smallest rectangle with integral origin and size that contains this one; null stays null.
    Rect integral() const;

    // Equal when both are null, or when their standardised forms are equal.
    friend bool operator==(const Rect& a, const Rect& b);
};

// The accessors are defined here so that the geometry's inner loops, which ask for a box's extremes
// millions of times, do not pay a call for each.
inline bool Rect::isNull() const
{
    return origin.x == std::numeric_limits<double>::infinity()
        || origin.y == std::numeric_limits<double>::infinity();
}

inline bool Rect::isEmpty() const
{
    return isNull() || size.width == 0 || size.height == 0;
}

inline double Rect::minX() const
{
    return isNull() ? std::numeric_limits<double>::infinity() : origin.x + std::min(size.width, 0.0);
}
inline double Rect::maxX() const
{
    return isNull() ? std::numeric_limits<double>::infinity() : origin.x + std::max(size.width, 0.0);
}
inline double Rect::midX() const
{
    return isNull() ? std::numeric_limits<double>::infinity() : (minX() + maxX()) * 0.5;
}
inline double Rect::minY() const
{
    return isNull() ? std::numeric_limits<double>::infinity() : origin.y + std::min(size.height, 0.0);
}
inline double Rect::maxY() const
{
    return isNull() ? std::numeric_limits<double>::infinity() : origin.y + std::max(size.height, 0.0);
}
inline double Rect::midY() const
{
    return isNull() ? std::numeric_limits<double>::infinity() : (minY() + maxY()) * 0.5;
}
inline double Rect::width() const
{
    return isNull() ? 0 : std::abs(size.width);
}
inline double Rect::height() const
{
    return isNull() ? 0 : std::abs(size.height);
}

} // namespace platform

template<> struct std::hash<platform::Rect> {
    std::size_t operator()(const platform::Rect& rect) const noexcept;
};
