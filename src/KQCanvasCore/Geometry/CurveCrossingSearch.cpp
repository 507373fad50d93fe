#include "KQCanvasCore/Geometry/CurveCrossingSearch.h"

#include "KQCanvasCore/Geometry/CurveCrossingJoints.h"
#include "KQCanvasCore/Geometry/CurveCrossingPairTests.h"
#include "KQCanvasCore/Geometry/CurveCrossingStretches.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace KQCanvasCore::CrossingSearch {

namespace {

// Beyond this many clusters a search skipping merged pairs is taken to run along a coincident stretch.
constexpr std::size_t skippingSearchClusterLimit = 32;

// Which shortcuts of the search hold for a pair of segments, from their coordinates and sizes.
struct SearchShortcuts {
    // Pairs may be skipped as merging into kept crossings by their boxes.
    bool mayMergeBoxes = false;
    // The test across a chord need not look at the pieces' coordinates.
    bool smallCoordinates = false;
    // The test of pieces beside a small box stays within its limit.
    bool smallBoxes = false;
};

SearchShortcuts searchShortcuts(const CubicSegment& self, const CubicSegment& other, double tolerance)
{
    SearchShortcuts shortcuts;
    // Every crossing found below a pair lies on the receiver's piece, so within its box, and within
    // the tolerance of the other piece's box across each axis (where a box within the tolerance
    // touches one of its pieces' boxes, or where the pieces meet). A pair whose crossings could only
    // lie within the merging radius of a kept crossing yields only crossings that merge into it,
    // and needs no search; a tolerance to spare covers the rounding of the pieces against the
    // points evaluated on the whole segment, for coordinates as small as below.
    double selfLargest = 0;
    for (platform::Point p : {self.start, self.control1, self.control2, self.end})
        selfLargest = std::max({selfLargest, std::abs(p.x), std::abs(p.y)});
    shortcuts.mayMergeBoxes = selfLargest <= 1e11 * tolerance;
    // Halving takes each coordinate of a piece half way between two of its parent's, which stays
    // between them, so no piece has a coordinate larger than the two segments'. Where theirs are
    // small enough for the test across a chord, every piece's are, and it need not look; the cap
    // keeps the differences that halving takes finite.
    double largest = largestCoordinate(self, other);
    shortcuts.smallCoordinates = largest <= 1e11 * tolerance && largest <= 1e300;
    // Every box of the search bounds finite points no larger than those, and reaches beyond them
    // by a few roundings at most: where they are within half the limit of the test of pieces
    // beside a small box, every box that test looks at is within the limit.
    bool finite = true;
    for (const CubicSegment* segment : {&self, &other}) {
        for (platform::Point p : {segment->start, segment->control1, segment->control2, segment->end})
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    }
    shortcuts.smallBoxes = finite && largest <= 0.5e11 * tolerance && largest <= 1e300;
    return shortcuts;
}

// Whether every crossing below the pair could only lie within the merging radius of one of the
// last few kept crossings (or of the first, when `alsoFirst`), and so would merge into it.
bool mergesIntoKept(const Pair& pair, const std::vector<CurveCrossing>& kept, double tolerance,
    double mergeRadius, bool alsoFirst)
{
    // The box of a, cut to the tolerance around b's, both axes at once: std::max of the low
    // corners and std::min of the high ones, lane by lane.
    Lanes bLow = lowCorner(pair.boxB) - tolerance;
    Lanes bHigh = highCorner(pair.boxB) + tolerance;
    Lanes low = lowCorner(pair.boxA) < bLow ? bLow : lowCorner(pair.boxA);
    Lanes high = bHigh < highCorner(pair.boxA) ? bHigh : highCorner(pair.boxA);
    Lanes extent = high - low;
    if (std::max(extent[0], extent[1]) > 2 * mergeRadius)
        return false;
    constexpr std::size_t nearestLooked = 4;
    double within = mergeRadius - tolerance;
    auto mergesInto = [&](const CurveCrossing& existing) {
        // The farther corner's offsets, std::max of std::abs lane by lane.
        Lanes point = lanes(existing.point);
        Lanes toLow = magnitude(point - low);
        Lanes toHigh = magnitude(point - high);
        Lanes farther = toLow < toHigh ? toHigh : toLow;
        Lanes squared = farther * farther;
        return squared[0] + squared[1] <= within * within;
    };
    std::size_t looked = 0;
    for (auto existing = kept.rbegin(); existing != kept.rend() && looked < nearestLooked;
         ++existing, ++looked) {
        if (mergesInto(*existing))
            return true;
    }
    // The joint kept from the start stays a place the search comes back to however many
    // crossings were kept since (a hook running back along the curve from it finds one every
    // merging radius): the pairs there would yield only crossings merging into it.
    return alsoFirst && kept.size() > nearestLooked && mergesInto(kept.front());
}

} // namespace

