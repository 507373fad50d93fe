#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"

#include "KQCanvasCore/Geometry/BooleanEdgeSplitting.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"
#include "platform/foundation/ConcurrentLoop.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

constexpr int closestSamples = 24;
constexpr int closestRefinements = 8;

struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    static Box of(const CubicSegment& segment) { return of(segment.bounds()); }
    static Box of(const platform::Rect& rect)
    {
        return {
            rect.origin.x, rect.origin.y, rect.origin.x + rect.size.width, rect.origin.y + rect.size.height};
    }
    // The box of the control points, which holds the curve without working out its extremes.
    static Box ofControls(const CubicSegment& segment)
    {
        return {std::min({segment.start.x, segment.control1.x, segment.control2.x, segment.end.x}),
            std::min({segment.start.y, segment.control1.y, segment.control2.y, segment.end.y}),
            std::max({segment.start.x, segment.control1.x, segment.control2.x, segment.end.x}),
            std::max({segment.start.y, segment.control1.y, segment.control2.y, segment.end.y})};
    }
    Box grown(double by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
    bool intersects(const Box& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
    // The platform's rectangle containment leaves out the upper edges.
    bool contains(Point p) const { return p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY; }
    SegmentBoxIndex::Box indexBox() const { return {minX, minY, maxX, maxY}; }
};

SegmentBoxIndex::Box pointBox(Point p, double by)
{
    return {p.x - by, p.y - by, p.x + by, p.y + by};
}

// Whether a straight segment runs back over part of its chord: its position along the chord,
// u(t), is a cubic whose derivative has the Bernstein coefficients 3a, 3b and 3c below, and it
// turns back where that derivative goes negative: at an end when a control lies behind the end
// it leaves (a < 0 or c < 0), inside when one lies beyond the far end (then b < 0 and b² > a·c).
// Controls anywhere between the ends, in whatever order, never turn it back. A stroker leaves
// such a segment at a tight inner corner, under a thousandth long, its controls overshooting both
// ends.
bool runsBackAlongItsChord(const CubicSegment& segment)
{
    Point d = minus(segment.end, segment.start);
    double squared = dot(d, d);
    if (!(squared > GeometryTolerance::samePoint * GeometryTolerance::samePoint) || !std::isfinite(squared))
        return false;
    double u1 = dot(minus(segment.control1, segment.start), d) / squared;
    double u2 = dot(minus(segment.control2, segment.start), d) / squared;
    // Controls between the ends never turn a segment back, which settles most segments without
    // asking whether they are straight.
    if (!(u1 < 0 || u1 > 1 || u2 < 0 || u2 > 1))
        return false;
    double a = u1;
    double b = u2 - u1;
    double c = 1 - u2;
    return (a < 0 || c < 0 || (b < 0 && b * b > a * c)) && segment.isLinear();
}

// The segment as a boundary piece. A straight segment that runs back over its chord covers the
// stretches it doubles over once forward and once back, which encloses nothing, so its chord
// bounds the same fill. Kept as it is, every piece of it lies along its neighbours and along
// itself within the tolerance: the crossing search reports one crossing per merging radius over
// those stretches, at great cost, and the cuts can leave slivers of no area between them.
CubicSegment boundaryPiece(const CubicSegment& segment)
{
    return runsBackAlongItsChord(segment) ? CubicSegment::line(segment.start, segment.end) : segment;
}

// Appends the contour's segments as boundary pieces, closing it with a line when its end stops
// short of its start.
void appendClosed(std::vector<CubicSegment>& into, const std::vector<CubicSegment>& segments)
{
    std::ranges::transform(segments, std::back_inserter(into), boundaryPiece);
    Point last = segments.back().end;
    Point first = segments.front().start;
    if (distance(last, first) > GeometryTolerance::samePoint)
        into.push_back(CubicSegment::line(last, first));
}

platform::GraphicsPath contourPath(const std::vector<CubicSegment>& contour)
{
    platform::GraphicsPathBuilder builder;
    builder.moveTo(contour.front().start);
    for (const CubicSegment& segment : contour)
        builder.curveTo(segment.control1, segment.control2, segment.end);
    builder.close();
    return builder.build();
}

std::vector<CubicSegment> reversedContour(const std::vector<CubicSegment>& contour)
{
    std::vector<CubicSegment> result;
    result.reserve(contour.size());
    for (auto it = contour.rbegin(); it != contour.rend(); ++it)
        result.push_back(it->reversed());
    return result;
}

bool endpointsMatch(const CubicSegment& q, const CubicSegment& r, double tolerance, bool midpointTest)
{
    if (fartherThan(r.start, q.start, tolerance) || fartherThan(r.end, q.end, tolerance))
        return false;
    return !midpointTest
        || q.closestPointWithin(r.point(0.5), closestSamples, closestRefinements, tolerance).distance
        <= tolerance;
}

// For each segment, the index of the segment that follows it around its contour. The contours are
// those of the path, closed as closedSegments closes them; a list that does not come from the path
// is taken as one contour per run of segments that meet end to start.
std::vector<std::size_t> contourSuccessors(const Path& path, const std::vector<CubicSegment>& segments)
{
    std::vector<std::size_t> lengths;
    std::size_t total = 0;
    for (const Subpath& subpath : path.subpaths) {
        if (subpath.segments.empty())
            continue;
        // As many as appendClosed gives: the segments and the closing line, if any.
        const std::size_t length = subpath.segments.size()
            + (distance(subpath.segments.back().end, subpath.segments.front().start)
                        > GeometryTolerance::samePoint
                    ? 1
                    : 0);
        lengths.push_back(length);
        total += length;
    }
    if (total != segments.size()) {
        lengths.clear();
        std::size_t runStart = 0;
        for (std::size_t i = 1; i <= segments.size(); ++i) {
            if (i == segments.size() || segments[i].start != segments[i - 1].end) {
                lengths.push_back(i - runStart);
                runStart = i;
            }
        }
    }
    std::vector<std::size_t> successors(segments.size());
    std::size_t first = 0;
    for (std::size_t length : lengths) {
        for (std::size_t k = 0; k < length; ++k)
            successors[first + k] = first + (k + 1) % length;
        first += length;
    }
    return successors;
}

// For each box, the later boxes it intersects, ascending: box i's are
// partners[start[i], start[i + 1]). Nothing when there are too many to hold, as a path whose
// segments mostly overlap has, or when the sweep below would compare far more boxes than a grid
// looks at (a tall stack of short lines all share their x extent); each box's are then looked up
// as they are needed.
struct OverlappingPairs {
    std::vector<std::size_t> start;
    std::vector<std::size_t> partners;
};

// Every intersecting pair by a sweep along x, which costs one sort and a look at the boxes whose x
// extents overlap, where asking a grid for each box's neighbours visits a long segment's cells
// again for every box near it. A box with an undefined coordinate intersects nothing.
std::optional<OverlappingPairs> overlappingPairs(const std::vector<Box>& boxes)
{
    const std::size_t count = boxes.size();
    const std::size_t heldPairsLimit = std::max<std::size_t>(64 * count, std::size_t {1} << 16);
    const std::size_t comparisonLimit = std::max<std::size_t>(256 * count, std::size_t {1} << 18);
    std::size_t comparisons = 0;
    std::vector<std::size_t> order;
    order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Box& b = boxes[i];
        if (!std::isnan(b.minX) && !std::isnan(b.minY) && !std::isnan(b.maxX) && !std::isnan(b.maxY))
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return boxes[x].minX < boxes[y].minX || (boxes[x].minX == boxes[y].minX && x < y);
    });
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::vector<std::size_t> active;
    for (std::size_t current : order) {
        const Box& box = boxes[current];
        // Boxes ending before this one starts end before every later one starts too: they are
        // dropped in the same pass that compares the others, which keep their order.
        std::size_t kept = 0;
        for (std::size_t other : active) {
            const Box& otherBox = boxes[other];
            if (otherBox.maxX < box.minX)
                continue;
            active[kept++] = other;
            if (box.intersects(otherBox))
                found.push_back(std::minmax(current, other));
        }
        active.resize(kept);
        comparisons += kept;
        if (found.size() > heldPairsLimit || comparisons > comparisonLimit)
            return std::nullopt;
        active.push_back(current);
    }
    std::sort(found.begin(), found.end());
    OverlappingPairs pairs;
    pairs.start.assign(count + 1, 0);
    pairs.partners.reserve(found.size());
    for (const auto& [first, second] : found) {
        ++pairs.start[first + 1];
        pairs.partners.push_back(second);
    }
    for (std::size_t i = 0; i < count; ++i)
        pairs.start[i + 1] += pairs.start[i];
    return pairs;
}

