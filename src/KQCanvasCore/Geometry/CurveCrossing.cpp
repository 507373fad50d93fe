#include "KQCanvasCore/Geometry/CurveCrossing.h"

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/foundation/ThreadTableGeneration.h"
#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Hypot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KQCanvasCore {

namespace {

// The two coordinates of a point, worked on side by side. Each lane is rounded exactly as the same
// operation on that coordinate alone would be, so the subdivision's innermost steps take half the
// instructions with the same results.
using Lanes = double __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Lanes lanes(platform::Point p)
{
    return Lanes {p.x, p.y};
}

[[gnu::always_inline]] inline platform::Point pointOf(Lanes l)
{
    return {l[0], l[1]};
}

// std::abs of each lane: the sign bit cleared.
[[gnu::always_inline]] inline Lanes magnitude(Lanes l)
{
    using Bits = std::int64_t __attribute__((vector_size(16)));
    constexpr std::int64_t allButSign = 0x7fff'ffff'ffff'ffff;
    return std::bit_cast<Lanes>(std::bit_cast<Bits>(l) & allButSign);
}

struct Box {
    double minX, minY, maxX, maxY;

    explicit Box(const platform::Rect& rect)
        : minX(rect.origin.x)
        , minY(rect.origin.y)
        , maxX(rect.origin.x + rect.size.width)
        , maxY(rect.origin.y + rect.size.height)
    {
    }

    // The box from low to high corner, as Box(Rect) gives it: the high corner again as the low one
    // plus the extent.
    Box(Lanes low, Lanes high)
    {
        Lanes top = low + (high - low);
        minX = low[0];
        minY = low[1];
        maxX = top[0];
        maxY = top[1];
    }

    Lanes low() const { return Lanes {minX, minY}; }
    Lanes high() const { return Lanes {maxX, maxY}; }

    // Touching boxes and boxes of zero width or height overlap. Both axes are compared at once,
    // which spares the search a branch per comparison.
    bool overlaps(const Box& other) const
    {
        auto touching = (low() <= other.high()) & (other.low() <= high());
        return touching[0] && touching[1];
    }

    double size() const { return std::max(maxX - minX, maxY - minY); }
};

// The box of a piece, exactly as Box(piece.bounds()) gives it. Nearly every piece deep in the
// subdivision has its controls within the range of its ends on both axes, where the ends are the
// extremes; that case is worked out here, both axes at once, the rest by the exact bounds.
[[gnu::always_inline]] inline Box boxOf(const CubicSegment& piece)
{
    Lanes start = lanes(piece.start);
    Lanes control1 = lanes(piece.control1);
    Lanes control2 = lanes(piece.control2);
    Lanes end = lanes(piece.end);
    // std::min and std::max of the ends, lane by lane.
    Lanes low = end < start ? end : start;
    Lanes high = start < end ? end : start;
    auto endsBound = (control1 >= low) & (control1 <= high) & (control2 >= low) & (control2 <= high);
    if (endsBound[0] && endsBound[1])
        return Box(low, high);
    return Box(piece.bounds());
}

// The two halves of a piece, exactly as CubicSegment::split(0.5) makes them: written out here so
// that the subdivision's innermost step is inlined into the loops that take it thousands of times,
// straight into the places that keep them. Either half may be the piece itself.
[[gnu::always_inline]] inline void halve(const CubicSegment& piece, CubicSegment& left, CubicSegment& right)
{
    // PointMath::lerp, a + t·(b − a), on both coordinates at once.
    constexpr double t = 0.5;
    auto lerp = [](Lanes a, Lanes b) { return a + t * (b - a); };
    const Lanes start = lanes(piece.start);
    const Lanes control1 = lanes(piece.control1);
    const Lanes control2 = lanes(piece.control2);
    const Lanes end = lanes(piece.end);
    Lanes p01 = lerp(start, control1);
    Lanes p12 = lerp(control1, control2);
    Lanes p23 = lerp(control2, end);
    Lanes p012 = lerp(p01, p12);
    Lanes p123 = lerp(p12, p23);
    Lanes middle = lerp(p012, p123);
    left = {pointOf(start), pointOf(p01), pointOf(p012), pointOf(middle)};
    right = {pointOf(middle), pointOf(p123), pointOf(p23), pointOf(end)};
}

// A pair of sub-segments still to be examined, with the boxes computed when they were made: each
// sub-segment's box is needed once to decide whether to keep the pair and again when it is examined.
struct Pair {
    CubicSegment a;
    Box boxA;
    double a0, a1;
    CubicSegment b;
    Box boxB;
    double b0, b1;
};

// The pairs still to be examined, last in first out. A pair taken off stays where it was until the
// next push onto the stack writes over it, so that it is examined in place rather than copied out:
// whatever is read of it must be read before pairs are pushed onto the same stack.
class PairStack {
public:
    bool empty() const { return count == 0; }
    void clear() { count = 0; }

    // The pair on top, taken off.
    const Pair& take() { return slots[--count]; }

