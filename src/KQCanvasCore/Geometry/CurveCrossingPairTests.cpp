#include "KQCanvasCore/Geometry/CurveCrossingPairTests.h"

#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/Hypot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KQCanvasCore::CrossingSearch {

StraightPiecesMeeting meetingOfStraightPieces(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    using namespace PointMath;
    // Identical pieces (a segment against itself) coincide throughout; nothing here settles them.
    if (a == b)
        return {};
    // Only pieces that both run like lines are settled. Where the chords cross, most pairs are left
    // unsettled by the tests below, which cost less than the straightness, so it is asked only of a
    // pair about to be settled; where they do not, the straightness is asked first, as it turns
    // down most such pairs for less than the distances from the chords, each a division.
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
        if (!runLikeLines() || !(squaredDistanceToChord(a.start, b.start, d2) > apartSquared)
            || squaredDistanceToChord(a.end, b.start, d2) <= apartSquared
            || squaredDistanceToChord(b.start, a.start, d1) <= apartSquared
            || squaredDistanceToChord(b.end, a.start, d1) <= apartSquared)
            return {};
        return {true, std::nullopt};
    }
    // Left unsettled from here on, the pieces' chords cross.
    const StraightPiecesMeeting crossingChords {false, std::nullopt, true};
    if (!runLikeLines())
        return crossingChords;
    constexpr double clearSine = 0.05;
    if (!(denominator * denominator >= clearSine * clearSine * dot(d1, d1) * dot(d2, d2)))
        return crossingChords;
    for (int iteration = 0; iteration < 8; ++iteration) {
        platform::Point gap = minus(a.point(u), b.point(v));
        if (dot(gap, gap) <= 1e-6 * tolerance * tolerance) {
            if (u >= 0 && u <= 1 && v >= 0 && v <= 1)
                return {true, std::pair {u, v}};
            return crossingChords;
        }
        // Solve ta·du − tb·dv = −gap.
        platform::Point ta = tangent(a, u);
        platform::Point tb = tangent(b, v);
        double determinant = cross(tb, ta);
        if (!(std::abs(determinant) > 0))
            return crossingChords;
        u -= cross(tb, gap) / determinant;
        v -= cross(ta, gap) / determinant;
        if (!std::isfinite(u) || !std::isfinite(v))
            return crossingChords;
    }
    return crossingChords;
}

double largestCoordinate(const CubicSegment& a, const CubicSegment& b)
{
    double largest = 0;
    for (const CubicSegment* piece : {&a, &b}) {
        for (platform::Point p : {piece->start, piece->control1, piece->control2, piece->end})
            largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
    }
    return largest;
}