// The pieces of discarded segments whose side tests can be left out: the operation drops every
// one of them whatever its side, so a test tells it nothing, unless the piece could take part in
// the removal of duplicates below, which compares each piece's end points with those of the ones
// kept before it. A piece whose ends no other piece comes near (within the widest tolerance of
// that comparison, and the farthest any weld moves an end, on both) neither is nor makes a
// duplicate. Under a work budget every test is made, as each spends its share of the budget.
std::vector<char> untestedDiscardedPieces(const std::vector<CubicSegment>& pieces,
    const std::vector<char>& pieceDiscarded, const std::vector<Box>& pieceBoxes,
    const SegmentBoxIndex& pieceIndex, const std::vector<WeldPoint>& welds)
{
    std::vector<char> leftOut(pieces.size(), 0);
    if (BooleanWorkBudget::hasCurrent()
        || std::find(pieceDiscarded.begin(), pieceDiscarded.end(), 1) == pieceDiscarded.end())
        return leftOut;
    std::vector<double> sides;
    sides.reserve(pieces.size());
    double largestSide = 0;
    // End points that are not finite compare in ways no reach captures.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const CubicSegment& piece = pieces[k];
        const Box& box = pieceBoxes[k];
        sides.push_back(std::max(box.maxX - box.minX, box.maxY - box.minY));
        if (!std::isfinite(piece.start.x) || !std::isfinite(piece.start.y) || !std::isfinite(piece.end.x)
            || !std::isfinite(piece.end.y) || !std::isfinite(sides.back()))
            return leftOut;
        largestSide = std::max(largestSide, sides.back());
    }
    double farthestWeld = 0;
    for (const WeldPoint& weld : welds)
        farthestWeld = std::max(farthestWeld, weld.radius);
    if (!std::isfinite(farthestWeld))
        return leftOut;
    // A weld moves an end by at most its radius, which widens the piece's bounds by twice that.
    const auto reachOf = [&](double side) {
        const double tolerance = std::max({0.002 * (side + 2 * farthestWeld),
            pairTolerance(platform::Rect {}, platform::Rect {}), GeometryTolerance::sameGeometry});
        return 2 * (tolerance + 2 * farthestWeld);
    };
    const double widestReach = reachOf(largestSide);
    std::vector<std::size_t> near;
    for (std::size_t r = 0; r < pieces.size(); ++r) {
        if (!pieceDiscarded[r])
            continue;
        const CubicSegment& piece = pieces[r];
        pieceIndex.candidates(pointBox(piece.start, widestReach), near);
        const bool alone = std::none_of(near.begin(), near.end(), [&](std::size_t k) {
            if (k == r)
                return false;
            const CubicSegment& other = pieces[k];
            const double reach = reachOf(std::max(sides[r], sides[k]));
            return (withinDistance(piece.start, other.start, reach)
                       && withinDistance(piece.end, other.end, reach))
                || (withinDistance(piece.start, other.end, reach)
                    && withinDistance(piece.end, other.start, reach));
        });
        leftOut[r] = alone ? 1 : 0;
    }
    return leftOut;
}

// Whether every point of the piece, as evaluated, lies at least `clearance` from the point, so
// that its nearest-point search cannot lower that clearance. The piece stays within its control
// points' hull, whose points are no farther from the chord than the farther control is; the
// point's distance from the chord less that bounds its distance from the piece. The rounding of
// these distances and of evaluated points is far below the margin left for it.
bool keepsClearOf(const CubicSegment& piece, Point point, double clearance)
{
    const double bulge = std::max(distanceToSegment(piece.control1, piece.start, piece.end),
        distanceToSegment(piece.control2, piece.start, piece.end));
    const double rounding = 1e-12 * (1 + std::abs(point.x) + std::abs(point.y));
    return distanceToSegment(point, piece.start, piece.end) - bulge - rounding >= clearance;
}

// weldedPoint's answers for many points against one list of welds. A long list is ordered along x
// once, and each point looks only at the welds whose x lies within the widest radius of its own
// (twice that, for the rounding of the bounds), taking the first of them in list order that
// reaches it, as weldedPoint does. Points or welds that are not finite, and short lists, go through
// weldedPoint itself.
class OrderedWelds {
public:
    explicit OrderedWelds(const std::vector<WeldPoint>& welds)
        : m_welds(welds)
    {
        constexpr std::size_t orderedMinimum = 16;
        if (welds.size() < orderedMinimum)
            return;
        for (const WeldPoint& weld : welds) {
            if (!std::isfinite(weld.point.x) || !std::isfinite(weld.point.y) || !std::isfinite(weld.radius)
                || !(weld.radius >= 0))
                return;
            m_widest = std::max(m_widest, weld.radius);
        }
        m_byX.reserve(welds.size());
        for (std::size_t k = 0; k < welds.size(); ++k)
            m_byX.emplace_back(welds[k].point.x, k);
        std::ranges::sort(m_byX);
    }

    Point welded(Point point) const
    {
        if (m_byX.empty() || !std::isfinite(point.x) || !std::isfinite(point.y))
            return weldedPoint(point, m_welds);
        const double window = 2 * m_widest;
        std::size_t first = m_welds.size();
        for (auto it = std::ranges::lower_bound(m_byX, std::pair {point.x - window, std::size_t {0}});
             it != m_byX.end() && it->first <= point.x + window; ++it) {
            const WeldPoint& weld = m_welds[it->second];
            if (it->second < first && withinDistance(weld.point, point, weld.radius))
                first = it->second;
        }
        return first < m_welds.size() ? m_welds[first].point : point;
    }

private:
    const std::vector<WeldPoint>& m_welds;
    std::vector<std::pair<double, std::size_t>> m_byX;
    double m_widest = 0;
};

} // namespace

Point bezierMidpoint(const CubicSegment& s)
{
    return {0.125 * s.start.x + 0.375 * s.control1.x + 0.375 * s.control2.x + 0.125 * s.end.x,
        0.125 * s.start.y + 0.375 * s.control1.y + 0.375 * s.control2.y + 0.125 * s.end.y};
}

Point weldedPoint(Point point, const std::vector<WeldPoint>& welds)
{
    for (const WeldPoint& weld : welds) {
        if (withinDistance(weld.point, point, weld.radius))
            return weld.point;
    }
    return point;
}

bool cutFallsOnEnd(const CubicSegment& segment, double t, Point at)
{
    if (!segment.isLinear())
        return t <= 1e-4 || t >= 0.9999;
    Point d = minus(segment.end, segment.start);
    double lengthSquared = dot(d, d);
    if (!(lengthSquared > 1e-12))
        return true;
    double u = dot(minus(at, segment.start), d) / lengthSquared;
    return u <= 1e-4 || u >= 1 - 1e-4;
}

CrossingCut crossingCut(const CubicSegment& a, double t1, const CubicSegment& b, double t2, Point point)
{
    CrossingCut cut {t1, t2, point, std::nullopt};
    bool onEndOfA = cutFallsOnEnd(a, t1, point);
    bool onEndOfB = cutFallsOnEnd(b, t2, point);
    const auto nearerEnd = [&](const CubicSegment& segment) {
        return distance(point, segment.start) <= distance(point, segment.end) ? segment.start : segment.end;
    };
    if (onEndOfA && onEndOfB) {
        const Point endOfA = nearerEnd(a);
        const Point endOfB = nearerEnd(b);
        if (!withinDistance(endOfA, endOfB, GeometryTolerance::weld)) {
            cut.besideEnds = true;
            onEndOfA = withinDistance(point, endOfA, GeometryTolerance::weld);
            onEndOfB = withinDistance(point, endOfB, GeometryTolerance::weld);
        }
    }
    if (onEndOfA == onEndOfB)
        return cut;
    const CubicSegment& ending = onEndOfA ? a : b;
    const CubicSegment& cutOne = onEndOfA ? b : a;
    Point end = nearerEnd(ending);
    // The cut goes at this parameter, so it needs far finer steps than the usual 24 samples and 8
    // halvings (about 1.6e-4 of parameter, up to a hundredth of a point on a long segment).
    auto nearest = cutOne.closestPoint(end, closestSamples, 48);
    double gap = std::max(distance(end, point), nearest.distance);
    if (gap > pairTolerance(a, b))
        return cut;
    (onEndOfA ? cut.t2 : cut.t1) = nearest.t;
    cut.point = end;
    // The cut lands on the point of the other segment nearest to the end point; a wider radius
    // would pull in unrelated vertices close by.
    cut.weld = WeldPoint {end, nearest.distance + GeometryTolerance::samePoint};
    return cut;
}

// End points compared for equality or nearness, far cheaper than a pair of segments searched for
// crossings: this many count as one pair.
constexpr std::int64_t cheapComparisonsPerPair = 8;

// The points at the offset to the left and to the right of the segment's middle, none where it
// has no direction there.
std::optional<std::pair<Point, Point>> sideProbes(const CubicSegment& segment, double offset)
{
    Point middle = segment.point(0.5);
    Point tangent = minus(segment.point(0.5001), segment.point(0.4999));
    double tangentLength = length(tangent);
    if (!(tangentLength > 1e-12))
        return std::nullopt;
    Point normal = times(Point {-tangent.y, tangent.x}, offset / tangentLength);
    return std::pair {plus(middle, normal), minus(middle, normal)};
}

bool pathContains(const platform::GraphicsPath& graphicsPath, FillRule fillRule, Point point)
{
    return graphicsPath.contains(point, graphicsPathFillRule(fillRule));
}

