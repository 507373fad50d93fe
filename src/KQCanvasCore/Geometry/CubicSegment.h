// The unit of all outline geometry: one cubic Bézier segment. Straight lines are stored with their
// controls retracted onto the end points.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace KQCanvasCore {

struct CurveCrossing;

struct CubicSegment {
    platform::Point start;
    platform::Point control1;
    platform::Point control2;
    platform::Point end;

    struct ClosestPoint {
        double t = 0;
        platform::Point point;
        double distance = 0;
    };

    // A line segment from a to b, controls on the end points.
    static CubicSegment line(platform::Point from, platform::Point to) { return {from, from, to, to}; }

    // Evaluates the Bernstein form; t is not clamped, so values outside [0, 1] extrapolate.
    platform::Point point(double t) const;
    // De Casteljau halves at t; both share the split point exactly.
    std::pair<CubicSegment, CubicSegment> split(double t) const;
    // The pieces between the given parameters (those within (1e-9, 0.999999999) only), in order.
    std::vector<CubicSegment> split(std::vector<double> parameters) const;

    // Tangent vectors at the ends, falling back to farther points when controls coincide with the
    // end; (0, 0) for a segment collapsed to a point. Not normalised.
    platform::Point startDirection() const;
    platform::Point endDirection() const;

    bool isLinear() const;
    CubicSegment straightened() const;
    CubicSegment reversed() const { return {end, control2, control1, start}; }

    // The exact bounding box of the curve (never the null rectangle).
    platform::Rect bounds() const;

    std::vector<platform::Point> flattened(int samples) const;
    double approximateLength(int samples) const;
    double distance(platform::Point to, int samples) const;
    double parameter(double atArcLength, int samples) const;
    ClosestPoint closestPoint(platform::Point to, int samples, int refineIterations) const;
    // The same search, cut short once it has found a point within `enough` of `to` (none for a
    // negative reach): for a caller that only needs to know that the curve comes that near. The
    // distance found then lies within `enough`, and the full search's would too; its point and
    // parameter are those found so far.
    ClosestPoint closestPointWithin(
        platform::Point to, int samples, int refineIterations, double enough) const;

    // Where this segment meets the other one, found by subdivision within the tolerance.
    std::vector<CurveCrossing> crossings(const CubicSegment& other, double tolerance) const;

    bool operator==(const CubicSegment&) const = default;
};

namespace CubicSegmentDetail {

// One coordinate of the Bernstein form at t.
inline double bernstein(double p0, double p1, double p2, double p3, double t)
{
    double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

} // namespace CubicSegmentDetail

// Defined here because the geometry evaluates curves in its innermost loops, where a call per
// point costs about as much as the point.
inline platform::Point CubicSegment::point(double t) const
{
    return {CubicSegmentDetail::bernstein(start.x, control1.x, control2.x, end.x, t),
        CubicSegmentDetail::bernstein(start.y, control1.y, control2.y, end.y, t)};
}

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::CubicSegment> {
    std::size_t operator()(const KQCanvasCore::CubicSegment& segment) const noexcept;
};
