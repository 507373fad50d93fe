#include "KQCanvasCore/Geometry/BooleanEdgeSplitting.h"

#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <tuple>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// Whether the point lies within the reach of the segment, as its nearest point found by a sampled
// and refined search tells. The search stops refining at the first point within the reach, whose
// distance answers as the full search's would: the full one only comes nearer.
bool withinReachOf(Point p, const CubicSegment& segment, double reach)
{
    return segment.closestPointWithin(p, closestSamples, closestRefinements, reach).distance <= reach;
}

struct Accumulator {
    std::vector<Point> splitPoints;
    // The bounds of straight overlaps, cut even within the usual margin of the segment's ends when
    // farther than the weld from them. Such a bound is an end of the other operand's segment, which a
    // crossing of its own outline may have cut a few thousandths beside this one's corner: left whole
    // up to the corner, this segment would not match the other's piece, and each, lying on the
    // other's boundary, would be told outside it.
    std::vector<Point> besideEndPoints;
    std::vector<double> splitParameters;
    std::vector<Path::SharedRun> sharedRuns;
    // The other operand's segment each shared run lies along.
    std::vector<std::size_t> runPartners;
};

// A crossing cut recorded on both segments, with where its cuts sit in their accumulators, so that
// a cut found to lie inside a shared run can be taken back once every pair has been examined.
struct RecordedCrossing {
    std::size_t onA = 0;
    std::size_t onB = 0;
    std::size_t pointSlotA = 0;
    std::size_t parameterSlotA = 0;
    std::size_t pointSlotB = 0;
    std::size_t parameterSlotB = 0;
    // Where the crossing was moved onto an end of one segment: the weld for the other's cut ends,
    // and whether that other, cut segment is the one of A (the end moved onto is then B's).
    std::optional<WeldPoint> weld;
    bool weldCutsA = false;
};

// A pair whose run is searched for again within the whole tolerance once every pair has been
// examined (see searchWiderRuns), with which of the two is the piece that lies along the other.
struct WiderRunSearch {
    std::size_t onA = 0;
    std::size_t onB = 0;
    bool runnerIsA = false;
};

// The indices of the pair being examined and the lists its crossings and later searches go to.
struct PairRecord {
    std::size_t onA = 0;
    std::size_t onB = 0;
    std::vector<RecordedCrossing>& crossings;
    std::vector<WiderRunSearch>& widerSearches;
};

struct Extent {
    double minX, minY, maxX, maxY;
    explicit Extent(const platform::Rect& r)
        : minX(r.origin.x)
        , minY(r.origin.y)
        , maxX(r.origin.x + r.size.width)
        , maxY(r.origin.y + r.size.height)
    {
    }
};

bool nearEachOther(const Extent& ea, const Extent& eb, double tolerance)
{
    return ea.minX - tolerance <= eb.maxX && eb.minX - tolerance <= ea.maxX && ea.minY - tolerance <= eb.maxY
        && eb.minY - tolerance <= ea.maxY;
}

// Records the crossings of a piece pa of a (spanning a0…a1) with a piece pb of b (b0…b1), moved onto
// an end point where only one of the two cuts would fall on it.
void recordCrossings(const CubicSegment& a, const CubicSegment& pa, double a0, double a1,
    const CubicSegment& b, const CubicSegment& pb, double b0, double b1, Accumulator& onA, Accumulator& onB,
    std::vector<WeldPoint>& welds, const PairRecord& pair)
{
    for (const CurveCrossing& crossing : pa.crossings(pb, GeometryTolerance::sameGeometry)) {
        CrossingCut cut
            = crossingCut(a, a0 + crossing.t1 * (a1 - a0), b, b0 + crossing.t2 * (b1 - b0), crossing.point);
        pair.crossings.push_back(
            {pair.onA, pair.onB, onA.splitPoints.size(), onA.splitParameters.size(), onB.splitPoints.size(),
                onB.splitParameters.size(), cut.weld, cut.point == b.start || cut.point == b.end});
        onA.splitPoints.push_back(cut.point);
        onB.splitPoints.push_back(cut.point);
        onA.splitParameters.push_back(cut.t1);
        onB.splitParameters.push_back(cut.t2);
        if (cut.weld)
            welds.push_back(*cut.weld);
    }
}

