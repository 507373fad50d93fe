#include "KQCanvasCore/Geometry/BooleanPairExamination.h"

#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanEdgePieces.h"
#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanSampledRuns.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/RememberedCrossings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

bool nearEachOther(const SegmentBox& ea, const SegmentBox& eb, double tolerance)
{
    return ea.minX - tolerance <= eb.maxX && eb.minX - tolerance <= ea.maxX && ea.minY - tolerance <= eb.maxY
        && eb.minY - tolerance <= ea.maxY;
}

// Records the crossings of a piece pa of a (spanning a0…a1) with a piece pb of b (b0…b1), moved onto
// an end point where only one of the two cuts would fall on it. The pieces' boxes are given where
// they are whole segments whose operands keep them.
void recordCrossings(const CubicSegment& a, const CubicSegment& pa, double a0, double a1,
    const CubicSegment& b, const CubicSegment& pb, double b0, double b1, Accumulator& onA, Accumulator& onB,
    std::vector<WeldPoint>& welds, const PairRecord& pair, const SegmentBox* boxA = nullptr,
    const SegmentBox* boxB = nullptr)
{
    const std::vector<CurveCrossing> found = boxA && boxB
        ? crossingsWithBoxes(pa, *boxA, pb, *boxB, GeometryTolerance::sameGeometry)
        : pa.crossings(pb, GeometryTolerance::sameGeometry);
    for (const CurveCrossing& crossing : found) {
        // A segment cut at all is mostly cut twice, where it enters the other operand and leaves it.
        for (Accumulator* on : {&onA, &onB}) {
            if (on->splitPoints.capacity() == 0)
                on->splitPoints.reserve(2);
            if (on->splitParameters.capacity() == 0)
                on->splitParameters.reserve(2);
        }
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
    recordCrossings(a, a, 0, 1, b, b, 0, 1, onA, onB, welds, pair, &first.extent, &second.extent);
}

// Whether the range overlaps one of the runs already found on the segment.
bool overlapsRun(const Accumulator& accumulator, const ParameterRange& range)
{
    return std::any_of(
        accumulator.sharedRuns.begin(), accumulator.sharedRuns.end(), [&](const Path::SharedRun& run) {
            return run.range.lower < range.upper - 1e-4 && range.lower < run.range.upper - 1e-4;
        });
}

} // namespace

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
        // Segments apart across a chord have no point within the tolerance of each other, and
        // neither runs along the other: about half the curved pairs the sweep brings.
        const bool apart = apartAcrossEitherChord(a, b, tolerance);
        // Nor do they cross: no point of one comes within the pair's tolerance of the other, a
        // thousand times the crossing search's at least, so the search would find nothing. Under a
        // work budget it runs all the same, as what it spends decides where the budget runs out.
        if (apart && !BooleanWorkBudget::hasCurrent())
            return;
        const bool aAlongB = !apart && runsAlongWithin(a, b, second.extent, sixths, tolerance);
        const bool bAlongA = !apart && (aAlongB || endRunsAlong(b, a, tolerance))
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
        recordCrossings(a, a, 0, 1, b, b, 0, 1, onA, onB, welds, pair, &first.extent, &second.extent);
    }
}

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

} // namespace KQCanvasCore::PathBoolean
