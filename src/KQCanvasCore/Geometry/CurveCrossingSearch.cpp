#include "KQCanvasCore/Geometry/CurveCrossingSearch.h"

#include "KQCanvasCore/Geometry/CurveCrossingJoints.h"
#include "KQCanvasCore/Geometry/CurveCrossingPairTests.h"
#include "KQCanvasCore/Geometry/CurveCrossingStretches.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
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

// The meetings at the segments' joints known before any pair is examined, kept from the start.
struct KnownMeetings {
    std::optional<JointContact> contact;
    std::optional<CurveCrossing> partingJoint;

    bool withinContact(const Pair& pair) const { return contact && contact->holds(pair); }
};

KnownMeetings knownMeetings(const CubicSegment& self, const CubicSegment& other, double tolerance,
    Search& state, std::vector<CurveCrossing>& kept)
{
    KnownMeetings known;
    JointMeetings atJoints = jointMeetings(self, other, tolerance);
    known.contact = atJoints.contact;
    state.measured = state.measured || known.contact.has_value();
    if (known.contact)
        kept.push_back({known.contact->t1, known.contact->t2, known.contact->joint});
    // Segments that part at a shared end meet there, and the search would report that meeting
    // anyway, at the first of the tiny pieces on both sides of the joint that it reaches. Kept from
    // the start, it is reported exactly, and the pairs around it are skipped as merging into it
    // rather than searched until it is found. That matters where a short line turns back from the
    // end of a curve whose bulge takes in the line's direction (rounded icon coordinates leave
    // many): the line's pieces crowd the joint, and thousands of them would each be paired with the
    // curve's end before the first reached the tolerance.
    if (!known.contact)
        known.partingJoint = atJoints.parting;
    if (known.partingJoint)
        kept.push_back(*known.partingJoint);
    return known;
}

// Whether the point lies farther than the radius from every kept crossing, the last kept first.
bool farFromAll(const std::vector<CurveCrossing>& kept, platform::Point point, double radius)
{
    return std::all_of(kept.rbegin(), kept.rend(),
        [&](const CurveCrossing& existing) { return PointMath::fartherThan(existing.point, point, radius); });
}

// The crossings a search keeps, in runs. A proper crossing is usually reported at several
// neighbouring tiny ranges; the first of each cluster is kept. The search reports a cluster's
// crossings one after another, so the last kept ones are the likeliest to be near.
// Two curves that cross at a very shallow angle (copies of one curve rounded a little
// differently) stay within the tolerance of each other over a stretch far longer than the
// merging radius, and the search keeps a crossing at every merging radius along it, one after
// another. Such a run of crossings, each within two merging radii of the one before, is one
// place where the curves pass through each other: it counts as one cluster, and is reported
// at the end by its middle crossing.
// A run that starts at an end of either segment is a coincident stretch from there: it counts
// as one cluster too, and is measured along the two segments once it has a few crossings.
class KeptRuns {
public:
    KeptRuns(const CubicSegment& self, const CubicSegment& other, double tolerance, Search& state)
        : m_self(self)
        , m_other(other)
        , m_tolerance(tolerance)
        , m_mergeRadius(50 * tolerance)
        , m_state(state)
        , m_kept(state.crossings)
        , m_runOf(storage().runOf)
        , m_stretches(storage().stretches)
        , m_middles(storage().middles)
    {
        m_runOf.clear();
        m_stretches.clear();
        m_middles.clear();
    }

    double mergeRadius() const { return m_mergeRadius; }

    // The clusters so far, the crossings kept from the start (a joint) among them.
    std::size_t clusters() const { return m_clusters + (m_kept.size() - m_runOf.size()); }

    // Whether the pair lies inside a stretch measured so far.
    bool withinStretch(const Pair& pair) const
    {
        return std::any_of(m_stretches.begin(), m_stretches.end(),
            [&](const CoincidentStretch& stretch) { return stretch.holds(pair); });
    }

    // Keeps a crossing unless it merges into one kept already: as a new cluster, or as the next
    // crossing of the last run, which may then be measured. Most crossings a search finds merge
    // into the last one kept, which is looked at first, here.
    [[gnu::always_inline]] void keep(const CurveCrossing& crossing)
    {
        if (m_kept.empty() || PointMath::fartherThan(m_kept.back().point, crossing.point, m_mergeRadius))
            keepUnlessKept(crossing);
    }

