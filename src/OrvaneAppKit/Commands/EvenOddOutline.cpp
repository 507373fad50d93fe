/*
 * Rewrites an even-odd outline so that the non-zero rule fills it alike. The main entry first lets
 * the boolean engine look for crossings under a work budget, and takes its rebuilt path only if
 * the contours need not be kept. Otherwise each contour is turned whole: its nesting depth decides
 * the direction it should run, and the sign of its area tells which way it runs now.
 */
#include "OrvaneAppKit/Commands/EvenOddOutline.h"

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/PathUncrossing.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"

#include <cstddef>
#include <vector>

namespace OrvaneAppKit::EvenOddOutline {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

namespace {

Point evenOddCubicPoint(const CubicSegment& segment, double t)
{
    const double u = 1 - t;
    // The cubic Bernstein weights, which sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * segment.start.x + b * segment.control1.x + c * segment.control2.x + d * segment.end.x,
        a * segment.start.y + b * segment.control1.y + c * segment.control2.y + d * segment.end.y};
}

// Twice the signed area of the contour, closed, from its flattened outline.
double evenOddSignedArea(const Subpath& subpath)
{
    std::vector<Point> points;
    // Each segment gives samples at 0/16 to 15/16. Its end is left out because the next segment
    // starts there, so only the last end is added after the loop.
    for (const auto& segment : subpath.segments) {
        for (int step = 0; step < 16; ++step)
            points.push_back(evenOddCubicPoint(segment, step / 16.0));
    }
    if (!subpath.segments.empty())
        points.push_back(subpath.segments.back().end);
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        // The modulo joins the last point to the first, so an open contour is measured as if
        // closed. The square (0,0), (1,0), (1,1), (0,1) sums to 2, and to -2 the other way round.
        const Point& q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area;
}

} // namespace

Subpath reversed(const Subpath& subpath)
{
    Subpath turned;
    turned.isClosed = subpath.isClosed;
    turned.segments.reserve(subpath.segments.size());
    // Segment order, end points and control points must all swap together: A to B, B to C becomes
    // C to B, B to A along the same curve.
    for (auto segment = subpath.segments.rbegin(); segment != subpath.segments.rend(); ++segment)
        turned.segments.push_back({segment->end, segment->control2, segment->control1, segment->start});
    return turned;
}

Path nonZeroEquivalent(const Path& path)
{
    if (path.fillRule != KQCanvasCore::FillRule::evenOdd)
        return path;
    Path result(path.subpaths, KQCanvasCore::FillRule::nonZero);
    if (path.subpaths.size() < 2)
        return result;

    const std::size_t count = path.subpaths.size();
    std::vector<platform::Rect> bounds;
    bounds.reserve(count);
    for (const auto& subpath : path.subpaths)
        bounds.push_back(subpath.bounds());
    for (std::size_t i = 0; i < count; ++i) {
        const Subpath& subpath = path.subpaths[i];
        if (subpath.segments.empty())
            continue;
        // A point inside the contour's run rather than a node, which neighbouring contours of
        // icons often share.
        const Point probe = evenOddCubicPoint(subpath.segments.front(), 0.5);
        int depth = 0;
        for (std::size_t j = 0; j < count; ++j) {
            // The bounds test is a cheap rejection that spares building an index for contours that
            // cannot hold the probe.
            if (j == i || path.subpaths[j].segments.empty() || !bounds[j].contains(probe))
                continue;
            if (OrvaneCore::PointInPathIndex({path.subpaths[j]}).windingNumber(probe) != 0)
                ++depth;
        }
        const double area = evenOddSignedArea(subpath);
        // An outer contour has depth 0 and runs positive, a hole in it has depth 1 and runs
        // negative, an island in the hole has depth 2 and runs positive. The windings are then 1,
        // 1 - 1 = 0 and 1 - 1 + 1 = 1, so the hole alone stays empty.
        const bool wantPositive = depth % 2 == 0;
        // A contour with zero area has no direction to compare and stays as drawn.
        if (area != 0 && (area > 0) != wantPositive)
            result.subpaths[i] = reversed(subpath);
    }
    return result;
}

NonZeroFill nonZeroFill(const Path& path, bool keepContours)
{
    if (path.fillRule != KQCanvasCore::FillRule::evenOdd)
        return {path, true};
    // Pairs of segments examined: far more than any icon needs, and a bound on what a file made to
    // be slow can cost.
    constexpr std::int64_t workLimit = 400'000;
    KQCanvasCore::BooleanWorkBudget work(workLimit);
    std::optional<Path> uncrossed;
    {
        KQCanvasCore::BooleanWorkBudget::Scope scope(work);
        uncrossed = KQCanvasCore::uncrossedPath(path);
    }
    // With budget left, no uncrossed path means there was nothing to cut, so turning whole
    // contours is exact. An exhausted budget makes any result unusable, even if a path came back.
    if (!work.exhausted() && (!uncrossed || !keepContours))
        return {uncrossed ? std::move(*uncrossed) : nonZeroEquivalent(path), true};
    return {nonZeroEquivalent(path), false};
}

} // namespace OrvaneAppKit::EvenOddOutline
