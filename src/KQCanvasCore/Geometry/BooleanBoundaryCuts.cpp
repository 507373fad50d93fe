#include "KQCanvasCore/Geometry/BooleanBoundaryCuts.h"

#include "KQCanvasCore/Geometry/BooleanClearBoundary.h"
#include "KQCanvasCore/Geometry/BooleanClearJoints.h"
#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanOverlappingPairs.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/BooleanSelfCrossing.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CurveCrossingJoints.h"
#include "KQCanvasCore/Geometry/CurveCrossingLines.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/RememberedCrossings.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"
#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// For each segment, the later ones whose grown boxes meet its own: from the sweep's pairs where it
// could hold them, from a box index otherwise.
class NearSegments {
public:
    explicit NearSegments(const BoundarySegments& boundary)
        : m_grown(boundary.grown)
        , m_pairs(boundary.nearPairs())
    {
        if (m_pairs)
            return;
        m_index.emplace(m_grown);
    }

    // The box index is not to be asked from several threads at once.
    void of(std::size_t i, std::vector<std::size_t>& into) const
    {
        if (m_pairs) {
            into.assign(m_pairs->partners.begin() + static_cast<std::ptrdiff_t>(m_pairs->start[i]),
                m_pairs->partners.begin() + static_cast<std::ptrdiff_t>(m_pairs->start[i + 1]));
        } else {
            m_index->candidates(m_grown[i], into);
            std::erase_if(into, [&](std::size_t j) { return j <= i || !m_grown[i].intersects(m_grown[j]); });
        }
    }

private:
    const std::vector<SegmentBox>& m_grown;
    const std::optional<OverlappingPairs>& m_pairs;
    std::optional<SegmentBoxIndex> m_index;
};

// What a pair's crossing search found, and the work it counted.
struct PairSearch {
    std::vector<Path::CurvedOverlap> stretches;
    std::vector<CurveCrossing> crossings;
    std::int64_t spent = 0;
};

// With many segments on a thread that may share its loops, the crossing searches of the pairs run
// side by side first: each depends on nothing but its pair. The scan then takes their answers in
// its own order and spends their work on the budget as it would have, so the cuts, welds and the
// point where a spent budget stops the scan stay as they were. Nothing otherwise, each pair then
// searched as the scan meets it.
std::vector<std::vector<PairSearch>> concurrentPairSearches(const BoundarySegments& boundary,
    const NearSegments& nearSegments, const std::vector<char>* onlyAmong, std::size_t clearBefore)
{
    const std::size_t count = boundary.size();
    std::vector<std::vector<PairSearch>> searched;
    if (count < concurrentSearchMinimum || !platform::ConcurrentLoop::currentPriority()
        || BooleanWorkBudget::currentExhausted())
        return searched;
    std::vector<std::vector<std::size_t>> partnersOf(count);
    // Where each segment's loop comes in the scan's steps, its pairs following it.
    std::vector<std::size_t> loopStep(count);
    for (std::size_t i = 0, step = 0; i < count; ++i) {
        nearSegments.of(i, partnersOf[i]);
        loopStep[i] = step;
        step += 1 + partnersOf[i].size();
    }
    searched.resize(count);
    // The pairs are settled as the scan settles them on this thread, whose budget they spend.
    const bool byHalves = !BooleanWorkBudget::hasCurrent();
    platform::ConcurrentLoop::forEach(count, [&](std::size_t i) {
        const std::vector<std::size_t>& partners = partnersOf[i];
        std::vector<PairSearch>& found = searched[i];
        found.resize(partners.size());
        for (std::size_t k = 0; k < partners.size(); ++k) {
            const std::size_t j = partners[k];
            if (boundary.isDiscarded(i) && boundary.isDiscarded(j))
                continue;
            if (onlyAmong && !((*onlyAmong)[i] && (*onlyAmong)[j]))
                continue;
            if (loopStep[i] + 1 + k < clearBefore)
                continue;
            if (pairIsSettledClear(boundary, i, j, byHalves) || clearJoint(boundary, i, j).shown
                || boundary.coincide(i, j))
                continue;
            found[k].stretches = boundary.sharedStretches(i, j);
            if (!found[k].stretches.empty())
                continue;
            // Counted on a budget of its own, whatever budget this thread holds.
            BooleanWorkBudget counted(std::numeric_limits<std::int64_t>::max());
            BooleanWorkBudget::Scope scope(counted);
            found[k].crossings = crossingsWithBoxes(boundary.segments[i], SegmentBox::of(boundary.bounds[i]),
                boundary.segments[j], SegmentBox::of(boundary.bounds[j]), GeometryTolerance::sameGeometry);
            found[k].spent = counted.spent();
        }
    });
    return searched;
}