    template<typename... Fields> void push(const Fields&... fields)
    {
        if (count < slots.size())
            std::construct_at(&slots[count], fields...);
        else
            slots.emplace_back(fields...);
        ++count;
    }

private:
    std::vector<Pair> slots;
    std::size_t count = 0;
};

// The parameter of a segment in line form (controls on the ends) at a fraction of its chord: its
// points run along the chord as 3t² − 2t³, whose inverse on [0, 1] this is.
double lineParameterOf(double fraction)
{
    double s = std::clamp(fraction, 0.0, 1.0);
    return std::clamp(0.5 - std::sin(std::asin(1 - 2 * s) / 3), 0.0, 1.0);
}

// Neighbouring lines meet at their ends, so most fractions asked are 0 or 1: their parameters are
// worked out once, exactly as for any other fraction (the rounding leaves the start a hair above 0).
const double lineParameterAtStart = lineParameterOf(0);
const double lineParameterAtEnd = lineParameterOf(1);

double lineParameter(double fraction)
{
    if (fraction <= 0)
        return lineParameterAtStart;
    if (fraction >= 1)
        return lineParameterAtEnd;
    return lineParameterOf(fraction);
}

bool inLineForm(const CubicSegment& segment)
{
    return segment.control1 == segment.start && segment.control2 == segment.end;
}

// Two segments in line form meet at most once unless they are nearly parallel: where their lines
// cross, or where one comes within the tolerance of the other's end. The subdivision would report
// the same place, within the tolerance, after many steps, and would report nothing for two lines
// farther apart than a few tolerances, however long it took to rule out. Nothing when this does not
// settle the case (curves, nearby lines that are short or nearly parallel, non-finite points),
// which leaves it to the subdivision.
std::optional<std::vector<CurveCrossing>> crossingOfLines(
    const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    using namespace PointMath;
    if (!inLineForm(a) || !inLineForm(b))
        return std::nullopt;
    platform::Point d1 = minus(a.end, a.start);
    platform::Point d2 = minus(b.end, b.start);
    double squared1 = dot(d1, d1);
    double squared2 = dot(d2, d2);
    double denominator = cross(d1, d2);
    if (!std::isfinite(denominator) || !std::isfinite(squared1) || !std::isfinite(squared2) || !(squared1 > 0)
        || !(squared2 > 0))
        return std::nullopt;
    platform::Point offset = minus(b.start, a.start);
    double s1 = 0;
    double s2 = 0;
    bool linesCross = denominator != 0;
    if (linesCross) {
        s1 = cross(offset, d2) / denominator;
        s2 = cross(offset, d1) / denominator;
    }
    // Apart, the two come closest at an end of one of them. Lines that cross within both (as
    // neighbours do at their joint) are answered by their crossing alone, so their ends' gaps are
    // left unmeasured.
    bool properCrossing = linesCross && s1 >= 0 && s1 <= 1 && s2 >= 0 && s2 <= 1;
    auto fractionAlong = [](platform::Point p, platform::Point from, platform::Point d, double squared) {
        return std::clamp(dot(minus(p, from), d) / squared, 0.0, 1.0);
    };
    struct Candidate {
        double s1, s2;
    };
    std::optional<Candidate> nearest;
    double nearestDistance = INFINITY;
    if (!properCrossing) {
        Candidate ends[] {{0, fractionAlong(a.start, b.start, d2, squared2)},
            {1, fractionAlong(a.end, b.start, d2, squared2)},
            {fractionAlong(b.start, a.start, d1, squared1), 0},
            {fractionAlong(b.end, a.start, d1, squared1), 1}};
        // platform::distance of each pair of points, two at a time.
        double gaps[4];
#if defined(__SSE2__)
        double dx[4];
        double dy[4];
        for (int k = 0; k < 4; ++k) {
            platform::Point onA = plus(a.start, times(d1, ends[k].s1));
            platform::Point onB = plus(b.start, times(d2, ends[k].s2));
            dx[k] = onA.x - onB.x;
            dy[k] = onA.y - onB.y;
        }
        platform::hypotPair(_mm_loadu_pd(dx), _mm_loadu_pd(dy), gaps);
        platform::hypotPair(_mm_loadu_pd(dx + 2), _mm_loadu_pd(dy + 2), gaps + 2);
#else
        for (int k = 0; k < 4; ++k)
            gaps[k] = platform::distance(
                plus(a.start, times(d1, ends[k].s1)), plus(b.start, times(d2, ends[k].s2)));
#endif
        for (int k = 0; k < 4; ++k) {
            if (gaps[k] < nearestDistance) {
                nearestDistance = gaps[k];
                nearest = ends[k];
            }
        }
    }
    // Sub-segment boxes no larger than the tolerance overlap only within 2√2 tolerances.
    if (!properCrossing && nearestDistance > 3 * tolerance)
        return std::vector<CurveCrossing> {};

    // The places where the two lie within the tolerance of each other stretch along them by the
    // tolerance over the sine of their angle, and the subdivision reports several along the
    // stretch. While it reaches no farther than the weld distance, at which the cut ends are joined
    // anyway, the one crossing stands for them all.
    double smallestSine = tolerance / GeometryTolerance::weld;
    double length1 = std::sqrt(squared1);
    double length2 = std::sqrt(squared2);
    if (!(length1 > 100 * tolerance) || !(length2 > 100 * tolerance))
        return std::nullopt;
    if (!(std::abs(denominator) >= smallestSine * length1 * length2)) {
        // Nearly parallel. Apart by more than the tolerance, they do not meet; the subdivision would
        // only come to that after pairing up the pieces all along the stretch where they run
        // closer than its boxes, which for long lines exhausts its budget.
        if (!properCrossing && nearestDistance > tolerance)
            return std::vector<CurveCrossing> {};
        // Lines that cross pass from one side of each other to the other once. Where every end
        // lies off the other's line by more than the tolerance, that is one proper crossing, and
        // the place their lines cross is exact enough (the parameters' error grows as the sine
        // shrinks, but stays far below the tolerance at any sine this branch sees). An end within
        // the tolerance means the lines may run together from there: that overlap is the
        // subdivision's to report.
        if (!properCrossing || !std::isfinite(s1) || !std::isfinite(s2))
            return std::nullopt;
        auto gapToLine = [](platform::Point p, platform::Point from, platform::Point d, double length) {
            return std::abs(cross(minus(p, from), d)) / length;
        };
        const double gaps[] {gapToLine(a.start, b.start, d2, length2), gapToLine(a.end, b.start, d2, length2),
            gapToLine(b.start, a.start, d1, length1), gapToLine(b.end, a.start, d1, length1)};
        // Lines joined end to end that fold back along each other (a spike drawn out and back)
        // meet at their joint; their far ends off each other's line part them at once.
        const bool aStartIsJoint = a.start == b.start || a.start == b.end;
        const bool aEndIsJoint = a.end == b.start || a.end == b.end;
        if (aStartIsJoint != aEndIsJoint) {
            const double farGapA = aStartIsJoint ? gaps[1] : gaps[0];
            const bool bStartIsJoint = b.start == (aStartIsJoint ? a.start : a.end);
            const double farGapB = bStartIsJoint ? gaps[3] : gaps[2];
            if (!(farGapA > tolerance) || !(farGapB > tolerance))
                return std::nullopt;
            const platform::Point joint = aStartIsJoint ? a.start : a.end;
            return std::vector<CurveCrossing> {{aStartIsJoint ? lineParameterAtStart : lineParameterAtEnd,
                bStartIsJoint ? lineParameterAtStart : lineParameterAtEnd, joint}};
        }
        for (double gap : gaps) {
            if (!(gap > tolerance))
                return std::nullopt;
        }
        double t1 = lineParameter(s1);
        return std::vector<CurveCrossing> {{t1, lineParameter(s2), a.point(t1)}};
    }
    std::vector<CurveCrossing> result;
    double slack1 = tolerance / length1;
    double slack2 = tolerance / length2;
    if (s1 >= -slack1 && s1 <= 1 + slack1 && s2 >= -slack2 && s2 <= 1 + slack2) {
        double t1 = lineParameter(s1);
        result.push_back({t1, lineParameter(s2), a.point(t1)});
    } else if (nearest && nearestDistance <= tolerance) {
        double t1 = lineParameter(nearest->s1);
        result.push_back({t1, lineParameter(nearest->s2), a.point(t1)});
    }
    return result;
}

// Whether the piece runs along its chord within the tolerance and without turning back, as a
// line would.
[[gnu::always_inline]] inline bool runsLikeALine(const CubicSegment& piece, double tolerance)
{
    using namespace PointMath;
    platform::Point d = minus(piece.end, piece.start);
    double squared = dot(d, d);
    if (!(squared > 0) || !std::isfinite(squared))
        return false;
    // Distances from the chord compared squared: |cross| ≤ tolerance · chord.
    double limit = tolerance * tolerance * squared;
    for (platform::Point control : {piece.control1, piece.control2}) {
        platform::Point offset = minus(control, piece.start);
        double along = dot(offset, d);
        double off = cross(offset, d);
        if (!(off * off <= limit) || !(along >= 0 && along <= squared))
            return false;
    }
    return true;
}

platform::Point tangent(const CubicSegment& s, double t)
{
    using namespace PointMath;
    double u = 1 - t;
    return plus(
        plus(times(minus(s.control1, s.start), 3 * u * u), times(minus(s.control2, s.control1), 6 * u * t)),
        times(minus(s.end, s.control2), 3 * t * t));
}

// What is known of where two pieces that run like lines meet: settled with a meeting where their
// chords cross at a clear angle (as parameters on each piece, from there by Newton's method on
// a(u) = b(v)), settled without one when their chords stay farther apart than the pieces stray
// from them plus the reach of the subdivision's smallest boxes. Unsettled otherwise (curves,
// shallow angles, crossings at the pieces' ends, an iteration that does not settle inside them),
// and the subdivision goes on.
struct StraightPiecesMeeting {
    bool settled = false;
    std::optional<std::pair<double, double>> meeting;
};

StraightPiecesMeeting meetingOfStraightPieces(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    using namespace PointMath;
    // Identical pieces (a segment against itself) coincide throughout; nothing here settles them.
    if (a == b)
        return {};
    // Only pieces that both run like lines are settled. Most pairs that do are left unsettled by
    // the tests below, which cost less than the straightness, so it is asked only of a pair about
    // to be settled.
    auto runLikeLines = [&] { return runsLikeALine(a, tolerance) && runsLikeALine(b, tolerance); };
    // Pieces joined end to end that run on away from each other (more than a right angle
    // between them) come within the tolerance of each other only at their joint: that is where
    // they meet. Smooth joints would otherwise be halved all the way down.
    for (double u : {0.0, 1.0}) {
        for (double v : {0.0, 1.0}) {
            platform::Point joint = u == 0 ? a.start : a.end;
            if (joint != (v == 0 ? b.start : b.end))
                continue;
            platform::Point awayA = minus(u == 0 ? a.end : a.start, joint);
            platform::Point awayB = minus(v == 0 ? b.end : b.start, joint);
            if (dot(awayA, awayB) < 0) {
                if (!runLikeLines())
                    return {};
                return {true, std::pair {u, v}};
            }
        }
    }
    platform::Point d1 = minus(a.end, a.start);
    platform::Point d2 = minus(b.end, b.start);
    double denominator = cross(d1, d2);
    platform::Point offset = minus(b.start, a.start);
    double u = 0;
    double v = 0;
    bool chordsCross = false;
    // v only matters where u lies on the first chord.
    if (denominator != 0) {
        u = cross(offset, d2) / denominator;
        if (u >= 0 && u <= 1) {
            v = cross(offset, d1) / denominator;
            chordsCross = v >= 0 && v <= 1;
        }
    }
    if (!chordsCross) {
        auto squaredDistanceToChord = [](platform::Point p, platform::Point from, platform::Point d) {
            double fraction = std::clamp(dot(minus(p, from), d) / dot(d, d), 0.0, 1.0);
            platform::Point gap = minus(p, plus(from, times(d, fraction)));
            return dot(gap, gap);
        };
        // Each piece strays less than the tolerance from its chord, and the smallest boxes of the
        // subdivision overlap only within 2√2 tolerances: six tolerances apart, nothing meets.
        // Pieces this near are the usual case, so the ends are measured in turn and the first
        // within six tolerances settles nothing, as the nearest of the four would; so does a
        // first one that is not a number, which the nearest would be too, while a later one would
        // be passed over.
        double apartSquared = 36 * tolerance * tolerance;
        if (!(squaredDistanceToChord(a.start, b.start, d2) > apartSquared)
            || squaredDistanceToChord(a.end, b.start, d2) <= apartSquared
            || squaredDistanceToChord(b.start, a.start, d1) <= apartSquared
            || squaredDistanceToChord(b.end, a.start, d1) <= apartSquared || !runLikeLines())
            return {};
        return {true, std::nullopt};
    }
    if (!runLikeLines())
        return {};
    constexpr double clearSine = 0.05;
    if (!(denominator * denominator >= clearSine * clearSine * dot(d1, d1) * dot(d2, d2)))
        return {};
    for (int iteration = 0; iteration < 8; ++iteration) {
        platform::Point gap = minus(a.point(u), b.point(v));
        if (dot(gap, gap) <= 1e-6 * tolerance * tolerance) {
            if (u >= 0 && u <= 1 && v >= 0 && v <= 1)
                return {true, std::pair {u, v}};
            return {};
        }
        // Solve ta·du − tb·dv = −gap.
        platform::Point ta = tangent(a, u);
        platform::Point tb = tangent(b, v);
        double determinant = cross(tb, ta);
        if (!(std::abs(determinant) > 0))
            return {};
        u -= cross(tb, gap) / determinant;
        v -= cross(ta, gap) / determinant;
        if (!std::isfinite(u) || !std::isfinite(v))
            return {};
    }
    return {};
}

// The largest magnitude among the coordinates of both segments' points, passing over any that
// is not a number.
double largestCoordinate(const CubicSegment& a, const CubicSegment& b)
{
    double largest = 0;
    for (const CubicSegment* piece : {&a, &b}) {
        for (platform::Point p : {piece->start, piece->control1, piece->control2, piece->end})
            largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
    }
    return largest;
}

// Whether the two pieces stay so far apart across a line that no piece cut out of them can yield a
// crossing. Each piece lies within its control points' hull, so within the band of the other's
// chord line that its control points span. A crossing is reported where the pieces meet exactly
// (their hulls then share a point) or for sub-pieces whose boxes, each no larger than the tolerance
// and no larger than its piece's box, overlap. Every corner of such a box has one coordinate of a
// point of its sub-piece and differs from that point in the other coordinate by at most the box's
// extent that way, so across a line of direction (cos φ, sin φ) the box sticks out of its piece's
// band by at most the smaller of its height times |cos φ| and its width times |sin φ|: when the two
// bands stay farther apart than the two boxes can stick out, no two such boxes touch. A hundredth
// of the tolerance leaves room for the rounding of the subdivision, as long as the coordinates are
// small enough for that rounding to stay far below it.
bool apartAcrossAChord(const Pair& pair, double tolerance, bool smallCoordinates)
{
    using namespace PointMath;
    const CubicSegment& a = pair.a;
    const CubicSegment& b = pair.b;
    // Pieces that share a point (a segment against itself, neighbours) are never apart.
    if (a.start == b.start || a.start == b.end || a.end == b.start || a.end == b.end)
        return false;
    if (!smallCoordinates && !(largestCoordinate(a, b) <= 1e11 * tolerance))
        return false;
    // How far the smallest boxes cut out of a piece with this box reach out of its band, scaled by
    // the chord's length.
    auto overhang = [tolerance](platform::Point d, const Box& box) {
        double height = std::min(tolerance, box.maxY - box.minY);
        double width = std::min(tolerance, box.maxX - box.minX);
        return std::min(std::abs(d.x) * height, std::abs(d.y) * width);
    };
    auto apartAcross = [&](const CubicSegment& p, const Box& pBox, const CubicSegment& q, const Box& qBox) {
        platform::Point d = minus(p.end, p.start);
        // Offsets from the chord line, scaled by the chord's length.
        double p1 = cross(d, minus(p.control1, p.start));
        double p2 = cross(d, minus(p.control2, p.start));
        double low = std::min({0.0, p1, p2});
        double high = std::max({0.0, p1, p2});
        double q0 = cross(d, minus(q.start, p.start));
        // Most pieces examined lie side by side with the other's start inside the band: then
        // neither the least nor the greatest offset can clear it, whatever the other three are.
        // The chord's share of the reach is never negative, so a start within the boxes' reach
        // of the band is within the whole reach, which is then not needed.
        double boxesReach = overhang(d, pBox) + overhang(d, qBox);
        if (tolerance >= 0 && q0 <= high + boxesReach && q0 >= low - boxesReach)
            return false;
        double chord = std::sqrt(dot(d, d));
        if (!(chord > 0) || !std::isfinite(chord))
            return false;
        double reach = boxesReach + 0.01 * chord * tolerance;
        if (q0 <= high + reach && q0 >= low - reach)
            return false;
        double q1 = cross(d, minus(q.control1, p.start));
        double q2 = cross(d, minus(q.control2, p.start));
        double q3 = cross(d, minus(q.end, p.start));
        return std::min({q0, q1, q2, q3}) > high + reach || std::max({q0, q1, q2, q3}) < low - reach;
    };
    return apartAcross(a, pair.boxA, b, pair.boxB) || apartAcross(b, pair.boxB, a, pair.boxA);
}

// The larger pieces that the test below was last turned down by on each segment of a search: the
// halvings from the piece it started at down to the first piece within the tolerance that touched
// the small box. The pieces of a search are all cut from its two segments by halving, so a piece is
// known by its segment and parameter range, and the same range always holds the same piece.
struct NearPieceChain {
    struct Link {
        double from = 0, to = 0;
        Box box {platform::Rect {}};
    };
    // At most one halving per step of the test.
    static constexpr int capacity = 25;
    std::array<Link, capacity> links;
    int length = 0;
};

// The chains of one search and the room the test works in, kept per thread with the search's
// other stacks.
struct NearPieceChains {
    NearPieceChain onA;
    NearPieceChain onB;

