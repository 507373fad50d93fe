// The boolean operations of Path: preparation, splitting, classification of the edges against the
// other operand, selection by operation, and chaining into closed contours.
#include "KQCanvasCore/Geometry/BooleanContourChaining.h"
#include "KQCanvasCore/Geometry/BooleanEdgeSplitting.h"
#include "KQCanvasCore/Geometry/BooleanEndPointIndex.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/BooleanResultCheck.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using namespace PathBoolean;

namespace {

struct ClassifiedEdge {
    CubicSegment segment;
    bool inside = false;
};

// The lists a combination fills, kept from one operation to the next so that each is allocated
// only while it grows: a combination never starts another on the same thread.
struct CombiningLists {
    SplitEdges split;
    std::vector<char> usedB;
    std::vector<CubicSegment> output;
    std::vector<ClassifiedEdge> classifiedA;
    std::vector<ClassifiedEdge> classifiedB;
    std::vector<platform::Point> endsB;
    std::vector<std::size_t> candidates;
    EndPointIndex indexB;
};

bool keepsSharedEdge(Path::BooleanOp op, bool sameDirection)
{
    switch (op) {
    case Path::BooleanOp::union_:
    case Path::BooleanOp::intersection:
        return sameDirection;
    case Path::BooleanOp::difference:
        return !sameDirection;
    case Path::BooleanOp::exclusion:
        return false;
    }
    return false;
}

KeptEdges keptEdgesOfA(Path::BooleanOp op)
{
    switch (op) {
    case Path::BooleanOp::union_:
    case Path::BooleanOp::difference:
        return KeptEdges::outside;
    case Path::BooleanOp::intersection:
        return KeptEdges::inside;
    case Path::BooleanOp::exclusion:
        break;
    }
    return KeptEdges::both;
}

KeptEdges keptEdgesOfB(Path::BooleanOp op)
{
    switch (op) {
    case Path::BooleanOp::union_:
        return KeptEdges::outside;
    case Path::BooleanOp::intersection:
    case Path::BooleanOp::difference:
        return KeptEdges::inside;
    case Path::BooleanOp::exclusion:
        break;
    }
    return KeptEdges::both;
}

void appendSelected(
    std::vector<CubicSegment>& output, const std::vector<ClassifiedEdge>& edges, bool inside, bool reversed)
{
    for (const ClassifiedEdge& edge : edges) {
        if (edge.inside == inside)
            output.push_back(reversed ? edge.segment.reversed() : edge.segment);
    }
}

// The answer of the early exits, which return an operand or nothing without combining edges; none
// when the operands are to be combined.
std::optional<Path> earlyResult(Path::BooleanOp op, const Path& a, const Path& b, const OperandPair& prepared)
{
    using Op = Path::BooleanOp;
    const std::vector<CubicSegment>& preparedA = prepared.a->segments;
    const std::vector<CubicSegment>& preparedB = prepared.b->segments;
    if (preparedA.empty())
        return (op == Op::union_ || op == Op::exclusion) ? b : Path {};
    if (preparedB.empty())
        return op == Op::intersection ? Path {} : a;
    if (sameSegments(preparedA, preparedB, GeometryTolerance::sameGeometry))
        return (op == Op::union_ || op == Op::intersection) ? a : Path {};
    return std::nullopt;
}

// The edges of both prepared operands, cut where they meet, classified against the other operand,
// selected by the operation and chained into contours.
Path combinedEdges(Path::BooleanOp op, const Path& a, const Path& b, const OperandPair& prepared,
    Path::BooleanNotes& notes, Path::BoundsPretest pretest)
{
    using BooleanOp = Path::BooleanOp;
    using Edge = Path::Edge;
    const auto& [sharedA, sharedB] = prepared;
    const std::vector<CubicSegment>& preparedA = sharedA->segments;
    const std::vector<CubicSegment>& preparedB = sharedB->segments;

    thread_local CombiningLists lists;
    SplitEdges& split = lists.split;
    splitEdges(preparedA, preparedB, notes, pretest, split);
    std::vector<char>& usedB = lists.usedB;
    usedB.assign(split.b.size(), 0);
    // Each edge is kept once at most, and an exclusion keeps every one.
    std::vector<CubicSegment>& output = lists.output;
    output.clear();
    output.reserve(split.a.size() + split.b.size());
    std::vector<ClassifiedEdge>& classifiedA = lists.classifiedA;
    classifiedA.clear();
    classifiedA.reserve(split.a.size());
    std::vector<ClassifiedEdge>& classifiedB = lists.classifiedB;
    classifiedB.clear();
    classifiedB.reserve(split.b.size());
    const platform::PathContainmentIndex& graphicsPathA = sharedA->containment;
    const platform::PathContainmentIndex& graphicsPathB = sharedB->containment;

    // An edge of A matches an edge of B only with both end points within the pair tolerance, which
    // never exceeds the one of the largest side; B's edges are looked up by both end points, and
    // tried in list order. The sides are those of the control points' extent, which holds the
    // bounds: no smaller, they offer every edge the bounds would, without their root finding, and
    // the edges beyond those do not match.
    std::vector<platform::Point>& endsB = lists.endsB;
    endsB.clear();
    endsB.reserve(2 * split.b.size());
    double largestSide = 0;
    for (const Edge& f : split.b) {
        const SegmentBox r = SegmentBox::ofControls(f.segment);
        largestSide = std::max({largestSide, r.maxX - r.minX, r.maxY - r.minY});
        endsB.push_back(f.segment.start);
        endsB.push_back(f.segment.end);
    }
    EndPointIndex& indexB = lists.indexB;
    indexB.reset(endsB);

    std::vector<std::size_t>& candidates = lists.candidates;
    // The farthest apart the ends of two edges taken as one lie, where the edges beside them, kept,
    // are to meet.
    double matchedEndGap = 0;
    for (std::size_t i = 0; i < split.a.size(); ++i) {
        const Edge& e = split.a[i];
        if (e.shared) {
            if (keepsSharedEdge(op, e.shared->sameDirection))
                output.push_back(e.segment);
            continue;
        }
        const SegmentBox box = SegmentBox::ofControls(e.segment);
        double side = std::max({largestSide, box.maxX - box.minX, box.maxY - box.minY});
        double reach = 2 * std::max({GeometryTolerance::sameGeometry, side * 0.002, 0.001});
        indexB.matching(e.segment.start, e.segment.end, reach, candidates);
        std::optional<bool> direction;
        std::size_t matched = 0;
        for (std::size_t k : candidates) {
            if (direction)
                break;
            if (usedB[k] || split.b[k].shared)
                continue;
            direction = matchDirection(e.segment, split.b[k].segment, GeometryTolerance::sameGeometry);
            if (direction) {
                usedB[k] = 1;
                matched = k;
            }
        }
        if (direction) {
            const CubicSegment& f = split.b[matched].segment;
            matchedEndGap
                = std::max({matchedEndGap, platform::distance(e.segment.start, *direction ? f.start : f.end),
                    platform::distance(e.segment.end, *direction ? f.end : f.start)});
            if (keepsSharedEdge(op, *direction))
                output.push_back(e.segment);
            continue;
        }
        classifiedA.push_back({e.segment, pathContains(graphicsPathB, b.fillRule, split.middlesA[i])});
    }
    for (std::size_t k = 0; k < split.b.size(); ++k) {
        const Edge& f = split.b[k];
        if (usedB[k] || f.shared)
            continue;
        classifiedB.push_back({f.segment, pathContains(graphicsPathA, a.fillRule, split.middlesB[k])});
    }

    switch (op) {
    case BooleanOp::union_:
        appendSelected(output, classifiedA, false, false);
        appendSelected(output, classifiedB, false, false);
        break;
    case BooleanOp::intersection:
        appendSelected(output, classifiedA, true, false);
        appendSelected(output, classifiedB, true, false);
        break;
    case BooleanOp::difference:
        appendSelected(output, classifiedA, false, false);
        appendSelected(output, classifiedB, true, true);
        break;
    case BooleanOp::exclusion:
        appendSelected(output, classifiedA, false, false);
        appendSelected(output, classifiedB, false, false);
        appendSelected(output, classifiedA, true, true);
        appendSelected(output, classifiedB, true, true);
        break;
    }

    Path result;
    forEachChain(
        output, notes, GeometryTolerance::weld, matchedEndGap, [&](const std::vector<CubicSegment>& chain) {
            if (auto contour = cleanedContour(chain))
                result.subpaths.push_back(std::move(*contour));
        });
    return result;
}

// The box of every point of both operands, control points included: the scale of the check's
// distances, found without the exact bounds' root finding.
platform::Rect pointBounds(const Path& a, const Path& b)
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Path* path : {&a, &b}) {
        for (const Subpath& subpath : path->subpaths) {
            for (const CubicSegment& segment : subpath.segments) {
                for (platform::Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
                    minX = std::min(minX, p.x);
                    minY = std::min(minY, p.y);
                    maxX = std::max(maxX, p.x);
                    maxY = std::max(maxY, p.y);
                }
            }
        }
    }
    return minX <= maxX ? platform::Rect::make(minX, minY, maxX - minX, maxY - minY) : platform::Rect {};
}