namespace {

// The extents that the smallest boxes cut out of a piece may have on each axis.
struct LeafExtents {
    double width;
    double height;
};

// How fast a coordinate of a piece moves per unit of its parameter, at least and at most: its
// derivative is a quadratic whose Bernstein coefficients are three times the differences of its
// points, so it lies between the least and the greatest of those (at least nothing where they
// differ in sign).
struct CoordinateSpeed {
    double slowest = 0;
    double fastest = 0;
};

[[gnu::always_inline]] inline CoordinateSpeed coordinateSpeed(double p0, double p1, double p2, double p3)
{
    const double d0 = p1 - p0;
    const double d1 = p2 - p1;
    const double d2 = p3 - p2;
    const double least = std::min({std::abs(d0), std::abs(d1), std::abs(d2)});
    const bool oneWay = (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
    return {oneWay ? 3 * least : 0, 3 * std::max({std::abs(d0), std::abs(d1), std::abs(d2)})};
}

// The pieces of a pair are halved together until both boxes are within the tolerance. A piece
// whose coordinate moves at least v per unit of parameter has boxes at least v h across on the
// pieces h long, so no pair below this one is compared as a leaf before its pieces are a share h
// of these, h the largest power of two with v h within the tolerance for both (a hundredth of
// the tolerance to spare for the rounding of coordinates no larger than the search's limit): the
// leaves' boxes are at most the fastest motion times h across. Those are the boxes that stick out
// of the pieces' bands, often half the tolerance or less where each piece is a few tolerances long.
LeafExtents leafExtentOf(const CubicSegment& piece, double share, double tolerance)
{
    const double spare = 0.01 * tolerance;
    const CoordinateSpeed x = coordinateSpeed(piece.start.x, piece.control1.x, piece.control2.x, piece.end.x);
    const CoordinateSpeed y = coordinateSpeed(piece.start.y, piece.control1.y, piece.control2.y, piece.end.y);
    return {x.fastest * share + spare, y.fastest * share + spare};
}

double leafShare(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    double slowest = 0;
    for (const CubicSegment* piece : {&a, &b}) {
        slowest = std::max({slowest,
            coordinateSpeed(piece->start.x, piece->control1.x, piece->control2.x, piece->end.x).slowest,
            coordinateSpeed(piece->start.y, piece->control1.y, piece->control2.y, piece->end.y).slowest});
    }
    // The smallest power of two at least slowest / within, as its exponent.
    const double ratio = slowest / (1.01 * tolerance);
    if (!(ratio > 1) || !std::isfinite(ratio))
        return 1;
    const int exponent = std::ilogb(ratio);
    return std::ldexp(1.0, std::ldexp(1.0, exponent) == ratio ? -exponent : -exponent - 1);
}

// How far the smallest boxes cut out of a piece with this box reach out of its band, scaled by the
// chord's length: boxes as large as the tolerance, or within the leaf extents where they are known.
[[gnu::always_inline]] inline double overhang(
    platform::Point d, const SegmentBox& box, const LeafExtents* leaf, double tolerance)
{
    double height = std::min(tolerance, box.maxY - box.minY);
    double width = std::min(tolerance, box.maxX - box.minX);
    if (leaf) {
        height = std::min(height, leaf->height);
        width = std::min(width, leaf->width);
    }
    return std::min(std::abs(d.x) * height, std::abs(d.y) * width);
}

// Whether q lies beyond p's band farther than the smallest boxes of both reach; also whether q may
// lie wholly beside the band, where smaller boxes may clear it: its start does, and where its
// other points were measured, they do too.
[[gnu::always_inline]] inline bool apartAcross(const CubicSegment& p, const SegmentBox& pBox,
    const LeafExtents* pLeaf, const CubicSegment& q, const SegmentBox& qBox, const LeafExtents* qLeaf,
    double tolerance, bool& beside)
{
    using namespace PointMath;
    platform::Point d = minus(p.end, p.start);
    // Offsets from the chord line, scaled by the chord's length.
    double p1 = cross(d, minus(p.control1, p.start));
    double p2 = cross(d, minus(p.control2, p.start));
    double low = std::min({0.0, p1, p2});
    double high = std::max({0.0, p1, p2});
    double q0 = cross(d, minus(q.start, p.start));
    beside = q0 > high || q0 < low;
    // Most pieces examined lie side by side with the other's start inside the band: then
    // neither the least nor the greatest offset can clear it, whatever the other three are.
    // The chord's share of the reach is never negative, so a start within the boxes' reach
    // of the band is within the whole reach, which is then not needed.
    double boxesReach = overhang(d, pBox, pLeaf, tolerance) + overhang(d, qBox, qLeaf, tolerance);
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
    const double least = std::min({q0, q1, q2, q3});
    const double greatest = std::max({q0, q1, q2, q3});
    beside = least > high || greatest < low;
    return least > high + reach || greatest < low - reach;
}

// The same test with the boxes no larger than the leaves below the pair, for the few pairs left
// unsettled with one piece beside the other's band: kept out of the common path.
[[gnu::noinline]] bool apartBesideTheirLeaves(const Pair& pair, double tolerance, bool aBeside, bool bBeside)
{
    const double share = leafShare(pair.a, pair.b, tolerance);
    const LeafExtents leafA = leafExtentOf(pair.a, share, tolerance);
    const LeafExtents leafB = leafExtentOf(pair.b, share, tolerance);
    bool beside = false;
    return (bBeside && apartAcross(pair.a, pair.boxA, &leafA, pair.b, pair.boxB, &leafB, tolerance, beside))
        || (aBeside && apartAcross(pair.b, pair.boxB, &leafB, pair.a, pair.boxA, &leafA, tolerance, beside));
}

} // namespace

bool apartAcrossAChord(const Pair& pair, double tolerance, bool smallCoordinates, bool halvedTogether)
{
    const CubicSegment& a = pair.a;
    const CubicSegment& b = pair.b;
    // Pieces that share a point (a segment against itself, neighbours) are never apart.
    if (a.start == b.start || a.start == b.end || a.end == b.start || a.end == b.end)
        return false;
    if (!smallCoordinates && !(largestCoordinate(a, b) <= 1e11 * tolerance))
        return false;
    // First with boxes as large as the tolerance, which settles most pairs apart that are.
    bool bBeside = false;
    bool aBeside = false;
    if (apartAcross(a, pair.boxA, nullptr, b, pair.boxB, nullptr, tolerance, bBeside)
        || apartAcross(b, pair.boxB, nullptr, a, pair.boxA, nullptr, tolerance, aBeside))
        return true;
    return halvedTogether && (aBeside || bBeside)
        && apartBesideTheirLeaves(pair, tolerance, aBeside, bBeside);
}

bool leavesMissTheSmallBox(const Pair& pair, double tolerance, NearPieceChains& chains, bool smallBoxes)
{
    bool aSmall = tolerance >= pair.boxA.largestSide();
    const CubicSegment& larger = aSmall ? pair.b : pair.a;
    const SegmentBox& largerBox = aSmall ? pair.boxB : pair.boxA;
    const double largerFrom = aSmall ? pair.b0 : pair.a0;
    const double largerTo = aSmall ? pair.b1 : pair.a1;
    NearPieceChain& chain = aSmall ? chains.onB : chains.onA;
    SegmentBox small = aSmall ? pair.boxA : pair.boxB;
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
            allTouch = boxesOverlap(chain.links[j].box, small);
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
    if (!boxesOverlap(largerBox, small))
        return true;
    path[0] = {largerFrom, largerTo, largerBox};
    if (tolerance >= largerBox.largestSide()) {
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
        const SegmentBox box = boxOf(taken.piece);
        if (!boxesOverlap(box, small))
            continue;
        path[static_cast<std::size_t>(depth)] = {from, to, box};
        if (tolerance >= box.largestSide()) {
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

void halveTheLarger(const Pair& pair, bool keepA, PairStack& stack)
{
    // The pair may be the one just taken off the stack, which the first push writes over.
    const CubicSegment halved = keepA ? pair.b : pair.a;
    const double from = keepA ? pair.b0 : pair.a0;
    const double to = keepA ? pair.b1 : pair.a1;
    const CubicSegment whole = keepA ? pair.a : pair.b;
    const SegmentBox wholeBox = keepA ? pair.boxA : pair.boxB;
    const double wholeFrom = keepA ? pair.a0 : pair.b0;
    const double wholeTo = keepA ? pair.a1 : pair.b1;
    CubicSegment left;
    CubicSegment right;
    halve(halved, left, right);
    double middle = (from + to) / 2;
    struct Half {
        const CubicSegment& segment;
        SegmentBox box;
        double from, to;
    };
    const Half halves[] {{left, boxOf(left), from, middle}, {right, boxOf(right), middle, to}};
    for (const Half& half : halves) {
        if (!boxesOverlap(wholeBox, half.box))
            continue;
        if (keepA)
            stack.push(whole, wholeBox, wholeFrom, wholeTo, half.segment, half.box, half.from, half.to);
        else
            stack.push(half.segment, half.box, half.from, half.to, whole, wholeBox, wholeFrom, wholeTo);
    }
}

} // namespace KQCanvasCore::CrossingSearch