    // The finish of the search: its crossings as it reports them, each run by its middle or its
    // bounds.
    void finish()
    {
        registerKept();
        collapseShallowRuns(m_kept, m_runOf, m_state.skipsMerged, m_middles);
    }

private:
    void keepUnlessKept(const CurveCrossing& crossing)
    {
        const bool isNew = farFromAll(m_kept, crossing.point, m_mergeRadius);
        if (!isNew)
            return;
        registerKept();
        if (m_kept.empty()
            || PointMath::fartherThan(m_kept.back().point, crossing.point, 2 * m_mergeRadius)) {
            m_runFirst = m_kept.size();
            m_runOf.push_back(m_runs++);
            ++m_clusters;
            m_kept.push_back(crossing);
            return;
        }
        m_runOf.push_back(m_runOf.back());
        m_kept.push_back(crossing);
        measureRun();
    }

    // Kept per thread, as the search's stacks are.
    struct Storage {
        std::vector<std::size_t> runOf;
        // The stretches measured so far.
        std::vector<CoincidentStretch> stretches;
        // The runs inside both segments measured both ways, each with the middle of its stretch.
        std::vector<std::pair<std::size_t, CurveCrossing>> middles;
    };

    static Storage& storage()
    {
        thread_local Storage lists;
        return lists;
    }

    // The crossings kept from the start (a joint) are runs of their own.
    void registerKept()
    {
        while (m_runOf.size() < m_kept.size()) {
            m_runOf.push_back(m_runs++);
            ++m_clusters;
        }
    }

    // A run is one place however long it grows, and is measured once: one from an end of either
    // segment at its third crossing (the first may be a joint kept from the start, on the other
    // side of the stretch), one inside both at its second.
    void measureRun()
    {
        const bool interior = insideBoth(m_kept[m_runFirst]);
        const std::size_t measuredAt = interior ? 2 : 3;
        if (!m_state.skipsMerged || m_kept.size() - m_runFirst < measuredAt
            || m_measuredRun == m_runOf.back())
            return;
        m_measuredRun = m_runOf.back();
        auto measured = measureStretch(
            m_self, m_other, m_kept[m_kept.size() - 2], m_kept.back(), m_tolerance, interior);
        if (!measured)
            return;
        m_state.measured = true;
        if (interior) {
            // A stretch reaching no farther than a merging radius beyond the run's crossings is
            // a place the search covers in a few pairs; it goes on as it would have.
            if (!PointMath::fartherThan(
                    measured->before.point, m_kept[m_kept.size() - 2].point, m_mergeRadius)
                && !PointMath::fartherThan(measured->after.point, m_kept.back().point, m_mergeRadius))
                return;
            m_stretches.push_back(measured->stretch);
            m_middles.push_back({m_runOf.back(), middleOfStretch(m_self, m_other, *measured)});
            return;
        }
        m_stretches.push_back(measured->stretch);
        const CurveCrossing& bound = measured->after;
        if (std::all_of(m_kept.begin(), m_kept.end(), [&](const CurveCrossing& existing) {
                return PointMath::fartherThan(existing.point, bound.point, m_mergeRadius);
            })) {
            m_runOf.push_back(m_runOf.back());
            m_kept.push_back(bound);
        }
    }

    const CubicSegment& m_self;
    const CubicSegment& m_other;
    const double m_tolerance;
    const double m_mergeRadius;
    Search& m_state;
    std::vector<CurveCrossing>& m_kept;
    std::vector<std::size_t>& m_runOf;
    std::vector<CoincidentStretch>& m_stretches;
    std::vector<std::pair<std::size_t, CurveCrossing>>& m_middles;
    std::size_t m_runs = 0;
    std::size_t m_clusters = 0;
    std::size_t m_runFirst = 0;
    std::optional<std::size_t> m_measuredRun;
};

// What examining a pair reads besides the pair: fixed for the whole search.
struct Examination {
    const CubicSegment& self;
    double tolerance;
    SearchShortcuts shortcuts;
    const std::optional<JointContact>& contact;
    NearPieceChains& nearPieces;
};

// The overlapping pairs of the pair's halves pushed onto the stack, later halves last so that they
// are examined first.
[[gnu::always_inline]] inline void pushHalves(const Pair& pair, PairStack& stack)
{
    // Everything the pairs of halves need is read off the pair before the first is pushed,
    // which may write over it.
    const std::array<CubicSegment, 2> aHalves = halves(pair.a);
    const std::array<CubicSegment, 2> bHalves = halves(pair.b);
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
}

