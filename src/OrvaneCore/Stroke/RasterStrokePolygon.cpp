#include "OrvaneCore/Stroke/RasterStrokePolygon.h"

#include "KQCanvasCore/Geometry/SegmentBox.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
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

double rasterSegmentDistance(Point p, Point a, Point b)
{
    const Point ab = b - a;
    const double squared = dot(ab, ab);
    const double t = squared > 0 ? std::clamp(dot(p - a, ab) / squared, 0.0, 1.0) : 0.0;
    return length(p - (a + ab * t));
}

// One straight edge of a flattened side or centreline.
struct Edge {
    Point a;
    Point b;
};

// The edges of a closed polyline, the last point back to the first. A lone point is one edge of no
// length, which measures as the point.
void appendClosedEdges(const std::vector<Point>& points, std::vector<Edge>& into)
{
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        into.push_back({points[i], points[(i + 1) % n]});
}

SegmentBox boxOf(const Edge& edge)
{
    return {std::min(edge.a.x, edge.b.x), std::min(edge.a.y, edge.b.y), std::max(edge.a.x, edge.b.x),
        std::max(edge.a.y, edge.b.y)};
}

// The nonzero crossing of the ray from the point towards increasing x with the edge: +1 upwards
// with the point on its left, -1 downwards with the point on its right, else 0.
int crossing(const Edge& edge, Point p)
{
    const Point a = edge.a;
    const Point b = edge.b;
    if (a.y <= p.y)
        return b.y > p.y && cross(b - a, p - a) > 0 ? 1 : 0;
    return b.y <= p.y && cross(b - a, p - a) < 0 ? -1 : 0;
}

constexpr int holeGrid = 24;
using GridCoordinates = std::array<double, holeGrid + 1>;

