#include "OrvaneCore/Stroke/RasterStrokePolygon.h"

#include "KQCanvasCore/Geometry/SegmentBox.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::SegmentBox;
using platform::Point;
using StrokeMath::cross;
using StrokeMath::dot;
using StrokeMath::length;
using StrokeMath::normalOf;

namespace {

// The edges every hole search has measured, on every thread.
std::atomic<std::uint64_t> s_measuredEdges {0};

// Flattening steps of each segment: far finer than the holes that matter, as coarse as a
// renderer's flattening of a small curve.
constexpr int rasterSamplesPerSegment = 32;

Point rasterUnit(Point p)
{
    const double l = length(p);
    return l > 0 ? p / l : Point {0, 0};
}

// The unit direction of the segment at t, from its derivative, or from its chord near the ends
// where a control point sits on its end.
Point rasterTangent(const CubicSegment& s, double t)
{
    const double u = 1 - t;
    const Point d = (s.control1 - s.start) * (3 * u * u) + (s.control2 - s.control1) * (6 * u * t)
        + (s.end - s.control2) * (3 * t * t);
    if (length(d) > 1e-12 * (1 + length(s.end - s.start)))
        return rasterUnit(d);
    if (t <= 0)
        return rasterUnit(s.startDirection());
    if (t >= 1)
        return rasterUnit(s.endDirection());
    return rasterUnit(s.point(std::min(1.0, t + 1e-4)) - s.point(std::max(0.0, t - 1e-4)));
}

bool isRasterSpeck(const CubicSegment& s)
{
    const double scale = 1e-9 * (1 + length(s.start));
    return length(s.control1 - s.start) <= scale && length(s.control2 - s.start) <= scale
        && length(s.end - s.start) <= scale;
}

// From the point of the edge from a to b nearest p to p.
Point offsetFromSegment(Point p, Point a, Point b)
{
    const Point ab = b - a;
    const double squared = dot(ab, ab);
    const double t = squared > 0 ? std::clamp(dot(p - a, ab) / squared, 0.0, 1.0) : 0.0;
    return p - (a + ab * t);
}

// Whether a distance is short of a limit (or no longer than it), told from the square of the
// distance's legs where that is clearly on one side, and from the distance as measured otherwise:
// the squares round by a few parts in 10^16, far inside the band left to the measurement, so the
// answer is always the measured distance's.
class DistanceLimit {
public:
    DistanceLimit(double limit, bool reachesLimit)
        : m_limit(limit)
        , m_reachesLimit(reachesLimit)
    {
        // A limit whose square loses its precision is always measured.
        if (limit > 1e-100 && limit < 1e100) {
            m_clearlyWithin = limit * limit * (1 - 1e-9);
            m_clearlyBeyond = limit * limit * (1 + 1e-9);
        }
    }