// A prepared segment with the bounds and shape every pair it takes part in needs.
struct Operand {
    const CubicSegment& segment;
    platform::Rect bounds;
    Extent extent;
    bool straight;

    explicit Operand(const CubicSegment& segment)
        : segment(segment)
        , bounds(segment.bounds())
        , extent(bounds)
        , straight(segment.isLinear())
    {
    }
};

} // namespace

// Whether the point lies farther than the reach from the convex hull of the segment's four points,
// which holds the curve: the hull is the union of the four triangles on them, and outside it the
// distance is the one to the nearest of the six lines between them.
bool fartherThanFromHull(Point p, const CubicSegment& segment, double reach)
{
    const Point q[] {segment.start, segment.control1, segment.control2, segment.end};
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

namespace {

// runsAlong with b's bounds at hand: a sample farther than the tolerance from them, or from the
// hull of b's points, is farther from every point of b, which spares its closest-point search.
bool runsAlongWithin(const CubicSegment& a, const CubicSegment& b, const Extent& boundsB,
    std::span<const double> samples, double tolerance)
{
    // A hair more than the tolerance, against the rounding of the bounds.
    double reach = tolerance * (1 + 1e-9) + 1e-12;
    // The cheap tests first for every sample: only a sample next to another that passes them
    // can make a near pair, so only those pay for the closest-point search.
    constexpr std::size_t held = 16;
    if (samples.size() > held)
        return runsAlong(a, b, samples, tolerance);
    std::array<Point, held> points {};
    std::array<bool, held> inBounds {};
    for (std::size_t k = 0; k < samples.size(); ++k) {
        Point p = a.point(samples[k]);
        points[k] = p;
        inBounds[k] = p.x >= boundsB.minX - reach && p.x <= boundsB.maxX + reach
            && p.y >= boundsB.minY - reach && p.y <= boundsB.maxY + reach;
    }
    // The hull is asked only of a sample beside another within the bounds: one without such a
    // neighbour is never part of a near pair, and no neighbour of it is either.
    std::array<bool, held> inReach {};
    for (std::size_t k = 0; k < samples.size(); ++k) {
        bool boundedNeighbour = (k > 0 && inBounds[k - 1]) || (k + 1 < samples.size() && inBounds[k + 1]);
        inReach[k] = inBounds[k] && boundedNeighbour && !fartherThanFromHull(points[k], b, reach);
    }
    // A sample matters only as one of a near pair: with the one before it if that was near, or with
    // the next if that may be. Neither, and its search would tell nothing. A sample farther than
    // the reach from the hulls of both halves of b (tighter than b's own) is farther from b too; a
    // margin for the rounding of the halves and of the search's points, which lie within a few
    // units in the last place of the largest coordinate, keeps that answer the search's own.
    double largest = 0;
    for (Point q : {b.start, b.control1, b.control2, b.end})
        largest = std::max({largest, std::abs(q.x), std::abs(q.y)});
    const double halvesReach = reach + 1e-14 * largest;
    std::optional<std::pair<CubicSegment, CubicSegment>> halves;
    const auto nearB = [&](Point p) {
        if (std::isfinite(halvesReach)) {
            if (!halves)
                halves = b.split(0.5);
            if (fartherThanFromHull(p, halves->first, halvesReach)
                && fartherThanFromHull(p, halves->second, halvesReach))
                return false;
        }
        return withinReachOf(p, b, tolerance);
    };
    bool previousNear = false;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        bool nextInReach = k + 1 < samples.size() && inReach[k + 1];
        bool neighbourInReach = (k > 0 && inReach[k - 1]) || nextInReach;
        bool near = inReach[k] && neighbourInReach && (previousNear || nextInReach) && nearB(points[k]);
        if (near && previousNear)
            return true;
        previousNear = near;
    }
    return false;
}

// The curve's velocity, B'(t).
Point derivative(const CubicSegment& segment, double t)
{
    const double u = 1 - t;
    return times(plus(plus(times(minus(segment.control1, segment.start), u * u),
                          times(minus(segment.control2, segment.control1), 2 * u * t)),
                     times(minus(segment.end, segment.control2), t * t)),
        3);
}

// The sine of the widest angle at which a piece may head across the curve it lies along. Copies of
// a curve moved by a rounding turn from each other by no more than the rounding over their control
// arms, a few thousandths of a radian; a piece that only passes by heads across the other.
constexpr double courseTolerance = 0.05;

// Whether the runner, wherever a sample of it lies within the tolerance of the other, heads the way
// the other does there (or the opposite way) within the course tolerance.
bool keepsCourseOf(
    const Operand& runner, const Operand& other, std::span<const double> samples, double tolerance)
{
    for (double s : samples) {
        const auto nearest
            = other.segment.closestPoint(runner.segment.point(s), closestSamples, closestRefinements);
        if (!(nearest.distance <= tolerance))
            continue;
        const Point heading = derivative(runner.segment, s);
        const Point otherHeading = derivative(other.segment, nearest.t);
        const double lengths = length(heading) * length(otherHeading);
        if (!(lengths > 0))
            continue;
        if (!(std::abs(cross(heading, otherHeading)) <= courseTolerance * lengths))
            return false;
    }
    return true;
}

// Cuts both segments at the bounds of their runs, marks the runs shared and records the crossings
// of the pieces outside them; with no run, the crossings of the whole segments.
void recordOverlaps(const Operand& first, const Operand& second,
    const std::vector<Path::CurvedOverlap>& overlaps, double tolerance, Accumulator& onA, Accumulator& onB,
    std::vector<WeldPoint>& welds, const PairRecord& pair)
{
    const CubicSegment& a = first.segment;
    const CubicSegment& b = second.segment;
    if (!overlaps.empty()) {
        std::vector<ParameterRange> rangesOnA;
        std::vector<ParameterRange> rangesOnB;
        for (const Path::CurvedOverlap& overlap : overlaps) {
            onA.splitParameters.push_back(overlap.xRange.lower);
            onA.splitParameters.push_back(overlap.xRange.upper);
            onB.splitParameters.push_back(overlap.yRange.lower);
            onB.splitParameters.push_back(overlap.yRange.upper);
            onA.sharedRuns.push_back({overlap.xRange, overlap.sameDirection});
            onB.sharedRuns.push_back({overlap.yRange, overlap.sameDirection});
            onA.runPartners.push_back(pair.onB);
            onB.runPartners.push_back(pair.onA);
            welds.push_back({a.point(overlap.xRange.lower), tolerance});
            welds.push_back({a.point(overlap.xRange.upper), tolerance});
            rangesOnA.push_back(overlap.xRange);
            rangesOnB.push_back(overlap.yRange);
        }
        auto outsideB = piecesOutside(b, rangesOnB);
        for (const PieceOutside& pieceA : piecesOutside(a, rangesOnA)) {
            for (const PieceOutside& pieceB : outsideB)
                recordCrossings(a, pieceA.piece, pieceA.from, pieceA.to, b, pieceB.piece, pieceB.from,
                    pieceB.to, onA, onB, welds, pair);
        }
        return;
    }
    recordCrossings(a, a, 0, 1, b, b, 0, 1, onA, onB, welds, pair);
}

void examinePair(const Operand& first, const Operand& second, Accumulator& onA, Accumulator& onB,
    std::vector<WeldPoint>& welds, Path::BooleanNotes& notes, Path::BoundsPretest pretest,
    const PairRecord& pair)
{
    const CubicSegment& a = first.segment;
    const CubicSegment& b = second.segment;
    double tolerance = pairTolerance(first.bounds, second.bounds);
    if (pretest == Path::BoundsPretest::use && !nearEachOther(first.extent, second.extent, tolerance))
        return;
    bool bothStraight = first.straight && second.straight;
    std::optional<CollinearOverlap> straightOverlap;
    if (bothStraight)
        straightOverlap = collinearOverlap(a, b, GeometryTolerance::sameGeometry);
    if (straightOverlap) {
        for (Accumulator* accumulator : {&onA, &onB}) {
            accumulator->splitPoints.push_back(straightOverlap->low);
            accumulator->splitPoints.push_back(straightOverlap->high);
            accumulator->besideEndPoints.push_back(straightOverlap->low);
            accumulator->besideEndPoints.push_back(straightOverlap->high);
        }
        return;
    }
    if (!bothStraight) {
        // Constant, not a vector: background jobs may still split edges while the process exits.
        static constexpr std::array<double, 5> sixths {1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6};
        // A run may cover most of b from one of its ends and only a short stretch of a (an
        // operand's boundary cut by its own crossing near a copy of the other's corner), so b
        // running along a counts too; the stretch is then measured along b, whose samples it holds.
        const bool aAlongB = runsAlongWithin(a, b, second.extent, sixths, tolerance);
        const bool bAlongA = (aAlongB || endRunsAlong(b, a, tolerance))
            && runsAlongWithin(b, a, first.extent, sixths, tolerance);
        // Run one way only, a piece lies along part of a longer curve: the pair's tolerance is set
        // by the longer curve, and at that scale a short piece merely passing close by a long edge
        // (a dash's end near a mask's side) would count. Its nearness is therefore judged at its
        // own scale, unless both are curves and the piece keeps the other's course: a piece of a
        // copy of the other, moved by a rounding that its own scale's tolerance may not cover.
        const auto liesAlong = [&](const Operand& runner, const Operand& other) {
            const double own = std::min(tolerance, pairTolerance(runner.bounds, runner.bounds));
            if (endRunsAlong(runner.segment, other.segment, own)
                && runsAlongWithin(runner.segment, other.segment, other.extent, sixths, own))
                return true;
            return !runner.straight && !other.straight && keepsCourseOf(runner, other, sixths, tolerance);
        };
        std::vector<Path::CurvedOverlap> overlaps;
        std::optional<bool> runnerIsA;
        if (aAlongB && (bAlongA || liesAlong(first, second))) {
            overlaps = curvedOverlaps(a, b);
            if (!bAlongA)
                runnerIsA = true;
        } else if (bAlongA && liesAlong(second, first)) {
            for (const Path::CurvedOverlap& overlap : curvedOverlaps(b, a))
                overlaps.push_back({overlap.yRange, overlap.xRange, overlap.sameDirection});
            runnerIsA = false;
        }
        if (aAlongB && bAlongA && overlaps.empty()) {
            addBooleanNote(notes, Path::BooleanNote::partialCurvedOverlapSkipped);
            return;
        }
        // A piece lying along part of the other curve only, with no run found within a quarter
        // of the tolerance, is searched again later (see searchWiderRuns).
        if (runnerIsA.has_value() && overlaps.empty() && !first.straight && !second.straight) {
            pair.widerSearches.push_back({pair.onA, pair.onB, *runnerIsA});
            return;
        }
        recordOverlaps(first, second, overlaps, tolerance, onA, onB, welds, pair);
    } else {
        recordCrossings(a, a, 0, 1, b, b, 0, 1, onA, onB, welds, pair);
    }
}

// Whether the range overlaps one of the runs already found on the segment.
bool overlapsRun(const Accumulator& accumulator, const ParameterRange& range)
{
    return std::any_of(
        accumulator.sharedRuns.begin(), accumulator.sharedRuns.end(), [&](const Path::SharedRun& run) {
            return run.range.lower < range.upper - 1e-4 && range.lower < run.range.upper - 1e-4;
        });
}

// A run is found from samples within a quarter of the tolerance, so that a curve passing close by
// does not count. A piece of a copy that lies along part of a longer curve may keep farther off than
// that all along (the tolerance is set by the longer curve, the rounding between the copies is not);
// left unmeasured, the longer curve is not cut where the piece ends, at a joint of the piece's own
// operand, and each is told inside the other operand by side tests a rounding apart, which drops the
// stretch between them. A piece that keeps the other's course up to both its ends is therefore
// measured within the whole tolerance: one that merely passes by heads across the other where it
// comes near or leaves. The search waits until every pair has been examined, so that it can give way
// to a run found already along the same stretch: where the piece's operand crosses itself twice
// along the other curve, the two sides of the sliver between would both be taken as that stretch.
void searchWiderRuns(const std::vector<WiderRunSearch>& searches, const std::vector<Operand>& operandsA,
    const std::vector<Operand>& operandsB, std::vector<Accumulator>& onA, std::vector<Accumulator>& onB,
    std::vector<WeldPoint>& welds, std::vector<RecordedCrossing>& crossings)
{
    static constexpr std::array<double, 9> eighths {
        0, 1.0 / 8, 2.0 / 8, 3.0 / 8, 4.0 / 8, 5.0 / 8, 6.0 / 8, 7.0 / 8, 1};
    std::vector<WiderRunSearch> noLaterSearches;
    for (const WiderRunSearch& search : searches) {
        const Operand& first = operandsA[search.onA];
        const Operand& second = operandsB[search.onB];
        const Operand& runner = search.runnerIsA ? first : second;
        const Operand& other = search.runnerIsA ? second : first;
        const double tolerance = pairTolerance(first.bounds, second.bounds);
        std::vector<Path::CurvedOverlap> overlaps;
        for (const Path::CurvedOverlap& overlap : curvedOverlaps(runner.segment, other.segment, 1)) {
            if (search.runnerIsA)
                overlaps.push_back(overlap);
            else
                overlaps.push_back({overlap.yRange, overlap.xRange, overlap.sameDirection});
        }
        const bool givesWay
            = std::any_of(overlaps.begin(), overlaps.end(), [&](const Path::CurvedOverlap& overlap) {
                  return overlapsRun(onA[search.onA], overlap.xRange)
                      || overlapsRun(onB[search.onB], overlap.yRange);
              });
        if (givesWay || (!overlaps.empty() && !keepsCourseOf(runner, other, eighths, tolerance)))
            overlaps.clear();
        recordOverlaps(first, second, overlaps, tolerance, onA[search.onA], onB[search.onB], welds,
            {search.onA, search.onB, crossings, noLaterSearches});
    }
}

void appendEdges(const CubicSegment& segment, const Accumulator& accumulator, std::vector<Path::Edge>& edges)
{
    // Most segments meet nothing of the other operand and stay whole.
    if (accumulator.splitPoints.empty() && accumulator.splitParameters.empty()
        && accumulator.sharedRuns.empty()) {
        edges.push_back({segment, std::nullopt});
        return;
    }
    if (segment.isLinear()) {
        std::vector<Point> cuts = accumulator.splitPoints;
        for (double t : accumulator.splitParameters)
            cuts.push_back(segment.point(t));
        auto pieces = cutBesideEnds(splitLine(segment, cuts, 1e-4), accumulator.besideEndPoints);
        if (accumulator.sharedRuns.empty()) {
            for (const CubicSegment& piece : pieces)
                edges.push_back({piece, std::nullopt});
            return;
        }
        Point d = minus(segment.end, segment.start);
        double q = std::max(dot(d, d), 1e-12);
        auto u = [&](Point p) { return dot(minus(p, segment.start), d) / q; };
        std::vector<ParameterRange> intervals;
        for (const Path::SharedRun& run : accumulator.sharedRuns) {
            double low = u(segment.point(run.range.lower));
            double high = u(segment.point(run.range.upper));
            intervals.push_back({std::min(low, high), std::max(low, high)});
        }
        for (const CubicSegment& piece : pieces) {
            double middle = u(lerp(piece.start, piece.end, 0.5));
            std::optional<Path::SharedRun> shared;
            for (std::size_t r = 0; r < intervals.size() && !shared; ++r) {
                if (intervals[r].lower - 1e-4 <= middle && middle <= intervals[r].upper + 1e-4)
                    shared = accumulator.sharedRuns[r];
            }
            edges.push_back({piece, shared});
        }
        return;
    }

    std::vector<double> interior;
    for (double t : accumulator.splitParameters) {
        if (t > 1e-4 && t < 0.9999)
            interior.push_back(t);
    }
    std::vector<double> ts = sortedDistinct(interior, 1e-4);
    std::vector<CubicSegment> pieces = ts.empty() ? std::vector<CubicSegment> {segment} : segment.split(ts);
    std::vector<double> bounds {0};
    bounds.insert(bounds.end(), ts.begin(), ts.end());
    bounds.push_back(1);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        double middle = (bounds[k] + bounds[k + 1]) / 2;
        std::optional<Path::SharedRun> shared;
        for (const Path::SharedRun& run : accumulator.sharedRuns) {
            if (run.range.lower - 1e-4 <= middle && middle <= run.range.upper + 1e-4) {
                shared = run;
                break;
            }
        }
        edges.push_back({pieces[k], shared});
    }
}