// A copy of the path with every point rounded to the grid: points a rounding apart become one, and
// sides a rounding from collinear become collinear where their ends do.
Path snappedToGrid(const Path& path, double grid)
{
    auto snap = [grid](platform::Point p) {
        return platform::Point {std::round(p.x / grid) * grid, std::round(p.y / grid) * grid};
    };
    Path result = path;
    for (Subpath& subpath : result.subpaths) {
        for (CubicSegment& segment : subpath.segments)
            segment
                = {snap(segment.start), snap(segment.control1), snap(segment.control2), snap(segment.end)};
    }
    return result;
}

// The ways of computing a result again, tried in order when the first one is found wrong: the
// operands snapped to ever coarser grids (powers of two, so that the rounding itself is exact), then
// the second operand moved by a small amount in a direction no outline favours. Each changes the
// outlines by a tiny share of their size, which the check allows for, and takes apart the near
// coincidences that the first computation misjudged.
struct Recomputation {
    double grid = 0;
    platform::Point shift;
};

constexpr Recomputation recomputations[] {
    {0x1p-20, {}},
    {0x1p-16, {}},
    {0x1p-12, {}},
    {0, {0x1p-14 * 0.7548776662, 0x1p-14 * 0.5698402910}},
    {0x1p-16, {0x1p-12 * -0.5698402910, 0x1p-12 * 0.7548776662}},
};