// The halves of two pieces with their parameter ranges, the boxes of the halves worked out where
// first asked: the pairs of halves that the nearness of a line and a curve tells apart need none.
// Written in place, so that a descent keeps the pieces it halves in the halves of the step before.
struct NearHalves {
    std::array<CubicSegment, 2> aHalves;
    std::array<CubicSegment, 2> bHalves;
    double aEnds[3];
    double bEnds[3];
    std::optional<SegmentBox> aBoxes[2];
    std::optional<SegmentBox> bBoxes[2];

    NearHalves() = default;

    [[gnu::always_inline]] NearHalves(
        const CubicSegment& a, double a0, double a1, const CubicSegment& b, double b0, double b1)
        : aHalves(halves(a))
        , bHalves(halves(b))
        , aEnds {a0, (a0 + a1) / 2, a1}
        , bEnds {b0, (b0 + b1) / 2, b1}
    {
    }

    [[gnu::always_inline]] void halve(
        const CubicSegment& a, double a0, double a1, const CubicSegment& b, double b0, double b1)
    {
        aHalves = halves(a);
        bHalves = halves(b);
        aEnds[0] = a0;
        aEnds[1] = (a0 + a1) / 2;
        aEnds[2] = a1;
        bEnds[0] = b0;
        bEnds[1] = (b0 + b1) / 2;
        bEnds[2] = b1;
        aBoxes[0].reset();
        aBoxes[1].reset();
        bBoxes[0].reset();
        bBoxes[1].reset();
    }

    // Whether the boxes of a's half i and b's half j overlap.
    [[gnu::always_inline]] bool overlap(std::size_t i, std::size_t j)
    {
        if (!aBoxes[i])
            aBoxes[i] = boxOf(aHalves[i]);
        if (!bBoxes[j])
            bBoxes[j] = boxOf(bHalves[j]);
        return boxesOverlap(*aBoxes[i], *bBoxes[j]);
    }
};

// The same, passing over the pairs of halves that the nearness of a line and a curve tells apart,
// whose boxes are then not needed.
[[gnu::always_inline]] inline void pushNearHalves(
    const Pair& pair, PairStack& stack, const LineCurveNearness& nearness)
{
    NearHalves h(pair.a, pair.a0, pair.a1, pair.b, pair.b0, pair.b1);
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 2; ++j) {
            if (nearness.apartRanges(h.aEnds[i], h.aEnds[i + 1], h.bEnds[j], h.bEnds[j + 1]))
                continue;
            if (h.overlap(i, j))
                stack.push(h.aHalves[i], *h.aBoxes[i], h.aEnds[i], h.aEnds[i + 1], h.bHalves[j], *h.bBoxes[j],
                    h.bEnds[j], h.bEnds[j + 1]);
        }
    }
}

// Examines one pair: its crossing when both boxes are within the tolerance or the pieces run like
// lines, else the overlapping pairs of halves pushed onto the stack.
[[gnu::always_inline]] inline std::optional<CurveCrossing> examine(
    const Pair& pair, PairStack& stack, const Examination& with)
{
    const double tolerance = with.tolerance;
    if (tolerance >= pair.boxA.largestSide() && tolerance >= pair.boxB.largestSide()) {
        double t1 = (pair.a0 + pair.a1) / 2;
        return CurveCrossing {t1, (pair.b0 + pair.b1) / 2, with.self.point(t1)};
    }
    if (std::min(pair.boxA.largestSide(), pair.boxB.largestSide()) <= tolerance
        && std::max(pair.boxA.largestSide(), pair.boxB.largestSide()) > 2 * tolerance
        && leavesMissTheSmallBox(pair, tolerance, with.nearPieces, with.shortcuts.smallBoxes))
        return std::nullopt;
    // Pieces that already run like lines meet once where they cross at a clear angle, or not
    // at all when they stay apart; halving them down to the tolerance would find the same some
    // twenty steps later.
    const StraightPiecesMeeting straight = meetingOfStraightPieces(pair.a, pair.b, tolerance);
    if (straight.settled) {
        if (!straight.meeting)
            return std::nullopt;
        double t1 = pair.a0 + straight.meeting->first * (pair.a1 - pair.a0);
        return CurveCrossing {
            t1, pair.b0 + straight.meeting->second * (pair.b1 - pair.b0), with.self.point(t1)};
    }
    // Pieces that never come within the reach of a crossing need no halving; their boxes may
    // overlap far below their separation when they run side by side. Pieces whose chords cross
    // never are.
    if (!knownNotApart(straight, tolerance)
        && apartAcrossAChord(pair, tolerance, with.shortcuts.smallCoordinates, !with.contact))
        return std::nullopt;
    // Beside a joint contact, a piece far smaller than its partner (a sliver of a line against
    // the curve it doubles back along) is kept whole while the partner is halved: halving both
    // would cut the small one into thousands of pieces before the partner's reached the contact.
    if (with.contact && 4 * pair.boxA.largestSide() < pair.boxB.largestSide()) {
        halveTheLarger(pair, true, stack);
        return std::nullopt;
    }
    if (with.contact && 4 * pair.boxB.largestSide() < pair.boxA.largestSide()) {
        halveTheLarger(pair, false, stack);
        return std::nullopt;
    }
    pushHalves(pair, stack);
    return std::nullopt;
}

} // namespace