// Curves taken as one (a drawing repeated with its coordinates rounded a little differently) keep
// their own end points, which may lie farther apart than the chaining joins. The side tests keep
// whichever copy bounds the fill at each piece's middle, and where that changes from one copy to
// the other at a joint, the kept pieces would end a rounding apart: the ends of the second are
// welded onto those of the first, or onto the second's where only the second's are kept (see
// keptCoincidentEnds).
void weldCoincidentEnds(const CubicSegment& a, const CubicSegment& b, BoundaryCuts& cuts)
{
    const std::optional<bool> direction = matchDirection(a, b, GeometryTolerance::sameGeometry);
    if (!direction)
        return;
    const Point pairs[][2] {{a.start, *direction ? b.start : b.end}, {a.end, *direction ? b.end : b.start}};
    for (const auto& [kept, moved] : pairs) {
        const double apart = distance(kept, moved);
        if (apart > GeometryTolerance::weld) {
            cuts.coincidentEndWelds.emplace_back(cuts.welds.size(), moved);
            cuts.welds.push_back({kept, apart * (1 + 1e-9)});
        }
    }
}

// Two straight segments along one line, one ending partway along the other (two contours sharing
// part of a side): each is cut where the other ends within it, so that the pieces between then
// coincide whole and the side tests keep what bounds the fill. Without these cuts the longer one
// would stay whole, and its stretch beside the shorter one, which bounds nothing, would be kept
// or dropped with the rest of it; the cut usually also comes from the crossing of the longer one
// with the shorter one's neighbour at the end, but not where that neighbour leaves the line
// tangentially a rounding off it.
void cutAtSharedRunEnds(
    const CubicSegment& a, const CubicSegment& b, std::size_t i, std::size_t j, BoundaryCuts& cuts)
{
    const auto cutAtEndsOf = [&](const CubicSegment& line, std::size_t lineIndex, const CubicSegment& other) {
        const Point heading = minus(line.end, line.start);
        const double lengthSquared = dot(heading, heading);
        if (!(lengthSquared > 0))
            return;
        for (const Point end : {other.start, other.end}) {
            const double u = dot(minus(end, line.start), heading) / lengthSquared;
            if (!isInteriorCut(u) || withinDistance(end, line.start, GeometryTolerance::weld)
                || withinDistance(end, line.end, GeometryTolerance::weld))
                continue;
            cuts.splitPoints[lineIndex].push_back(end);
            cuts.splitParameters[lineIndex].push_back(u);
            // The cut lies on the line, the other's end a rounding off it: welded together.
            const Point beside = plus(line.start, times(heading, u));
            if (const double apart = distance(end, beside); apart > 0)
                cuts.welds.push_back({end, apart * (1 + 1e-9) + 1e-12});
        }
    };
    if (!collinearOverlap(a, b, GeometryTolerance::sameGeometry))
        return;
    cutAtEndsOf(a, i, b);
    cutAtEndsOf(b, j, a);
}