    struct Waiting {
        CubicSegment piece;
        double from, to;
        int depth;
    };
    std::array<Waiting, NearPieceChain::capacity + 1> stack;
    std::array<NearPieceChain::Link, NearPieceChain::capacity> path;
};

// Whether no pair below one of a piece within the tolerance and a larger one can yield a crossing.
// The small piece's sub-pieces all lie within its box, and the larger one is halved until its
// pieces are within the tolerance too, where the pair is compared as a leaf; a crossing below needs
// one of those pieces' boxes to touch the small box (pieces that meet exactly share a point of both
// boxes). Halving only the larger piece and keeping the halves near the small box finds those
// pieces in a few steps per halving, where the search would pair them with every piece of the small
// one. A margin of a fiftieth of the tolerance covers rounding, for small enough coordinates; a
// search that takes too many steps settles nothing.
//
// The answer depends on no order: the halves kept are those of pieces that touch the small box
// and are larger than the tolerance, and it is yes only when that tree holds no piece within the
// tolerance touching the small box and takes no more steps than the limit. So where the chain of a
// piece down to one within the tolerance that touches the small box is already known (the test was
// turned down by it on a larger piece, and the search halves toward the same small box), the
// answer is no as soon as every piece on the chain touches this small box, without halving again.
bool leavesMissTheSmallBox(const Pair& pair, double tolerance, NearPieceChains& chains, bool smallBoxes)
{
    bool aSmall = tolerance >= pair.boxA.size();
    const CubicSegment& larger = aSmall ? pair.b : pair.a;
    const Box& largerBox = aSmall ? pair.boxB : pair.boxA;
    const double largerFrom = aSmall ? pair.b0 : pair.a0;
    const double largerTo = aSmall ? pair.b1 : pair.a1;
    NearPieceChain& chain = aSmall ? chains.onB : chains.onA;
    Box small = aSmall ? pair.boxA : pair.boxB;
    if (!smallBoxes) {
        double largest = std::max({std::abs(largerBox.minX), std::abs(largerBox.maxX),
            std::abs(largerBox.minY), std::abs(largerBox.maxY), std::abs(small.minX), std::abs(small.maxX),
            std::abs(small.minY), std::abs(small.maxY)});
        if (!(largest <= 1e11 * tolerance))
            return false;
    }
    double margin = 0.02 * tolerance;
    small.minX -= margin;
    small.minY -= margin;
    small.maxX += margin;
    small.maxY += margin;
    for (int k = 0; k < chain.length; ++k) {
        if (chain.links[k].from != largerFrom || chain.links[k].to != largerTo)
            continue;
        bool allTouch = true;
        for (int j = k; j < chain.length && allTouch; ++j)
            allTouch = chain.links[j].box.overlaps(small);
        if (allTouch)
            return false;
        break;
    }
    constexpr int stepLimit = NearPieceChain::capacity - 1;
    // Each step takes one piece and adds at most two, so the stack never holds more than one piece
    // beyond the steps taken. A piece's box is found when it is taken, which spares those of the
    // pieces still waiting when the test ends.
    // The pieces taken last at each depth: the chain down to the piece being looked at.
    auto& path = chains.path;
    // The first step takes the larger piece itself, whose box is known.
    if (!largerBox.overlaps(small))
        return true;
    path[0] = {largerFrom, largerTo, largerBox};
    if (tolerance >= largerBox.size()) {
        chain.length = 1;
        chain.links[0] = path[0];
        return false;
    }
    auto& stack = chains.stack;
    double largerMiddle = (largerFrom + largerTo) / 2;
    halve(larger, stack[0].piece, stack[1].piece);
    stack[0].from = largerFrom;
    stack[0].to = largerMiddle;
    stack[0].depth = 1;
    stack[1].from = largerMiddle;
    stack[1].to = largerTo;
    stack[1].depth = 1;
    int waiting = 2;
    for (int step = 1; waiting > 0; ++step) {
        if (step >= stepLimit)
            return false;
        // The halves go where the piece was taken from, so it is read in place.
        NearPieceChains::Waiting& taken = stack[static_cast<std::size_t>(--waiting)];
        const double from = taken.from;
        const double to = taken.to;
        const int depth = taken.depth;
        const Box box = boxOf(taken.piece);
        if (!box.overlaps(small))
            continue;
        path[static_cast<std::size_t>(depth)] = {from, to, box};
        if (tolerance >= box.size()) {
            chain.length = depth + 1;
            std::copy_n(path.begin(), depth + 1, chain.links.begin());
            return false;
        }
        NearPieceChains::Waiting& left = stack[static_cast<std::size_t>(waiting++)];
        NearPieceChains::Waiting& right = stack[static_cast<std::size_t>(waiting++)];
        halve(taken.piece, left.piece, right.piece);
        double middle = (from + to) / 2;
        left.from = from;
        left.to = middle;
        left.depth = depth + 1;
        right.from = middle;
        right.to = to;
        right.depth = depth + 1;
    }
    return true;
}

// A joint the two segments share and leave the same way, as a sliver of a line does that doubles
// back along the end of a curve (rounded icon coordinates leave many): near it the two stay within
// a few tolerances of each other over a stretch far longer than the tolerance, where the
// subdivision would report a crossing every few tolerances, or run to its budget, for what is one
// meeting at the joint. The stretch is measured once, as the parameter range from the joint over
// which each segment stays within the contact distance of the other; pairs of pieces that lie
// within both ranges meet only there. The contact distance is well inside a vertex touch, within
// which the booleans take two places for one anyway.
struct JointContact {
    double t1 = 0;
    double t2 = 0;
    platform::Point joint;
    // How far from the joint, in parameter, the contact runs on each segment.
    double reach1 = 0;
    double reach2 = 0;

