#include "KQCanvasCore/Geometry/BooleanClearBoundary.h"

#include "KQCanvasCore/Geometry/BooleanClearJoints.h"
#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/BooleanOverlappingPairs.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/BooleanSelfCrossing.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CurveCrossingJoints.h"
#include "KQCanvasCore/Geometry/CurveCrossingLines.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/RememberedCrossings.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

namespace {

using platform::Point;
using namespace PointMath;

bool neighbours(const BoundarySegments& boundary, std::size_t i, std::size_t j)
{
    return boundary.successors[i] == j || boundary.successors[j] == i;
}

// How far apart two segments must keep for none of the search's tests to find anything between
// them: beyond the pair tolerance, within which shared stretches and coincident curves are told,
// and well beyond the reach of the crossing search's smallest boxes.
double clearance(const BoundarySegments& boundary, std::size_t i, std::size_t j)
{
    return pairTolerance(boundary.bounds[i], boundary.bounds[j]) * 1.01
        + 16 * GeometryTolerance::sameGeometry;
}

// Whether the control polygons of two segments, which hold them, lie apart by more than the
// distance along one of a few directions: across either one's chord or the legs at its ends. A
// quarter circle's box holds much of what the circle holds, while its control polygon keeps to a
// thin lens beside the rim.
bool apartAcrossAChordOrLeg(const CubicSegment& a, const CubicSegment& b, double distance)
{
    const Point pointsA[] {a.start, a.control1, a.control2, a.end};
    const Point pointsB[] {b.start, b.control1, b.control2, b.end};
    const auto apartAcross = [&](Point from, Point to) {
        const Point along = minus(to, from);
        const double length = std::sqrt(dot(along, along));
        if (!(length > 0) || !std::isfinite(length))
            return false;
        const Point normal {-along.y / length, along.x / length};
        double lowA = INFINITY, highA = -INFINITY, lowB = INFINITY, highB = -INFINITY;
        for (const Point p : pointsA) {
            const double offset = dot(p, normal);
            lowA = std::min(lowA, offset);
            highA = std::max(highA, offset);
        }
        for (const Point p : pointsB) {
            const double offset = dot(p, normal);
            lowB = std::min(lowB, offset);
            highB = std::max(highB, offset);
        }
        // The offsets are rounded by a few units in the last place of the largest coordinate.
        const double rounding = 1e-12 * (std::abs(from.x) + std::abs(from.y) + length);
        return highA + distance + rounding < lowB || highB + distance + rounding < lowA;
    };
    for (const CubicSegment* segment : {&a, &b}) {
        if (apartAcross(segment->start, segment->end) || apartAcross(segment->start, segment->control1)
            || apartAcross(segment->control2, segment->end))
            return true;
    }
    return false;
}

// Whether two neighbours, one ending exactly where the other starts, lie in boxes of their control
// points that share nothing but that joint: then each lies on the far side of the joint from the
// other along both axes, so that no point of one comes nearer a point of the other than either is
// from the joint. Both long enough that their far ends keep apart beyond the pair tolerance, they
// neither coincide nor run along each other, their cones of control points from the joint lie in
// opposite quadrants, which the search's test of a joint settles at once, and it finds them
// meeting only there.
bool meetOnlyAtACorner(const BoundarySegments& boundary, std::size_t i, std::size_t j, double distance)
{
    const std::size_t from = boundary.successors[i] == j ? i : j;
    const std::size_t to = from == i ? j : i;
    const CubicSegment& a = boundary.segments[from];
    const CubicSegment& b = boundary.segments[to];
    if (a.end != b.start || !boundary.finite[from] || !boundary.finite[to])
        return false;
    const SegmentBox& boxA = boundary.controls[from];
    const SegmentBox& boxB = boundary.controls[to];
    const Point joint = a.end;
    const auto touchAt = [](double lowA, double highA, double lowB, double highB, double at) {
        return (highA == at && lowB == at) || (highB == at && lowA == at);
    };
    if (!touchAt(boxA.minX, boxA.maxX, boxB.minX, boxB.maxX, joint.x)
        || !touchAt(boxA.minY, boxA.maxY, boxB.minY, boxB.maxY, joint.y))
        return false;
    if (!fartherThan(a.start, joint, distance) || !fartherThan(b.end, joint, distance))
        return false;
    // Curves part at their joint by the directions they leave it in, which must be defined.
    const bool bothCurved = !boundary.straight[from] && !boundary.straight[to];
    return !bothCurved || (!(a.endDirection() == Point {}) && !(b.startDirection() == Point {}));
}

// Whether two curves keep apart half by half: two arcs of a ring, whose control polygons overlap
// where each bulges towards the other, keep apart across the chords of their halves. A straight
// segment is taken whole.
bool halvesApart(const BoundarySegments& boundary, std::size_t i, std::size_t j, double distance)
{
    const auto halves = [&](std::size_t k, CubicSegment(&into)[2]) -> std::size_t {
        const CubicSegment& segment = boundary.segments[k];
        if (boundary.straight[k]) {
            into[0] = segment;
            return 1;
        }
        const auto [first, second] = segment.split(0.5);
        into[0] = first;
        into[1] = second;
        return 2;
    };
    CubicSegment halvesA[2];
    CubicSegment halvesB[2];
    const std::size_t countA = halves(i, halvesA);
    const std::size_t countB = halves(j, halvesB);
    if (countA == 1 && countB == 1)
        return false;
    for (std::size_t p = 0; p < countA; ++p) {
        for (std::size_t q = 0; q < countB; ++q) {
            if (!apartAcrossAChordOrLeg(halvesA[p], halvesB[q], distance))
                return false;
        }
    }
    return true;
}

} // namespace

