#include "OrvaneCore/Geometry/PointInPathIndex.h"

#include "platform/graphics/RayCrossings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using platform::Point;
using Rows = platform::SegmentRows<std::size_t>;

namespace {

bool isFinite(const CubicSegment& s)
{
    for (Point p : {s.start, s.control1, s.control2, s.end}) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

// How far x can move from its value at the middle of a parameter interval of the given length: half
// the length times the largest speed in x, which the derivative's control differences bound.
double halfSpanReach(double p0, double p1, double p2, double p3, double length)
{
    return 1.5 * std::max({std::abs(p1 - p0), std::abs(p2 - p1), std::abs(p3 - p2)}) * length;
}

// Whether x at the end of a bisection is already known to lie beyond `x` (1), short of it (-1), or not
// yet (0): every later parameter stays within `reach` of the middle, whose x is `middleX`. The margin
// covers the rounding of both evaluations many times over, so that a settled answer is the one the full
// bisection gives.
int settledSide(double middleX, double reach, double x, double margin)
{
    if (middleX - reach > x + margin)
        return 1;
    if (middleX + reach < x - margin)
        return -1;
    return 0;
}

// At most three pieces between the turning points of y, cut as CubicSegment::split cuts them
// (parameters near the ends dropped, the rest in ascending order) without a list per query.
struct MonotonePieces {
    std::array<CubicSegment, 3> pieces;
    std::size_t count = 0;

    const CubicSegment* begin() const { return pieces.data(); }
    const CubicSegment* end() const { return pieces.data() + count; }
};

MonotonePieces yMonotonePieces(const CubicSegment& segment)
{
    const double p0 = segment.start.y;
    const double c1 = segment.control1.y;
    const double c2 = segment.control2.y;
    const double p3 = segment.end.y;
    const double a = p3 - 3 * c2 + 3 * c1 - p0;
    const double b = 2 * ((c2 - c1) - (c1 - p0));
    const double c = c1 - p0;
    std::array<double, 2> roots {};
    std::size_t rootCount = 0;
    auto keep = [&](double t) {
        if (t > 1e-9 && t < 0.999999999)
            roots[rootCount++] = t;
    };
    if (std::abs(a) > 1e-14) {
        const double d = b * b - 4 * a * c;
        if (d > 0) {
            keep((-b - std::sqrt(d)) / (2 * a));
            keep((-b + std::sqrt(d)) / (2 * a));
        } else if (d == 0) {
            keep(-b / (2 * a));
        }
    } else if (std::abs(b) > 1e-14) {
        keep(-c / b);
    }
    if (rootCount == 2 && roots[1] < roots[0])
        std::swap(roots[0], roots[1]);
    MonotonePieces result;
    CubicSegment rest = segment;
    double previous = 0;
    for (std::size_t i = 0; i < rootCount; ++i) {
        auto [left, right] = rest.split((roots[i] - previous) / (1 - previous));
        result.pieces[result.count++] = left;
        rest = right;
        previous = roots[i];
    }
    result.pieces[result.count++] = rest;
    return result;
}

} // namespace

PointInPathIndex::PointInPathIndex(const std::vector<KQCanvasCore::Subpath>& subpaths)
    : PointInPathIndex(subpaths.data(), subpaths.size())
{
}

PointInPathIndex::PointInPathIndex(const KQCanvasCore::Subpath& loop)
    : PointInPathIndex(&loop, 1)
{
}

PointInPathIndex::PointInPathIndex(const KQCanvasCore::Subpath* loops, std::size_t count)
{
    // A segment for each, and one to close each loop.
    std::size_t segmentCount = 0;
    for (std::size_t i = 0; i < count; ++i)
        segmentCount += loops[i].segments.size() + 1;
    entries_.reserve(segmentCount);
    std::size_t loopCount = 0;
    for (const auto& subpath : std::span(loops, count)) {
        const std::size_t first = entries_.size();
        for (const CubicSegment& segment : subpath.segments) {
            if (isFinite(segment))
                entries_.push_back({0, 0, 0, 0, 0, 0, 0, loopCount, 0, 0, segment});
        }
        if (entries_.size() == first)
            continue;
        if (entries_.back().segment.end != entries_[first].segment.start) {
            const Point from = entries_.back().segment.end;
            const Point to = entries_[first].segment.start;
            entries_.push_back({0, 0, 0, 0, 0, 0, 0, loopCount, 0, 0, {from, from, to, to}});
        }
        ++loopCount;
    }
    if (entries_.empty())
        return;
    // Where every segment of a loop starts where the one before it ends, the runs a row's path is
    // cut into add nothing of their own (see rayCounts), and a row need only list the segments
    // whose control box reaches into it.
    chained_ = true;
    for (std::size_t e = 1; e < entries_.size() && chained_; ++e)
        chained_ = entries_[e].loop != entries_[e - 1].loop
            || entries_[e].segment.start == entries_[e - 1].segment.end;
    for (Entry& entry : entries_) {
        const CubicSegment& s = entry.segment;
        const double low = std::min({s.start.y, s.control1.y, s.control2.y, s.end.y});
        const double high = std::max({s.start.y, s.control1.y, s.control2.y, s.end.y});
        entry.hullLowY = low;
        entry.hullHighY = high;
        entry.hullLowX = std::min({s.start.x, s.control1.x, s.control2.x, s.end.x});
        entry.hullHighX = std::max({s.start.x, s.control1.x, s.control2.x, s.end.x});
        entry.xMargin = 1e-12 * (1 + std::max(std::abs(entry.hullLowX), std::abs(entry.hullHighX)));
        entry.lowY = low - 0.1;
        entry.highY = high + 0.1;
    }
    double lowest = entries_.front().lowY;
    double highest = entries_.front().highY;
    for (const Entry& entry : entries_) {
        lowest = std::min(lowest, entry.lowY);
        highest = std::max(highest, entry.highY);
    }
    if (!(highest > lowest) || !std::isfinite(highest - lowest))
        return;
    const auto spanOf = [&](std::size_t e) {
        const Entry& entry = entries_[e];
        return std::optional(
            chained_ ? Rows::Span {entry.hullLowY, entry.hullHighY} : Rows::Span {entry.lowY, entry.highY});
    };
    // Fewer rows where tall segments would fill them with copies of themselves.
    rows_ = Rows::fitted(lowest, highest, std::min(entries_.size(), maximumRows), entries_.size(), spanOf);
    rows_.fill(entries_.size(), spanOf, [](std::size_t e) { return e; });
}

bool PointInPathIndex::contains(Point point, platform::FillRule rule) const
{
    const auto [winding, crossings] = rayCounts(point);
    return rule == platform::FillRule::nonZero ? winding != 0 : (crossings % 2) != 0;
}

int PointInPathIndex::rayWinding(Point point) const
{
    return rayCounts(point).first;
}

std::pair<int, int> PointInPathIndex::rayCounts(Point point) const
{
    const auto r = rows_.rowHolding(point.y);
    if (!r || !std::isfinite(point.x))
        return {0, 0};
    // Counted as the graphics path counts its own segments, so that the index answers on every point,
    // boundary points included, as the path drawn from its loops does.
    platform::RayCrossings ray(point);
    if (chained_) {
        // The count by runs below would then take every segment from its own start, and each of its
        // lines over a gap or back to a run's start would join the two ends of a stretch of segments
        // that all lie more than the rows' margin above the point or all more than it below: such a
        // line never meets the ray, so the segments are counted one by one.
        for (std::size_t e : rows_.row(*r)) {
            const Entry& entry = entries_[e];
            if (point.y < entry.hullLowY || point.y >= entry.hullHighY || entry.hullHighX <= point.x)
                continue;
            const CubicSegment& s = entry.segment;
            ray.cubic({s.start, s.control1, s.control2, s.end});
        }
        return {ray.winding(), ray.crossings()};
    }
    // The row's segments run as one path: a move to the first segment of each loop met, a line
    // over every gap within a loop, and a line back to where the loop's run began.
    // Entries of one loop are consecutive, so a gap in the entry numbers within a loop is a gap
    // in its segments.
    std::optional<std::size_t> previousLoop;
    std::size_t previousEntry = 0;
    Point runStart;
    Point pen;
    auto closeRun = [&] {
        if (previousLoop && pen != runStart)
            ray.line(pen, runStart);
    };
    for (std::size_t e : rows_.row(*r)) {
        const Entry& entry = entries_[e];
        if (!(entry.lowY <= point.y && point.y <= entry.highY))
            continue;
        const CubicSegment& s = entry.segment;
        if (previousLoop != entry.loop) {
            closeRun();
            runStart = s.start;
            pen = s.start;
        } else if (e != previousEntry + 1) {
            ray.line(pen, s.start);
            pen = s.start;
        }
        // From the segment's own start the control box is the one the entry holds, and a curve
        // whose box the ray misses is passed over before its points are gathered.
        if (pen != s.start)
            ray.cubic({pen, s.control1, s.control2, s.end});
        else if (!(point.y < entry.hullLowY || point.y >= entry.hullHighY || entry.hullHighX <= point.x))
            ray.cubic({s.start, s.control1, s.control2, s.end});
        pen = s.end;
        previousLoop = entry.loop;
        previousEntry = e;
    }
    closeRun();
    return {ray.winding(), ray.crossings()};
}

int PointInPathIndex::windingNumber(Point point) const
{
    const auto r = rows_.rowHolding(point.y);
    if (!r || !std::isfinite(point.x))
        return 0;
    int sum = 0;
    for (std::size_t e : rows_.row(*r)) {
        const Entry& entry = entries_[e];
        if (!(entry.hullLowY <= point.y && point.y <= entry.hullHighY))
            continue;
        // windingContribution's own answers for a point clear of the control box, from the box the
        // entry holds (every entry is finite).
        if (point.x - 1e-9 > entry.hullHighX + entry.xMargin)
            continue;
        if (point.x + 1e-9 < entry.hullLowX - entry.xMargin) {
            sum += (entry.segment.start.y <= point.y ? 1 : 0) - (entry.segment.end.y <= point.y ? 1 : 0);
            continue;
        }
        if (windingPieces_.empty()) {
            sum += piecesContribution(entry.segment, point);
            continue;
        }
        for (std::size_t k = entry.firstPiece; k < entry.firstPiece + entry.pieceCount; ++k)
            sum += pieceContribution(windingPieces_[k], point);
    }
    return sum;
}

int PointInPathIndex::windingContribution(const CubicSegment& segment, Point point)
{
    const double x = point.x;
    const double y = point.y;
    // Every monotone piece lies within the segment's control box, up to the rounding of the cuts,
    // which the margin covers many times over. A point clear of the box to its right meets no piece;
    // clear to its left, every piece that spans its y counts, and the directions of consecutive
    // pieces, which share their end points, add up to what the segment's own ends give.
    // A segment with a coordinate that is not finite is always cut into its pieces.
    if (isFinite(segment)) {
        const double minX
            = std::min({segment.start.x, segment.control1.x, segment.control2.x, segment.end.x});
        const double maxX
            = std::max({segment.start.x, segment.control1.x, segment.control2.x, segment.end.x});
        const double margin = 1e-12 * (1 + std::max(std::abs(minX), std::abs(maxX)));
        if (x - 1e-9 > maxX + margin)
            return 0;
        if (x + 1e-9 < minX - margin)
            return (segment.start.y <= y ? 1 : 0) - (segment.end.y <= y ? 1 : 0);
    }
    return piecesContribution(segment, point);
}

PointInPathIndex::WindingPiece PointInPathIndex::WindingPiece::of(const CubicSegment& piece)
{
    const double maxX = std::max({piece.start.x, piece.control1.x, piece.control2.x, piece.end.x});
    const double minX = std::min({piece.start.x, piece.control1.x, piece.control2.x, piece.end.x});
    return {piece, minX, maxX,
        halfSpanReach(piece.start.x, piece.control1.x, piece.control2.x, piece.end.x, 1),
        std::max(std::abs(minX), std::abs(maxX))};
}

// Inlined into the winding loop, which asks it for every piece a point's row holds.
[[gnu::always_inline]] inline int PointInPathIndex::pieceContribution(
    const WindingPiece& prepared, Point point)
{
    const double x = point.x;
    const double y = point.y;
    const CubicSegment& piece = prepared.piece;
    const Point s = piece.start;
    const Point e = piece.end;
    int direction = 0;
    if (y >= s.y && y < e.y)
        direction = 1;
    else if (y < s.y && y >= e.y)
        direction = -1;
    if (direction == 0)
        return 0;
    if (x - 1e-9 > prepared.maxX)
        return 0;
    if (x + 1e-9 < prepared.minX)
        return direction;
    const double speed = prepared.speed;
    const double margin = 1e-9 * (1 + std::max(std::abs(x), prepared.extent));
    double lo = 0;
    double hi = 1;
    int side = 0;
    for (int i = 0; i < 48; ++i) {
        const double mid = (lo + hi) / 2;
        if (i % 4 == 3) {
            side = settledSide(KQCanvasCore::CubicSegmentDetail::bernstein(
                                   piece.start.x, piece.control1.x, piece.control2.x, piece.end.x, mid),
                speed * (hi - lo), x, margin);
            if (side != 0)
                break;
        }
        const bool below = KQCanvasCore::CubicSegmentDetail::bernstein(
                               piece.start.y, piece.control1.y, piece.control2.y, piece.end.y, mid)
            < y;
        if (direction > 0 ? below : !below)
            lo = mid;
        else
            hi = mid;
    }
    if (side > 0
        || (side == 0
            && x < KQCanvasCore::CubicSegmentDetail::bernstein(
                   piece.start.x, piece.control1.x, piece.control2.x, piece.end.x, (lo + hi) / 2)))
        return direction;
    return 0;
}

int PointInPathIndex::piecesContribution(const CubicSegment& segment, Point point)
{
    int count = 0;
    for (const CubicSegment& piece : yMonotonePieces(segment))
        count += pieceContribution(WindingPiece::of(piece), point);
    return count;
}

void PointInPathIndex::prepareWindings()
{
    if (!windingPieces_.empty())
        return;
    windingPieces_.reserve(entries_.size() + entries_.size() / 2);
    for (Entry& entry : entries_) {
        entry.firstPiece = windingPieces_.size();
        for (const CubicSegment& piece : yMonotonePieces(entry.segment))
            windingPieces_.push_back(WindingPiece::of(piece));
        entry.pieceCount = windingPieces_.size() - entry.firstPiece;
    }
}

} // namespace OrvaneCore