    bool holds(const Pair& pair) const
    {
        bool onFirst = t1 == 0 ? pair.a1 <= reach1 : pair.a0 >= 1 - reach1;
        bool onSecond = t2 == 0 ? pair.b1 <= reach2 : pair.b0 >= 1 - reach2;
        return onFirst && onSecond;
    }
};

double contactDistance(double tolerance)
{
    return 32 * tolerance;
}

// How far the point is from the segment (never less than the true distance: straight segments are
// measured exactly, curves at the nearest point a sampled and refined search finds), and on which
// side of it the point lies: +1 to the left of its direction there, −1 to the right, 0 on it.
struct Offset {
    double distance = 0;
    int side = 0;
};

// The same, where a curve's side and exact distance are of no use once it comes within `near` of
// the point: its search stops at the first point that near, whose distance and side are given.
Offset offsetFrom(const CubicSegment& segment, platform::Point p, double near)
{
    using namespace PointMath;
    platform::Point nearest;
    platform::Point direction;
    if (inLineForm(segment)) {
        platform::Point d = minus(segment.end, segment.start);
        double squared = dot(d, d);
        double fraction = squared > 0 ? std::clamp(dot(minus(p, segment.start), d) / squared, 0.0, 1.0) : 0.0;
        nearest = plus(segment.start, times(d, fraction));
        direction = d;
    } else {
        auto closest = segment.closestPointWithin(p, 16, 48, near);
        nearest = closest.point;
        direction = tangent(segment, closest.t);
        if (direction.x == 0 && direction.y == 0)
            direction = closest.t < 0.5 ? segment.startDirection() : segment.endDirection();
    }
    double across = cross(direction, minus(p, nearest));
    return {platform::distance(p, nearest), across > 0 ? 1 : (across < 0 ? -1 : 0)};
}

// The parameter distance from the joint (at 0 or 1 on x) over which x stays within the contact
// distance of y and on one side of it: x is walked away from the joint in doubling steps. The
// range ends at the step that first leaves the contact distance, so that the pieces beyond it are
// clear of y by far more than the search's smallest boxes reach; it ends before a step that finds x
// on the other side (that one included), so that the crossing there is left to the search. Points no farther
// from the joint than the contact distance are within it of y, which holds the joint; where x comes within
// the reach of the smallest boxes (under three tolerances) its side is not judged, as the two
// touch there anyway.
double contactReach(const CubicSegment& x, double jointOnX, const CubicSegment& y, double tolerance)
{
    double limit = contactDistance(tolerance);
    double reach = 0;
    int side = 0;
    // Powers of two from 2⁻⁵² up to 1, doubled exactly.
    double step = std::ldexp(1.0, -53);
    for (int k = 52; k >= 0; --k) {
        step *= 2;
        platform::Point p = x.point(jointOnX == 0 ? step : 1 - step);
        double fromJoint = platform::distance(p, jointOnX == 0 ? x.start : x.end);
        if (fromJoint <= limit) {
            reach = step;
            continue;
        }
        // Within three tolerances neither the side nor the distance is judged, so the nearest
        // point's search stops there; a little inside it, so that the distance measured at the
        // point found (by hypot, not the search's square root) stays within it too.
        Offset offset = offsetFrom(y, p, 3 * tolerance * (1 - 1e-9));
        if (!(offset.distance <= limit))
            return side != 0 && offset.side != side ? reach : step;
        if (offset.distance > 3 * tolerance) {
            if (side != 0 && offset.side != side)
                break;
            side = offset.side;
        }
        reach = step;
    }
    return reach;
}

// The directions in which a segment's control points lie from one of its ends, as an angle and
// the width of the cone they span counter-clockwise from it; nothing when they span half a turn or
// more, or are not finite. The segment lies in that cone (within the hull of its control points).
struct JointCone {
    double from = 0;
    double width = 0;
};

std::optional<JointCone> jointCone(const CubicSegment& segment, platform::Point joint, platform::Point away)
{
    using namespace PointMath;
    double base = std::atan2(away.y, away.x);
    double low = 0;
    double high = 0;
    for (platform::Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
        platform::Point offset = minus(p, joint);
        if (offset.x == 0 && offset.y == 0)
            continue;
        double angle = std::atan2(cross(away, offset), dot(away, offset));
        if (!std::isfinite(angle))
            return std::nullopt;
        low = std::min(low, angle);
        high = std::max(high, angle);
    }
    if (!(high - low < std::numbers::pi) || !std::isfinite(base))
        return std::nullopt;
    return JointCone {base + low, high - low};
}

// The quick form of the test below, for the usual joint: both segments' control points lie clear
// of the line through the joint across the way from one's leaving direction to the other's, by a
// tenth of their distance from it (the same margin).
bool apartAcrossTheBisector(const CubicSegment& a, const CubicSegment& b, platform::Point joint,
    platform::Point awayA, platform::Point awayB)
{
    using namespace PointMath;
    double lengthA = std::sqrt(dot(awayA, awayA));
    double lengthB = std::sqrt(dot(awayB, awayB));
    if (!(lengthA > 0) || !(lengthB > 0) || !std::isfinite(lengthA) || !std::isfinite(lengthB))
        return false;
    platform::Point normal = minus(times(awayB, 1 / lengthB), times(awayA, 1 / lengthA));
    double normalLength = std::sqrt(dot(normal, normal));
    if (!(normalLength > 0))
        return false;
    normal = times(normal, 1 / normalLength);
    constexpr double margin = 0.1;
    auto clear = [&](const CubicSegment& segment, double side) {
        for (platform::Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
            platform::Point offset = minus(p, joint);
            double squared = dot(offset, offset);
            if (squared == 0)
                continue;
            double along = side * dot(offset, normal);
            if (!(along > 0) || !(along * along >= margin * margin * squared))
                return false;
        }
        return true;
    };
    return clear(a, -1) && clear(b, 1);
}

// Where two segments share an end point and their cones from it lie on either side of a line
// through it, clear of it by a margin, they meet there and nowhere else, not even within the
// tolerance beyond the cluster that the search keeps one crossing of there: a point of one and a
// point of the other are at least the margin's sine times their distances from the joint apart.
// This settles most neighbours on a contour (smooth joints and corners) without a search.
std::optional<CurveCrossing> meetingOnlyAtAJoint(const CubicSegment& a, const CubicSegment& b)
{
    using namespace PointMath;
    constexpr double turn = 2 * std::numbers::pi;
    auto counterClockwise = [turn](double angle) {
        double wrapped = std::fmod(angle, turn);
        return wrapped < 0 ? wrapped + turn : wrapped;
    };
    for (double t1 : {0.0, 1.0}) {
        for (double t2 : {0.0, 1.0}) {
            platform::Point joint = t1 == 0 ? a.start : a.end;
            if (joint != (t2 == 0 ? b.start : b.end))
                continue;
            platform::Point awayA = t1 == 0 ? a.startDirection() : times(a.endDirection(), -1);
            platform::Point awayB = t2 == 0 ? b.startDirection() : times(b.endDirection(), -1);
            if (apartAcrossTheBisector(a, b, joint, awayA, awayB))
                return CurveCrossing {t1, t2, joint};
            auto coneA = jointCone(a, joint, awayA);
            auto coneB = jointCone(b, joint, awayB);
            if (!coneA || !coneB)
                return std::nullopt;
            // Going counter-clockwise from the end of a's cone: a gap, b's cone, a gap, a's cone.
            double gapToB = counterClockwise(coneB->from - (coneA->from + coneA->width));
            double gapToA = counterClockwise(coneA->from - (coneB->from + coneB->width));
            if (!(std::abs(gapToB + coneB->width + gapToA + coneA->width - turn) < 1e-9) || !(gapToB > 0)
                || !(gapToA > 0))
                return std::nullopt;
            // The directions of the line (from the end of a's cone) that leave a's cone on one side
            // and b's on the other; the middle one is clear of both by half their span.
            double low = std::max(0.0, gapToB + coneB->width - std::numbers::pi);
            double high = std::min(gapToB, gapToB + coneB->width + gapToA - std::numbers::pi);
            // A margin whose sine is a tenth keeps points as near each other as the search's
            // smallest boxes reach (2√2 tolerances) within 30 tolerances of the joint.
            constexpr double margin = 0.1002;
            if (!((high - low) / 2 >= margin))
                return std::nullopt;
            return CurveCrossing {t1, t2, joint};
        }
    }
    return std::nullopt;
}

// The sine of the widest angle at which two segments leaving a joint are taken to stay in contact
// there: about fifteen degrees; at wider angles the two part within a few tolerances.
constexpr double contactSine = 0.25;

// The contact at a joint both segments leave within a small angle of each other, if any.
std::optional<JointContact> jointContact(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    using namespace PointMath;
    // A segment against itself coincides throughout: that is no contact at a joint.
    if (a == b)
        return std::nullopt;
    for (const CubicSegment* segment : {&a, &b}) {
        for (platform::Point p : {segment->start, segment->control1, segment->control2, segment->end}) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return std::nullopt;
        }
    }
    for (double t1 : {0.0, 1.0}) {
        for (double t2 : {0.0, 1.0}) {
            platform::Point joint = t1 == 0 ? a.start : a.end;
            if (joint != (t2 == 0 ? b.start : b.end))
                continue;
            platform::Point awayA = t1 == 0 ? a.startDirection() : times(a.endDirection(), -1);
            platform::Point awayB = t2 == 0 ? b.startDirection() : times(b.endDirection(), -1);
            double along = dot(awayA, awayB);
            double across = cross(awayA, awayB);
            if (!(along > 0) || !(across * across <= contactSine * contactSine * along * along))
                continue;
            double reach1 = contactReach(a, t1, b, tolerance);
            double reach2 = contactReach(b, t2, a, tolerance);
            // Two segments that stay together from end to end are a coincident run, not a
            // contact at a joint; the search reports them as it always has.
            if (reach1 == 1 && reach2 == 1)
                return std::nullopt;
            return JointContact {t1, t2, joint, reach1, reach2};
        }
    }
    return std::nullopt;
}