// Whether the crossing of `segment` (at t) with the other operand's `crosser` (at u) lies inside a
// run along which `segment` follows the other operand's `partner`, which meets the crosser at a
// joint the run reaches, the crosser running along the partner all the way from the crossing to
// that joint. Taken as one with the partner there, the segment meets the crosser at the joint: the
// crossing is the partner's own joint seen through a copy moved by a rounding, displaced along the
// crosser by the rounding over the small angle between them, farther than any weld reaches. A cut
// there would leave a piece of the segment and one of the crosser between the joint and the
// crossing, a rounding apart, the first taken as shared and the second told by a side test inside
// that rounding, so that the kept pieces can end on either side of the gap.
bool crossingInsideRunAlongJoint(const CubicSegment& segment, double t, const Accumulator& onSegment,
    const std::vector<CubicSegment>& others, std::size_t crosserIndex, double u)
{
    const CubicSegment& crosser = others[crosserIndex];
    for (std::size_t r = 0; r < onSegment.sharedRuns.size(); ++r) {
        const ParameterRange& range = onSegment.sharedRuns[r].range;
        const std::size_t partnerIndex = onSegment.runPartners[r];
        if (partnerIndex == crosserIndex || !(range.lower + 1e-4 < t && t < range.upper - 1e-4))
            continue;
        const CubicSegment& partner = others[partnerIndex];
        // The run was found, and its bounds welded, at the tolerance of the segment and its
        // partner, which a long curve sets even where the partner and the crosser are short pieces
        // (a thin cap cut off a copy) whose own tolerance is below the rounding between the copies.
        const double tolerance = std::max(pairTolerance(crosser, partner), pairTolerance(segment, partner));
        for (const auto& [joint, jointOnCrosser] :
            {std::pair {crosser.start, 0.0}, std::pair {crosser.end, 1.0}}) {
            if (!(withinDistance(joint, partner.start, tolerance)
                    || withinDistance(joint, partner.end, tolerance)))
                continue;
            if (!(withinDistance(segment.point(range.lower), joint, tolerance)
                    || withinDistance(segment.point(range.upper), joint, tolerance)))
                continue;
            // A crossing within the tolerance of the joint is one the welds there already join.
            if (withinDistance(crosser.point(u), joint, tolerance))
                continue;
            bool alongPartner = true;
            for (int k = 1; k <= 8 && alongPartner; ++k) {
                const double s = u + (jointOnCrosser - u) * k / 8.0;
                alongPartner = withinReachOf(crosser.point(s), partner, tolerance);
            }
            if (alongPartner)
                return true;
        }
    }
    return false;
}

