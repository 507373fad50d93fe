#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"

#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanPairTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

bool withinReachOf(Point p, const CubicSegment& segment, double reach)
{
    return segment.closestPointWithin(p, closestSamples, closestRefinements, reach).distance <= reach;
}

bool fartherThanFromHull(Point p, const CubicSegment& segment, double reach)
{
    const Point q[] {segment.start, segment.control1, segment.control2, segment.end};
    // The hull lies within the band along the chord's line that the control points' offsets from
    // it span: a point beyond the band by more than the reach is settled without the hull's sides.
    // Offsets are scaled by the chord's length and compared squared; a millionth of the reach and
    // a trillionth of the largest coordinate to spare keep the rounding of both tests far below
    // the margin, so that only points the full test finds farther are settled here.
    {
        const Point d = minus(segment.end, segment.start);
        const double chordSquared = dot(d, d);
        const double offset = cross(d, minus(p, segment.start));
        const double offset1 = cross(d, minus(segment.control1, segment.start));
        const double offset2 = cross(d, minus(segment.control2, segment.start));
        const double beyond = std::max(
            offset - std::max({0.0, offset1, offset2}), std::min({0.0, offset1, offset2}) - offset);
        // The margin is worked out only for the points beyond the band.
        if (chordSquared > 0 && beyond > 0) {
            double largest = std::max(std::abs(p.x), std::abs(p.y));
            for (const Point& point : q)
                largest = std::max({largest, std::abs(point.x), std::abs(point.y)});
            const double margin = reach * (1 + 1e-6) + 1e-12 * largest;
            if (beyond * beyond > margin * margin * chordSquared && largest < 1e100 && reach >= 0)
                return true;
        }
    }
    auto inTriangle = [&](const Point& u, const Point& v, const Point& w) {
        double d1 = cross(minus(v, u), minus(p, u));
        double d2 = cross(minus(w, v), minus(p, v));
        double d3 = cross(minus(u, w), minus(p, w));
        bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        return !(negative && positive);
    };
    if (inTriangle(q[0], q[1], q[2]) || inTriangle(q[0], q[1], q[3]) || inTriangle(q[0], q[2], q[3])
        || inTriangle(q[1], q[2], q[3]))
        return false;
    double reachSquared = reach * reach;
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            Point d = minus(q[j], q[i]);
            double lengthSquared = dot(d, d);
            double u = lengthSquared > 0 ? std::clamp(dot(minus(p, q[i]), d) / lengthSquared, 0.0, 1.0) : 0.0;
            Point nearest = plus(q[i], times(d, u));
            Point gap = minus(p, nearest);
            if (!(dot(gap, gap) > reachSquared))
                return false;
        }
    }
    return true;
}

bool runsAlong(
    const CubicSegment& a, const CubicSegment& b, std::span<const double> samples, double tolerance)
{
    bool previousNear = false;
    for (double s : samples) {
        bool near = withinReachOf(a.point(s), b, tolerance);
        if (near && previousNear)
            return true;
        previousNear = near;
    }
    return false;
}

std::optional<std::pair<double, double>> snapToEndpoint(
    const CubicSegment& a, const CubicSegment& b, double at, double tolerance)
{
    Point p = a.point(at);
    if (distance(p, b.start) <= tolerance)
        return std::pair {a.closestPoint(b.start, closestSamples, closestRefinements).t, 0.0};
    if (distance(p, b.end) <= tolerance)
        return std::pair {a.closestPoint(b.end, closestSamples, closestRefinements).t, 1.0};
    return std::nullopt;
}