bool pathContains(const platform::PathContainmentIndex& graphicsPath, FillRule fillRule, Point point)
{
    // A question walks the segments of its row: each counts as a pair of segments examined. Once
    // the budget is spent the answers no longer matter (the result is discarded), so none is
    // worked out.
    const auto segments = static_cast<std::int64_t>(graphicsPath.segmentsMet(point.y));
    if (!BooleanWorkBudget::spendCurrent(1 + segments))
        return false;
    return graphicsPath.contains(point, graphicsPathFillRule(fillRule));
}

std::vector<CubicSegment> closedSegments(const Path& path)
{
    std::vector<CubicSegment> result;
    for (const Subpath& subpath : path.subpaths) {
        if (!subpath.segments.empty())
            appendClosed(result, subpath.segments);
    }
    return result;
}

double signedArea(const std::vector<CubicSegment>& contour)
{
    // The polygon of each segment's start and seven inner samples, as flattened(8) gives them, taken
    // edge by edge as the samples come and closed back to the first: the same sum in the same order
    // as over a list of the points, without one.
    if (contour.empty())
        return 0;
    const Point first = contour.front().start;
    Point previous = first;
    double sum = 0;
    bool started = false;
    for (const CubicSegment& segment : contour) {
        if (started)
            sum += cross(previous, segment.start);
        started = true;
        previous = segment.start;
        for (int i = 1; i < 8; ++i) {
            Point sample = segment.point(static_cast<double>(i) / 8);
            sum += cross(previous, sample);
            previous = sample;
        }
    }
    return sum + cross(previous, first);
}

std::vector<CubicSegment> normalizedContours(const Path& path, FillRule fillRule)
{
    struct Contour {
        std::vector<CubicSegment> segments;
        int orientation = 1;
        platform::GraphicsPath graphicsPath;
    };
    std::vector<Contour> contours;
    for (const Subpath& subpath : path.subpaths) {
        if (subpath.segments.empty())
            continue;
        Contour contour;
        appendClosed(contour.segments, subpath.segments);
        contour.orientation = signedArea(contour.segments) >= 0 ? 1 : -1;
        contour.graphicsPath = contourPath(contour.segments);
        contours.push_back(std::move(contour));
    }

    std::vector<CubicSegment> result;
    for (std::size_t m = 0; m < contours.size(); ++m) {
        Point sample = bezierMidpoint(contours[m].segments.front());
        int containing = 0;
        int winding = 0;
        for (std::size_t k = 0; k < contours.size(); ++k) {
            if (k != m && contours[k].graphicsPath.contains(sample, platform::FillRule::nonZero)) {
                ++containing;
                winding += contours[k].orientation;
            }
        }
        bool insideFilled;
        if (fillRule == FillRule::evenOdd) {
            insideFilled = containing % 2 == 0;
        } else {
            insideFilled = winding + contours[m].orientation != 0;
            bool outsideFilled = winding != 0;
            if (insideFilled == outsideFilled)
                continue;
        }
        bool keepsDirection = (insideFilled && contours[m].orientation == 1)
            || (!insideFilled && contours[m].orientation == -1);
        if (keepsDirection) {
            result.insert(result.end(), contours[m].segments.begin(), contours[m].segments.end());
        } else {
            auto reversed = reversedContour(contours[m].segments);
            result.insert(result.end(), reversed.begin(), reversed.end());
        }
    }
    return result;
}

namespace {

// Segments and pieces in at least this number have their searches and tests run side by side on
// a thread that may share its loops.
constexpr std::size_t concurrentSearchMinimum = 256;

bool isInteriorCut(double t)
{
    return t > 1e-4 && t < 0.9999;
}

// Whether the contour, going on from `first` into `next` at their joint, leaves it at an angle
// rather than back the way it came: their directions there differ by more than a few degrees.
bool partAtJoint(const CubicSegment& first, const CubicSegment& next)
{
    const Point back = times(first.endDirection(), -1);
    const Point on = next.startDirection();
    const double lengths = length(back) * length(on);
    if (!(lengths > 0))
        return false;
    // cos 10°: two copies of one curve, drawn out and back, leave their joint together.
    return (back.x * on.x + back.y * on.y) / lengths < 0.985;
}

// A boundary's segments with what the crossing search reads of each: its box grown by the
// tolerance, whether it is straight, and the segment that follows it around its contour.
// Whether an end of a, and a point a little way in from it, both lie on b.
bool endRunsAlong(const CubicSegment& a, const CubicSegment& b, const Box& controlsOfB, double tolerance)
{
    // The curve lies within its control points' box: a point outside that box grown by the
    // tolerance is off the curve without a search, which settles most pairs the sweep brings.
    const double minX = controlsOfB.minX - tolerance;
    const double maxX = controlsOfB.maxX + tolerance;
    const double minY = controlsOfB.minY - tolerance;
    const double maxY = controlsOfB.maxY + tolerance;
    // The search starts from b's start and samples its end exactly where its points are finite,
    // and never reports more than the nearest distance it sampled: a point within the tolerance of
    // either end is on b. A point farther than the tolerance from the hull of b's points is farther
    // from all of b (a hair more, against the rounding of the hull). Most pairs the sweep brings
    // are neighbours around a contour, whose shared end settles one point and whose points a
    // little way in lie outside the other's hull, so few pay for the search.
    const bool endsSampled = std::isfinite(b.start.x) && std::isfinite(b.start.y)
        && std::isfinite(b.control1.x) && std::isfinite(b.control1.y) && std::isfinite(b.control2.x)
        && std::isfinite(b.control2.y);
    const double hullReach = tolerance * (1 + 1e-9) + 1e-12;
    enum class OnB { no, yes, unsettled };
    const auto cheaply = [&](Point p) {
        if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY)
            return OnB::no;
        if (std::sqrt(squaredDistance(b.start, p)) <= tolerance
            || (endsSampled && std::sqrt(squaredDistance(b.end, p)) <= tolerance))
            return OnB::yes;
        return fartherThanFromHull(p, b, hullReach) ? OnB::no : OnB::unsettled;
    };
    const auto onB = [&](Point p, OnB cheap) {
        if (cheap != OnB::unsettled)
            return cheap == OnB::yes;
        return b.closestPointWithin(p, closestSamples, closestRefinements, tolerance).distance <= tolerance;
    };
    // Both points cheaply first, so that neither pays for a search the other rules out.
    const auto runsFrom = [&](double end, double in) {
        const Point atEnd = a.point(end);
        const OnB endCheaply = cheaply(atEnd);
        if (endCheaply == OnB::no)
            return false;
        const Point inside = a.point(in);
        const OnB insideCheaply = cheaply(inside);
        return insideCheaply != OnB::no && onB(atEnd, endCheaply) && onB(inside, insideCheaply);
    };
    return runsFrom(0, 0.125) || runsFrom(1, 0.875);
}

// The sine of the widest angle at which a curve lying along a straight segment may head across it:
// a curve flattened onto a side by a rounding heads along it within a few thousandths of a radian,
// while one that only touches the side (a round cap beside it) turns across it.
constexpr double alongLineCourse = 0.05;

// Whether the segment is written as a line, its controls on its ends: the crossing search meets
// such a pair of lines at once, while a curve, however flat, is subdivided.
bool linearForm(const CubicSegment& segment)
{
    return (segment.control1 == segment.start || segment.control1 == segment.end)
        && (segment.control2 == segment.start || segment.control2 == segment.end);
}

// Where a curve lies along a straight segment over a stretch: wholly within the tolerance of the
// line through the segment and heading along it one way throughout. Its control points bound it
// to the band beside the line, and those of its velocity (a quadratic curve, held by them) to the
// cone around the line's heading, so the test is exact, and the curve's projection onto the line
// moves one way: the stretch is the part of the curve beside the segment, its ends found by
// halving. None where the curve strays or turns, or passes the segment by beyond an end; such a
// pair is searched for crossings instead.
std::optional<Path::CurvedOverlap> curveAlongLine(
    const CubicSegment& curve, const CubicSegment& line, double tolerance)
{
    const Point heading = minus(line.end, line.start);
    const double lengthSquared = dot(heading, heading);
    if (!(lengthSquared > 0) || !std::isfinite(lengthSquared))
        return std::nullopt;
    // Squares throughout, the ends first: most curves asked leave the line at one end.
    const double bandSquared = tolerance * tolerance * lengthSquared;
    for (const Point p : {curve.start, curve.end, curve.control1, curve.control2}) {
        const double off = cross(minus(p, line.start), heading);
        if (!(off * off <= bandSquared))
            return std::nullopt;
    }
    constexpr double courseSquared = alongLineCourse * alongLineCourse;
    int direction = 0;
    for (const Point v : {minus(curve.control1, curve.start), minus(curve.control2, curve.control1),
             minus(curve.end, curve.control2)}) {
        if (v.x == 0 && v.y == 0)
            continue;
        const double along = dot(v, heading);
        const double across = cross(v, heading);
        if (!(across * across <= courseSquared * dot(v, v) * lengthSquared) || !(along != 0))
            return std::nullopt;
        const int sign = along > 0 ? 1 : -1;
        if (direction != 0 && sign != direction)
            return std::nullopt;
        direction = sign;
    }
    if (direction == 0)
        return std::nullopt;
    // The projection onto the segment, 0 at its start and 1 at its end, rising along the curve
    // where it heads the segment's way.
    const auto along
        = [&](double t) { return dot(minus(curve.point(t), line.start), heading) / lengthSquared; };
    const double atStart = along(0);
    const double atEnd = along(1);
    if (std::max(atStart, atEnd) <= 0 || std::min(atStart, atEnd) >= 1)
        return std::nullopt;
    // The curve's parameter where its projection passes the given value, between its ends.
    const auto passing = [&](double value) {
        double low = 0;
        double high = 1;
        for (int step = 0; step < 40; ++step) {
            const double middle = (low + high) / 2;
            ((along(middle) < value) == (direction > 0) ? low : high) = middle;
        }
        return (low + high) / 2;
    };
    const auto beside = [](double u) { return u >= 0 && u <= 1; };
    const double from = beside(atStart) ? 0.0 : passing(atStart < 0 ? 0.0 : 1.0);
    const double to = beside(atEnd) ? 1.0 : passing(atEnd < 0 ? 0.0 : 1.0);
    const double onLineFrom = line.closestPoint(curve.point(from), closestSamples, closestRefinements).t;
    const double onLineTo = line.closestPoint(curve.point(to), closestSamples, closestRefinements).t;
    const double low = std::min(onLineFrom, onLineTo);
    const double high = std::max(onLineFrom, onLineTo);
    if (!(to - from > 1e-4) || !(high - low > 1e-4))
        return std::nullopt;
    return Path::CurvedOverlap {{from, to}, {low, high}, direction > 0};
}