// Welds onto the end a crossing was moved to also the cuts that other crossings make on the
// segment the moved one cuts, where they fall so near its cut as to be taken as that one cut. Their
// cuts on the segments they cross stay where they crossed, a few thousandths from that end on a
// short side beside the corner, farther than the moved crossing's weld reaches, and the pieces
// ending there would meet nothing of the cut segment, which now ends on the corner.
void weldCrossingsMergedIntoMovedOnes(const std::vector<RecordedCrossing>& crossings,
    const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    const std::vector<Accumulator>& onA, const std::vector<Accumulator>& onB, std::vector<WeldPoint>& welds)
{
    // The moved crossings by the segment they cut: (cuts A, its index, crossing).
    std::vector<std::tuple<bool, std::size_t, std::size_t>> moved;
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        if (const RecordedCrossing& crossing = crossings[k]; crossing.weld)
            moved.emplace_back(crossing.weldCutsA, crossing.weldCutsA ? crossing.onA : crossing.onB, k);
    }
    if (moved.empty())
        return;
    std::ranges::sort(moved);
    // Where a crossing cuts a segment, as the cutting measures it: by the position along the chord
    // for straight segments, by the cubic parameter for curves.
    auto position = [&](const RecordedCrossing& crossing, bool onSideA) {
        const CubicSegment& segment = onSideA ? preparedA[crossing.onA] : preparedB[crossing.onB];
        const Accumulator& accumulator = onSideA ? onA[crossing.onA] : onB[crossing.onB];
        if (!segment.isLinear())
            return accumulator.splitParameters[onSideA ? crossing.parameterSlotA : crossing.parameterSlotB];
        const Point d = minus(segment.end, segment.start);
        const Point p = accumulator.splitPoints[onSideA ? crossing.pointSlotA : crossing.pointSlotB];
        return dot(minus(p, segment.start), d) / std::max(dot(d, d), 1e-12);
    };
    for (const RecordedCrossing& other : crossings) {
        if (other.weld)
            continue;
        for (const bool cutsA : {true, false}) {
            const std::size_t segment = cutsA ? other.onA : other.onB;
            const auto first = std::ranges::lower_bound(moved, std::tuple {cutsA, segment, std::size_t {0}});
            for (auto it = first;
                 it != moved.end() && std::get<0>(*it) == cutsA && std::get<1>(*it) == segment; ++it) {
                const RecordedCrossing& crossing = crossings[std::get<2>(*it)];
                if (!(std::abs(position(other, cutsA) - position(crossing, cutsA)) <= 1e-4))
                    continue;
                const Point beside = cutsA ? onB[other.onB].splitPoints[other.pointSlotB]
                                           : onA[other.onA].splitPoints[other.pointSlotA];
                const double apart = distance(beside, crossing.weld->point);
                if (apart > crossing.weld->radius)
                    welds.push_back({crossing.weld->point, apart + GeometryTolerance::samePoint});
            }
        }
    }
}