// The one point at which the two segments' ends meet, where they leave it at more than the angle of
// a joint contact, as a crossing at those ends. Nothing for a segment against itself, for two
// segments whose ends meet at two points (closed or coincident ones), or for segments leaving their
// joint together (a contact, or a coincident run), which the search reports as it always has.
std::optional<CurveCrossing> partingAtTheirOnlyJoint(const CubicSegment& a, const CubicSegment& b)
{
    using namespace PointMath;
    if (a == b)
        return std::nullopt;
    std::optional<CurveCrossing> shared;
    for (double t1 : {0.0, 1.0}) {
        for (double t2 : {0.0, 1.0}) {
            platform::Point joint = t1 == 0 ? a.start : a.end;
            if (joint != (t2 == 0 ? b.start : b.end))
                continue;
            if (shared && shared->point != joint)
                return std::nullopt;
            if (shared)
                continue;
            platform::Point awayA = t1 == 0 ? a.startDirection() : times(a.endDirection(), -1);
            platform::Point awayB = t2 == 0 ? b.startDirection() : times(b.endDirection(), -1);
            double along = dot(awayA, awayB);
            double across = cross(awayA, awayB);
            if (!std::isfinite(along) || !std::isfinite(across)
                || (along > 0 && across * across <= contactSine * contactSine * along * along))
                return std::nullopt;
            shared = CurveCrossing {t1, t2, joint};
        }
    }
    return shared;
}

