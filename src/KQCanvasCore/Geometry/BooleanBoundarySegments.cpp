#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"

#include "KQCanvasCore/Geometry/BooleanClosedContours.h"
#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// Whether the contour, going on from `first` into `next` at their joint, leaves it at an angle
// rather than back the way it came: their directions there differ by more than a few degrees.
bool partAtJoint(const CubicSegment& first, const CubicSegment& next)
{
    const Point back = times(first.endDirection(), -1);
    const Point on = next.startDirection();
    const double lengths = length(back) * length(on);
    if (!(lengths > 0))
        return false;
    // cos 10°: two copies of one curve, drawn out and back, leave their joint together.
    return (back.x * on.x + back.y * on.y) / lengths < 0.985;
}

// The sine of the widest angle at which a curve lying along a straight segment may head across it:
// a curve flattened onto a side by a rounding heads along it within a few thousandths of a radian,
// while one that only touches the side (a round cap beside it) turns across it.
constexpr double alongLineCourse = 0.05;

// Whether the segment is written as a line, its controls on its ends: the crossing search meets
// such a pair of lines at once, while a curve, however flat, is subdivided.
bool linearForm(const CubicSegment& segment)
{
    return (segment.control1 == segment.start || segment.control1 == segment.end)
        && (segment.control2 == segment.start || segment.control2 == segment.end);
}

// Where a curve lies along a straight segment over a stretch: wholly within the tolerance of the
// line through the segment and heading along it one way throughout. Its control points bound it
// to the band beside the line, and those of its velocity (a quadratic curve, held by them) to the
// cone around the line's heading, so the test is exact, and the curve's projection onto the line
// moves one way: the stretch is the part of the curve beside the segment, its ends found by
// halving. None where the curve strays or turns, or passes the segment by beyond an end; such a
// pair is searched for crossings instead.
std::optional<Path::CurvedOverlap> curveAlongLine(
    const CubicSegment& curve, const CubicSegment& line, double tolerance)
{
    const Point heading = minus(line.end, line.start);
    const double lengthSquared = dot(heading, heading);
    if (!(lengthSquared > 0) || !std::isfinite(lengthSquared))
        return std::nullopt;
    // Squares throughout, the ends first: most curves asked leave the line at one end.
    const double bandSquared = tolerance * tolerance * lengthSquared;
    for (const Point p : {curve.start, curve.end, curve.control1, curve.control2}) {
        const double off = cross(minus(p, line.start), heading);
        if (!(off * off <= bandSquared))
            return std::nullopt;
    }
    constexpr double courseSquared = alongLineCourse * alongLineCourse;
    int direction = 0;
    for (const Point v : {minus(curve.control1, curve.start), minus(curve.control2, curve.control1),
             minus(curve.end, curve.control2)}) {
        if (v.x == 0 && v.y == 0)
            continue;
        const double along = dot(v, heading);
        const double across = cross(v, heading);
        if (!(across * across <= courseSquared * dot(v, v) * lengthSquared) || !(along != 0))
            return std::nullopt;
        const int sign = along > 0 ? 1 : -1;
        if (direction != 0 && sign != direction)
            return std::nullopt;
        direction = sign;
    }
    if (direction == 0)
        return std::nullopt;
    // The projection onto the segment, 0 at its start and 1 at its end, rising along the curve
    // where it heads the segment's way.
    const auto along
        = [&](double t) { return dot(minus(curve.point(t), line.start), heading) / lengthSquared; };
    const double atStart = along(0);
    const double atEnd = along(1);
    if (std::max(atStart, atEnd) <= 0 || std::min(atStart, atEnd) >= 1)
        return std::nullopt;
    // The curve's parameter where its projection passes the given value, between its ends.
    const auto passing = [&](double value) {
        double low = 0;
        double high = 1;
        for (int step = 0; step < 40; ++step) {
            const double middle = (low + high) / 2;
            ((along(middle) < value) == (direction > 0) ? low : high) = middle;
        }
        return (low + high) / 2;
    };
    const auto beside = [](double u) { return u >= 0 && u <= 1; };
    const double from = beside(atStart) ? 0.0 : passing(atStart < 0 ? 0.0 : 1.0);
    const double to = beside(atEnd) ? 1.0 : passing(atEnd < 0 ? 0.0 : 1.0);
    const double onLineFrom = line.closestPoint(curve.point(from), closestSamples, closestRefinements).t;
    const double onLineTo = line.closestPoint(curve.point(to), closestSamples, closestRefinements).t;
    const double low = std::min(onLineFrom, onLineTo);
    const double high = std::max(onLineFrom, onLineTo);
    if (!(to - from > 1e-4) || !(high - low > 1e-4))
        return std::nullopt;
    return Path::CurvedOverlap {{from, to}, {low, high}, direction > 0};
}

} // namespace