    bool holds(Point offset) const
    {
        const double squared = offset.x * offset.x + offset.y * offset.y;
        if (squared < m_clearlyWithin)
            return true;
        if (squared > m_clearlyBeyond)
            return false;
        const double distance = length(offset);
        return m_reachesLimit ? distance <= m_limit : distance < m_limit;
    }

private:
    double m_limit;
    bool m_reachesLimit;
    double m_clearlyWithin = 0;
    double m_clearlyBeyond = std::numeric_limits<double>::infinity();
};

// The edges of a closed polyline are point k to point k + 1 and the last point back to the first (a
// lone point is one edge of no length, which measures as the point); they are boxed in runs of this
// many, so that a search passes over the runs far from what it asks about.
constexpr std::size_t edgesPerRun = 16;

SegmentBox pointBox(Point p)
{
    return {p.x, p.y, p.x, p.y};
}

SegmentBox joined(const SegmentBox& box, Point p)
{
    return {
        std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
}

// The nonzero crossing of the ray from the point towards increasing x with the edge from a to b: +1
// upwards with the point on its left, -1 downwards with the point on its right, else 0.
int crossing(Point a, Point b, Point p)
{
    if (a.y <= p.y)
        return b.y > p.y && cross(b - a, p - a) > 0 ? 1 : 0;
    return b.y <= p.y && cross(b - a, p - a) < 0 ? -1 : 0;
}

constexpr int holeGrid = 24;
using GridCoordinates = std::array<double, holeGrid + 1>;

// What each row of the grid lists, gathered in any order and then laid out row by row in one array.
template<class Item> class RowLists {
public:
    void add(std::size_t row, const Item& item) { m_pending.emplace_back(row, item); }

    // Lays out what was added; nothing is added after.
    void finish()
    {
        std::array<std::size_t, holeGrid + 2> starts {};
        for (const auto& [row, item] : m_pending)
            ++starts[row + 1];
        for (std::size_t row = 0; row <= holeGrid; ++row)
            starts[row + 1] += starts[row];
        m_starts = starts;
        m_items.resize(m_pending.size());
        for (const auto& [row, item] : m_pending)
            m_items[starts[row]++] = item;
        m_pending.clear();
    }

    std::span<const Item> row(std::size_t row) const
    {
        return {m_items.data() + m_starts[row], m_items.data() + m_starts[row + 1]};
    }

private:
    std::vector<std::pair<std::size_t, Item>> m_pending;
    std::array<std::size_t, holeGrid + 2> m_starts {};
    std::vector<Item> m_items;
};

// The hole question over one grid of points. A point is a hole where the two sides wind to zero,
// no edge of either side lies within the margin and some edge of the centreline lies within the
// reach. Each part asks only the edges that can answer it and measures each as a scan of every
// edge would, so the answer is the scan's. Each of the grid's rows lists once the edges of the
// sides that reach its height, for the windings, and the runs of edges whose boxes come within the
// margin or the reach of it, for the distances, which are asked only where the windings leave the
// point bare.
class HoleSearch {
public:
    HoleSearch(const RasterStrokePolygon::Outline& centreline, const RasterStrokePolygon::Outline& left,
        const RasterStrokePolygon::Outline& right, const GridCoordinates& xs, const GridCoordinates& ys,
        double margin, double reach)
        : m_xs(xs)
        , m_ys(ys)
        , m_near(margin, true)
        , m_reached(reach, false)
    {
        double scale = 0;
        for (const double coordinate : xs)
            scale = std::isfinite(coordinate) ? std::max(scale, std::abs(coordinate)) : scale;
        for (const double coordinate : ys)
            scale = std::isfinite(coordinate) ? std::max(scale, std::abs(coordinate)) : scale;
        // Room for the rounding of a measured distance: an edge whose box lies farther than the room
        // from a point measures farther than the distance asked about.
        const double slack = 1e-9 * (1 + scale + reach);
        m_nearRoom = margin + slack;
        m_reachRoom = reach + slack;
        // The rows' heights in order, each with its row.
        for (std::size_t j = 0; j < ys.size(); ++j) {
            if (std::isfinite(ys[j]))
                m_heights.emplace_back(ys[j], j);
        }
        std::ranges::sort(m_heights);
        m_xsAscend = std::ranges::all_of(xs, [](double x) { return std::isfinite(x); })
            && std::ranges::is_sorted(xs);
        listRowEdges(left, 1);
        listRowEdges(right, -1);
        listRuns(left, m_nearRoom, m_sideRuns);
        listRuns(right, m_nearRoom, m_sideRuns);
        listRuns(centreline, m_reachRoom, m_centreRuns);
        m_rows.finish();
        m_sideRuns.finish();
        m_centreRuns.finish();
    }

    bool isHole(std::size_t i, std::size_t j)
    {
        const Point p {m_xs[i], m_ys[j]};
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        return windingAt(i, j) == 0 && !anyEdge(m_sideRuns.row(j), p, m_nearRoom, m_near)
            && anyEdge(m_centreRuns.row(j), p, m_reachRoom, m_reached);
    }

    // The edges and runs measured against a point or a row so far.
    std::uint64_t measured() const { return m_measured; }

private:
    struct RowEdge {
        Point a;
        Point b;
        // +1 for the left side, -1 for the right: the stroke's winding is the left's less the right's.
        int side = 1;
    };
    // A run of an outline's edges and their box.
    struct Run {
        const RasterStrokePolygon::Outline* outline = nullptr;
        std::size_t index = 0;
    };

    // The rows from the first at or above low to the last at or below high, as positions in
    // m_heights.
    std::pair<std::size_t, std::size_t> rowsBetween(double low, double high) const
    {
        return rowsBetween(low, high, 0, m_heights.size());
    }
    // The same among the positions from `first` up to `last`.
    std::pair<std::size_t, std::size_t> rowsBetween(
        double low, double high, std::size_t first, std::size_t last) const
    {
        const auto height = [](const std::pair<double, std::size_t>& row) { return row.first; };
        const auto begin = m_heights.begin();
        const auto from = std::ranges::lower_bound(begin + static_cast<std::ptrdiff_t>(first),
            begin + static_cast<std::ptrdiff_t>(last), low, {}, height);
        const auto to
            = std::ranges::upper_bound(from, begin + static_cast<std::ptrdiff_t>(last), high, {}, height);
        return {static_cast<std::size_t>(from - m_heights.begin()),
            static_cast<std::size_t>(to - m_heights.begin())};
    }

    // Lists each edge of the side in every row whose height it spans, passing over the runs that
    // span none.
    void listRowEdges(const RasterStrokePolygon::Outline& side, int sign)
    {
        const std::vector<Point>& points = side.points;
        const std::size_t n = points.size();
        for (std::size_t run = 0; run < side.runs.size(); ++run) {
            ++m_measured;
            const auto [runFrom, runTo] = rowsBetween(side.runs[run].minY, side.runs[run].maxY);
            if (runFrom == runTo)
                continue;
            const std::size_t last = std::min(n, (run + 1) * edgesPerRun);
            for (std::size_t k = run * edgesPerRun; k < last; ++k) {
                const Point a = points[k];
                const Point b = points[(k + 1) % n];
                const double low = std::min(a.y, b.y);
                const double high = std::max(a.y, b.y);
                ++m_measured;
                const auto [from, to] = rowsBetween(low, high, runFrom, runTo);
                for (std::size_t row = from; row < to; ++row)
                    m_rows.add(m_heights[row].second, {a, b, sign});
            }
        }
    }

    // Lists each run of the outline in every row that its box, grown by the room, reaches.
    void listRuns(const RasterStrokePolygon::Outline& outline, double room, RowLists<Run>& into)
    {
        for (std::size_t run = 0; run < outline.runs.size(); ++run) {
            const auto [from, to] = rowsBetween(outline.runs[run].minY - room, outline.runs[run].maxY + room);
            m_measured += 1 + (to - from);
            for (std::size_t row = from; row < to; ++row)
                into.add(m_heights[row].second, {&outline, run});
        }
    }

    // The winding at grid point (i, j), from the windings of its row, worked out when the row is
    // first asked about.
    int windingAt(std::size_t i, std::size_t j)
    {
        if (!m_rowWound[j]) {
            windRow(j);
            m_rowWound[j] = true;
        }
        return m_windings[j][i];
    }

    // The windings of every point of row j. Along a row the test of an edge that reaches its
    // height flips once at most: the cross product it reads is worked out from the point's x by
    // one subtraction and one product, each rounded monotonically, so it moves one way only as x
    // grows. The points an edge counts for are then those up to where it flips, found by halving
    // (the grid's x coordinates ascend), and each edge adds its count to them as a step.
    void windRow(std::size_t j)
    {
        const double y = m_ys[j];
        if (!m_xsAscend) {
            for (std::size_t i = 0; i < m_xs.size(); ++i) {
                int winding = 0;
                for (const RowEdge& edge : m_rows.row(j))
                    winding += edge.side * crossing(edge.a, edge.b, {m_xs[i], y});
                m_windings[j][i] = winding;
                m_measured += m_rows.row(j).size();
            }
            return;
        }
        std::array<int, holeGrid + 2> steps {};
        for (const RowEdge& edge : m_rows.row(j)) {
            const auto counts = [&](std::size_t i) {
                ++m_measured;
                return crossing(edge.a, edge.b, {m_xs[i], y}) != 0;
            };
            // The number of points from the first that the edge counts for.
            std::size_t low = 0;
            std::size_t high = m_xs.size();
            while (low < high) {
                const std::size_t middle = (low + high) / 2;
                if (counts(middle))
                    low = middle + 1;
                else
                    high = middle;
            }
            if (low == 0)
                continue;
            const int contribution = edge.side * crossing(edge.a, edge.b, {m_xs[0], y});
            steps[0] += contribution;
            steps[low] -= contribution;
        }
        int winding = 0;
        for (std::size_t i = 0; i < m_xs.size(); ++i)
            m_windings[j][i] = winding += steps[i];
    }

    // Whether some edge of the runs lies within the limit of the point, looking only at the edges
    // whose boxes come within the room of it.
    bool anyEdge(std::span<const Run> runs, Point p, double room, const DistanceLimit& limit)
    {
        const double minX = p.x - room;
        const double maxX = p.x + room;
        const double minY = p.y - room;
        const double maxY = p.y + room;
        for (const Run& run : runs) {
            ++m_measured;
            const SegmentBox& box = run.outline->runs[run.index];
            if (!(box.minX <= maxX && box.maxX >= minX && box.minY <= maxY && box.maxY >= minY))
                continue;
            const std::vector<Point>& points = run.outline->points;
            const std::size_t n = points.size();
            const std::size_t last = std::min(n, (run.index + 1) * edgesPerRun);
            for (std::size_t k = run.index * edgesPerRun; k < last; ++k) {
                ++m_measured;
                const Point a = points[k];
                const Point b = points[(k + 1) % n];
                if (std::max(a.x, b.x) < minX || std::min(a.x, b.x) > maxX || std::max(a.y, b.y) < minY
                    || std::min(a.y, b.y) > maxY)
                    continue;
                if (limit.holds(offsetFromSegment(p, a, b)))
                    return true;
            }
        }
        return false;
    }

    const GridCoordinates& m_xs;
    const GridCoordinates& m_ys;
    DistanceLimit m_near;
    DistanceLimit m_reached;
    double m_nearRoom = 0;
    double m_reachRoom = 0;
    std::vector<std::pair<double, std::size_t>> m_heights;
    RowLists<RowEdge> m_rows;
    RowLists<Run> m_sideRuns;
    RowLists<Run> m_centreRuns;
    // Whether the grid's x coordinates are finite and ascend, as those of a box do.
    bool m_xsAscend = true;
    std::array<bool, holeGrid + 1> m_rowWound {};
    std::array<std::array<int, holeGrid + 1>, holeGrid + 1> m_windings {};
    std::uint64_t m_measured = 0;
};

} // namespace

RasterStrokePolygon::RasterStrokePolygon(
    const std::vector<CubicSegment>& closedSubpath, double h, StrokeJoin join, double miterLimit)
    : m_h(h)
{
    std::vector<const CubicSegment*> segments;
    for (const CubicSegment& segment : closedSubpath) {
        if (!isRasterSpeck(segment))
            segments.push_back(&segment);
    }
    const std::size_t n = segments.size();
    // Each segment's samples, and a few more on the sides for the joins.
    const std::size_t samples = n * (rasterSamplesPerSegment + 1);
    m_centreline.points.reserve(samples);
    m_left.points.reserve(samples + samples / 4);
    m_right.points.reserve(samples + samples / 4);
    for (std::size_t k = 0; k < n; ++k) {
        const CubicSegment& segment = *segments[k];
        // The corner at the segment's start, after the end of the one before.
        const Point at = segment.start;
        const Point in = rasterTangent(*segments[(k + n - 1) % n], 1);
        const Point out = rasterTangent(segment, 0);
        const double turn = std::atan2(cross(in, out), dot(in, out));
        if (std::abs(turn) > 1e-6) {
            // A left turn has its inner side on the left, where the normal points.
            const bool leftInner = turn > 0;
            std::vector<Point>& inner = leftInner ? m_left.points : m_right.points;
            std::vector<Point>& outer = leftInner ? m_right.points : m_left.points;
            const double side = leftInner ? -1 : 1;
            inner.push_back(at);
            const Point nIn = normalOf(in);
            const Point nOut = normalOf(out);
            if (join == StrokeJoin::round) {
                const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(turn) / 0.1)));
                for (int i = 1; i < steps; ++i) {
                    const double a = turn * i / steps;
                    const Point rotated {
                        nIn.x * std::cos(a) - nIn.y * std::sin(a), nIn.x * std::sin(a) + nIn.y * std::cos(a)};
                    outer.push_back(at + rotated * (side * h));
                }
            } else if (join == StrokeJoin::miter) {
                const double c = std::cos(turn / 2);
                if (c > 0 && 1 / c <= miterLimit)
                    outer.push_back(at + rasterUnit(nIn + nOut) * (side * h / c));
            }
        }
        for (int j = 0; j <= rasterSamplesPerSegment; ++j) {
            const double t = static_cast<double>(j) / rasterSamplesPerSegment;
            const Point p = segment.point(t);
            const Point normal = normalOf(rasterTangent(segment, t));
            m_centreline.points.push_back(p);
            m_left.points.push_back(p + normal * h);
            m_right.points.push_back(p - normal * h);
        }
    }
    for (Outline* outline : {&m_centreline, &m_left, &m_right})
        outline->boxRuns();
}