struct BoundarySegments {
    const std::vector<CubicSegment>& segments;
    const std::vector<char>& discarded;
    std::vector<Box> grown;
    std::vector<char> straight;
    std::vector<std::size_t> successors;
    // Each segment's bounds and, for a curve, the box of its control points, which the pairs it
    // takes part in would otherwise work out again for every pair.
    std::vector<platform::Rect> bounds;
    std::vector<Box> controls;
    // Whether each straight segment is written as a line's own form (see linearForm).
    std::vector<char> lineForm;

    BoundarySegments(
        const Path& path, const std::vector<CubicSegment>& segments, const std::vector<char>& discarded)
        : segments(segments)
        , discarded(discarded)
        , grown(segments.size())
        , straight(segments.size())
        , bounds(segments.size())
        , controls(segments.size())
        , lineForm(segments.size())
    {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            bounds[i] = segments[i].bounds();
            grown[i] = Box::of(bounds[i]).grown(GeometryTolerance::sameGeometry);
            straight[i] = segments[i].isLinear();
            lineForm[i] = straight[i] && linearForm(segments[i]);
            // Only curves are asked whether they share a stretch.
            if (!straight[i])
                controls[i] = Box::ofControls(segments[i]);
        }
        successors = contourSuccessors(path, segments);
    }

    std::size_t size() const { return segments.size(); }
    bool isDiscarded(std::size_t i) const { return i < discarded.size() && discarded[i]; }

    // Whether two segments meet only where one follows the other around their contour.
    bool meetAsNeighbours(std::size_t i, std::size_t j, Point at) const
    {
        return (successors[i] == j && distance(at, segments[i].end) <= GeometryTolerance::vertexTouch)
            || (successors[j] == i && distance(at, segments[j].end) <= GeometryTolerance::vertexTouch);
    }

    // Whether the pair runs along one another, straight over a common line or in one direction,
    // which bounds the fill piece by piece without a crossing to search for.
    bool coincide(std::size_t i, std::size_t j) const
    {
        const CubicSegment& a = segments[i];
        const CubicSegment& b = segments[j];
        if (straight[i] && straight[j] && collinearOverlap(a, b, GeometryTolerance::sameGeometry))
            return true;
        return matchDirection(a, b, GeometryTolerance::sameGeometry).has_value();
    }

    // Whether the first of a pair may lie along the second, which is straight: the first is not a
    // line's own form, and of two straight ones, the shorter (the first where they are as long).
    bool runsAlongLine(std::size_t i, std::size_t j) const
    {
        if (!straight[j] || lineForm[i])
            return false;
        if (!straight[i] || lineForm[j])
            return true;
        const double runner = squaredDistance(segments[i].start, segments[i].end);
        const double other = squaredDistance(segments[j].start, segments[j].end);
        return runner < other || (runner == other && i < j);
    }

    // The stretches along which two curves follow each other for part of their lengths, each
    // starting or ending at an end of one of them: the round caps of two strokes that end at one
    // point lie on one circle, cut into arcs at different places. Searched for crossings instead,
    // such a pair gives a crossing wherever the search looks, and takes long to give them.
    // A curve may also lie along a straight segment: a short piece of a curved outline flattened
    // onto a side it touches gives a crossing every merging radius along the side otherwise.
    std::vector<Path::CurvedOverlap> sharedStretches(std::size_t i, std::size_t j) const
    {
        // Two lines' own forms meet at once in the crossing search.
        if (lineForm[i] && lineForm[j])
            return {};
        const CubicSegment& a = segments[i];
        const CubicSegment& b = segments[j];
        const double tolerance = pairTolerance(bounds[i], bounds[j]);
        if (straight[i] || straight[j]) {
            // Most pairs with a straight segment in them are neighbours around a contour, which
            // would have to turn back at their joint to run along each other: left to the search.
            if (successors[i] == j || successors[j] == i)
                return {};
            if (runsAlongLine(i, j)) {
                if (auto stretch = curveAlongLine(a, b, tolerance))
                    return {*stretch};
            } else if (runsAlongLine(j, i)) {
                if (auto stretch = curveAlongLine(b, a, tolerance))
                    return {{stretch->yRange, stretch->xRange, stretch->sameDirection}};
            }
            return {};
        }
        // Neighbours around a contour run along each other only where it turns back at their joint
        // and leaves it the way it came. Curves that part there at an angle stay within the pair
        // tolerance, set by the longer one's size, for a stretch of about that tolerance over the
        // angle's sine: on a short curve beside a long one, a good share of it, which would be
        // taken for a run and weld the long curve's cut end across to the short one.
        if ((successors[i] == j && partAtJoint(a, b)) || (successors[j] == i && partAtJoint(b, a)))
            return {};
        if (!endRunsAlong(a, b, controls[j], tolerance) && !endRunsAlong(b, a, controls[i], tolerance))
            return {};
        return curvedOverlaps(a, b);
    }
};

// For each segment, the later ones whose grown boxes meet its own: from the sweep's pairs where it
// could hold them, from a box index otherwise.
class NearSegments {
public:
    explicit NearSegments(const std::vector<Box>& grown)
        : m_grown(grown)
        , m_pairs(overlappingPairs(grown))
    {
        if (m_pairs)
            return;
        std::vector<SegmentBoxIndex::Box> grownBoxes;
        grownBoxes.reserve(grown.size());
        for (const Box& box : grown)
            grownBoxes.push_back(box.indexBox());
        m_index.emplace(std::move(grownBoxes));
    }

