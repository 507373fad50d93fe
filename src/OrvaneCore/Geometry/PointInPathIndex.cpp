#include "OrvaneCore/Geometry/PointInPathIndex.h"

#include "platform/graphics/CubicExtrema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using platform::Point;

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

// Signed crossings of the ray from the point towards increasing x, for the path a query would
// otherwise build from one row's segments: the arithmetic of platform::GraphicsPath::contains
// term for term (half-open end points, chords for curves wholly to the right, bisection on
// y-monotone pieces), so that both answer alike on every point, boundary points included.
struct RayCrossings {
    Point point;
    int winding = 0;
    int crossings = 0;

    void count(int direction)
    {
        winding += direction;
        ++crossings;
    }

    void line(Point a, Point b)
    {
        if (a.y == b.y)
            return;
        const bool upward = b.y > a.y;
        const double low = upward ? a.y : b.y;
        const double high = upward ? b.y : a.y;
        if (!(point.y >= low && point.y < high))
            return;
        const double x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > point.x)
            count(upward ? 1 : -1);
    }

    // The curve from `from` (where the path's pen stands, which is not always the segment's own
    // start) through the segment's controls to its end.
    void curve(Point from, const CubicSegment& s)
    {
        const std::array<Point, 4> p {from, s.control1, s.control2, s.end};
        double minY = p[0].y, maxY = minY, minX = p[0].x, maxX = minX;
        for (std::size_t i = 1; i < 4; ++i) {
            minY = std::min(minY, p[i].y);
            maxY = std::max(maxY, p[i].y);
            minX = std::min(minX, p[i].x);
            maxX = std::max(maxX, p[i].x);
        }
        curve(p, minX, maxX, minY, maxY);
    }

    // The same, for a curve whose control box is known. Kept out of the row loop, so that the
    // bisection below keeps its evaluations inlined.
    [[gnu::noinline]] void curve(
        const std::array<Point, 4>& p, double minX, double maxX, double minY, double maxY)
    {
        if (point.y < minY || point.y >= maxY || maxX <= point.x)
            return;
        if (minX > point.x) {
            line(p[0], p[3]);
            return;
        }
        std::array<double, 2> extrema {};
        const int extremaCount = platform::cubicExtremaParameters(p[0].y, p[1].y, p[2].y, p[3].y, extrema);
        double t0 = 0;
        double y0 = p[0].y;
        for (int i = 0; i <= extremaCount; ++i) {
            const double t1 = i < extremaCount ? extrema[static_cast<std::size_t>(i)] : 1.0;
            const double y1 = i < extremaCount ? coordinateAt(p, t1, &Point::y) : p[3].y;
            monotonePiece(p, t0, y0, t1, y1);
            t0 = t1;
            y0 = y1;
        }
    }

