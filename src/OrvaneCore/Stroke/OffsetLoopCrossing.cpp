/*
 * Tests offset loops for two defects: crossing themselves, and straying to the wrong side of a
 * boundary. The crossing test sweeps over segment boxes, discards pairs whose meeting cannot
 * matter, trims the remaining pairs near shared joints and intersects them. A crossing counts only
 * if both parts into which it cuts the loop reach farther than the tolerance from it. The straying
 * test samples the loop and forgives samples close to the boundary.
 */
#include "OrvaneCore/Stroke/OffsetLoopCrossing.h"

#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/Subpath.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

using KQCanvasCore::CubicSegment;
using platform::distance;
using platform::Point;
using platform::Rect;

namespace OrvaneCore {

namespace OffsetLoopParts {

namespace {

// Asked for every segment of every pair whose boxes meet: kept off the heap.
std::array<Point, 4> controlPoints(const CubicSegment& segment)
{
    return {segment.start, segment.control1, segment.control2, segment.end};
}

// Whether distance(a, b) > reach. The squared distance of the same legs tells unless it lies within
// a hair of the squared reach, far more than its rounding and the length's, so the length is
// worked out only there (and for reaches whose square would lose its precision).
bool fartherThan(Point a, Point b, double reach)
{
    // Zero and negative reaches also skip the shortcut and use the plain comparison at the end.
    if (reach > 1e-100 && reach < 1e100) {
        const double dx = a.x - b.x;
        const double dy = a.y - b.y;
        const double squared = dx * dx + dy * dy;
        const double bound = reach * reach;
        if (squared > bound * (1 + 1e-9))
            return true;
        if (squared < bound * (1 - 1e-9))
            return false;
    }
    return distance(a, b) > reach;
}

// The lowest parameter, found by bisection, from which the segment stays within the radius of P.
double lowerLeaving(const CubicSegment& segment, Point centre, double radius)
{
    // A start already within the radius gives 0 at once, even if the curve leaves and returns
    // later; callers must check the stretch themselves.
    if (!fartherThan(segment.point(0), centre, radius))
        return 0;
    double low = 0;
    double high = 1;
    // low stays outside the radius and high is taken as inside. Forty halvings narrow the gap to
    // about 1e-12, and returning low puts the result on the outer side.
    for (int step = 0; step < 40; ++step) {
        const double mid = (low + high) / 2;
        if (fartherThan(segment.point(mid), centre, radius))
            low = mid;
        else
            high = mid;
    }
    return low;
}

// The highest parameter, found by bisection, up to which the segment stays within the radius of P.
double upperLeaving(const CubicSegment& segment, Point centre, double radius)
{
    // Mirror of lowerLeaving: here high is the end kept outside, and it is the one returned.
    if (!fartherThan(segment.point(1), centre, radius))
        return 1;
    double low = 0;
    double high = 1;
    for (int step = 0; step < 40; ++step) {
        const double mid = (low + high) / 2;
        if (fartherThan(segment.point(mid), centre, radius))
            high = mid;
        else
            low = mid;
    }
    return high;
}

// Copies from up to but not including upTo. An empty or inverted range adds nothing.
void appendRange(OffsetLoop& to, const OffsetLoop& segments, std::size_t from, std::size_t upTo)
{
    for (std::size_t i = from; i < upTo && i < segments.size(); ++i)
        to.push_back(segments[i]);
}

double distanceToChord(Point p, Point a, Point b)
{
    const Point chord = b - a;
    const double squared = StrokeMath::dot(chord, chord);
    // Coinciding ends leave no direction to project on, and the division below would be by zero.
    if (squared == 0)
        return distance(p, a);
    const double t = std::clamp(StrokeMath::dot(p - a, chord) / squared, 0.0, 1.0);
    return distance(p, a + t * chord);
}

} // namespace

// A cubic lies within the hull of its control points, so this box holds the whole curve without
// solving for extremes. Controls from x = 1 to 4 with outset 0.5 give a box starting at 0.5 with
// width 4.
Rect controlBounds(const CubicSegment& segment, double outset)
{
    const auto points = controlPoints(segment);
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect::make(minX - outset, minY - outset, maxX - minX + 2 * outset, maxY - minY + 2 * outset);
}

// False proves that the whole segment is in the disc, by the hull of its control points. True may
// mean that only a control point lies outside.
bool segmentLeavesDisc(const CubicSegment& segment, double radius, Point centre)
{
    for (const Point& p : controlPoints(segment))
        if (fartherThan(p, centre, radius))
            return true;
    return false;
}

// A point within tolerance of all four corners is within tolerance of every point of the
// rectangle, because a disc is convex. An empty range passes, which is what lets adjacent segments
// through in crossingTestPieces.
bool controlPointsWithinUpTo(
    const OffsetLoop& segments, std::size_t from, std::size_t upTo, double tolerance, const Rect& cornersOf)
{
    const Point corners[] = {{cornersOf.minX(), cornersOf.minY()}, {cornersOf.maxX(), cornersOf.minY()},
        {cornersOf.minX(), cornersOf.maxY()}, {cornersOf.maxX(), cornersOf.maxY()}};
    for (std::size_t i = from; i < upTo && i < segments.size(); ++i)
        for (const Point& p : controlPoints(segments[i]))
            for (const Point& corner : corners)
                if (fartherThan(p, corner, tolerance))
                    return false;
    return true;
}

bool controlPointsWithinThrough(const OffsetLoop& segments, std::size_t from, std::size_t through,
    double tolerance, const Rect& cornersOf)
{
    return controlPointsWithinUpTo(segments, from, through + 1, tolerance, cornersOf);
}

double farthestControlPointDistance(const OffsetLoop& segments, Point from)
{
    double farthest = 0;
    for (const CubicSegment& segment : segments)
        for (const Point& p : controlPoints(segment))
            farthest = std::max(farthest, distance(p, from));
    return farthest;
}

CubicSegment subsegment(const CubicSegment& segment, double from, double to)
{
    // An empty or inverted range becomes a point repeated four times. This also catches from = 1,
    // which would make the divisor below zero.
    if (!(from < to)) {
        const Point p = segment.point(from);
        return {p, p, p, p};
    }
    const CubicSegment later = segment.split(from).second;
    if (to >= 1)
        return later;
    // The second split works on the remainder, so its parameter is rescaled: 0.25 to 0.75 splits
    // the later part at 0.5 / 0.75, or two thirds.
    return later.split((to - from) / (1 - from)).first;
}

// Cuts away the ends of two segments where they meet at a joint, directly or through tiny segments
// in between, so that the joint itself is not reported as a crossing. Requires first < second.
std::pair<TestPiece, TestPiece> crossingTestPieces(
    const OffsetLoop& segments, std::size_t first, std::size_t second, double tolerance)
{
    const std::size_t n = segments.size();
    const CubicSegment& f = segments[first];
    const CubicSegment& d = segments[second];
    const double e = tolerance / 3;
    double oF = 0, gF = 1, fD = 0, mD = 1;

    const Point p = f.end;
    if (controlPointsWithinUpTo(segments, first + 1, second, tolerance, Rect::make(p.x, p.y, 0, 0))
        && distance(d.start, p) <= tolerance) {
        const double l = lowerLeaving(f, p, e);
        const double u = upperLeaving(d, p, e);
        OffsetLoop stretch {subsegment(f, l, 1), subsegment(d, 0, u)};
        appendRange(stretch, segments, first + 1, second);
        // The trimmed stretch must stay within tolerance less e of the joint. With tolerance 0.3,
        // e is 0.1 and the stretch may reach 0.2, so it lies within 0.3 of any crossing no farther
        // than 0.1 from the joint, and such a crossing would not count anyway.
        if (farthestControlPointDistance(stretch, p) + e <= tolerance) {
            gF = std::min(l, 1.0);
            fD = std::max(u, 0.0);
        }
    }

    const Point q = d.end;
    const Rect atQ = Rect::make(q.x, q.y, 0, 0);
    // The same trim for the other way round the loop, from the end of second past the loop's start
    // to first.
    if (controlPointsWithinUpTo(segments, second + 1, n, tolerance, atQ)
        && controlPointsWithinUpTo(segments, 0, first, tolerance, atQ) && distance(f.start, q) <= tolerance) {
        const double m = lowerLeaving(d, q, e);
        const double o = upperLeaving(f, q, e);
        OffsetLoop stretch {subsegment(d, m, 1), subsegment(f, 0, o)};
        appendRange(stretch, segments, second + 1, n);
        appendRange(stretch, segments, 0, first);
        if (farthestControlPointDistance(stretch, q) + e <= tolerance) {
            mD = std::min(m, 1.0);
            oF = std::max(o, 0.0);
        }
    }
    // The range is kept with each piece so that hits can be mapped back to the full segment. If
    // the trims overlap, max makes the range empty and the piece a single point.
    return {TestPiece {subsegment(f, oF, gF), oF, std::max(oF, gF)},
        TestPiece {subsegment(d, fD, mD), fD, std::max(fD, mD)}};
}

} // namespace OffsetLoopParts

// Crossings that only pinch off a small curl, all within tolerance of the crossing point, are
// ignored. Loops of fewer than three segments are reported as not crossing.
bool loopSelfCrosses(const OffsetLoop& loop, double tolerance)
{
    using namespace OffsetLoopParts;
    const std::size_t n = loop.size();
    if (n < 3)
        return false;
    std::vector<Rect> boxes;
    for (const CubicSegment& segment : loop)
        boxes.push_back(controlBounds(segment));
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // A box that is not a number cannot be ordered; such segments take no part.
    std::erase_if(order,
        [&](std::size_t i) { return !std::isfinite(boxes[i].minX()) || !std::isfinite(boxes[i].maxX()); });
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t l, std::size_t r) { return boxes[l].minX() < boxes[r].minX(); });

    const auto leaves = [&](const OffsetLoop& part, Point centre) {
        return std::any_of(part.begin(), part.end(),
            [&](const CubicSegment& s) { return segmentLeavesDisc(s, tolerance, centre); });
    };
    for (std::size_t a = 0; a < order.size(); ++a) {
        const std::size_t i = order[a];
        for (std::size_t b = a + 1; b < order.size(); ++b) {
            const std::size_t j = order[b];
            // The order is by left edge, so once one box starts beyond this one's right edge, all
            // later ones do too.
            if (boxes[j].minX() > boxes[i].maxX())
                break;
            if (!boxes[i].intersects(boxes[j]))
                continue;
            // Sweep order says nothing about loop order, which the splitting below depends on.
            const std::size_t first = std::min(i, j);
            const std::size_t second = std::max(i, j);
            // The negative inset widens the overlap by the precision of the crossing search, so a
            // crossing found slightly outside is still covered.
            const Rect overlap = boxes[i].intersection(boxes[j]).insetBy(-1e-6, -1e-6);
            // If either way round between the two segments, both included, stays within tolerance
            // of every point of the overlap, no crossing there can count and the costly
            // intersection is skipped.
            if (controlPointsWithinThrough(loop, first, second, tolerance, overlap)
                || (controlPointsWithinUpTo(loop, second, n, tolerance, overlap)
                    && controlPointsWithinThrough(loop, 0, first, tolerance, overlap)))
                continue;
            const auto [pieceF, pieceD] = crossingTestPieces(loop, first, second, tolerance);
            for (const auto& crossing : pieceF.segment.crossings(pieceD.segment, 1e-6)) {
                // Maps the hit from the trimmed piece to the whole segment: a range of 0.2 to 0.6
                // with t1 = 0.5 gives 0.4.
                const double tF = pieceF.low + crossing.t1 * (pieceF.high - pieceF.low);
                const double tD = pieceD.low + crossing.t2 * (pieceD.high - pieceD.low);
                const Point x = crossing.point;
                const auto [f1, f2] = loop[first].split(tF);
                const auto [d1, d2] = loop[second].split(tD);
                // forward runs from the crossing along first to second and back to the crossing;
                // around takes the rest, through the loop's start. Together they make up the whole
                // loop.
                OffsetLoop forward {f2};
                appendRange(forward, loop, first + 1, second);
                forward.push_back(d1);
                OffsetLoop around {d2};
                appendRange(around, loop, second + 1, n);
                appendRange(around, loop, 0, first);
                around.push_back(f1);
                // Tests the part with fewer segments first. Both parts must leave the disc, so the
                // order affects only the cost. With n = 10, first = 2 and second = 4, 7 > 2 puts
                // forward first.
                const bool forwardFirst = n - (second - first + 1) > second - first;
                const OffsetLoop& shorter = forwardFirst ? forward : around;
                const OffsetLoop& longer = forwardFirst ? around : forward;
                if (leaves(shorter, x) && leaves(longer, x))
                    return true;
            }
        }
    }
    return false;
}