SettledPair settledFirstPair(const CubicSegment& self, const SegmentBox& selfBox, const CubicSegment& other,
    const SegmentBox& otherBox, double tolerance)
{
    // A shared end may be a contact or a parting kept before the search, and a box within the
    // tolerance sends the first pair down other paths: the search takes those as it always has.
    if (self.start == other.start || self.start == other.end || self.end == other.start
        || self.end == other.end)
        return {};
    if (!(tolerance < selfBox.largestSide() && tolerance < otherBox.largestSide()))
        return {};
    // The first pair is examined as the search examines it, straight pieces first. It spans both
    // segments whole: a crossing's parameters on the pieces are its parameters on the segments.
    const StraightPiecesMeeting straight = meetingOfStraightPieces(self, other, tolerance);
    if (straight.settled) {
        if (!straight.meeting)
            return {true, std::nullopt};
        const double t1 = 0.0 + straight.meeting->first * (1.0 - 0.0);
        return {true, CurveCrossing {t1, 0.0 + straight.meeting->second * (1.0 - 0.0), self.point(t1)}};
    }
    if (knownNotApart(straight, tolerance))
        return {false, std::nullopt, true};
    const double largest = largestCoordinate(self, other);
    const bool smallCoordinates = largest <= 1e11 * tolerance && largest <= 1e300;
    // Made only here, where the test across a chord needs the pair whole.
    const Pair pair {self, selfBox, 0.0, 1.0, other, otherBox, 0.0, 1.0};
    if (apartAcrossAChord(pair, tolerance, smallCoordinates, true))
        return {true, std::nullopt};
    return {false, std::nullopt, true};
}