    // The box index is not to be asked from several threads at once.
    void of(std::size_t i, std::vector<std::size_t>& into) const
    {
        if (m_pairs) {
            into.assign(m_pairs->partners.begin() + static_cast<std::ptrdiff_t>(m_pairs->start[i]),
                m_pairs->partners.begin() + static_cast<std::ptrdiff_t>(m_pairs->start[i + 1]));
        } else {
            m_index->candidates(m_grown[i].indexBox(), into);
            std::erase_if(into, [&](std::size_t j) { return j <= i || !m_grown[i].intersects(m_grown[j]); });
        }
    }

private:
    const std::vector<Box>& m_grown;
    std::optional<OverlappingPairs> m_pairs;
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
std::vector<std::vector<PairSearch>> concurrentPairSearches(
    const BoundarySegments& boundary, const NearSegments& nearSegments)
{
    const std::size_t count = boundary.size();
    std::vector<std::vector<PairSearch>> searched;
    if (count < concurrentSearchMinimum || !platform::ConcurrentLoop::currentPriority()
        || BooleanWorkBudget::currentExhausted())
        return searched;
    std::vector<std::vector<std::size_t>> partnersOf(count);
    for (std::size_t i = 0; i < count; ++i)
        nearSegments.of(i, partnersOf[i]);
    searched.resize(count);
    platform::ConcurrentLoop::forEach(count, [&](std::size_t i) {
        const std::vector<std::size_t>& partners = partnersOf[i];
        std::vector<PairSearch>& found = searched[i];
        found.resize(partners.size());
        for (std::size_t k = 0; k < partners.size(); ++k) {
            const std::size_t j = partners[k];
            if (boundary.isDiscarded(i) && boundary.isDiscarded(j))
                continue;
            if (boundary.coincide(i, j))
                continue;
            found[k].stretches = boundary.sharedStretches(i, j);
            if (!found[k].stretches.empty())
                continue;
            // Counted on a budget of its own, whatever budget this thread holds.
            BooleanWorkBudget counted(std::numeric_limits<std::int64_t>::max());
            BooleanWorkBudget::Scope scope(counted);
            found[k].crossings
                = boundary.segments[i].crossings(boundary.segments[j], GeometryTolerance::sameGeometry);
            found[k].spent = counted.spent();
        }
    });
    return searched;
}

// Where the crossing search cuts each segment (points and parameters, in the order found), the
// points the cut ends are welded to, and whether the boundary needs resolving at all; which
// segments meet another one anywhere but at the joints with their neighbours (crossed, touched,
// looping, running along it); with the discarded segments and pairs of them it passed over.
struct BoundaryCuts {
    std::vector<std::vector<Point>> splitPoints;
    std::vector<std::vector<double>> splitParameters;
    // The cuts to make even within the usual margin of the segment's ends, where they lie farther
    // than the weld from them (see crossingCut).
    std::vector<std::vector<Point>> besideEndPoints;
    std::vector<std::vector<double>> besideEndParameters;
    std::vector<WeldPoint> welds;
    std::vector<char> meetsOthers;
    // Which segments have another one near them (their grown boxes meet) besides their neighbours
    // around the contour, whether or not the two were searched.
    std::vector<char> nearOthers;
    bool found = false;
    std::vector<std::size_t> skippedLoops;
    std::vector<std::pair<std::size_t, std::size_t>> skippedPairs;
    // The pairs of curves taken as one.
    std::vector<std::pair<std::size_t, std::size_t>> coincident;
    // The welds of their ends, each with the end it moves (see weldCoincidentEnds).
    std::vector<std::pair<std::size_t, Point>> coincidentEndWelds;
};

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

// The pairs are visited in the order of a full scan: cut parameters and welds are kept in the
// order they are found.
BoundaryCuts boundaryCuts(const BoundarySegments& boundary)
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
    const NearSegments nearSegments(boundary.grown);
    std::vector<std::vector<PairSearch>> searched = concurrentPairSearches(boundary, nearSegments);
    const auto crossingsOf = [&](std::size_t i, std::size_t k, std::size_t j) {
        if (searched.empty())
            return segments[i].crossings(segments[j], GeometryTolerance::sameGeometry);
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
        if (settled) {
            cuts.skippedLoops.push_back(i);
        } else if (auto loop = selfCrossing(segments[i])) {
            cuts.splitPoints[i].push_back(loop->point);
            cuts.splitPoints[i].push_back(loop->point);
            cuts.splitParameters[i].push_back(loop->t1);
            cuts.splitParameters[i].push_back(loop->t2);
            cuts.meetsOthers[i] = 1;
            cuts.found = true;
        }
        nearSegments.of(i, near);
        for (std::size_t k = 0; k < near.size(); ++k) {
            const std::size_t j = near[k];
            if (boundary.successors[i] != j && boundary.successors[j] != i)
                cuts.nearOthers[i] = cuts.nearOthers[j] = 1;
            if (settled && boundary.isDiscarded(j)) {
                cuts.skippedPairs.emplace_back(i, j);
                continue;
            }
            if (!BooleanWorkBudget::spendCurrent(1))
                break;
            if (boundary.coincide(i, j)) {
                cuts.meetsOthers[i] = cuts.meetsOthers[j] = 1;
                cuts.found = true;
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
            for (const CurveCrossing& crossing : crossingsOf(i, k, j)) {
                const bool interior = isInteriorCut(crossing.t1) || isInteriorCut(crossing.t2);
                if (!interior && boundary.meetAsNeighbours(i, j, crossing.point))
                    continue;
                // Contours that cross or touch exactly at their joints need no cut (unless those
                // joints lie apart, see crossingCut), but they do bound the fill piece by piece:
                // the contour-level clean-up would keep both whole.
                cuts.meetsOthers[i] = cuts.meetsOthers[j] = 1;
                cuts.found = true;
                CrossingCut cut = crossingCut(a, crossing.t1, b, crossing.t2, crossing.point);
                if (!interior && !cut.besideEnds)
                    continue;
                auto& points = cut.besideEnds ? cuts.besideEndPoints : cuts.splitPoints;
                auto& parameters = cut.besideEnds ? cuts.besideEndParameters : cuts.splitParameters;
                points[i].push_back(cut.point);
                points[j].push_back(cut.point);
                parameters[i].push_back(cut.t1);
                parameters[j].push_back(cut.t2);
                if (cut.weld)
                    cuts.welds.push_back(*cut.weld);
            }
        }
    }
    return cuts;
}

// Curves taken as one are not searched against each other, so a cut that a third curve makes on
// one of them (where a stretch they share with it begins) is missing on the other: of two copies
// drawn three times, one would be cut where the third parts from it and its twin elsewhere, and the
// side tests could keep overlapping pieces of both, which no duplicate check recognises. Each cut
// is therefore carried over to the nearest point of every curve taken as one with its own, until
// none is new.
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

// Whether a search that found nothing would have found something among the discarded segments
// and pairs it passed over: whether the boundary needs resolving at all may hang on them.
bool passedOverFindSomething(const BoundarySegments& boundary, const BoundaryCuts& cuts)
{
    const auto findsSomething = [&](std::size_t i, std::size_t j) {
        if (boundary.coincide(i, j))
            return true;
        const CubicSegment& a = boundary.segments[i];
        const CubicSegment& b = boundary.segments[j];
        for (const CurveCrossing& crossing : a.crossings(b, GeometryTolerance::sameGeometry)) {
            if (isInteriorCut(crossing.t1) || isInteriorCut(crossing.t2)
                || !boundary.meetAsNeighbours(i, j, crossing.point))
                return true;
        }
        return false;
    };
    bool elsewhere = std::any_of(cuts.skippedLoops.begin(), cuts.skippedLoops.end(),
        [&](std::size_t i) { return selfCrossing(boundary.segments[i]).has_value(); });
    for (std::size_t k = 0; k < cuts.skippedPairs.size() && !elsewhere; ++k) {
        if (!BooleanWorkBudget::spendCurrent(1))
            break;
        elsewhere = findsSomething(cuts.skippedPairs[k].first, cuts.skippedPairs[k].second);
    }
    return elsewhere;
}

// The segments cut at their crossings, in order, with which pieces were cut from discarded
// segments, and per piece the first piece of its contour when that contour meets nothing else.
//
// Such a contour (no segment cut, touched, looping or running along another, none discarded, so
// that every pair with one of its segments was searched) has no other boundary on it, so just
// beside it on either side lies a strip that no boundary enters, along the whole contour. The fill
// is the same throughout each strip, and every side test's probes reach their strip without
// crossing a boundary (they stay closer to their piece than any other piece comes): one test
// answers for all the contour's pieces.
//
// The same holds for a run of consecutive segments of a contour that does meet others, where no
// segment but its neighbours around the contour even comes near one of them (their grown boxes
// meet no other's, so no crossing search could have missed one) and none is discarded: each is
// one piece, no boundary comes onto the run, and strips beside it run from its first piece to its
// last. The first piece of the run answers for the others. A work budget counts every test made,
// so under one only whole contours share their answers, as they always have.
struct CutPieces {
    std::vector<CubicSegment> pieces;
    std::vector<char> discarded;
    std::vector<std::size_t> sideOf;
};

CutPieces cutPieces(const BoundarySegments& boundary, const BoundaryCuts& cuts)
{
    CutPieces result;
    std::vector<CubicSegment>& pieces = result.pieces;
    bool contourMeetsOthers = false;
    const bool runsShareSides = !BooleanWorkBudget::hasCurrent();
    // Of the current contour's segments, where each one's pieces end, and whether nothing but its
    // neighbours comes near it, not discarded.
    std::vector<std::pair<std::size_t, bool>> segmentPieces;
    for (std::size_t i = 0; i < boundary.size(); ++i) {
        const CubicSegment& segment = boundary.segments[i];
        if (boundary.straight[i]) {
            auto cut = cutBesideEnds(splitLine(segment, cuts.splitPoints[i], 1e-4), cuts.besideEndPoints[i]);
            pieces.insert(pieces.end(), cut.begin(), cut.end());
        } else {
            std::vector<double> parameters = cuts.splitParameters[i];
            std::sort(parameters.begin(), parameters.end());
            std::vector<double> kept;
            for (double t : parameters) {
                if (isInteriorCut(t) && (kept.empty() || t > kept.back() + 1e-4))
                    kept.push_back(t);
            }
            for (double t : cuts.besideEndParameters[i]) {
                const Point at = segment.point(t);
                if (t > 0 && t < 1 && !withinDistance(at, segment.start, GeometryTolerance::weld)
                    && !withinDistance(at, segment.end, GeometryTolerance::weld)
                    && std::ranges::none_of(kept, [t](double u) { return std::abs(u - t) <= 1e-9; }))
                    kept.insert(std::ranges::upper_bound(kept, t), t);
            }
            if (kept.empty()) {
                pieces.push_back(segment);
            } else {
                auto cut = segment.split(kept);
                pieces.insert(pieces.end(), cut.begin(), cut.end());
            }
        }
        const bool meetsOthers = cuts.meetsOthers[i] || boundary.isDiscarded(i);
        result.discarded.resize(pieces.size(), boundary.isDiscarded(i) ? 1 : 0);
        contourMeetsOthers = contourMeetsOthers || meetsOthers;
        segmentPieces.emplace_back(pieces.size(), !meetsOthers && !cuts.nearOthers[i]);
        // The last segment of a contour is followed by its first.
        if (boundary.successors[i] <= i) {
            const std::size_t first = result.sideOf.size();
            if (!contourMeetsOthers) {
                result.sideOf.resize(pieces.size(), first);
            } else {
                // Such a segment is never cut: one piece, which a run of them shares.
                std::size_t p = first;
                std::optional<std::size_t> runFirst;
                for (const auto& [end, alone] : segmentPieces) {
                    if (runsShareSides && alone && end == p + 1) {
                        if (!runFirst)
                            runFirst = p;
                        result.sideOf.push_back(*runFirst);
                        ++p;
                        continue;
                    }
                    runFirst.reset();
                    for (; p < end; ++p)
                        result.sideOf.push_back(p);
                }
            }
            contourMeetsOthers = false;
            segmentPieces.clear();
        }
    }
    for (std::size_t p = result.sideOf.size(); p < pieces.size(); ++p)
        result.sideOf.push_back(p);
    return result;
}

// A piece's side test: the nearby pieces its clearance was measured against, and the two points
// beside its middle (none on a piece without a direction there) with the rows of segments their
// questions walk and the answers.
struct SideTest {
    std::int64_t clearanceChecks = 0;
    std::optional<std::pair<Point, Point>> probes;
    std::int64_t leftRow = 0;
    std::int64_t rightRow = 0;
    bool left = false;
    bool right = false;
};

// Which side of each piece the fill lies on, asked just beside its middle, closer than any other
// piece comes.
class PieceSides {
public:
    PieceSides(const CutPieces& cut, const platform::PathContainmentIndex& containment, FillRule fillRule)
        : m_pieces(cut.pieces)
        , m_containment(containment)
        , m_fillRule(fillRule)
    {
        std::vector<SegmentBoxIndex::Box> indexBoxes;
        m_boxes.reserve(m_pieces.size());
        indexBoxes.reserve(m_pieces.size());
        for (const CubicSegment& piece : m_pieces) {
            m_boxes.push_back(Box::of(piece));
            indexBoxes.push_back(m_boxes.back().indexBox());
        }
        m_index.emplace(std::move(indexBoxes));
    }

