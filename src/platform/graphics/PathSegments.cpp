#include "platform/graphics/PathSegments.h"

#include "platform/graphics/CubicExtrema.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

Point lerp(Point a, Point b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double coordinate(Point p, int axis)
{
    return axis == 0 ? p.x : p.y;
}

// The curve from t to 1 (de Casteljau).
Segment tail(const Segment& s, double t)
{
    Segment result = s;
    auto& p = result.points;
    if (s.degree == 1) {
        p[0] = lerp(s.points[0], s.points[1], t);
    } else if (s.degree == 2) {
        const Point a = lerp(s.points[0], s.points[1], t);
        const Point b = lerp(s.points[1], s.points[2], t);
        p[0] = lerp(a, b, t);
        p[1] = b;
    } else {
        const Point ab = lerp(s.points[0], s.points[1], t);
        const Point bc = lerp(s.points[1], s.points[2], t);
        const Point cd = lerp(s.points[2], s.points[3], t);
        const Point abc = lerp(ab, bc, t);
        const Point bcd = lerp(bc, cd, t);
        p[0] = lerp(abc, bcd, t);
        p[1] = bcd;
        p[2] = cd;
    }
    return result;
}

// The curve from 0 to t.
Segment head(const Segment& s, double t)
{
    Segment result = s;
    auto& p = result.points;
    if (s.degree == 1) {
        p[1] = lerp(s.points[0], s.points[1], t);
    } else if (s.degree == 2) {
        const Point a = lerp(s.points[0], s.points[1], t);
        const Point b = lerp(s.points[1], s.points[2], t);
        p[1] = a;
        p[2] = lerp(a, b, t);
    } else {
        const Point ab = lerp(s.points[0], s.points[1], t);
        const Point bc = lerp(s.points[1], s.points[2], t);
        const Point cd = lerp(s.points[2], s.points[3], t);
        const Point abc = lerp(ab, bc, t);
        const Point bcd = lerp(bc, cd, t);
        p[1] = ab;
        p[2] = abc;
        p[3] = lerp(abc, bcd, t);
    }
    return result;
}

} // namespace

Point derivative(const Segment& s, double t)
{
    const auto& p = s.points;
    const double u = 1 - t;
    switch (s.degree) {
    case 1:
        return p[1] - p[0];
    case 2:
        return (p[1] - p[0]) * (2 * u) + (p[2] - p[1]) * (2 * t);
    default:
        return (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
    }
}

Segment subsegment(const Segment& s, double t0, double t1)
{
    if (t0 <= 0 && t1 >= 1)
        return s;
    if (t0 <= 0)
        return head(s, t1);
    Segment right = tail(s, t0);
    if (t1 >= 1)
        return right;
    Segment result = head(right, (t1 - t0) / (1 - t0));
    // Keep the exact end points the caller asked for where they coincide with evaluation.
    result.points[static_cast<std::size_t>(result.degree)] = evaluate(s, t1);
    return result;
}

int extremaParameters(const Segment& s, int axis, std::array<double, 2>& out)
{
    int count = 0;
    auto accept = [&](double t) {
        if (t > 0 && t < 1 && std::isfinite(t))
            out[static_cast<std::size_t>(count++)] = t;
    };
    if (s.degree == 2) {
        const double p0 = coordinate(s.points[0], axis);
        const double p1 = coordinate(s.points[1], axis);
        const double p2 = coordinate(s.points[2], axis);
        const double denominator = p0 - 2 * p1 + p2;
        if (denominator != 0)
            accept((p0 - p1) / denominator);
    } else if (s.degree == 3) {
        return cubicExtremaParameters(coordinate(s.points[0], axis), coordinate(s.points[1], axis),
            coordinate(s.points[2], axis), coordinate(s.points[3], axis), out);
    }
    return count;
}

} // namespace platform::detail