// Takes back the crossing cuts that crossingInsideRunAlongJoint finds, on both segments: the run's
// bound already cuts the one at the joint, and the weld there moves the crosser's end onto it.
void takeBackCrossingsInsideRuns(const std::vector<RecordedCrossing>& crossings,
    const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    std::vector<Accumulator>& onA, std::vector<Accumulator>& onB)
{
    std::vector<const RecordedCrossing*> takenBack;
    for (const RecordedCrossing& crossing : crossings) {
        // Most crossings lie on segments that share no run with anything.
        if (onA[crossing.onA].sharedRuns.empty() && onB[crossing.onB].sharedRuns.empty())
            continue;
        const double tA = onA[crossing.onA].splitParameters[crossing.parameterSlotA];
        const double tB = onB[crossing.onB].splitParameters[crossing.parameterSlotB];
        if (crossingInsideRunAlongJoint(
                preparedA[crossing.onA], tA, onA[crossing.onA], preparedB, crossing.onB, tB)
            || crossingInsideRunAlongJoint(
                preparedB[crossing.onB], tB, onB[crossing.onB], preparedA, crossing.onA, tA))
            takenBack.push_back(&crossing);
    }
    if (takenBack.empty())
        return;
    const Point none {NAN, NAN};
    for (const RecordedCrossing* crossing : takenBack) {
        onA[crossing->onA].splitPoints[crossing->pointSlotA] = none;
        onA[crossing->onA].splitParameters[crossing->parameterSlotA] = NAN;
        onB[crossing->onB].splitPoints[crossing->pointSlotB] = none;
        onB[crossing->onB].splitParameters[crossing->parameterSlotB] = NAN;
    }
    for (std::vector<Accumulator>* side : {&onA, &onB}) {
        for (Accumulator& accumulator : *side) {
            std::erase_if(accumulator.splitPoints, [](Point p) { return std::isnan(p.x); });
            std::erase_if(accumulator.splitParameters, [](double t) { return std::isnan(t); });
        }
    }
}

} // namespace