thread_local std::size_t recomputationCount = 0;

// The result computed again by the routes above until one passes the check, each judged against
// the operands as given. When none does, the one whose wrong edges are shortest in all is returned.
template<class Judge>
Path recomputedResult(Path::BooleanOp op, const Path& a, const Path& b, Path first,
    BooleanResultVerdict firstVerdict, const Path::BooleanNotes& given, Path::BooleanNotes& notes,
    Path::BoundsPretest pretest, const Judge& verdictOf)
{
    const platform::Rect bounds = pointBounds(a, b);
    const double size = std::max(bounds.width(), bounds.height());
    if (!std::isfinite(size) || !(size > 0))
        return first;
    // The grid's spacing is a power of two near the share of the operands' size.
    const double unit = std::exp2(std::ceil(std::log2(size)));
    Path best = std::move(first);
    BooleanResultVerdict bestVerdict = firstVerdict;
    Path::BooleanNotes bestNotes = notes;
    for (const Recomputation& route : recomputations) {
        const auto moved = platform::AffineTransform::translation(route.shift.x * unit, route.shift.y * unit);
        const Path routeA = route.grid > 0 ? snappedToGrid(a, route.grid * unit) : a;
        Path routeB = route.shift == platform::Point {} ? b : b.applying(moved);
        if (route.grid > 0)
            routeB = snappedToGrid(routeB, route.grid * unit);
        const OperandPair prepared = preparedOperands(routeA, keptEdgesOfA(op), routeB, keptEdgesOfB(op));
        if (earlyResult(op, routeA, routeB, prepared))
            continue;
        ++recomputationCount;
        Path::BooleanNotes routeNotes = given;
        Path candidate = combinedEdges(op, routeA, routeB, prepared, routeNotes, pretest);
        if (BooleanWorkBudget::currentExhausted())
            return candidate;
        const BooleanResultVerdict verdict = verdictOf(candidate);
        if (verdict.isRight()) {
            notes = std::move(routeNotes);
            return candidate;
        }
        if (verdict.wrongLength < bestVerdict.wrongLength) {
            best = std::move(candidate);
            bestVerdict = verdict;
            bestNotes = std::move(routeNotes);
        }
    }
    notes = std::move(bestNotes);
    return best;
}

} // namespace