// Cuts a curve and the straight segment it lies along where their shared runs begin and end. The
// curve's ends of each run are where it is cut, and the segment is cut beside them; the segment's
// cut is welded onto the curve's from just as far as it lies. A pair tolerance's weld, as between
// two curves, would reach past the run when the curve is shorter than the tolerance, and weld the
// corners beside it onto the run's ends.
void cutAlongLine(const BoundarySegments& boundary, std::size_t i, std::size_t j,
    const std::vector<Path::CurvedOverlap>& stretches, BoundaryCuts& cuts)
{
    const bool firstRuns = boundary.runsAlongLine(i, j);
    const std::size_t runner = firstRuns ? i : j;
    const std::size_t along = firstRuns ? j : i;
    const CubicSegment& curve = boundary.segments[runner];
    const CubicSegment& line = boundary.segments[along];
    const Point heading = minus(line.end, line.start);
    const double lengthSquared = dot(heading, heading);
    for (const Path::CurvedOverlap& stretch : stretches) {
        const ParameterRange& onCurve = firstRuns ? stretch.xRange : stretch.yRange;
        const ParameterRange& onLine = firstRuns ? stretch.yRange : stretch.xRange;
        for (const double t : {onCurve.lower, onCurve.upper}) {
            const Point at = curve.point(t);
            cuts.splitPoints[runner].push_back(at);
            cuts.splitParameters[runner].push_back(t);
            cuts.splitPoints[along].push_back(at);
            cuts.splitParameters[along].push_back(
                (t == onCurve.lower) == stretch.sameDirection ? onLine.lower : onLine.upper);
            // Where the segment is cut beside it, as the line's own cut puts it.
            const double u = std::clamp(dot(minus(at, line.start), heading) / lengthSquared, 0.0, 1.0);
            const Point beside = plus(line.start, times(heading, u));
            cuts.welds.push_back({at, distance(at, beside) * (1 + 1e-9) + 1e-12});
        }
    }
}

} // namespace