SplitEdges splitEdges(const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    Path::BooleanNotes& notes, Path::BoundsPretest pretest)
{
    std::vector<Accumulator> onA(preparedA.size());
    std::vector<Accumulator> onB(preparedB.size());
    std::vector<WeldPoint> welds;
    std::vector<RecordedCrossing> crossings;
    std::vector<WiderRunSearch> widerSearches;
    std::vector<Operand> operandsA(preparedA.begin(), preparedA.end());
    std::vector<Operand> operandsB(preparedB.begin(), preparedB.end());
    // No pair tolerance exceeds the one of the largest side, so the index, asked with that margin
    // (doubled against rounding), offers every pair the bounds pretest would let through, in scan
    // order.
    double largestSide = 0;
    std::vector<SegmentBoxIndex::Box> boxesB;
    boxesB.reserve(operandsB.size());
    for (const Operand& operand : operandsB) {
        largestSide = std::max({largestSide, operand.bounds.size.width, operand.bounds.size.height});
        const Extent& e = operand.extent;
        boxesB.push_back({e.minX, e.minY, e.maxX, e.maxY});
    }
    for (const Operand& operand : operandsA)
        largestSide = std::max({largestSide, operand.bounds.size.width, operand.bounds.size.height});
    double margin = 2 * std::max(largestSide * 0.002, 0.001);
    SegmentBoxIndex indexB(std::move(boxesB));
    bool pruned = pretest == Path::BoundsPretest::use && std::isfinite(margin);
    std::vector<std::size_t> everyB;
    if (!pruned) {
        for (std::size_t j = 0; j < preparedB.size(); ++j)
            everyB.push_back(j);
    }
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < preparedA.size(); ++i) {
        const Extent& e = operandsA[i].extent;
        if (pruned)
            indexB.candidates({e.minX - margin, e.minY - margin, e.maxX + margin, e.maxY + margin}, near);
        const std::vector<std::size_t>& candidates = pruned ? near : everyB;
        if (!BooleanWorkBudget::spendCurrent(static_cast<std::int64_t>(candidates.size())))
            break;
        for (std::size_t j : candidates)
            examinePair(operandsA[i], operandsB[j], onA[i], onB[j], welds, notes, pretest,
                {i, j, crossings, widerSearches});
    }
    searchWiderRuns(widerSearches, operandsA, operandsB, onA, onB, welds, crossings);
    weldCrossingsMergedIntoMovedOnes(crossings, preparedA, preparedB, onA, onB, welds);
    takeBackCrossingsInsideRuns(crossings, preparedA, preparedB, onA, onB);
    SplitEdges result;
    for (std::size_t i = 0; i < preparedA.size(); ++i)
        appendEdges(preparedA[i], onA[i], result.a);
    for (std::size_t j = 0; j < preparedB.size(); ++j)
        appendEdges(preparedB[j], onB[j], result.b);
    // Each edge's side is told at the midpoint it has before the weld, which lies on its operand's
    // boundary. A weld's move of its ends carries the Bézier midpoint by an eighth of the move where
    // the old controls are kept, and by half where a line is redrawn through the moved ends: enough
    // to cross the other operand's side that runs nearly along it from the point an end was welded to.
    for (auto [edges, middles] :
        {std::pair {&result.a, &result.middlesA}, std::pair {&result.b, &result.middlesB}}) {
        middles->reserve(edges->size());
        for (const Path::Edge& edge : *edges)
            middles->push_back(bezierMidpoint(edge.segment));
        *edges = weldEdges(std::move(*edges), welds);
    }
    return result;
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