// Pushes the pairs of the one piece kept whole (a when keepA) with the halves of the other that its
// box overlaps, the later half last so that it is examined first.
void halveTheLarger(const Pair& pair, bool keepA, PairStack& stack)
{
    // The pair may be the one just taken off the stack, which the first push writes over.
    const CubicSegment halved = keepA ? pair.b : pair.a;
    const double from = keepA ? pair.b0 : pair.a0;
    const double to = keepA ? pair.b1 : pair.a1;
    const CubicSegment whole = keepA ? pair.a : pair.b;
    const Box wholeBox = keepA ? pair.boxA : pair.boxB;
    const double wholeFrom = keepA ? pair.a0 : pair.b0;
    const double wholeTo = keepA ? pair.a1 : pair.b1;
    CubicSegment left;
    CubicSegment right;
    halve(halved, left, right);
    double middle = (from + to) / 2;
    struct Half {
        const CubicSegment& segment;
        Box box;
        double from, to;
    };
    const Half halves[] {{left, boxOf(left), from, middle}, {right, boxOf(right), middle, to}};
    for (const Half& half : halves) {
        if (!wholeBox.overlaps(half.box))
            continue;
        if (keepA)
            stack.push(whole, wholeBox, wholeFrom, wholeTo, half.segment, half.box, half.from, half.to);
        else
            stack.push(half.segment, half.box, half.from, half.to, whole, wholeBox, wholeFrom, wholeTo);
    }
}

} // namespace

namespace {

// How a search goes: whether it skips pairs whose crossings would merge into ones already kept
// (and then gives up after a few clusters, the sign of a coincident stretch), what it found and
// cost, and whether it ended before the pair budget or giving up.
struct Search {
    bool skipsMerged = true;
    std::vector<CurveCrossing> crossings;
    int spent = 0;
    bool finished = false;
    // Whether the search measured a contact at a joint or a coincident stretch along the segments:
    // dozens of closest-point searches, far more than its few pairs cost.
    bool measured = false;
};

// Beyond this many clusters a search skipping merged pairs is taken to run along a coincident stretch.
constexpr std::size_t skippingSearchClusterLimit = 32;

// Whether the crossing lies clear of the ends of both segments.
bool insideBoth(const CurveCrossing& crossing)
{
    constexpr double endMargin = 1e-3;
    auto inside = [](double t) { return t > endMargin && t < 1 - endMargin; };
    return inside(crossing.t1) && inside(crossing.t2);
}

// Replaces each run of three or more crossings (consecutive kept crossings with the same run) by
// its middle one, where the run lies inside both segments, and a run whose stretch was measured
// both ways by the middle of that stretch. A run reaching an end of either is a stretch along
// which the two coincide. A search that skips merged pairs reports it by its bounds, its first and
// last crossings (the search follows a stretch from one end to the other): the booleans cut both
// segments there and take the pieces between as one shared edge. The full search, whose partial
// answer along a segment against itself the booleans expect, reports its crossings as they come.
void collapseShallowRuns(std::vector<CurveCrossing>& kept, const std::vector<std::size_t>& runOf,
    bool stretchesByBounds, const std::vector<std::pair<std::size_t, CurveCrossing>>& middles)
{
    // A run's crossings are kept one after another, so a run of three has one two places back.
    // Most searches keep none, and need no new list.
    bool anyRunOfThree = !middles.empty();
    for (std::size_t k = 2; k < runOf.size() && !anyRunOfThree; ++k)
        anyRunOfThree = runOf[k] == runOf[k - 2];
    if (!anyRunOfThree)
        return;
    std::vector<CurveCrossing> result;
    result.reserve(kept.size());
    for (std::size_t first = 0; first < kept.size();) {
        std::size_t last = first;
        while (last + 1 < kept.size() && runOf[last + 1] == runOf[first])
            ++last;
        const bool interior = insideBoth(kept[first]) && insideBoth(kept[last]);
        const auto measured = std::find_if(
            middles.begin(), middles.end(), [&](const std::pair<std::size_t, CurveCrossing>& middle) {
                return middle.first == runOf[first];
            });
        if (measured != middles.end()) {
            result.push_back(measured->second);
        } else if (last - first >= 2 && interior) {
            result.push_back(kept[first + (last - first) / 2]);
        } else if (last - first >= 2 && stretchesByBounds) {
            result.push_back(kept[first]);
            result.push_back(kept[last]);
        } else {
            for (std::size_t k = first; k <= last; ++k)
                result.push_back(kept[k]);
        }
        first = last + 1;
    }
    kept = std::move(result);
}

// A stretch along which the two segments of a search stay within the reach of its smallest boxes,
// measured once the search has followed it for a few crossings: the parameter ranges it covers on
// each. Every pair of pieces inside both ranges yields only crossings along the stretch, which the
// search reports by its bounds (or, inside both segments, by its middle), so such pairs are
// skipped: followed pair by pair, a stretch costs the search a few dozen pairs per merging radius
// of its length, and one along most of two long copies of a curve runs to the budget twice.
struct CoincidentStretch {
    double a0 = 0, a1 = 0, b0 = 0, b1 = 0;