namespace {

// The search, made apart for segments whose nearness is known and those whose is not, so that the
// innermost steps of neither pay for the other's.
template<bool nearnessKnown>
void search(const CubicSegment& self, const SegmentBox& selfBox, const CubicSegment& other,
    const SegmentBox& otherBox, double tolerance, Search& state, bool firstPairTested,
    const LineCurveNearness* nearness)
{
    // The stacks are kept per thread: a boolean makes thousands of searches, most of a few pairs.
    thread_local PairStack work;
    thread_local PairStack below;
    thread_local NearPieceChains nearPieces;
    work.clear();
    below.clear();
    nearPieces.onA.length = 0;
    nearPieces.onB.length = 0;
    work.push(self, selfBox, 0.0, 1.0, other, otherBox, 0.0, 1.0);
    state.crossings.clear();
    const KnownMeetings known = knownMeetings(self, other, tolerance, state, state.crossings);
    KeptRuns runs(self, other, tolerance, state);
    const std::vector<CurveCrossing>& kept = state.crossings;
    const Examination examination {
        self, tolerance, searchShortcuts(self, other, tolerance), known.contact, nearPieces};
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
    const bool mayMerge = state.skipsMerged && examination.shortcuts.mayMergeBoxes;
    auto mergesIntoKeptCrossing = [&](const Pair& pair) {
        return mayMerge && !kept.empty()
            && mergesIntoKept(pair, kept, tolerance, runs.mergeRadius(), known.partingJoint.has_value());
    };
    int examined = 0;
    // The first crossing below a pair with one side within the tolerance.
    auto firstCrossingBelow = [&](const Pair& pair) {
        below.clear();
        std::optional<CurveCrossing> first = examine(pair, below, examination);
        while (!first && !below.empty() && examined < curveCrossingPairBudget) {
            ++examined;
            const Pair& next = below.take();
            if (!known.withinContact(next) && !runs.withinStretch(next)
                && !(nearnessKnown && nearness->verdict(next) == LineCurveNearness::Verdict::apart))
                first = examine(next, below, examination);
        }
        return first;
    };
    // A first pair settledFirstPair left unsettled has segments without a shared end (so no contact
    // at a joint and nothing kept before the search) and boxes larger than the tolerance: the
    // search would test it just as that did, find nothing to settle and halve it.
    bool halveFirst = firstPairTested && !known.contact && kept.empty() && !firstOnly;
    state.finished = true;
    while (!work.empty() && !(firstOnly && !kept.empty())) {
        if (state.skipsMerged && runs.clusters() > skippingSearchClusterLimit) {
            state.finished = false;
            break;
        }
        if (++examined > curveCrossingPairBudget) {
            state.finished = false;
            break;
        }
        const Pair& pair = work.take();
        if (halveFirst) {
            halveFirst = false;
            pushHalves(pair, work);
            continue;
        }
        const LineCurveNearness::Verdict verdict
            = nearnessKnown ? nearness->verdict(pair) : LineCurveNearness::Verdict::open;
        if (verdict == LineCurveNearness::Verdict::apart || mergesIntoKeptCrossing(pair)
            || known.withinContact(pair) || runs.withinStretch(pair))
            continue;
        bool oneSideWithin = tolerance >= pair.boxA.largestSide() || tolerance >= pair.boxB.largestSide();
        // Pieces holding a point where the line and the curve cross are neither apart across a
        // chord nor settled apart as straight pieces, so that with both larger than the tolerance,
        // and the two not both running like lines (no joint contact beside a line and a curve
        // that share no end), examining them would only halve them.
        if (nearnessKnown && verdict == LineCurveNearness::Verdict::holdsACrossing && !oneSideWithin
            && !piecesRunLikeLines(pair.a, pair.b, tolerance)) {
            pushNearHalves(pair, work, *nearness);
            continue;
        }
        if (!smallRoot || !oneSideWithin) {
            if (auto crossing = examine(pair, work, examination))
                runs.keep(*crossing);
            continue;
        }
        if (auto first = firstCrossingBelow(pair))
            runs.keep(*first);
    }
    state.spent = std::min(examined, curveCrossingPairBudget);
    runs.finish();
}

} // namespace

void runSearch(const CubicSegment& self, const SegmentBox& selfBox, const CubicSegment& other,
    const SegmentBox& otherBox, double tolerance, Search& state, bool firstPairTested,
    const LineCurveNearness* nearness)
{
    if (nearness)
        search<true>(self, selfBox, other, otherBox, tolerance, state, firstPairTested, nearness);
    else
        search<false>(self, selfBox, other, otherBox, tolerance, state, firstPairTested, nullptr);
}

namespace {

// What the one stretch of a line and a curve tells of the two halves of a piece of the line, from
// their parameter ends: whether each reaches the stretch's range on the line (`near`), and whether
// it holds the crossing's brackets there. A pair of halves is apart where either half misses the
// stretch, and holds the crossing where both hold its brackets.
[[gnu::always_inline]] inline void tellLineHalves(
    const double ends[3], const NearStretch& stretch, bool near[2], bool holds[2])
{
    const double fractions[] {LineCurveNearness::fractionAlong(ends[0]),
        LineCurveNearness::fractionAlong(ends[1]), LineCurveNearness::fractionAlong(ends[2])};
    for (std::size_t half = 0; half < 2; ++half) {
        const double from = fractions[half];
        const double to = fractions[half + 1];
        near[half] = !(to < stretch.lineFrom || from > stretch.lineTo);
        holds[half] = from <= stretch.crossingLineFrom && to >= stretch.crossingLineTo;
    }
}

// The same of the two halves of a piece of the curve.
[[gnu::always_inline]] inline void tellCurveHalves(
    const double ends[3], const NearStretch& stretch, bool near[2], bool holds[2])
{
    for (std::size_t half = 0; half < 2; ++half) {
        const double from = ends[half];
        const double to = ends[half + 1];
        near[half] = !(to < stretch.curveFrom || from > stretch.curveTo);
        holds[half] = from <= stretch.crossingCurveFrom && to >= stretch.crossingCurveTo;
    }
}

} // namespace