// Returns true at the first sample that is on the wrong side and farther than tolerance from the
// boundary. The boxes are widened by that tolerance so that they can rule out distant boundary
// segments.
bool loopStraysFromSide(
    const OffsetLoop& loop, const OffsetLoop& boundary, bool isClosed, bool expectInside, double tolerance)
{
    using namespace OffsetLoopParts;
    const PointInPathIndex index({KQCanvasCore::Subpath {boundary, isClosed}});
    std::vector<Rect> boxes;
    for (const CubicSegment& segment : boundary)
        boxes.push_back(controlBounds(segment, tolerance));
    for (const CubicSegment& segment : loop) {
        const auto samples = segment.flattened(4);
        // Sample 0 is skipped, since in a joined loop it repeats the previous segment's end.
        for (std::size_t k = 1; k < samples.size(); ++k) {
            const Point p = samples[k];
            if (index.contains(p, platform::FillRule::nonZero) == expectInside)
                continue;
            bool near = false;
            for (std::size_t i = 0; i < boundary.size() && !near; ++i) {
                if (!boxes[i].contains(p))
                    continue;
                // Nearness is measured to a finer polyline of the boundary, and only for samples
                // that already failed the side test.
                const auto chord = boundary[i].flattened(32);
                for (std::size_t c = 0; c + 1 < chord.size() && !near; ++c)
                    near = distanceToChord(p, chord[c], chord[c + 1]) <= tolerance;
            }
            if (!near)
                return true;
        }
    }
    return false;
}

} // namespace OrvaneCore