bool pairIsSettledClear(const BoundarySegments& boundary, std::size_t i, std::size_t j)
{
    return pairIsSettledClear(boundary, i, j, !BooleanWorkBudget::hasCurrent());
}

bool pairIsSettledClear(const BoundarySegments& boundary, std::size_t i, std::size_t j, bool byHalves)
{
    const double distance = clearance(boundary, i, j);
    if (neighbours(boundary, i, j))
        return !(boundary.successors[i] == j && boundary.successors[j] == i)
            && meetOnlyAtACorner(boundary, i, j, distance);
    return apartAcrossAChordOrLeg(boundary.segments[i], boundary.segments[j], distance)
        || (byHalves && halvesApart(boundary, i, j, distance));
}

namespace {

// Whether the search of a pair finds nothing to cut: no coincidence, no shared stretch, and no
// crossing but, for neighbours, at their joint. The same tests in the same order as the search of
// the boundary makes them.
// The pairs that come to those tests are counted in `searched`.
bool searchFindsNothing(const BoundarySegments& boundary, std::size_t i, std::size_t j, std::size_t& searched)
{
    // Most neighbours are shown to meet only at their joint without the search's tests, at the
    // work the search would count.
    if (const ClearJoint joint = clearJoint(boundary, i, j); joint.shown) {
        BooleanWorkBudget::spendCurrent(joint.searchWork);
        return true;
    }
    ++searched;
    if (boundary.coincide(i, j) || !boundary.sharedStretches(i, j).empty())
        return false;
    const CubicSegment& a = boundary.segments[i];
    const CubicSegment& b = boundary.segments[j];
    const bool joined = neighbours(boundary, i, j);
    const auto atTheJoint = [&](const CurveCrossing& crossing) {
        return joined && !isInteriorCut(crossing.t1) && !isInteriorCut(crossing.t2)
            && boundary.meetAsNeighbours(i, j, crossing.point);
    };
    if (joined && !(CrossingSearch::inLineForm(a) && CrossingSearch::inLineForm(b))) {
        if (const auto joint = CrossingSearch::meetingOnlyAtAJoint(a, b)) {
            BooleanWorkBudget::spendCurrent(1);
            return atTheJoint(*joint);
        }
    }
    const std::vector<CurveCrossing> crossings = crossingsWithBoxes(a, SegmentBox::of(boundary.bounds[i]), b,
        SegmentBox::of(boundary.bounds[j]), GeometryTolerance::sameGeometry);
    return std::ranges::all_of(crossings, atTheJoint) && !BooleanWorkBudget::currentExhausted();
}

} // namespace

ClearBoundary clearBoundary(const BoundarySegments& boundary)
{
    const std::size_t count = boundary.size();
    if (count == 0 || BooleanWorkBudget::currentExhausted())
        return {};
    // The pairs as the search finds them, in its order: each segment's loop, then its pairs with
    // the later segments whose grown boxes meet its own.
    const std::optional<OverlappingPairs>& pairs = boundary.nearPairs();
    if (!pairs)
        return {};
    // The search of a boundary with many segments runs its pairs' searches side by side, which
    // this one, in order, would only delay: there pairs are settled at once or not at all.
    const bool searches = count < concurrentSearchMinimum;
    std::size_t step = 0;
    std::size_t searched = 0;
    for (std::size_t i = 0; i < count; ++i, ++step) {
        // A straight segment never loops, which the boundary already knows of every segment.
        if (!boundary.straight[i] && selfCrossing(boundary.segments[i]))
            return {false, step, searched};
        for (std::size_t k = pairs->start[i]; k < pairs->start[i + 1]; ++k) {
            ++step;
            // Each pair counts one on the work budget, as the search counts its visit.
            const std::size_t j = pairs->partners[k];
            if (!BooleanWorkBudget::spendCurrent(1) || BooleanWorkBudget::currentExhausted()
                || (!pairIsSettledClear(boundary, i, j)
                    && (!searches || !searchFindsNothing(boundary, i, j, searched))))
                return {false, step, searched};
        }
    }
    return {!BooleanWorkBudget::currentExhausted(), step, searched};
}

} // namespace KQCanvasCore::PathBoolean

std::size_t std::hash<KQCanvasCore::PathBoolean::ClearBoundary>::operator()(
    const KQCanvasCore::PathBoolean::ClearBoundary& clear) const noexcept
{
    std::size_t seed = clear.steps;
    platform::hashCombine(seed, clear.whole ? 1 : 0);
    platform::hashCombine(seed, clear.searchedPairs);
    return seed;
}