namespace {

// The scan of boundaryCuts; with `onlyAmong`, the loops and pairs outside it are known to find
// nothing and are only counted, as are those of the first `clearBefore` steps.
BoundaryCuts scannedCuts(const BoundarySegments& boundary, bool untilFound,
    const std::vector<char>* onlyAmong, std::size_t clearBefore)
{
    const std::size_t count = boundary.size();
    const std::vector<CubicSegment>& segments = boundary.segments;
    BoundaryCuts cuts;
    cuts.splitPoints.resize(count);
    cuts.splitParameters.resize(count);
    cuts.besideEndPoints.resize(count);
    cuts.besideEndParameters.resize(count);
    cuts.meetsOthers.assign(count, 0);
    cuts.nearOthers.assign(count, 0);
    const NearSegments nearSegments(boundary);
    std::vector<std::vector<PairSearch>> searched
        = concurrentPairSearches(boundary, nearSegments, onlyAmong, clearBefore);
    // The scan's steps, each segment's loop and then its pairs: those before the first one that
    // finds something, is passed over or meets a spent budget found nothing.
    std::size_t step = 0;
    bool clear = true;
    const auto nextStep = [&] {
        if (clear && !cuts.found && !BooleanWorkBudget::currentExhausted())
            cuts.clearSteps = step;
        else
            clear = false;
        return step++;
    };
    const auto knownEmpty = [&](std::size_t i, std::size_t j, std::size_t at) {
        return (onlyAmong && !((*onlyAmong)[i] && (*onlyAmong)[j])) || at < clearBefore;
    };
    const auto crossingsOf = [&](std::size_t i, std::size_t k, std::size_t j) {
        if (searched.empty())
            return crossingsWithBoxes(segments[i], SegmentBox::of(boundary.bounds[i]), segments[j],
                SegmentBox::of(boundary.bounds[j]), GeometryTolerance::sameGeometry);
        // As the search itself does, nothing once the budget is spent.
        if (BooleanWorkBudget::currentExhausted())
            return std::vector<CurveCrossing> {};
        PairSearch& found = searched[i][k];
        BooleanWorkBudget::spendCurrent(found.spent);
        return std::move(found.crossings);
    };
    // Found beside the crossing searches when they ran side by side, else looked for here.
    const auto stretchesOf = [&](std::size_t i, std::size_t k, std::size_t j) {
        return searched.empty() ? boundary.sharedStretches(i, j) : std::move(searched[i][k].stretches);
    };
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < count; ++i) {
        const bool settled = boundary.isDiscarded(i);
        const std::size_t loopStep = nextStep();
        if (settled) {
            cuts.skippedLoops.push_back(i);
            cuts.skippedLoopSteps.push_back(loopStep);
            clear = false;
        } else if (auto loop = knownEmpty(i, i, loopStep) || boundary.straight[i]
                ? std::optional<CurveCrossing> {}
                : selfCrossing(segments[i])) {
            cuts.splitPoints[i].push_back(loop->point);
            cuts.splitPoints[i].push_back(loop->point);
            cuts.splitParameters[i].push_back(loop->t1);
            cuts.splitParameters[i].push_back(loop->t2);
            cuts.meetsOthers[i] = 1;
            cuts.found = true;
        }
        nearSegments.of(i, near);
        for (std::size_t k = 0; k < near.size(); ++k) {
            if (untilFound && cuts.found)
                return cuts;
            const std::size_t pairStep = nextStep();
            const std::size_t j = near[k];
            if (boundary.successors[i] != j && boundary.successors[j] != i)
                cuts.nearOthers[i] = cuts.nearOthers[j] = 1;
            if (settled && boundary.isDiscarded(j)) {
                cuts.skippedPairs.emplace_back(i, j);
                cuts.skippedPairSteps.push_back(pairStep);
                clear = false;
                continue;
            }
            if (!BooleanWorkBudget::spendCurrent(1))
                break;
            if (knownEmpty(i, j, pairStep))
                continue;
            // Most pairs keep apart or meet at a plain corner, which none of the tests below need
            // to be asked.
            if (pairIsSettledClear(boundary, i, j))
                continue;
            // Most other neighbours are shown to meet only at their joint without the tests below,
            // spending what the search would (nothing, once the budget is spent).
            if (const ClearJoint joint = clearJoint(boundary, i, j); joint.shown) {
                if (!BooleanWorkBudget::currentExhausted())
                    BooleanWorkBudget::spendCurrent(joint.searchWork);
                continue;
            }
            if (boundary.coincide(i, j)) {
                cuts.meetsOthers[i] = cuts.meetsOthers[j] = 1;
                cuts.found = true;
                if (boundary.straight[i] && boundary.straight[j])
                    cutAtSharedRunEnds(segments[i], segments[j], i, j, cuts);
                weldCoincidentEnds(segments[i], segments[j], cuts);
                if (!boundary.straight[i] && !boundary.straight[j])
                    cuts.coincident.emplace_back(i, j);
                continue;
            }
            const CubicSegment& a = segments[i];
            const CubicSegment& b = segments[j];
            if (const auto stretches = stretchesOf(i, k, j); !stretches.empty()) {
                // Cut where the shared stretches begin and end: the pieces between then coincide
                // whole, and the side tests keep what bounds the fill.
                if (boundary.straight[i] || boundary.straight[j]) {
                    cutAlongLine(boundary, i, j, stretches, cuts);
                } else {
                    const double tolerance = pairTolerance(a, b);
                    for (const Path::CurvedOverlap& stretch : stretches) {
                        for (const double t : {stretch.xRange.lower, stretch.xRange.upper}) {
                            cuts.splitPoints[i].push_back(a.point(t));
                            cuts.splitParameters[i].push_back(t);
                            cuts.welds.push_back({a.point(t), tolerance});
                        }
                        for (const double t : {stretch.yRange.lower, stretch.yRange.upper}) {
                            cuts.splitPoints[j].push_back(b.point(t));
                            cuts.splitParameters[j].push_back(t);
                        }
                    }
                }
                cuts.meetsOthers[i] = cuts.meetsOthers[j] = 1;
                cuts.found = true;
                continue;
            }
            const auto cutAt = [&](const CurveCrossing& crossing) {
                const bool interior = isInteriorCut(crossing.t1) || isInteriorCut(crossing.t2);
                if (!interior && boundary.meetAsNeighbours(i, j, crossing.point))
                    return;
                // Contours that cross or touch exactly at their joints need no cut (unless those
                // joints lie apart, see crossingCut), but they do bound the fill piece by piece:
                // the contour-level clean-up would keep both whole.
                cuts.meetsOthers[i] = cuts.meetsOthers[j] = 1;
                cuts.found = true;
                CrossingCut cut = crossingCut(a, crossing.t1, b, crossing.t2, crossing.point);
                if (!interior && !cut.besideEnds)
                    return;
                auto& points = cut.besideEnds ? cuts.besideEndPoints : cuts.splitPoints;
                auto& parameters = cut.besideEnds ? cuts.besideEndParameters : cuts.splitParameters;
                points[i].push_back(cut.point);
                points[j].push_back(cut.point);
                parameters[i].push_back(cut.t1);
                parameters[j].push_back(cut.t2);
                if (cut.weld)
                    cuts.welds.push_back(*cut.weld);
            };
            // Most neighbours around a contour meet only at their joint, which the search settles
            // before anything else (but for two lines, which it meets first): answered here as it
            // would answer them, without the list it returns.
            if (searched.empty() && (boundary.successors[i] == j || boundary.successors[j] == i)
                && !(CrossingSearch::inLineForm(a) && CrossingSearch::inLineForm(b))
                && !BooleanWorkBudget::currentExhausted()) {
                if (const auto joint = CrossingSearch::meetingOnlyAtAJoint(a, b)) {
                    BooleanWorkBudget::spendCurrent(1);
                    cutAt(*joint);
                    continue;
                }
            }
            for (const CurveCrossing& crossing : crossingsOf(i, k, j))
                cutAt(crossing);
        }
    }
    nextStep();
    return cuts;
}

} // namespace