void runSearch(const CubicSegment& self, const SegmentBox& selfBox, const CubicSegment& other,
    const SegmentBox& otherBox, double tolerance, Search& state)
{
    // The stacks are kept per thread: a boolean makes thousands of searches, most of a few pairs.
    thread_local PairStack work;
    thread_local PairStack below;
    work.clear();
    below.clear();
    work.push(self, selfBox, 0.0, 1.0, other, otherBox, 0.0, 1.0);
    // A proper crossing is usually reported at several neighbouring tiny ranges; the first of each
    // cluster is kept. The search reports a cluster's crossings one after another, so the last kept
    // ones are the likeliest to be near.
    double mergeRadius = 50 * tolerance;
    std::vector<CurveCrossing>& kept = state.crossings;
    kept.clear();
    const std::optional<JointContact> contact = jointContact(self, other, tolerance);
    state.measured = state.measured || contact.has_value();
    if (contact)
        kept.push_back({contact->t1, contact->t2, contact->joint});
    // Segments that part at a shared end meet there, and the search would report that meeting
    // anyway, at the first of the tiny pieces on both sides of the joint that it reaches. Kept from
    // the start, it is reported exactly, and the pairs around it are skipped as merging into it
    // rather than searched until it is found. That matters where a short line turns back from the
    // end of a curve whose bulge takes in the line's direction (rounded icon coordinates leave
    // many): the line's pieces crowd the joint, and thousands of them would each be paired with the
    // curve's end before the first reached the tolerance.
    const std::optional<CurveCrossing> partingJoint
        = contact ? std::nullopt : partingAtTheirOnlyJoint(self, other);
    if (partingJoint)
        kept.push_back(*partingJoint);
    auto withinContact = [&](const Pair& pair) { return contact && contact->holds(pair); };
    // Two curves that cross at a very shallow angle (copies of one curve rounded a little
    // differently) stay within the tolerance of each other over a stretch far longer than the
    // merging radius, and the search keeps a crossing at every merging radius along it, one after
    // another. Such a run of crossings, each within two merging radii of the one before, is one
    // place where the curves pass through each other: it counts as one cluster, and is reported
    // below by its middle crossing.
    // A run that starts at an end of either segment is a coincident stretch from there: it counts
    // as one cluster too, and is measured along the two segments once it has a few crossings.
    // Kept per thread, as the stacks are.
    thread_local std::vector<std::size_t> runOf;
    runOf.clear();
    std::size_t runs = 0;
    std::size_t clusters = 0;
    std::size_t runFirst = 0;
    // The stretches measured so far, and the run measured last.
    thread_local std::vector<CoincidentStretch> stretches;
    stretches.clear();
    // The runs inside both segments measured both ways, each with the middle of its stretch.
    thread_local std::vector<std::pair<std::size_t, CurveCrossing>> middles;
    middles.clear();
    std::optional<std::size_t> measuredRun;
    // The crossings kept from the start (a joint) are runs of their own.
    auto registerKept = [&] {
        while (runOf.size() < kept.size()) {
            runOf.push_back(runs++);
            ++clusters;
        }
    };
    // A run is one place however long it grows, and is measured once: one from an end of either
    // segment at its third crossing (the first may be a joint kept from the start, on the other
    // side of the stretch), one inside both at its second.
    auto measureRun = [&] {
        const bool interior = insideBoth(kept[runFirst]);
        const std::size_t measuredAt = interior ? 2 : 3;
        if (!state.skipsMerged || kept.size() - runFirst < measuredAt || measuredRun == runOf.back())
            return;
        measuredRun = runOf.back();
        auto measured = measureStretch(self, other, kept[kept.size() - 2], kept.back(), tolerance, interior);
        if (!measured)
            return;
        state.measured = true;
        if (interior) {
            // A stretch reaching no farther than a merging radius beyond the run's crossings is
            // a place the search covers in a few pairs; it goes on as it would have.
            if (!PointMath::fartherThan(measured->before.point, kept[kept.size() - 2].point, mergeRadius)
                && !PointMath::fartherThan(measured->after.point, kept.back().point, mergeRadius))
                return;
            stretches.push_back(measured->stretch);
            middles.push_back({runOf.back(), middleOfStretch(self, other, *measured)});
            return;
        }
        stretches.push_back(measured->stretch);
        const CurveCrossing& bound = measured->after;
        if (std::all_of(kept.begin(), kept.end(), [&](const CurveCrossing& existing) {
                return PointMath::fartherThan(existing.point, bound.point, mergeRadius);
            })) {
            runOf.push_back(runOf.back());
            kept.push_back(bound);
        }
    };
    auto keep = [&](const CurveCrossing& crossing) {
        bool isNew = std::all_of(kept.rbegin(), kept.rend(), [&](const CurveCrossing& existing) {
            return PointMath::fartherThan(existing.point, crossing.point, mergeRadius);
        });
        if (!isNew)
            return;
        registerKept();
        if (kept.empty() || PointMath::fartherThan(kept.back().point, crossing.point, 2 * mergeRadius)) {
            runFirst = kept.size();
            runOf.push_back(runs++);
            ++clusters;
            kept.push_back(crossing);
            return;
        }
        runOf.push_back(runOf.back());
        kept.push_back(crossing);
        measureRun();
    };
    auto withinStretch = [&](const Pair& pair) {
        return std::any_of(stretches.begin(), stretches.end(),
            [&](const CoincidentStretch& stretch) { return stretch.holds(pair); });
    };
    const SearchShortcuts shortcuts = searchShortcuts(self, other, tolerance);
    // With one segment within the tolerance (a point, a tiny piece) every crossing lies within a
    // few tolerances of it, so only the first one found survives the merging of clusters below;
    // the search stops there. Against a curve that ends on such a segment, the pairs would
    // otherwise double at every depth until the budget ran out.
    const bool firstOnly = tolerance >= selfBox.largestSide() || tolerance >= otherBox.largestSide();
    // The same holds below any pair with one side within the tolerance. Where one segment is small
    // to begin with (a sliver left at a joint), its pieces soon are, and each such pair is searched
    // for its first crossing only; longer segments keep the full search, which their coincident
    // runs depend on.
    const bool smallRoot = 1000 * tolerance >= std::min(selfBox.largestSide(), otherBox.largestSide());
    auto mergesIntoKeptCrossing = [&](const Pair& pair) {
        return state.skipsMerged && shortcuts.mayMergeBoxes && !kept.empty()
            && mergesIntoKept(pair, kept, tolerance, mergeRadius, partingJoint.has_value());
    };
    int examined = 0;
    thread_local NearPieceChains nearPieces;
    nearPieces.onA.length = 0;
    nearPieces.onB.length = 0;
    // Examines one pair: its crossing when both boxes are within the tolerance or the pieces run
    // like lines, else the overlapping pairs of halves pushed onto the stack, later halves last so
    // that they are examined first.
    auto examine = [&](const Pair& pair, PairStack& stack) -> std::optional<CurveCrossing> {
        if (tolerance >= pair.boxA.largestSide() && tolerance >= pair.boxB.largestSide()) {
            double t1 = (pair.a0 + pair.a1) / 2;
            return CurveCrossing {t1, (pair.b0 + pair.b1) / 2, self.point(t1)};
        }
        if (std::min(pair.boxA.largestSide(), pair.boxB.largestSide()) <= tolerance
            && std::max(pair.boxA.largestSide(), pair.boxB.largestSide()) > 2 * tolerance
            && leavesMissTheSmallBox(pair, tolerance, nearPieces, shortcuts.smallBoxes))
            return std::nullopt;
        // Pieces that already run like lines meet once where they cross at a clear angle, or not
        // at all when they stay apart; halving them down to the tolerance would find the same some
        // twenty steps later.
        if (StraightPiecesMeeting straight = meetingOfStraightPieces(pair.a, pair.b, tolerance);
            straight.settled) {
            if (!straight.meeting)
                return std::nullopt;
            double t1 = pair.a0 + straight.meeting->first * (pair.a1 - pair.a0);
            return CurveCrossing {
                t1, pair.b0 + straight.meeting->second * (pair.b1 - pair.b0), self.point(t1)};
        }
        // Pieces that never come within the reach of a crossing need no halving; their boxes may
        // overlap far below their separation when they run side by side.
        if (apartAcrossAChord(pair, tolerance, shortcuts.smallCoordinates, !contact))
            return std::nullopt;
        // Beside a joint contact, a piece far smaller than its partner (a sliver of a line against
        // the curve it doubles back along) is kept whole while the partner is halved: halving both
        // would cut the small one into thousands of pieces before the partner's reached the contact.
        if (contact && 4 * pair.boxA.largestSide() < pair.boxB.largestSide()) {
            halveTheLarger(pair, true, stack);
            return std::nullopt;
        }
        if (contact && 4 * pair.boxB.largestSide() < pair.boxA.largestSide()) {
            halveTheLarger(pair, false, stack);
            return std::nullopt;
        }
        // Everything the pairs of halves need is read off the pair before the first is pushed,
        // which may write over it.
        CubicSegment aHalves[2];
        CubicSegment bHalves[2];
        halve(pair.a, aHalves[0], aHalves[1]);
        halve(pair.b, bHalves[0], bHalves[1]);
        const SegmentBox aBoxes[] {boxOf(aHalves[0]), boxOf(aHalves[1])};
        const SegmentBox bBoxes[] {boxOf(bHalves[0]), boxOf(bHalves[1])};
        const double aEnds[] {pair.a0, (pair.a0 + pair.a1) / 2, pair.a1};
        const double bEnds[] {pair.b0, (pair.b0 + pair.b1) / 2, pair.b1};
        for (std::size_t i = 0; i < 2; ++i) {
            for (std::size_t j = 0; j < 2; ++j) {
                if (boxesOverlap(aBoxes[i], bBoxes[j]))
                    stack.push(aHalves[i], aBoxes[i], aEnds[i], aEnds[i + 1], bHalves[j], bBoxes[j], bEnds[j],
                        bEnds[j + 1]);
            }
        }
        return std::nullopt;
    };
    // The first crossing below a pair with one side within the tolerance.
    auto firstCrossingBelow = [&](const Pair& pair) {
        below.clear();
        std::optional<CurveCrossing> first = examine(pair, below);
        while (!first && !below.empty() && examined < curveCrossingPairBudget) {
            ++examined;
            const Pair& next = below.take();
            if (!withinContact(next) && !withinStretch(next))
                first = examine(next, below);
        }
        return first;
    };
    state.finished = true;
    while (!work.empty() && !(firstOnly && !kept.empty())) {
        if (state.skipsMerged && clusters + (kept.size() - runOf.size()) > skippingSearchClusterLimit) {
            state.finished = false;
            break;
        }
        if (++examined > curveCrossingPairBudget) {
            state.finished = false;
            break;
        }
        const Pair& pair = work.take();
        if (mergesIntoKeptCrossing(pair) || withinContact(pair) || withinStretch(pair))
            continue;
        bool oneSideWithin = tolerance >= pair.boxA.largestSide() || tolerance >= pair.boxB.largestSide();
        if (!smallRoot || !oneSideWithin) {
            if (auto crossing = examine(pair, work))
                keep(*crossing);
            continue;
        }
        if (auto first = firstCrossingBelow(pair))
            keep(*first);
    }
    state.spent = std::min(examined, curveCrossingPairBudget);
    registerKept();
    collapseShallowRuns(kept, runOf, state.skipsMerged, middles);
}

} // namespace KQCanvasCore::CrossingSearch