std::vector<Path::CurvedOverlap> curvedOverlaps(const CubicSegment& a, const CubicSegment& b, double core)
{
    double tolerance = pairTolerance(a, b);
    // A point farther than the reach from the box of b's four points is farther from every point
    // of b (a hair more, against the rounding of b's sampled points): most samples of a curve that
    // leaves b are, and they need no closest-point search.
    const double minX = std::min({b.start.x, b.control1.x, b.control2.x, b.end.x});
    const double maxX = std::max({b.start.x, b.control1.x, b.control2.x, b.end.x});
    const double minY = std::min({b.start.y, b.control1.y, b.control2.y, b.end.y});
    const double maxY = std::max({b.start.y, b.control1.y, b.control2.y, b.end.y});
    auto within = [&](double s, double reach) {
        const Point p = a.point(s);
        const double dx = std::max({minX - p.x, p.x - maxX, 0.0});
        const double dy = std::max({minY - p.y, p.y - maxY, 0.0});
        const double boxReach = reach * (1 + 1e-9) + 1e-12;
        if (dx * dx + dy * dy > boxReach * boxReach)
            return false;
        return withinReachOf(p, b, reach);
    };
    constexpr int steps = 48;
    // Whether each sample lies within the core share of the tolerance, asked only as needed: most
    // samples of a pair that shares no stretch are never asked. A run of four or more near samples
    // holds a sample whose index is a multiple of four, so only those are asked up front, and a
    // run is measured from such a sample outwards; the runs that hold none are too short to count.
    enum : signed char { unasked = -1 };
    std::array<signed char, steps + 1> near;
    near.fill(unasked);
    auto nearAt = [&](int i) {
        signed char& answer = near[static_cast<std::size_t>(i)];
        if (answer == unasked)
            answer = within(static_cast<double>(i) / steps, tolerance * core) ? 1 : 0;
        return answer == 1;
    };
    // Whether a sample lies within the full tolerance, asked only at the ends of the runs.
    auto withinTolerance
        = [&](int i) { return nearAt(i) || within(static_cast<double>(i) / steps, tolerance); };

    // Moves from a near parameter towards a far one, keeping the last parameter within tolerance.
    auto bisect = [&](double nearEnd, double farEnd) {
        for (int step = 0; step < 20; ++step) {
            double middle = (nearEnd + farEnd) / 2;
            if (within(middle, tolerance))
                nearEnd = middle;
            else
                farEnd = middle;
        }
        return nearEnd;
    };

    std::vector<Path::CurvedOverlap> overlaps;
    // The runs in order of their first samples, each beginning after the last one measured ended:
    // a run that a previous one grew over is part of it.
    constexpr int runLength = 4;
    int measuredUntil = -1;
    for (int pivot = 0; pivot <= steps; pivot += runLength) {
        if (pivot <= measuredUntil || !nearAt(pivot))
            continue;
        int first = pivot;
        while (first > 0 && nearAt(first - 1))
            --first;
        int last = pivot;
        while (last + 1 <= steps && nearAt(last + 1))
            ++last;
        if (last - first + 1 < runLength)
            continue;
        // Curves that meet at an angle stay within the core share for a stretch of about that
        // share of the tolerance over the angle's sine; set by the longer curve's size, it is a
        // good part of a short one, and a few samples crowded at its end fall within it. A run is
        // told from such a meeting by its length: its close samples span the tolerance at least,
        // unless they take in the whole of a.
        if ((first > 0 || last < steps)
            && !(distance(
                     a.point(static_cast<double>(first) / steps), a.point(static_cast<double>(last) / steps))
                >= tolerance))
            continue;
        // The run goes on as long as the curves stay within the tolerance. Two copies of a curve
        // moved by a rounding part by up to the move near a corner, where the tangent turns across
        // it: stopping there one sample after the close ones would leave two short pieces a hair
        // apart, neither matching the other and each told inside the other operand's copies.
        while (first > 0 && withinTolerance(first - 1))
            --first;
        while (last < steps && withinTolerance(last + 1))
            ++last;
        measuredUntil = last;

        double startA = 0;
        std::optional<double> startB;
        if (first != 0)
            startA = bisect(static_cast<double>(first) / steps, static_cast<double>(first - 1) / steps);
        if (auto snapped = snapToEndpoint(a, b, startA, tolerance)) {
            startA = snapped->first;
            startB = snapped->second;
        }
        double endA = 1;
        std::optional<double> endB;
        if (last != steps)
            endA = bisect(static_cast<double>(last) / steps, static_cast<double>(last + 1) / steps);
        if (auto snapped = snapToEndpoint(a, b, endA, tolerance)) {
            endA = snapped->first;
            endB = snapped->second;
        }
        if (!(endA - startA > 1e-4))
            continue;
        double sB = startB ? *startB : b.closestPoint(a.point(startA), closestSamples, closestRefinements).t;
        double eB = endB ? *endB : b.closestPoint(a.point(endA), closestSamples, closestRefinements).t;
        double low = std::min(sB, eB);
        double high = std::max(sB, eB);
        if (high - low > 1e-4)
            overlaps.push_back({{startA, endA}, {low, high}, eB > sB});
    }
    return overlaps;
}

} // namespace KQCanvasCore::PathBoolean