BoundaryCuts boundaryCuts(const BoundarySegments& boundary, bool untilFound, std::size_t clearBefore)
{
    return scannedCuts(boundary, untilFound, nullptr, clearBefore);
}

BoundaryCuts boundaryCutsOfPassedOver(
    const BoundarySegments& boundary, const std::vector<char>& passedOver, std::size_t clearBefore)
{
    return scannedCuts(boundary, false, &passedOver, clearBefore);
}

void shareCutsOfCoincidentCurves(const BoundarySegments& boundary, BoundaryCuts& cuts)
{
    if (cuts.coincident.empty())
        return;
    const auto carry = [&](std::size_t from, std::size_t to) {
        bool added = false;
        const CubicSegment& target = boundary.segments[to];
        const std::vector<double> parameters = cuts.splitParameters[from];
        for (const double t : parameters) {
            if (!isInteriorCut(t))
                continue;
            const Point at = boundary.segments[from].point(t);
            const double u = target.closestPoint(at, closestSamples, closestRefinements).t;
            if (!isInteriorCut(u))
                continue;
            std::vector<double>& present = cuts.splitParameters[to];
            if (std::ranges::any_of(present, [u](double v) { return std::abs(v - u) <= 1e-4; }))
                continue;
            present.push_back(u);
            const Point carried = target.point(u);
            cuts.splitPoints[to].push_back(carried);
            // The twin's cut ends go where the first curve was cut, as the ends of curves taken as
            // one are welded.
            if (const double apart = distance(at, carried); apart > GeometryTolerance::weld)
                cuts.welds.push_back({at, apart * (1 + 1e-9)});
            added = true;
        }
        return added;
    };
    // Copies come in twos and threes: a few rounds reach every curve of a family.
    for (int round = 0; round < 4; ++round) {
        bool added = false;
        for (const auto& [i, j] : cuts.coincident) {
            added = carry(i, j) || added;
            added = carry(j, i) || added;
        }
        if (!added)
            break;
    }
}

bool passedOverFindSomething(
    const BoundarySegments& boundary, const BoundaryCuts& cuts, std::size_t clearBefore)
{
    const auto findsSomething = [&](std::size_t i, std::size_t j) {
        if (boundary.coincide(i, j))
            return true;
        const CubicSegment& a = boundary.segments[i];
        const CubicSegment& b = boundary.segments[j];
        for (const CurveCrossing& crossing : crossingsWithBoxes(a, SegmentBox::of(boundary.bounds[i]), b,
                 SegmentBox::of(boundary.bounds[j]), GeometryTolerance::sameGeometry)) {
            if (isInteriorCut(crossing.t1) || isInteriorCut(crossing.t2)
                || !boundary.meetAsNeighbours(i, j, crossing.point))
                return true;
        }
        return false;
    };
    bool elsewhere = false;
    for (std::size_t k = 0; k < cuts.skippedLoops.size() && !elsewhere; ++k)
        elsewhere = cuts.skippedLoopSteps[k] >= clearBefore
            && selfCrossing(boundary.segments[cuts.skippedLoops[k]]);
    for (std::size_t k = 0; k < cuts.skippedPairs.size() && !elsewhere; ++k) {
        if (!BooleanWorkBudget::spendCurrent(1))
            break;
        elsewhere = cuts.skippedPairSteps[k] >= clearBefore
            && findsSomething(cuts.skippedPairs[k].first, cuts.skippedPairs[k].second);
    }
    return elsewhere;
}

} // namespace KQCanvasCore::PathBoolean
