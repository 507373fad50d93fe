#include "KQCanvasCore/Geometry/BooleanClearJoints.h"

#include "KQCanvasCore/Geometry/CurveCrossingLines.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

namespace {

using platform::Point;
using namespace PointMath;

// Whether the control points of two segments leaving a joint lie on either side of the line
// through it across the way from one's leaving direction to the other's, each clear of it by more
// than three twentieths of its distance from the joint: half as much again as the crossing search's
// own test of a joint asks, worked out the same way, so that its test settles the pair there. The
// two leave the joint more than eleven degrees apart (the cosine of their angle under 0.98), so
// that two curves part there rather than run along each other (see sharedStretches), and the line
// between them is not too rounded to lean on.
bool apartAcrossTheJointBisector(
    const CubicSegment& a, const CubicSegment& b, Point joint, Point awayA, Point awayB)
{
    const double lengthA = std::sqrt(dot(awayA, awayA));
    const double lengthB = std::sqrt(dot(awayB, awayB));
    if (!(lengthA > 0) || !(lengthB > 0) || !std::isfinite(lengthA) || !std::isfinite(lengthB))
        return false;
    Point normal = minus(times(awayB, 1 / lengthB), times(awayA, 1 / lengthA));
    const double normalLength = std::sqrt(dot(normal, normal));
    if (!(normalLength > 0.2))
        return false;
    normal = times(normal, 1 / normalLength);
    constexpr double margin = 0.15;
    const auto clear = [&](const CubicSegment& segment, double side) {
        for (const Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
            const Point offset = minus(p, joint);
            const double squared = dot(offset, offset);
            if (squared == 0)
                continue;
            const double along = side * dot(offset, normal);
            if (!(along > 0) || !(along * along >= margin * margin * squared))
                return false;
        }
        return true;
    };
    return clear(a, -1) && clear(b, 1);
}

// Whether two lines in their own form, joined end to end, meet at an angle that the lines' shortcut
// of the crossing search settles at once with their crossing at the joint: both far longer than
// the tolerance, and the sine of their angle ten times the least that shortcut takes. Each then
// leaves the other's line at once, beyond the tolerance of a shared run along it.
bool linesAtAnAngle(const CubicSegment& a, const CubicSegment& b)
{
    const Point d1 = minus(a.end, a.start);
    const Point d2 = minus(b.end, b.start);
    const double length1 = std::sqrt(dot(d1, d1));
    const double length2 = std::sqrt(dot(d2, d2));
    constexpr double shortest = 1000 * GeometryTolerance::sameGeometry;
    if (!(length1 > shortest) || !(length2 > shortest) || !std::isfinite(length1) || !std::isfinite(length2))
        return false;
    constexpr double smallestSine = GeometryTolerance::sameGeometry / GeometryTolerance::weld;
    return std::abs(cross(d1, d2)) >= 10 * smallestSine * length1 * length2;
}

// Whether two neighbours have ends too far apart for them to be taken as one (see matchDirection):
// neither pairing of their ends lies within the radius it asks, which the extent of their control
// points bounds. Their points are finite, and the extent is that of the boxes of each one's.
bool endsApart(const CubicSegment& a, const SegmentBox& boxA, const CubicSegment& b, const SegmentBox& boxB)
{
    const double lowX = std::min(boxA.minX, boxB.minX), lowY = std::min(boxA.minY, boxB.minY);
    const double highX = std::max(boxA.maxX, boxB.maxX), highY = std::max(boxA.maxY, boxB.maxY);
    const double side = std::max(highX - lowX, highY - lowY);
    const double radius
        = 1.01 * std::max({GeometryTolerance::sameGeometry, side * 0.002, GeometryTolerance::weld});
    const auto far = [&](Point p, Point q) { return squaredDistance(p, q) > radius * radius; };
    return (far(a.start, b.start) || far(a.end, b.end)) && (far(a.start, b.end) || far(a.end, b.start));
}

// The directions in which a segment leaves its start and its end, as startDirection and
// endDirection give them (towards the first control point that lies farther than the same-point
// distance), worked out here where the compiler can see them.
Point leavingStart(const CubicSegment& segment)
{
    for (const Point candidate : {segment.control1, segment.control2, segment.end}) {
        const Point direction = minus(candidate, segment.start);
        if (dot(direction, direction) > GeometryTolerance::samePoint * GeometryTolerance::samePoint)
            return direction;
    }
    return {0, 0};
}

Point arrivingEnd(const CubicSegment& segment)
{
    for (const Point candidate : {segment.control2, segment.control1, segment.start}) {
        const Point direction = minus(segment.end, candidate);
        if (dot(direction, direction) > GeometryTolerance::samePoint * GeometryTolerance::samePoint)
            return direction;
    }
    return {0, 0};
}

} // namespace

ClearJoint clearJoint(const BoundarySegments& boundary, std::size_t i, std::size_t j)
{
    const bool aLeadsIntoB = boundary.successors[i] == j;
    if (i >= j || aLeadsIntoB == (boundary.successors[j] == i))
        return {};
    const CubicSegment& a = boundary.segments[i];
    const CubicSegment& b = boundary.segments[j];
    // The search's test of joints takes the ends in the order (start, start), (start, end),
    // (end, start), (end, end), and judges the first pair that meets: it must be their joint.
    if (aLeadsIntoB ? a.end != b.start || a.start == b.start || a.start == b.end
                    : a.start != b.end || a.start == b.start)
        return {};
    if (!boundary.finite[i] || !boundary.finite[j])
        return {};
    // Two lines in their own form go to the lines' shortcut of the search, which counts nothing.
    if (CrossingSearch::inLineForm(a) && CrossingSearch::inLineForm(b))
        return {linesAtAnAngle(a, b) && endsApart(a, boundary.controls[i], b, boundary.controls[j]), 0};
    const Point joint = aLeadsIntoB ? a.end : a.start;
    const Point awayA = aLeadsIntoB ? times(arrivingEnd(a), -1) : leavingStart(a);
    const Point awayB = aLeadsIntoB ? leavingStart(b) : times(arrivingEnd(b), -1);
    if (!apartAcrossTheJointBisector(a, b, joint, awayA, awayB)
        || !endsApart(a, boundary.controls[i], b, boundary.controls[j]))
        return {};
    // Two straight segments that are not lines' own forms may still lie along one line.
    if (boundary.straight[i] && boundary.straight[j] && boundary.coincide(i, j))
        return {};
    return {true, 1};
}

} // namespace KQCanvasCore::PathBoolean

std::size_t std::hash<KQCanvasCore::PathBoolean::ClearJoint>::operator()(
    const KQCanvasCore::PathBoolean::ClearJoint& joint) const noexcept
{
    std::size_t seed = joint.shown ? 1 : 0;
    platform::hashCombine(seed, static_cast<std::size_t>(joint.searchWork));
    return seed;
}