    const std::vector<Box>& boxes() const { return m_boxes; }
    const SegmentBoxIndex& index() const { return *m_index; }

    // The clearance only shrinks, so no box beyond the widest one can take part; twice that covers
    // the rounding of the grown boxes. The box index is not to be asked from several threads at
    // once.
    void nearPiecesOf(std::size_t p, std::vector<std::size_t>& into) const
    {
        m_index->candidates(pointBox(bezierMidpoint(m_pieces[p]), 2 * widestClearance), into);
    }

    SideTest test(std::size_t p, const std::vector<std::size_t>& nearPieces) const
    {
        SideTest test;
        const Point middle = bezierMidpoint(m_pieces[p]);
        double clearance = widestClearance;
        for (std::size_t k : nearPieces) {
            if (k == p || !m_boxes[k].grown(clearance).contains(middle))
                continue;
            ++test.clearanceChecks;
            const CubicSegment& near = m_pieces[k];
            if (keepsClearOf(near, middle, clearance))
                continue;
            // A straight piece lies along its chord, whose distance is exact; the sampled search
            // lands up to a few thousandths along a long one, which beside a nearly collinear copy
            // a hundred thousandth away overstates the distance many times, and the probes would
            // reach across it.
            const double apart = near.isLinear()
                ? distanceToSegment(middle, near.start, near.end)
                : near.closestPoint(middle, closestSamples, closestRefinements).distance;
            clearance = std::min(clearance, apart);
        }
        double offset = std::max(1e-6, std::min(clearance / 2, 1e-4));
        test.probes = sideProbes(m_pieces[p], offset);
        if (test.probes) {
            const platform::PathContainmentIndex::TwoAnswers answers = m_containment.containsEach(
                test.probes->first, test.probes->second, graphicsPathFillRule(m_fillRule));
            test.leftRow = static_cast<std::int64_t>(answers.firstMet);
            test.left = answers.first;
            test.rightRow = static_cast<std::int64_t>(answers.secondMet);
            test.right = answers.second;
        }
        return test;
    }

private:
    static constexpr double widestClearance = 0.0002;

    const std::vector<CubicSegment>& m_pieces;
    const platform::PathContainmentIndex& m_containment;
    FillRule m_fillRule;
    std::vector<Box> m_boxes;
    std::optional<SegmentBoxIndex> m_index;
};

// The tests depend on nothing but their piece, so with many pieces on a thread that may share its
// loops they run side by side (the box index asked beforehand); their work is spent afterwards in
// the order of the pieces, as the questions would have spent it, so a spent budget stops at the
// same place. Nothing otherwise, each piece then tested in turn.
std::vector<SideTest> concurrentSideTests(const PieceSides& sides, const std::vector<char>& leftOut)
{
    const std::size_t count = leftOut.size();
    std::vector<SideTest> tests;
    if (count < concurrentSearchMinimum || !platform::ConcurrentLoop::currentPriority()
        || BooleanWorkBudget::currentExhausted())
        return tests;
    std::vector<std::vector<std::size_t>> nearOfPiece(count);
    for (std::size_t p = 0; p < count; ++p) {
        if (!leftOut[p])
            sides.nearPiecesOf(p, nearOfPiece[p]);
    }
    tests.resize(count);
    platform::ConcurrentLoop::forEach(count, [&](std::size_t p) {
        if (!leftOut[p])
            tests[p] = sides.test(p, nearOfPiece[p]);
    });
    return tests;
}

// The pieces that separate filled from unfilled area, each turned to keep the fill on its left;
// nothing once the budget is spent.
std::optional<std::vector<CubicSegment>> orientedPieces(const CutPieces& cut,
    const std::vector<WeldPoint>& welds, const platform::PathContainmentIndex& containment, FillRule fillRule)
{
    const std::vector<CubicSegment>& pieces = cut.pieces;
    const PieceSides sides(cut, containment, fillRule);
    const std::vector<char> leftOut
        = untestedDiscardedPieces(pieces, cut.discarded, sides.boxes(), sides.index(), welds);
    // Those answered by the first piece of their contour are not tested ahead either.
    std::vector<char> untested = leftOut;
    for (std::size_t p = 0; p < pieces.size(); ++p)
        untested[p] = untested[p] || cut.sideOf[p] != p;
    const std::vector<SideTest> tests = concurrentSideTests(sides, untested);
    // The answer of the last piece that answers for the others of its contour; the pieces of a
    // contour follow one another.
    struct ContourAnswer {
        std::size_t piece = std::numeric_limits<std::size_t>::max();
        bool left = false;
        bool right = false;
    };
    ContourAnswer contourAnswer;
    std::vector<CubicSegment> oriented;
    std::vector<std::size_t> nearPieces;
    // The piece each oriented one was cut as, ascending.
    std::vector<std::size_t> orientedFrom;
    bool discardedKept = false;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (BooleanWorkBudget::currentExhausted())
            return std::nullopt;
        if (leftOut[p])
            continue;
        if (cut.sideOf[p] != p && cut.sideOf[p] == contourAnswer.piece) {
            // A piece without a direction at its middle bounds nothing, as its own test would say.
            if (!sideProbes(pieces[p], GeometryTolerance::vertexTouch))
                continue;
            const bool answered = BooleanWorkBudget::spendCurrent(1);
            const bool left = answered && contourAnswer.left;
            const bool right = answered && contourAnswer.right;
            if (left != right) {
                oriented.push_back(right ? pieces[p].reversed() : pieces[p]);
                orientedFrom.push_back(p);
            }
            continue;
        }
        const bool testedAhead = !tests.empty() && !untested[p];
        if (!testedAhead)
            sides.nearPiecesOf(p, nearPieces);
        const SideTest test = testedAhead ? tests[p] : sides.test(p, nearPieces);
        for (std::int64_t check = 0; check < test.clearanceChecks; ++check) {
            if (!BooleanWorkBudget::spendCurrent(1))
                return std::nullopt;
        }
        if (!test.probes)
            continue;
        // Once the budget is spent a question gives no answer, as pathContains does.
        const bool left = BooleanWorkBudget::spendCurrent(1 + test.leftRow) && test.left;
        const bool right = BooleanWorkBudget::spendCurrent(1 + test.rightRow) && test.right;
        if (cut.sideOf[p] == p)
            contourAnswer = {p, left, right};
        if (left != right) {
            oriented.push_back(right ? pieces[p].reversed() : pieces[p]);
            orientedFrom.push_back(p);
            discardedKept = discardedKept || cut.discarded[p];
        }
    }
    // Whether the boundary holds a discarded piece at all still tells the operation something (a
    // boundary left empty, or one that matches the other operand's, is taken as a whole), so the
    // first of the pieces left out that bounds the fill is kept, in its place, when none of the
    // tested ones was.
    for (std::size_t p = 0; p < pieces.size() && !discardedKept; ++p) {
        if (!leftOut[p])
            continue;
        sides.nearPiecesOf(p, nearPieces);
        const SideTest test = sides.test(p, nearPieces);
        if (test.probes && test.left != test.right) {
            const auto at = std::ranges::lower_bound(orientedFrom, p) - orientedFrom.begin();
            oriented.insert(oriented.begin() + at, test.right ? pieces[p].reversed() : pieces[p]);
            discardedKept = true;
        }
    }
    return oriented;
}