private:
    static double coordinateAt(const std::array<Point, 4>& p, double t, double Point::*axis)
    {
        const double u = 1 - t;
        return p[0].*axis * (u * u * u) + p[1].*axis * (3 * u * u * t) + p[2].*axis * (3 * u * t * t)
            + p[3].*axis * (t * t * t);
    }

    void monotonePiece(const std::array<Point, 4>& p, double t0, double y0, double t1, double y1)
    {
        if (y0 == y1)
            return;
        const bool upward = y1 > y0;
        const double low = upward ? y0 : y1;
        const double high = upward ? y1 : y0;
        if (!(point.y >= low && point.y < high))
            return;
        // A ray that passes the curve at a distance is settled by the first few halvings; only
        // one that runs close to the crossing needs them all.
        const double speed = halfSpanReach(p[0].x, p[1].x, p[2].x, p[3].x, 1);
        const double margin = 1e-9
            * (1
                + std::max({std::abs(p[0].x), std::abs(p[1].x), std::abs(p[2].x), std::abs(p[3].x),
                    std::abs(point.x)}));
        double a = t0, b = t1;
        for (int iteration = 0; iteration < 200; ++iteration) {
            const double middle = 0.5 * (a + b);
            if (middle <= a || middle >= b)
                break;
            if (iteration % 4 == 3) {
                const int side
                    = settledSide(coordinateAt(p, middle, &Point::x), speed * (b - a), point.x, margin);
                if (side != 0) {
                    if (side > 0)
                        count(upward ? 1 : -1);
                    return;
                }
            }
            if ((coordinateAt(p, middle, &Point::y) < point.y) == upward)
                a = middle;
            else
                b = middle;
        }
        if (coordinateAt(p, 0.5 * (a + b), &Point::x) > point.x)
            count(upward ? 1 : -1);
    }
};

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
    const std::size_t rowCount = std::min(entries_.size(), maximumRows);
    minY_ = lowest;
    rowHeight_ = (highest - lowest) / static_cast<double>(rowCount);
    auto clampedRow = [&](double y) {
        const double index = std::floor((y - minY_) / rowHeight_);
        return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(rowCount - 1)));
    };
    // Counted first, then filled in entry order, so that every row lists its entries as a list
    // per row filled loop by loop would.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    spans.reserve(entries_.size());
    rowStarts_.assign(rowCount + 1, 0);
    for (const Entry& entry : entries_) {
        const std::size_t first = clampedRow(chained_ ? entry.hullLowY : entry.lowY);
        const std::size_t last = clampedRow(chained_ ? entry.hullHighY : entry.highY);
        spans.emplace_back(first, last);
        for (std::size_t r = first; r <= last; ++r)
            ++rowStarts_[r + 1];
    }
    for (std::size_t r = 0; r < rowCount; ++r)
        rowStarts_[r + 1] += rowStarts_[r];
    rowEntries_.resize(rowStarts_.back());
    std::vector<std::size_t> fill(rowStarts_.begin(), rowStarts_.end() - 1);
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        for (std::size_t r = spans[e].first; r <= spans[e].second; ++r)
            rowEntries_[fill[r]++] = e;
    }
}

// Inlined into every query, each of which asks it once.
[[gnu::always_inline]] inline std::optional<std::size_t> PointInPathIndex::row(double y) const
{
    if (rowStarts_.empty() || !std::isfinite(y))
        return std::nullopt;
    const double index = std::floor((y - minY_) / rowHeight_);
    if (!(index >= 0) || index >= static_cast<double>(rowCount()))
        return std::nullopt;
    return static_cast<std::size_t>(index);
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
    const auto r = row(point.y);
    if (!r || !std::isfinite(point.x))
        return {0, 0};
    RayCrossings ray {point};
    if (chained_) {
        // The count by runs below would then take every segment from its own start, and each of its
        // lines over a gap or back to a run's start would join the two ends of a stretch of segments
        // that all lie more than the rows' margin above the point or all more than it below: such a
        // line never meets the ray, so the segments are counted one by one.
        for (std::size_t i = rowStarts_[*r]; i < rowStarts_[*r + 1]; ++i) {
            const Entry& entry = entries_[rowEntries_[i]];
            if (point.y < entry.hullLowY || point.y >= entry.hullHighY || entry.hullHighX <= point.x)
                continue;
            const CubicSegment& s = entry.segment;
            ray.curve({s.start, s.control1, s.control2, s.end}, entry.hullLowX, entry.hullHighX,
                entry.hullLowY, entry.hullHighY);
        }
        return {ray.winding, ray.crossings};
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
    for (std::size_t i = rowStarts_[*r]; i < rowStarts_[*r + 1]; ++i) {
        const std::size_t e = rowEntries_[i];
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
            ray.curve(pen, s);
        else if (!(point.y < entry.hullLowY || point.y >= entry.hullHighY || entry.hullHighX <= point.x))
            ray.curve({s.start, s.control1, s.control2, s.end}, entry.hullLowX, entry.hullHighX,
                entry.hullLowY, entry.hullHighY);
        pen = s.end;
        previousLoop = entry.loop;
        previousEntry = e;
    }
    closeRun();
    return {ray.winding, ray.crossings};
}

int PointInPathIndex::windingNumber(Point point) const
{
    const auto r = row(point.y);
    if (!r || !std::isfinite(point.x))
        return 0;
    int sum = 0;
    for (std::size_t i = rowStarts_[*r]; i < rowStarts_[*r + 1]; ++i) {
        const Entry& entry = entries_[rowEntries_[i]];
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