// The hole question over one grid of points. A point is a hole where the two sides wind to zero,
// no edge of either side lies within the margin and some edge of the centreline lies within the
// reach; each part asks only the edges that can answer it, each measured as a scan of every edge
// measures it, so the answer is the one the scan gives. The windings read the edges that cross
// the point's row, listed once per row; the distances, the edges a box index finds near the point.
class HoleSearch {
public:
    HoleSearch(const std::vector<Point>& centreline, const std::vector<Point>& left,
        const std::vector<Point>& right, const GridCoordinates& xs, const GridCoordinates& ys, double margin,
        double reach)
        : m_xs(xs)
        , m_ys(ys)
        , m_margin(margin)
        , m_reach(reach)
    {
        double minX = std::numeric_limits<double>::infinity();
        double minY = minX;
        double maxX = -minX;
        double maxY = -minX;
        for (const double x : xs) {
            if (std::isfinite(x)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
        for (const double y : ys) {
            if (std::isfinite(y)) {
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        // Room for the rounding of a measured distance: an edge whose box lies farther than the room
        // from a point measures farther than the distance asked about.
        const double scale = std::max({std::abs(minX), std::abs(maxX), std::abs(minY), std::abs(maxY)});
        const double slack = 1e-9 * (1 + (std::isfinite(scale) ? scale : 0) + reach);
        m_nearRoom = margin + slack;
        m_reachRoom = reach + slack;
        const SegmentBox grid {minX, minY, maxX, maxY};

        std::vector<Edge> edges;
        appendClosedEdges(centreline, edges);
        keepNear(edges, grid.grown(m_reachRoom), m_centre, m_centreIndex);

        std::vector<Edge> sides;
        appendClosedEdges(left, sides);
        const std::size_t leftCount = sides.size();
        appendClosedEdges(right, sides);
        keepNear(sides, grid.grown(m_nearRoom), m_sides, m_sideIndex);

        // The rows each side edge crosses, found among the rows' heights in order: the edge counts at
        // a height from its lower end up to, not including, its upper end.
        std::vector<std::pair<double, std::size_t>> heights;
        for (std::size_t j = 0; j < ys.size(); ++j) {
            if (std::isfinite(ys[j]))
                heights.emplace_back(ys[j], j);
        }
        std::ranges::sort(heights);
        for (std::size_t k = 0; k < sides.size(); ++k) {
            const Edge& edge = sides[k];
            const double low = std::min(edge.a.y, edge.b.y);
            const double high = std::max(edge.a.y, edge.b.y);
            const auto from = std::ranges::lower_bound(
                heights, low, {}, [](const std::pair<double, std::size_t>& row) { return row.first; });
            for (auto row = from; row != heights.end() && row->first < high; ++row)
                m_rows[row->second].push_back({edge, k < leftCount ? 1 : -1});
        }
    }

    bool isHole(std::size_t i, std::size_t j)
    {
        const Point p {m_xs[i], m_ys[j]};
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        return windingAt(j, p) == 0 && !sideWithinMargin(p) && centrelineWithinReach(p);
    }

    // The edges measured against a point so far.
    std::uint64_t measured() const { return m_measured; }

private:
    struct RowEdge {
        Edge edge;
        // +1 for the left side, -1 for the right: the stroke's winding is the left's less the right's.
        int side = 1;
    };

    static void keepNear(const std::vector<Edge>& edges, const SegmentBox& near, std::vector<Edge>& kept,
        std::optional<KQCanvasCore::PathBoolean::SegmentBoxIndex>& index)
    {
        std::vector<SegmentBox> boxes;
        for (const Edge& edge : edges) {
            const SegmentBox box = boxOf(edge);
            if (box.intersects(near)) {
                kept.push_back(edge);
                boxes.push_back(box);
            }
        }
        index.emplace(std::move(boxes));
    }

    int windingAt(std::size_t j, Point p)
    {
        int winding = 0;
        for (const RowEdge& row : m_rows[j])
            winding += row.side * crossing(row.edge, p);
        m_measured += m_rows[j].size();
        return winding;
    }

    bool sideWithinMargin(Point p)
    {
        m_sideIndex->candidates(
            {p.x - m_nearRoom, p.y - m_nearRoom, p.x + m_nearRoom, p.y + m_nearRoom}, m_found);
        for (const std::size_t k : m_found) {
            ++m_measured;
            if (rasterSegmentDistance(p, m_sides[k].a, m_sides[k].b) <= m_margin)
                return true;
        }
        return false;
    }

    bool centrelineWithinReach(Point p)
    {
        m_centreIndex->candidates(
            {p.x - m_reachRoom, p.y - m_reachRoom, p.x + m_reachRoom, p.y + m_reachRoom}, m_found);
        for (const std::size_t k : m_found) {
            ++m_measured;
            if (rasterSegmentDistance(p, m_centre[k].a, m_centre[k].b) < m_reach)
                return true;
        }
        return false;
    }

    const GridCoordinates& m_xs;
    const GridCoordinates& m_ys;
    double m_margin;
    double m_reach;
    double m_nearRoom = 0;
    double m_reachRoom = 0;
    std::vector<Edge> m_centre;
    std::optional<KQCanvasCore::PathBoolean::SegmentBoxIndex> m_centreIndex;
    std::vector<Edge> m_sides;
    std::optional<KQCanvasCore::PathBoolean::SegmentBoxIndex> m_sideIndex;
    std::array<std::vector<RowEdge>, holeGrid + 1> m_rows;
    std::vector<std::size_t> m_found;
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
            std::vector<Point>& inner = leftInner ? m_left : m_right;
            std::vector<Point>& outer = leftInner ? m_right : m_left;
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
            m_centreline.push_back(p);
            m_left.push_back(p + normal * h);
            m_right.push_back(p - normal * h);
        }
    }
}

bool RasterStrokePolygon::leavesHoleWithin(const platform::Rect& box, double margin) const
{
    const double reach = m_h - margin;
    // No distance is short of a reach that is not positive: nothing is within it.
    if (m_centreline.empty() || box.isNull() || !(reach > 0))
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

std::uint64_t RasterStrokePolygon::measuredEdges()
{
    return s_measuredEdges.load(std::memory_order_relaxed);
}

} // namespace OrvaneCore