// Where copies taken as one meet at a joint and the side tests keep the same copy on both sides of
// it, no kept piece ends at the first copy's end: welding the kept ends onto it would bend them by
// the rounding between the copies, inwards where the kept copy is the outer one, and the other
// operand's copy lying along the kept one would no longer be taken as running along it. Such a
// weld is moved onto the end it would have moved, where the kept pieces do end. Where the pieces
// kept at the joint end at neither (of three copies, the side tests may keep the third there), the
// weld joins nothing, while its reach, the rounding between the two copies, takes in the ends that
// the kept pieces do have there: welded onto a point that none of them ends at, a short kept piece
// between the joint and a cut would shrink to that point and no longer reach its neighbour. Such a
// weld is left to reach its own point only.
void keptCoincidentEnds(const std::vector<CubicSegment>& oriented, BoundaryCuts& cuts)
{
    if (cuts.coincidentEndWelds.empty())
        return;
    std::vector<Point> ends;
    ends.reserve(2 * oriented.size());
    // An end that is not finite is at no weld, and would not order.
    for (const CubicSegment& piece : oriented) {
        for (Point end : {piece.start, piece.end}) {
            if (std::isfinite(end.x) && std::isfinite(end.y))
                ends.push_back(end);
        }
    }
    std::ranges::sort(ends, {}, &Point::x);
    auto anEndAt = [&](Point p) {
        const double reach = GeometryTolerance::weld;
        for (auto it = std::ranges::lower_bound(ends, p.x - reach, {}, &Point::x);
             it != ends.end() && it->x <= p.x + reach; ++it) {
            if (withinDistance(*it, p, reach))
                return true;
        }
        return false;
    };
    for (const auto& [index, moved] : cuts.coincidentEndWelds) {
        WeldPoint& weld = cuts.welds[index];
        if (anEndAt(weld.point))
            continue;
        if (anEndAt(moved))
            weld.point = moved;
        else
            weld.radius = 0;
    }
}

// Cut ends are welded only once the sides are told: moving an end point bends the piece near it,
// which must not sway the side tests at their offsets of 1e-6 to 1e-4. False once the budget is
// spent.
bool weldCutEnds(std::vector<CubicSegment>& oriented, const std::vector<WeldPoint>& welds)
{
    const OrderedWelds orderedWelds(welds);
    for (CubicSegment& piece : oriented) {
        if (!BooleanWorkBudget::spendCurrent(
                1 + 2 * static_cast<std::int64_t>(welds.size()) / cheapComparisonsPerPair))
            return false;
        piece.start = orderedWelds.welded(piece.start);
        piece.end = orderedWelds.welded(piece.end);
    }
    return true;
}

// The pieces without those that repeat one kept before them, end points within tolerance;
// nothing once the budget is spent.
std::optional<std::vector<CubicSegment>> withoutDuplicates(const std::vector<CubicSegment>& oriented)
{
    struct Accepted {
        CubicSegment segment;
        bool straight;
        platform::Rect bounds;
    };
    std::vector<Accepted> accepted;
    // A duplicate's start lies within the tolerance of the kept piece's start along x, and no
    // tolerance exceeds the one of the largest piece kept, so only the kept pieces starting within
    // that reach along x (twice over, for the rounding of the bounds) need comparing. Coordinates
    // that are not finite compare in ways no ordering captures; those lists are compared in full.
    // Short lists are compared in full too, which costs less than ordering them.
    constexpr std::size_t orderedLookupMinimum = 256;
    const bool ordered = oriented.size() >= orderedLookupMinimum
        && std::ranges::all_of(oriented, [](const CubicSegment& piece) {
               return std::isfinite(piece.start.x) && std::isfinite(piece.start.y)
                   && std::isfinite(piece.end.x) && std::isfinite(piece.end.y);
           });
    std::multimap<double, std::size_t> keptByStartX;
    double largestKept = 0;
    for (const CubicSegment& q : oriented) {
        // Each piece is compared with every one kept before it, end points only.
        if (!BooleanWorkBudget::spendCurrent(
                1 + static_cast<std::int64_t>(accepted.size()) / cheapComparisonsPerPair))
            return std::nullopt;
        Accepted candidate {q, q.isLinear(), q.bounds()};
        const auto matches = [&](const Accepted& r) {
            bool bothStraight = candidate.straight && r.straight;
            double tolerance
                = bothStraight ? GeometryTolerance::sameGeometry : pairTolerance(candidate.bounds, r.bounds);
            return endpointsMatch(q, r.segment, tolerance, !bothStraight);
        };
        const double largest
            = std::max({largestKept, candidate.bounds.size.width, candidate.bounds.size.height});
        bool duplicate = false;
        if (!ordered) {
            duplicate = std::any_of(accepted.begin(), accepted.end(), matches);
        } else {
            const double reach = std::max({GeometryTolerance::sameGeometry,
                pairTolerance(platform::Rect {}, platform::Rect {}), 0.002 * largest});
            const double window = 2 * reach + 1e-12 * (1 + std::abs(q.start.x));
            for (auto it = keptByStartX.lower_bound(q.start.x - window);
                 it != keptByStartX.end() && it->first <= q.start.x + window && !duplicate; ++it)
                duplicate = matches(accepted[it->second]);
        }
        if (!duplicate) {
            keptByStartX.emplace(q.start.x, accepted.size());
            accepted.push_back(candidate);
            largestKept = largest;
        }
    }
    std::vector<CubicSegment> result;
    result.reserve(accepted.size());
    for (const Accepted& a : accepted)
        result.push_back(a.segment);
    return result;
}

} // namespace

std::optional<std::vector<CubicSegment>> resolvedBoundary(
    const Path& path, const std::vector<CubicSegment>& segments, FillRule fillRule)
{
    return resolvedBoundary(path, segments, fillRule, std::vector<char>(segments.size(), 0));
}

std::optional<std::vector<CubicSegment>> resolvedBoundary(const Path& path,
    const std::vector<CubicSegment>& segments, FillRule fillRule, const std::vector<char>& discarded,
    const platform::PathContainmentIndex* containment)
{
    if (segments.empty())
        return std::nullopt;
    const BoundarySegments boundary(path, segments, discarded);
    BoundaryCuts cuts = boundaryCuts(boundary);
    shareCutsOfCoincidentCurves(boundary, cuts);
    if (!cuts.found) {
        // When a pair left out finds something, the whole boundary is resolved as the full search
        // would.
        if (passedOverFindSomething(boundary, cuts))
            return resolvedBoundary(
                path, segments, fillRule, std::vector<char>(segments.size(), 0), containment);
        return std::nullopt;
    }
    const CutPieces pieces = cutPieces(boundary, cuts);
    std::optional<platform::PathContainmentIndex> built;
    if (!containment)
        built.emplace(path.graphicsPath());
    std::optional<std::vector<CubicSegment>> oriented
        = orientedPieces(pieces, cuts.welds, containment ? *containment : *built, fillRule);
    if (oriented)
        keptCoincidentEnds(*oriented, cuts);
    if (!oriented || !weldCutEnds(*oriented, cuts.welds))
        return std::nullopt;
    return withoutDuplicates(*oriented);
}

std::vector<CubicSegment> preparedOperand(const Path& path, FillRule fillRule)
{
    if (auto resolved = resolvedBoundary(path, closedSegments(path), fillRule))
        return *resolved;
    return normalizedContours(path, fillRule);
}

std::vector<CubicSegment> preparedOperand(
    const Path& path, FillRule fillRule, const platform::PathContainmentIndex& containment)
{
    const std::vector<CubicSegment> segments = closedSegments(path);
    if (auto resolved
        = resolvedBoundary(path, segments, fillRule, std::vector<char>(segments.size(), 0), &containment))
        return *resolved;
    return normalizedContours(path, fillRule);
}

std::vector<CubicSegment> preparedOperand(const Path& path, const std::vector<CubicSegment>& segments,
    FillRule fillRule, const std::vector<char>& discarded, const platform::PathContainmentIndex& containment)
{
    if (auto resolved = resolvedBoundary(path, segments, fillRule, discarded, &containment))
        return *resolved;
    return normalizedContours(path, fillRule);
}

