/*
 * Settles where two crossing segments are cut, breaks straight segments there and pulls the loose
 * ends onto common points. crossingCut either leaves a crossing in place or shifts it onto a
 * segment's end and hands back a weld, which weldedPoint and withWeldedEnds can then apply to the
 * ends of pieces. splitLine cuts by projecting points onto the chord, and cutBesideEnds runs it
 * again on finished pieces with a margin measured as a distance. The functions keep no state
 * between calls.
 */
#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"

#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

// The first match in list order wins, even over a nearer weld, so the order of the welds matters.
// The result is not tested again, so welds do not chain.
Point weldedPoint(Point point, const std::vector<WeldPoint>& welds)
{
    for (const WeldPoint& weld : welds) {
        if (withinDistance(weld.point, point, weld.radius))
            return weld.point;
    }
    return point;
}

CubicSegment withWeldedEnds(const CubicSegment& segment, Point start, Point end)
{
    // Midpoints are compared, so one end moved alone may travel about twice the weld, and opposite
    // moves of the two ends cancel out.
    if (segment.isLinear()
        && withinDistance(
            lerp(start, end, 0.5), lerp(segment.start, segment.end, 0.5), GeometryTolerance::weld))
        return CubicSegment::line(start, end);
    CubicSegment moved = segment;
    moved.start = start;
    moved.end = end;
    return moved;
}

bool cutFallsOnEnd(const CubicSegment& segment, double t, Point at)
{
    if (!segment.isLinear())
        return t <= 1e-4 || t >= 0.9999;
    Point d = minus(segment.end, segment.start);
    double lengthSquared = dot(d, d);
    if (!(lengthSquared > 1e-12))
        return true;
    double u = dot(minus(at, segment.start), d) / lengthSquared;
    // On a chord from (0, 0) to (100, 0), a point at x = 0.005 gives u = 0.00005 and falls on the
    // end, while x = 0.02 gives 0.0002 and cuts inside.
    return u <= 1e-4 || u >= 1 - 1e-4;
}

CrossingCut crossingCut(const CubicSegment& a, double t1, const CubicSegment& b, double t2, Point point)
{
    CrossingCut cut {t1, t2, point, std::nullopt};
    bool onEndOfA = cutFallsOnEnd(a, t1, point);
    bool onEndOfB = cutFallsOnEnd(b, t2, point);
    const auto nearerEnd = [&](const CubicSegment& segment) {
        return distance(point, segment.start) <= distance(point, segment.end) ? segment.start : segment.end;
    };
    if (onEndOfA && onEndOfB) {
        const Point endOfA = nearerEnd(a);
        const Point endOfB = nearerEnd(b);
        // Both flags are told anew here. If just one stays set, the move onto that end below still
        // applies; otherwise the crossing is returned where it was, with besideEnds set.
        if (!withinDistance(endOfA, endOfB, GeometryTolerance::weld)) {
            cut.besideEnds = true;
            onEndOfA = withinDistance(point, endOfA, GeometryTolerance::weld);
            onEndOfB = withinDistance(point, endOfB, GeometryTolerance::weld);
        }
    }
    if (onEndOfA == onEndOfB)
        return cut;
    const CubicSegment& ending = onEndOfA ? a : b;
    const CubicSegment& cutOne = onEndOfA ? b : a;
    Point end = nearerEnd(ending);
    // The cut goes at this parameter, so it needs far finer steps than the usual 24 samples and 8
    // halvings (about 1.6e-4 of parameter, up to a hundredth of a point on a long segment).
    auto nearest = cutOne.closestPoint(end, closestSamples, 48);
    // Covers both how far the crossing would move and how far the end lies from the other segment.
    double gap = std::max(distance(end, point), nearest.distance);
    if (gap > pairTolerance(a, b))
        return cut;
    (onEndOfA ? cut.t2 : cut.t1) = nearest.t;
    cut.point = end;
    // The cut lands on the point of the other segment nearest to the end point; a wider radius
    // would pull in unrelated vertices close by.
    cut.weld = WeldPoint {end, nearest.distance + GeometryTolerance::samePoint};
    return cut;
}

std::vector<CubicSegment> splitLine(
    const CubicSegment& segment, const std::vector<Point>& points, double tolerance)
{
    std::vector<double> parameters;
    std::vector<CubicSegment> pieces;
    splitLine(segment, points, tolerance, parameters, pieces);
    return pieces;
}

void splitLine(const CubicSegment& segment, const std::vector<Point>& points, double tolerance,
    std::vector<double>& parameters, std::vector<CubicSegment>& pieces)
{
    // The segment is read after this, so it must not be an element of pieces.
    pieces.clear();
    parameters.clear();
    Point d = minus(segment.end, segment.start);
    double lengthSquared = dot(d, d);
    if (!(lengthSquared > 1e-12)) {
        pieces.push_back(segment);
        return;
    }
    parameters.reserve(points.size());
    for (Point p : points) {
        double t = dot(minus(p, segment.start), d) / lengthSquared;
        if (t > tolerance && t < 1 - tolerance)
            parameters.push_back(t);
    }
    if (parameters.empty()) {
        pieces.push_back(segment);
        return;
    }
    std::sort(parameters.begin(), parameters.end());
    // Those more than the tolerance past the one kept before them, kept in place.
    std::size_t kept = 0;
    // Each is measured from the last one kept, not from its neighbour: with tolerance 0.01, 0.2,
    // 0.205 and 0.212 leave 0.2 and 0.212.
    for (double t : parameters) {
        if (kept == 0 || std::abs(t - parameters[kept - 1]) > tolerance)
            parameters[kept++] = t;
    }
    parameters.resize(kept);
    pieces.reserve(kept + 1);
    Point previous = segment.start;
    for (double t : parameters) {
        // The cut lies on the chord, not on the given point, which may be off to the side.
        Point next = plus(segment.start, times(d, t));
        pieces.push_back(CubicSegment::line(previous, next));
        previous = next;
    }
    pieces.push_back(CubicSegment::line(previous, segment.end));
}

std::vector<CubicSegment> cutBesideEnds(std::vector<CubicSegment> pieces, const std::vector<Point>& points)
{
    if (points.empty())
        return pieces;
    std::vector<CubicSegment> result;
    result.reserve(pieces.size() + points.size());
    for (const CubicSegment& piece : pieces) {
        const double length = distance(piece.start, piece.end);
        // No point along so short a piece is farther than the weld from both ends.
        if (!(length > 2 * GeometryTolerance::weld)) {
            result.push_back(piece);
            continue;
        }
        // Dividing by the length turns the weld into a parameter: a piece ten welds long is cut
        // only between 0.1 and 0.9.
        auto cut = splitLine(piece, points, GeometryTolerance::weld / length);
        result.insert(result.end(), cut.begin(), cut.end());
    }
    return result;
}

} // namespace KQCanvasCore::PathBoolean