BoundarySegments::BoundarySegments(
    const Path& path, const std::vector<CubicSegment>& segments, const std::vector<char>& discarded)
    : segments(segments)
    , discarded(discarded)
    , grown(segments.size())
    , straight(segments.size())
    , bounds(segments.size())
    , controls(segments.size())
    , lineForm(segments.size())
    , finite(segments.size())
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const CubicSegment& segment = segments[i];
        bounds[i] = segment.bounds();
        grown[i] = SegmentBox::of(bounds[i]).grown(GeometryTolerance::sameGeometry);
        straight[i] = segment.isLinear();
        lineForm[i] = straight[i] && linearForm(segment);
        controls[i] = SegmentBox::ofControls(segment);
        finite[i] = std::isfinite(segment.start.x) && std::isfinite(segment.start.y)
            && std::isfinite(segment.control1.x) && std::isfinite(segment.control1.y)
            && std::isfinite(segment.control2.x) && std::isfinite(segment.control2.y)
            && std::isfinite(segment.end.x) && std::isfinite(segment.end.y);
    }
    successors = contourSuccessors(path, segments);
}

bool BoundarySegments::meetAsNeighbours(std::size_t i, std::size_t j, Point at) const
{
    return (successors[i] == j && distance(at, segments[i].end) <= GeometryTolerance::vertexTouch)
        || (successors[j] == i && distance(at, segments[j].end) <= GeometryTolerance::vertexTouch);
}

bool BoundarySegments::coincide(std::size_t i, std::size_t j) const
{
    const CubicSegment& a = segments[i];
    const CubicSegment& b = segments[j];
    if (straight[i] && straight[j] && collinearOverlap(a, b, GeometryTolerance::sameGeometry))
        return true;
    return matchDirection(a, b, GeometryTolerance::sameGeometry).has_value();
}

bool BoundarySegments::runsAlongLine(std::size_t i, std::size_t j) const
{
    if (!straight[j] || lineForm[i])
        return false;
    if (!straight[i] || lineForm[j])
        return true;
    const double runner = squaredDistance(segments[i].start, segments[i].end);
    const double other = squaredDistance(segments[j].start, segments[j].end);
    return runner < other || (runner == other && i < j);
}

std::vector<Path::CurvedOverlap> BoundarySegments::sharedStretches(std::size_t i, std::size_t j) const
{
    // Two lines' own forms meet at once in the crossing search.
    if (lineForm[i] && lineForm[j])
        return {};
    const CubicSegment& a = segments[i];
    const CubicSegment& b = segments[j];
    const double tolerance = pairTolerance(bounds[i], bounds[j]);
    if (straight[i] || straight[j]) {
        // Most pairs with a straight segment in them are neighbours around a contour, which
        // would have to turn back at their joint to run along each other: left to the search.
        if (successors[i] == j || successors[j] == i)
            return {};
        if (runsAlongLine(i, j)) {
            if (auto stretch = curveAlongLine(a, b, tolerance))
                return {*stretch};
        } else if (runsAlongLine(j, i)) {
            if (auto stretch = curveAlongLine(b, a, tolerance))
                return {{stretch->yRange, stretch->xRange, stretch->sameDirection}};
        }
        return {};
    }
    // Neighbours around a contour run along each other only where it turns back at their joint
    // and leaves it the way it came. Curves that part there at an angle stay within the pair
    // tolerance, set by the longer one's size, for a stretch of about that tolerance over the
    // angle's sine: on a short curve beside a long one, a good share of it, which would be
    // taken for a run and weld the long curve's cut end across to the short one.
    if ((successors[i] == j && partAtJoint(a, b)) || (successors[j] == i && partAtJoint(b, a)))
        return {};
    if (!endRunsAlong(a, b, controls[j], tolerance) && !endRunsAlong(b, a, controls[i], tolerance))
        return {};
    return curvedOverlaps(a, b);
}

const std::optional<OverlappingPairs>& BoundarySegments::nearPairs() const
{
    if (!m_nearPairs)
        m_nearPairs.emplace(overlappingPairs(grown));
    return *m_nearPairs;
}

} // namespace KQCanvasCore::PathBoolean