bool sameSegments(
    const std::vector<CubicSegment>& first, const std::vector<CubicSegment>& second, double tolerance)
{
    if (first.size() != second.size() || first.empty())
        return false;
    std::vector<char> claimed(second.size(), 0);
    auto near = [tolerance](Point a, Point b) { return withinDistance(a, b, tolerance); };
    for (const CubicSegment& segment : first) {
        bool matched = false;
        for (std::size_t k = 0; k < second.size() && !matched; ++k) {
            const CubicSegment& other = second[k];
            if (!claimed[k] && near(segment.start, other.start) && near(segment.control1, other.control1)
                && near(segment.control2, other.control2) && near(segment.end, other.end)) {
                claimed[k] = 1;
                matched = true;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

double pairTolerance(const CubicSegment& a, const CubicSegment& b)
{
    return pairTolerance(a.bounds(), b.bounds());
}

double pairTolerance(const platform::Rect& boundsA, const platform::Rect& boundsB)
{
    double largest
        = std::max({boundsA.size.width, boundsA.size.height, boundsB.size.width, boundsB.size.height});
    return std::max(largest * 0.002, 0.001);
}

bool endRunsAlong(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    return endRunsAlong(a, b, Box::ofControls(b), tolerance);
}

std::optional<CollinearOverlap> collinearOverlap(
    const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    if (!a.isLinear() || !b.isLinear())
        return std::nullopt;
    Point d = minus(a.end, a.start);
    double lengthSquared = dot(d, d);
    if (!(lengthSquared > 1e-12))
        return std::nullopt;
    double chord = std::sqrt(lengthSquared);
    auto offLine = [&](Point p) { return std::abs(cross(d, minus(p, a.start))) / chord; };
    if (!(offLine(b.start) <= tolerance && offLine(b.end) <= tolerance))
        return std::nullopt;
    auto u = [&](Point p) { return dot(minus(p, a.start), d) / lengthSquared; };
    double uStart = u(b.start);
    double uEnd = u(b.end);
    double low = std::max(std::min(uStart, uEnd), 0.0);
    double high = std::min(std::max(uStart, uEnd), 1.0);
    if (!(chord * (high - low) > tolerance))
        return std::nullopt;
    return CollinearOverlap {
        plus(a.start, times(d, low)), plus(a.start, times(d, high)), dot(minus(b.end, b.start), d) > 0};
}

std::optional<bool> matchDirection(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    // Most pairs asked have no end near the other's ends. A radius no smaller than the tolerance or
    // the pair tolerance rules them out before the straightness of both and their boxes are worked
    // out: the extent of finite control points holds the box, and a thousandth more the rounding.
    // Every coordinate is looked at without branching on any: this runs for every pair of
    // segments whose boxes meet.
    const double xs[] {
        a.start.x, a.control1.x, a.control2.x, a.end.x, b.start.x, b.control1.x, b.control2.x, b.end.x};
    const double ys[] {
        a.start.y, a.control1.y, a.control2.y, a.end.y, b.start.y, b.control1.y, b.control2.y, b.end.y};
    double low[] {xs[0], ys[0]};
    double high[] {xs[0], ys[0]};
    bool finite = true;
    for (std::size_t k = 0; k < std::size(xs); ++k) {
        finite &= std::isfinite(xs[k]) & std::isfinite(ys[k]);
        low[0] = std::min(low[0], xs[k]);
        low[1] = std::min(low[1], ys[k]);
        high[0] = std::max(high[0], xs[k]);
        high[1] = std::max(high[1], ys[k]);
    }
    if (finite) {
        double side = std::max(high[0] - low[0], high[1] - low[1]);
        double reach = 1.001 * std::max({tolerance, side * 0.002, 0.001});
        if (!(withinDistance(a.start, b.start, reach) && withinDistance(a.end, b.end, reach))
            && !(withinDistance(a.start, b.end, reach) && withinDistance(a.end, b.start, reach)))
            return std::nullopt;
    }
    bool bothStraight = a.isLinear() && b.isLinear();
    double used = bothStraight ? tolerance : pairTolerance(a, b);
    std::optional<bool> result;
    if (withinDistance(a.start, b.start, used) && withinDistance(a.end, b.end, used))
        result = true;
    else if (withinDistance(a.start, b.end, used) && withinDistance(a.end, b.start, used))
        result = false;
    if (result && !bothStraight
        && b.closestPointWithin(a.point(0.5), closestSamples, closestRefinements, used).distance > used)
        return std::nullopt;
    return result;
}

std::vector<CubicSegment> splitLine(
    const CubicSegment& segment, const std::vector<Point>& points, double tolerance)
{
    Point d = minus(segment.end, segment.start);
    double lengthSquared = dot(d, d);
    if (!(lengthSquared > 1e-12))
        return {segment};
    std::vector<double> parameters;
    for (Point p : points) {
        double t = dot(minus(p, segment.start), d) / lengthSquared;
        if (t > tolerance && t < 1 - tolerance)
            parameters.push_back(t);
    }
    std::sort(parameters.begin(), parameters.end());
    std::vector<double> kept;
    for (double t : parameters) {
        if (kept.empty() || std::abs(t - kept.back()) > tolerance)
            kept.push_back(t);
    }
    if (kept.empty())
        return {segment};
    std::vector<CubicSegment> result;
    Point previous = segment.start;
    for (double t : kept) {
        Point next = plus(segment.start, times(d, t));
        result.push_back(CubicSegment::line(previous, next));
        previous = next;
    }
    result.push_back(CubicSegment::line(previous, segment.end));
    return result;
}

std::vector<CubicSegment> cutBesideEnds(std::vector<CubicSegment> pieces, const std::vector<Point>& points)
{
    if (points.empty())
        return pieces;
    std::vector<CubicSegment> result;
    for (const CubicSegment& piece : pieces) {
        const double length = distance(piece.start, piece.end);
        if (!(length > 2 * GeometryTolerance::weld)) {
            result.push_back(piece);
            continue;
        }
        auto cut = splitLine(piece, points, GeometryTolerance::weld / length);
        result.insert(result.end(), cut.begin(), cut.end());
    }
    return result;
}

namespace {

// Whether one coordinate of the curve moves so steadily that two of its points a crossing search
// could take for one (within two tolerances of each other) lie closer than 1e-4 apart in
// parameter: its derivative, a quadratic whose Bernstein coefficients are 3 (p1 − p0),
// 3 (p2 − p1) and 3 (p3 − p2), is at least three times the smallest of those differences when
// they share a sign.
bool movesSteadily(double p0, double p1, double p2, double p3)
{
    double a = p1 - p0;
    double b = p2 - p1;
    double c = p3 - p2;
    double slowest = 2 * GeometryTolerance::sameGeometry / 1e-4 / 3;
    bool rising = a > 0 && b > 0 && c > 0;
    bool falling = a < 0 && b < 0 && c < 0;
    return (rising || falling) && std::min({std::abs(a), std::abs(b), std::abs(c)}) > 1.5 * slowest;
}

// The same along the chord, for the curves that turn through a coordinate's extreme (an arc
// of up to a quarter turn or so): the curve's offsets along the chord's direction move as steadily.
// Two points a crossing search could take for one lie within 2√2 tolerances along any direction,
// not two as along an axis, so the margin is twice the one above.
bool movesSteadilyAlongItsChord(const CubicSegment& segment)
{
    Point chord = minus(segment.end, segment.start);
    double chordLength = std::sqrt(dot(chord, chord));
    if (!(chordLength > 0) || !std::isfinite(chordLength))
        return false;
    Point direction = times(chord, 1 / chordLength);
    double a = dot(minus(segment.control1, segment.start), direction);
    double b = dot(minus(segment.control2, segment.control1), direction);
    double c = dot(minus(segment.end, segment.control2), direction);
    double slowest = 2 * GeometryTolerance::sameGeometry / 1e-4 / 3;
    return std::min({a, b, c}) > 3 * slowest;
}

} // namespace

std::optional<SelfCrossing> selfCrossing(const CubicSegment& segment)
{
    if (segment.isLinear())
        return std::nullopt;
    // A coordinate that only rises or only falls never repeats, and steadily enough no crossing
    // search finds two places on the curve close together but far apart in parameter.
    if (movesSteadily(segment.start.x, segment.control1.x, segment.control2.x, segment.end.x)
        || movesSteadily(segment.start.y, segment.control1.y, segment.control2.y, segment.end.y)
        || movesSteadilyAlongItsChord(segment))
        return std::nullopt;
    auto quarters = segment.split(std::vector<double> {0.25, 0.5, 0.75});
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        for (std::size_t j = i + 1; j < quarters.size(); ++j) {
            for (const CurveCrossing& crossing :
                quarters[i].crossings(quarters[j], GeometryTolerance::sameGeometry)) {
                double t1 = (crossing.t1 + static_cast<double>(i)) * 0.25;
                double t2 = (crossing.t2 + static_cast<double>(j)) * 0.25;
                if (t2 < 0.9999 && t1 > 1e-4 && t2 - t1 > 1e-4)
                    return SelfCrossing {t1, t2, crossing.point};
            }
        }
    }
    return std::nullopt;
}

std::optional<bool> sideOfFill(
    const CubicSegment& segment, const platform::GraphicsPath& graphicsPath, FillRule fillRule, double offset)
{
    return sideOfFill(segment, platform::PathContainmentIndex(graphicsPath), fillRule, offset);
}

std::optional<bool> sideOfFill(const CubicSegment& segment,
    const platform::PathContainmentIndex& graphicsPath, FillRule fillRule, double offset)
{
    const auto probes = sideProbes(segment, offset);
    if (!probes)
        return std::nullopt;
    bool left = pathContains(graphicsPath, fillRule, probes->first);
    bool right = pathContains(graphicsPath, fillRule, probes->second);
    if (left == right)
        return std::nullopt;
    return right;
}

} // namespace KQCanvasCore::PathBoolean