std::optional<CurveCrossing> loneCrossing(const CubicSegment& self, const SegmentBox& selfBox,
    const CubicSegment& other, const SegmentBox& otherBox, double tolerance,
    const LineCurveNearness& nearness, int& spent)
{
    if (nearness.count != 1 || !nearness.stretches[0].crossing)
        return std::nullopt;
    const NearStretch& stretch = nearness.stretches[0];
    // Segments small beside the tolerance are searched otherwise (see runSearch).
    if (1000 * tolerance >= std::min(selfBox.largestSide(), otherBox.largestSide()))
        return std::nullopt;
    // The pieces gone down to, kept in the halves of the step before, two sets taken in turn.
    const CubicSegment* a = &self;
    const CubicSegment* b = &other;
    const SegmentBox* boxA = &selfBox;
    const SegmentBox* boxB = &otherBox;
    double a0 = 0.0;
    double a1 = 1.0;
    double b0 = 0.0;
    double b1 = 1.0;
    NearHalves steps[2];
    std::size_t step = 0;
    spent = 1;
    // The first pair was tested before, and left unsettled.
    bool tested = true;
    for (; spent <= curveCrossingPairBudget; ++spent) {
        if (!tested) {
            if (tolerance >= boxA->largestSide() && tolerance >= boxB->largestSide()) {
                const double t1 = (a0 + a1) / 2;
                return CurveCrossing {t1, (b0 + b1) / 2, self.point(t1)};
            }
            // A piece within the tolerance beside a larger one holding the crossing always has a
            // leaf of the larger touching it: the test of the leaves settles nothing there. The
            // pieces are not apart across a chord either, nor settled apart as straight pieces.
            // The curve's piece is asked first: the line's pieces nearly always run like lines.
            const bool likeLines = nearness.lineIsFirst
                ? runsLikeALine(*b, tolerance) && runsLikeALine(*a, tolerance)
                : runsLikeALine(*a, tolerance) && runsLikeALine(*b, tolerance);
            if (likeLines) {
                const StraightPiecesMeeting straight = meetingOfStraightPieces(*a, *b, tolerance);
                if (straight.settled) {
                    if (!straight.meeting)
                        return std::nullopt;
                    const double t1 = a0 + straight.meeting->first * (a1 - a0);
                    return CurveCrossing {t1, b0 + straight.meeting->second * (b1 - b0), self.point(t1)};
                }
            }
        }
        tested = false;
        // Halved: the pair of halves holding the crossing, every other pair of halves whose boxes
        // overlap apart. With the one stretch, a pair of halves is apart where either half lies
        // beside it, and holds the crossing where both hold its brackets: each half is told once
        // for the two pairs it is in, from the line's fractions of the chord at its ends.
        NearHalves& h = steps[step];
        step = 1 - step;
        h.halve(*a, a0, a1, *b, b0, b1);
        bool aNear[2];
        bool aHolds[2];
        bool bNear[2];
        bool bHolds[2];
        if (nearness.lineIsFirst) {
            tellLineHalves(h.aEnds, stretch, aNear, aHolds);
            tellCurveHalves(h.bEnds, stretch, bNear, bHolds);
        } else {
            tellCurveHalves(h.aEnds, stretch, aNear, aHolds);
            tellLineHalves(h.bEnds, stretch, bNear, bHolds);
        }
        // The four pairs in the search's order, the last one holding the crossing kept.
        int holding = -1;
        bool lone = true;
        const auto consider = [&](std::size_t i, std::size_t j) __attribute__((always_inline))
        {
            if (!lone || !aNear[i] || !bNear[j] || !h.overlap(i, j))
                return;
            if (!(aHolds[i] && bHolds[j]))
                lone = false;
            else
                holding = static_cast<int>(2 * i + j);
        };
        consider(0, 0);
        consider(0, 1);
        consider(1, 0);
        consider(1, 1);
        if (!lone || holding < 0)
            return std::nullopt;
        const std::size_t i = static_cast<std::size_t>(holding) / 2;
        const std::size_t j = static_cast<std::size_t>(holding) % 2;
        a = &h.aHalves[i];
        b = &h.bHalves[j];
        boxA = &*h.aBoxes[i];
        boxB = &*h.bBoxes[j];
        a0 = h.aEnds[i];
        a1 = h.aEnds[i + 1];
        b0 = h.bEnds[j];
        b1 = h.bEnds[j + 1];
    }
    return std::nullopt;
}

} // namespace KQCanvasCore::CrossingSearch