std::vector<PieceOutside> piecesOutside(const CubicSegment& segment, std::vector<ParameterRange> ranges)
{
    std::stable_sort(ranges.begin(), ranges.end(),
        [](const ParameterRange& x, const ParameterRange& y) { return x.lower < y.lower; });
    auto piece = [&](double u, double v) {
        CubicSegment rest = u == 0 ? segment : segment.split(u).second;
        if (v != 1)
            rest = rest.split((v - u) / (1 - u)).first;
        return PieceOutside {u, v, rest};
    };
    std::vector<PieceOutside> result;
    double previous = 0;
    for (const ParameterRange& range : ranges) {
        if (range.lower - previous > 1e-4)
            result.push_back(piece(previous, range.lower));
        previous = std::max(previous, range.upper);
    }
    if (1 - previous > 1e-4)
        result.push_back(piece(previous, 1));
    return result;
}

std::vector<double> sortedDistinct(std::vector<double> values, double tolerance)
{
    std::sort(values.begin(), values.end());
    std::vector<double> kept;
    for (double value : values) {
        if (kept.empty() || value > kept.back() + tolerance)
            kept.push_back(value);
    }
    return kept;
}

std::vector<Path::Edge> weldEdges(std::vector<Path::Edge> edges, const std::vector<WeldPoint>& welds)
{
    if (welds.empty())
        return edges;
    for (Path::Edge& edge : edges) {
        const Point start = weldedPoint(edge.segment.start, welds);
        const Point end = weldedPoint(edge.segment.end, welds);
        if (start == edge.segment.start && end == edge.segment.end)
            continue;
        // A straight edge moved by a short weld stays straight: with its old controls it would bend
        // and be taken for a curve, matched against the other operand's edges with a curve's far
        // wider tolerance, so that two nearly collinear lines that part from one end would count as
        // one. A longer move keeps the old controls, which hold the edge's middle where it was.
        if (edge.segment.isLinear()
            && withinDistance(lerp(start, end, 0.5), lerp(edge.segment.start, edge.segment.end, 0.5),
                GeometryTolerance::weld)) {
            edge.segment = CubicSegment::line(start, end);
        } else {
            edge.segment.start = start;
            edge.segment.end = end;
        }
    }
    return edges;
}

} // namespace KQCanvasCore::PathBoolean