std::size_t PathBoolean::booleanRecomputations()
{
    return recomputationCount;
}

bool Path::contains(platform::Point point) const
{
    return pathContains(graphicsPath(), fillRule, point);
}

double Path::enclosedArea() const
{
    double total = 0;
    for (const Subpath& subpath : subpaths) {
        if (subpath.segments.empty())
            continue;
        // The polygon takes each segment's start and inner samples; a contour that stops short of
        // its start would lose its last vertex, so it is closed here by the implied edge.
        std::vector<CubicSegment> contour = subpath.segments;
        if (platform::distance(contour.back().end, contour.front().start) > GeometryTolerance::samePoint)
            contour.push_back(CubicSegment::line(contour.back().end, contour.front().start));
        total += std::abs(signedArea(contour)) / 2;
    }
    return total;
}

Path Path::unionWith(const Path& other) const
{
    BooleanNotes notes;
    return boolean(BooleanOp::union_, other, notes);
}

Path Path::unionWith(const Path& other, BooleanNotes& notes) const
{
    return boolean(BooleanOp::union_, other, notes);
}

Path Path::intersection(const Path& other) const
{
    BooleanNotes notes;
    return boolean(BooleanOp::intersection, other, notes);
}

Path Path::intersection(const Path& other, BooleanNotes& notes) const
{
    return boolean(BooleanOp::intersection, other, notes);
}

Path Path::subtracting(const Path& other) const
{
    BooleanNotes notes;
    return boolean(BooleanOp::difference, other, notes);
}

Path Path::subtracting(const Path& other, BooleanNotes& notes) const
{
    return boolean(BooleanOp::difference, other, notes);
}

Path Path::symmetricDifference(const Path& other) const
{
    BooleanNotes notes;
    return boolean(BooleanOp::exclusion, other, notes);
}

Path Path::symmetricDifference(const Path& other, BooleanNotes& notes) const
{
    return boolean(BooleanOp::exclusion, other, notes);
}

Path Path::boolean(BooleanOp op, const Path& other, BooleanNotes& notes, BoundsPretest pretest) const
{
    const Path& a = *this;
    const Path& b = other;
    const OperandPair prepared = preparedOperands(a, keptEdgesOfA(op), b, keptEdgesOfB(op));
    if (auto early = earlyResult(op, a, b, prepared))
        return std::move(*early);
    const BooleanNotes given = notes;
    Path result = combinedEdges(op, a, b, prepared, notes, pretest);
    // A result cut short by the work budget is discarded by the caller, and is no use to check.
    if (!booleanResultChecksOn() || BooleanWorkBudget::currentExhausted())
        return result;
    const platform::Rect operandBounds = pointBounds(a, b);
    auto verdictOf = [&](const Path& candidate) {
        return checkBooleanResult(op, candidate, prepared.a->containment, a.fillRule, prepared.b->containment,
            b.fillRule, operandBounds);
    };
    BooleanResultVerdict verdict = verdictOf(result);
    if (verdict.isRight())
        return result;
    return recomputedResult(op, a, b, std::move(result), verdict, given, notes, pretest, verdictOf);
}

} // namespace KQCanvasCore