    bool holds(const Pair& pair) const
    {
        return pair.a0 >= a0 && pair.a1 <= a1 && pair.b0 >= b0 && pair.b1 <= b1;
    }
};

// The parameter in [low, high] of the segment's point nearest to p: the nearest of evenly spaced
// samples, refined by halving the step around it. Looked for only on the part of the segment a
// stretch runs along, so that a segment doubling back along itself gives the point on the arm
// being followed.
double nearestParameterWithin(const CubicSegment& segment, platform::Point p, double low, double high)
{
    constexpr int samples = 32;
    constexpr int refinements = 40;
    // A parameter step far below any the search's smallest pieces span.
    constexpr double smallestStep = 1e-10;
    auto squaredGap = [&](double t) {
        const platform::Point q = segment.point(t);
        return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    };
    double best = low;
    double bestGap = squaredGap(low);
    for (int k = 1; k <= samples; ++k) {
        const double t = low + (high - low) * k / samples;
        if (const double gap = squaredGap(t); gap < bestGap) {
            best = t;
            bestGap = gap;
        }
    }
    double step = (high - low) / samples;
    for (int k = 0; k < refinements && step > smallestStep; ++k) {
        step /= 2;
        for (const double t : {best - step, best + step}) {
            const double clamped = std::clamp(t, low, high);
            if (const double gap = squaredGap(clamped); gap < bestGap) {
                best = clamped;
                bestGap = gap;
            }
        }
    }
    return best;
}

// A measured stretch and its bounds as crossings: before the run's first crossing (that crossing
// itself where only the way on was measured) and after its last.
struct MeasuredStretch {
    CoincidentStretch stretch;
    CurveCrossing before;
    CurveCrossing after;
};

// Measures the stretch that a run of crossings from `first` to `last` follows: from the last one
// on along the receiver, in the run's direction, as far as the receiver stays within the reach of
// the other segment (and, both ways, from the first one back the other way as well), found by
// doubling steps (the run's own length first) and bisection and checked at evenly spaced points in
// between. The other segment's nearest point is looked for only on the part of it the walk heads
// for, so that the part it has come from neither lengthens nor cuts the stretch. Nothing for a run
// that does not move along the receiver.
std::optional<MeasuredStretch> measureStretch(const CubicSegment& self, const CubicSegment& other,
    const CurveCrossing& first, const CurveCrossing& last, double tolerance, bool bothWays)
{
    const double along = last.t1 - first.t1;
    if (!(along != 0) || !std::isfinite(along))
        return std::nullopt;
    // Boxes no larger than the tolerance overlap only within 2√2 tolerances.
    const double reach = 3 * tolerance;
    // From a little behind the crossing walked from on the other segment to the end the walk
    // heads for: how fast the stretch moves along either segment may change a lot along it.
    const double back = std::abs(last.t2 - first.t2);
    auto walk = [&](const CurveCrossing& from, double sign, bool upOnOther) {
        const double low = upOnOther ? std::max(from.t2 - back, 0.0) : 0.0;
        const double high = upOnOther ? 1.0 : std::min(from.t2 + back, 1.0);
        auto nearestOnOther
            = [&](double t) { return nearestParameterWithin(other, self.point(t), low, high); };
        auto within = [&](double t) {
            return platform::distance(self.point(t), other.point(nearestOnOther(t))) <= reach;
        };
        const double end = sign > 0 ? 1 : 0;
        double good = from.t1;
        double step = std::abs(along);
        std::optional<double> bad;
        while (!bad && good != end) {
            const double t = sign * (good + sign * step - end) >= 0 ? end : good + sign * step;
            if (within(t))
                good = t;
            else
                bad = t;
            step *= 2;
        }
        if (bad) {
            // Down to a tolerance along the receiver, as exact as the search's own crossings.
            for (int k = 0; k < 60 && platform::distance(self.point(good), self.point(*bad)) > tolerance;
                 ++k) {
                const double middle = (good + *bad) / 2;
                if (middle == good || middle == *bad)
                    break;
                (within(middle) ? good : *bad) = middle;
            }
        }
        // A doubling step may have passed over a place where the two part; the stretch ends
        // before it.
        constexpr int checks = 16;
        const double start = from.t1;
        for (int k = 1; k < checks; ++k) {
            if (!within(start + (good - start) * k / checks)) {
                good = start + (good - start) * (k - 1) / checks;
                break;
            }
        }
        return CurveCrossing {good, nearestOnOther(good), self.point(good)};
    };
    const double sign = along > 0 ? 1 : -1;
    const bool upOnOther = last.t2 >= first.t2;
    const CurveCrossing after = walk(last, sign, upOnOther);
    const CurveCrossing before = bothWays ? walk(first, -sign, !upOnOther) : first;
    return MeasuredStretch {{std::min(before.t1, after.t1), std::max(before.t1, after.t1),
                                std::min(before.t2, after.t2), std::max(before.t2, after.t2)},
        before, after};
}

// Where two segments pass through each other along a stretch measured both ways: its middle on
// the receiver, and the other's nearest point there within the stretch. Their distance grows
// alike both ways from where they cross at a shallow angle or touch.
CurveCrossing middleOfStretch(
    const CubicSegment& self, const CubicSegment& other, const MeasuredStretch& measured)
{
    const double t1 = (measured.before.t1 + measured.after.t1) / 2;
    const platform::Point point = self.point(t1);
    return {t1, nearestParameterWithin(other, point, measured.stretch.b0, measured.stretch.b1), point};
}

// The subdivision search, of two segments whose boxes overlap. Only pairs whose boxes overlap are
// ever pushed, so a pair taken from the stacks needs no test of its own.
// The segments' boxes are the caller's, which has just compared them.
void runSearch(const CubicSegment& self, const Box& selfBox, const CubicSegment& other, const Box& otherBox,
    double tolerance, Search& state)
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
        // A run is one place however long it grows, and is measured once: one from an end of either
        // segment at its third crossing (the first may be a joint kept from the start, on the other
        // side of the stretch), one inside both at its second.
        runOf.push_back(runOf.back());
        kept.push_back(crossing);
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
    auto withinStretch = [&](const Pair& pair) {
        return std::any_of(stretches.begin(), stretches.end(),
            [&](const CoincidentStretch& stretch) { return stretch.holds(pair); });
    };
    // Every crossing found below a pair lies on the receiver's piece, so within its box, and within
    // the tolerance of the other piece's box across each axis (where a box within the tolerance
    // touches one of its pieces' boxes, or where the pieces meet). A pair whose crossings could only
    // lie within the merging radius of a kept crossing yields only crossings that merge into it,
    // and needs no search; a tolerance to spare covers the rounding of the pieces against the
    // points evaluated on the whole segment, for coordinates as small as below.
    double selfLargest = 0;
    for (platform::Point p : {self.start, self.control1, self.control2, self.end})
        selfLargest = std::max({selfLargest, std::abs(p.x), std::abs(p.y)});
    bool mayMergeBoxes = selfLargest <= 1e11 * tolerance;
    // Halving takes each coordinate of a piece half way between two of its parent's, which stays
    // between them, so no piece has a coordinate larger than the two segments'. Where theirs are
    // small enough for the test across a chord, every piece's are, and it need not look; the cap
    // keeps the differences that halving takes finite.
    double largest = largestCoordinate(self, other);
    bool smallCoordinates = largest <= 1e11 * tolerance && largest <= 1e300;
    // Every box of the search bounds finite points no larger than those, and reaches beyond them
    // by a few roundings at most: where they are within half the limit of the test of pieces
    // beside a small box, every box that test looks at is within the limit.
    bool finite = true;
    for (const CubicSegment* segment : {&self, &other}) {
        for (platform::Point p : {segment->start, segment->control1, segment->control2, segment->end})
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    }
    bool smallBoxes = finite && largest <= 0.5e11 * tolerance && largest <= 1e300;
    auto mergesIntoKept = [&](const Pair& pair) {
        if (!state.skipsMerged || !mayMergeBoxes || kept.empty())
            return false;
        // The box of a, cut to the tolerance around b's, both axes at once: std::max of the low
        // corners and std::min of the high ones, lane by lane.
        Lanes bLow = pair.boxB.low() - tolerance;
        Lanes bHigh = pair.boxB.high() + tolerance;
        Lanes low = pair.boxA.low() < bLow ? bLow : pair.boxA.low();
        Lanes high = bHigh < pair.boxA.high() ? bHigh : pair.boxA.high();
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
        return partingJoint && kept.size() > nearestLooked && mergesInto(kept.front());
    };
    // With one segment within the tolerance (a point, a tiny piece) every crossing lies within a
    // few tolerances of it, so only the first one found survives the merging of clusters below;
    // the search stops there. Against a curve that ends on such a segment, the pairs would
    // otherwise double at every depth until the budget ran out.
    bool firstOnly = tolerance >= selfBox.size() || tolerance >= otherBox.size();
    // The same holds below any pair with one side within the tolerance. Where one segment is small
    // to begin with (a sliver left at a joint), its pieces soon are, and each such pair is searched
    // for its first crossing only; longer segments keep the full search, which their coincident
    // runs depend on.
    bool smallRoot = 1000 * tolerance >= std::min(selfBox.size(), otherBox.size());
    int examined = 0;
    thread_local NearPieceChains nearPieces;
    nearPieces.onA.length = 0;
    nearPieces.onB.length = 0;
    // Examines one pair: its crossing when both boxes are within the tolerance or the pieces run
    // like lines, else the overlapping pairs of halves pushed onto the stack, later halves last so
    // that they are examined first.
    auto examine = [&](const Pair& pair, PairStack& stack) -> std::optional<CurveCrossing> {
        if (tolerance >= pair.boxA.size() && tolerance >= pair.boxB.size()) {
            double t1 = (pair.a0 + pair.a1) / 2;
            return CurveCrossing {t1, (pair.b0 + pair.b1) / 2, self.point(t1)};
        }
        if (std::min(pair.boxA.size(), pair.boxB.size()) <= tolerance
            && std::max(pair.boxA.size(), pair.boxB.size()) > 2 * tolerance
            && leavesMissTheSmallBox(pair, tolerance, nearPieces, smallBoxes))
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
        if (apartAcrossAChord(pair, tolerance, smallCoordinates))
            return std::nullopt;
        // Beside a joint contact, a piece far smaller than its partner (a sliver of a line against
        // the curve it doubles back along) is kept whole while the partner is halved: halving both
        // would cut the small one into thousands of pieces before the partner's reached the contact.
        if (contact && 4 * pair.boxA.size() < pair.boxB.size()) {
            halveTheLarger(pair, true, stack);
            return std::nullopt;
        }
        if (contact && 4 * pair.boxB.size() < pair.boxA.size()) {
            halveTheLarger(pair, false, stack);
            return std::nullopt;
        }
        // Everything the pairs of halves need is read off the pair before the first is pushed,
        // which may write over it.
        CubicSegment aHalves[2];
        CubicSegment bHalves[2];
        halve(pair.a, aHalves[0], aHalves[1]);
        halve(pair.b, bHalves[0], bHalves[1]);
        const Box aBoxes[] {boxOf(aHalves[0]), boxOf(aHalves[1])};
        const Box bBoxes[] {boxOf(bHalves[0]), boxOf(bHalves[1])};
        const double aEnds[] {pair.a0, (pair.a0 + pair.a1) / 2, pair.a1};
        const double bEnds[] {pair.b0, (pair.b0 + pair.b1) / 2, pair.b1};
        for (std::size_t i = 0; i < 2; ++i) {
            for (std::size_t j = 0; j < 2; ++j) {
                if (aBoxes[i].overlaps(bBoxes[j]))
                    stack.push(aHalves[i], aBoxes[i], aEnds[i], aEnds[i + 1], bHalves[j], bBoxes[j], bEnds[j],
                        bEnds[j + 1]);
            }
        }
        return std::nullopt;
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
        if (mergesIntoKept(pair) || withinContact(pair) || withinStretch(pair))
            continue;
        bool oneSideWithin = tolerance >= pair.boxA.size() || tolerance >= pair.boxB.size();
        if (!smallRoot || !oneSideWithin) {
            if (auto crossing = examine(pair, work))
                keep(*crossing);
            continue;
        }
        below.clear();
        std::optional<CurveCrossing> first = examine(pair, below);
        while (!first && !below.empty() && examined < curveCrossingPairBudget) {
            ++examined;
            const Pair& next = below.take();
            if (!withinContact(next) && !withinStretch(next))
                first = examine(next, below);
        }
        if (first)
            keep(*first);
    }
    state.spent = std::min(examined, curveCrossingPairBudget);
    registerKept();
    collapseShallowRuns(kept, runOf, state.skipsMerged, middles);
}