bool RasterStrokePolygon::leavesHoleWithin(const platform::Rect& box, double margin) const
{
    const double reach = m_h - margin;
    // No distance is short of a reach that is not positive: nothing is within it.
    if (m_centreline.points.empty() || box.isNull() || !(reach > 0))
        return false;
    // Steps fine enough that a hole a few margins across holds a point more than a margin from its
    // edge; a thinner one draws as little more than a hairline and counts as covered.
    constexpr int grid = holeGrid;
    GridCoordinates xs {};
    GridCoordinates ys {};
    for (int i = 0; i <= grid; ++i) {
        xs[static_cast<std::size_t>(i)] = box.minX() + box.width() * i / grid;
        ys[static_cast<std::size_t>(i)] = box.minY() + box.height() * i / grid;
    }
    HoleSearch search(m_centreline, m_left, m_right, xs, ys, margin, reach);
    bool hole = false;
    for (int i = 0; i <= grid && !hole; ++i) {
        for (int j = 0; j <= grid && !hole; ++j)
            hole = search.isHole(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    }
    s_measuredEdges.fetch_add(search.measured(), std::memory_order_relaxed);
    return hole;
}

void RasterStrokePolygon::Outline::boxRuns()
{
    const std::size_t n = points.size();
    runs.clear();
    for (std::size_t first = 0; first < n; first += edgesPerRun) {
        const std::size_t last = std::min(n, first + edgesPerRun);
        SegmentBox box = pointBox(points[first]);
        bool allNumbers = true;
        for (std::size_t k = first; k <= last; ++k) {
            const Point p = points[k % n];
            allNumbers = allNumbers && !std::isnan(p.x) && !std::isnan(p.y);
            box = joined(box, p);
        }
        // A run with a point that is not a number has no box to pass it over by: it is looked at
        // everywhere, as a scan would look at it.
        constexpr double infinity = std::numeric_limits<double>::infinity();
        runs.push_back(allNumbers ? box : SegmentBox {-infinity, -infinity, infinity, infinity});
    }
}

std::uint64_t RasterStrokePolygon::measuredEdges()
{
    return s_measuredEdges.load(std::memory_order_relaxed);
}

} // namespace OrvaneCore