// Searches already made on this thread with what they found and cost. The same pair of segments
// recurs across the operands of one compile (a shape's outline in its moat, its bands and their
// unions), and a search depends on nothing but the pair and the tolerance.
struct SearchKey {
    std::array<double, 17> values;

    bool operator==(const SearchKey& other) const
    {
        return std::memcmp(values.data(), other.values.data(), sizeof(values)) == 0;
    }
};

struct SearchKeyHash {
    std::size_t operator()(const SearchKey& key) const noexcept
    {
        std::size_t seed = 0;
        for (double value : key.values)
            platform::hashCombine(seed, static_cast<std::size_t>(std::bit_cast<std::uint64_t>(value)));
        return seed;
    }
};

struct RememberedSearch {
    std::vector<CurveCrossing> crossings;
    int spent = 0;
};

// Searches cheaper than this many pairs cost less than remembering them, unless they measured
// something along the segments.
constexpr int rememberedSearchMinimum = 64;
constexpr std::size_t rememberedSearchLimit = 1 << 14;

platform::ThreadTableGeneration searchGeneration;

std::unordered_map<SearchKey, RememberedSearch, SearchKeyHash>& rememberedSearches()
{
    thread_local std::unordered_map<SearchKey, RememberedSearch, SearchKeyHash> searches;
    thread_local std::uint64_t seen = 0;
    if (searchGeneration.isStale(seen))
        searches.clear();
    return searches;
}

SearchKey searchKey(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    return {{a.start.x, a.start.y, a.control1.x, a.control1.y, a.control2.x, a.control2.y, a.end.x, a.end.y,
        b.start.x, b.start.y, b.control1.x, b.control1.y, b.control2.x, b.control2.y, b.end.x, b.end.y,
        tolerance}};
}

} // namespace

std::vector<CurveCrossing> CubicSegment::crossings(const CubicSegment& other, double tolerance) const
{
    if (BooleanWorkBudget::currentExhausted())
        return {};
    if (auto lines = crossingOfLines(*this, other, tolerance))
        return *lines;
    if (auto joint = meetingOnlyAtAJoint(*this, other)) {
        BooleanWorkBudget::spendCurrent(1);
        return {*joint};
    }
    // Curves whose boxes do not even touch share no point and no joint: the search would turn
    // its first pair down and find nothing, at the cost of one pair.
    const Box box(bounds());
    const Box otherBox(other.bounds());
    if (!box.overlaps(otherBox)) {
        BooleanWorkBudget::spendCurrent(1);
        return {};
    }
    auto& searches = rememberedSearches();
    SearchKey key = searchKey(*this, other, tolerance);
    if (auto found = searches.find(key); found != searches.end()) {
        BooleanWorkBudget::spendCurrent(found->second.spent);
        return found->second.crossings;
    }
    // Skipping the pairs that would only add to a cluster already kept gives the same crossings in
    // far fewer pairs, and lets searches along nearly coincident stretches finish. Along truly
    // coincident ones (a segment against itself or a piece of itself) no search finishes: there it
    // would cover more of the stretch within the budget, and report more of its crossings, than
    // the full search, whose partial answer the booleans expect; they get that one.
    // A segment against itself is known to be such a stretch.
    Search result;
    int spent = 0;
    if (*this != other) {
        runSearch(*this, box, other, otherBox, tolerance, result);
        spent = result.spent;
    }
    if (!result.finished) {
        result.skipsMerged = false;
        runSearch(*this, box, other, otherBox, tolerance, result);
        spent += result.spent;
    }
    BooleanWorkBudget::spendCurrent(spent);
    if (spent >= rememberedSearchMinimum || result.measured) {
        if (searches.size() >= rememberedSearchLimit)
            searches.clear();
        searches.emplace(key, RememberedSearch {result.crossings, spent});
    }
    return std::move(result.crossings);
}

void forgetRememberedCrossings()
{
    searchGeneration.advance();
}

} // namespace KQCanvasCore

std::size_t std::hash<KQCanvasCore::CurveCrossing>::operator()(
    const KQCanvasCore::CurveCrossing& crossing) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombineDouble(seed, crossing.t1);
    platform::hashCombineDouble(seed, crossing.t2);
    platform::hashCombineDouble(seed, crossing.point.x);
    platform::hashCombineDouble(seed, crossing.point.y);
    return seed;
}
