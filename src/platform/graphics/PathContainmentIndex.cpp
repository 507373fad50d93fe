#include "platform/graphics/PathContainmentIndex.h"

#include "platform/graphics/PathSegments.h"
#include "platform/graphics/SegmentRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace platform {

struct PathContainmentIndex::Rows {
    // What a question needs to turn a segment down without reading it: a segment counts only
    // where the point's y lies in [low, high), and a curve only when it reaches right of the point.
    struct Entry {
        double low = 0;
        double high = 0;
        double right = 0;
        std::uint32_t segment = 0;
        // The curve's place among the shapes.
        std::uint32_t shape = 0;
        bool curve = false;
    };

    std::vector<detail::Segment> segments;
    // The shapes of the finite curves, worked out once for every question that meets them.
    std::vector<detail::WindingVisitor::CurveShape> shapes;
    // Segments with a coordinate that is not finite, asked about every point as the path would.
    std::vector<std::size_t> everywhere;
    // About one row per segment, from the lowest finite y to the highest, the entries copied into
    // their rows so that a question reads one row's memory only.
    SegmentRows<Entry> rows;
};

namespace {

// Collects the segments the winding count visits, the lines that close open subpaths included.
struct SegmentCollector {
    std::vector<detail::Segment>& segments;

    void beginSubpath(Point) { }
    void segment(const detail::Segment& s) { segments.push_back(s); }
    void endSubpath(bool closed, Point start, Point current)
    {
        if (!closed && current != start) {
            detail::Segment closing;
            closing.points[0] = current;
            closing.points[1] = start;
            segments.push_back(closing);
        }
    }
};

// The segment's control-point extent, the same bounds the winding count takes for it.
struct Extent {
    double low;
    double high;
    double right;
};

Extent extentOf(const detail::Segment& s)
{
    Extent e {s.points[0].y, s.points[0].y, s.points[0].x};
    for (int i = 1; i <= s.degree; ++i) {
        const Point p = s.points[static_cast<std::size_t>(i)];
        e.low = std::min(e.low, p.y);
        e.high = std::max(e.high, p.y);
        e.right = std::max(e.right, p.x);
    }
    return e;
}

bool isFinite(const detail::Segment& s)
{
    for (int i = 0; i <= s.degree; ++i) {
        if (!std::isfinite(s.points[static_cast<std::size_t>(i)].x)
            || !std::isfinite(s.points[static_cast<std::size_t>(i)].y))
            return false;
    }
    return true;
}

} // namespace

PathContainmentIndex::PathContainmentIndex(const GraphicsPath& path)
    : m_rows(std::make_unique<Rows>())
{
    Rows& r = *m_rows;
    SegmentCollector collector {r.segments};
    detail::walkSubpaths(path.elements(), collector);
    std::vector<Extent> extents(r.segments.size());
    std::vector<bool> finite(r.segments.size());
    std::vector<std::uint32_t> shapeOf(r.segments.size(), 0);
    double low = INFINITY;
    double high = -INFINITY;
    for (std::size_t k = 0; k < r.segments.size(); ++k) {
        finite[k] = isFinite(r.segments[k]);
        if (!finite[k]) {
            r.everywhere.push_back(k);
            continue;
        }
        extents[k] = extentOf(r.segments[k]);
        if (r.segments[k].degree != 1) {
            shapeOf[k] = static_cast<std::uint32_t>(r.shapes.size());
            r.shapes.emplace_back(r.segments[k]);
        }
        low = std::min(low, extents[k].low);
        high = std::max(high, extents[k].high);
    }
    if (!(high >= low))
        return;
    // About one row per segment: each lists the few segments that reach it.
    r.rows = SegmentRows<Rows::Entry>(low, high, std::clamp<std::size_t>(r.segments.size(), 1, 4096));
    r.rows.fill(
        r.segments.size(),
        [&](std::size_t k) {
            return finite[k] ? std::optional(SegmentRows<Rows::Entry>::Span {extents[k].low, extents[k].high})
                             : std::nullopt;
        },
        [&](std::size_t k) {
            const Extent& e = extents[k];
            return Rows::Entry {
                e.low, e.high, e.right, static_cast<std::uint32_t>(k), shapeOf[k], r.segments[k].degree != 1};
        });
}

PathContainmentIndex::~PathContainmentIndex() = default;
PathContainmentIndex::PathContainmentIndex(PathContainmentIndex&&) noexcept = default;
PathContainmentIndex& PathContainmentIndex::operator=(PathContainmentIndex&&) noexcept = default;

bool PathContainmentIndex::contains(Point point, FillRule rule) const
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    const Rows& r = *m_rows;
    detail::WindingVisitor visitor {point};
    for (std::size_t k : r.everywhere)
        visitor.segment(r.segments[k]);
    // A segment counts only where the point's y lies within [low, high), so a point beyond every
    // row meets none of the finite ones.
    if (r.rows.rowCount() && point.y >= r.rows.low() && point.y < r.rows.high()) {
        for (const Rows::Entry& entry : r.rows.row(r.rows.rowOf(point.y))) {
            // The same turn-downs the winding count makes first; a line's crossing is left to it,
            // whose rounding at the ends this must not second-guess.
            if (point.y < entry.low || point.y >= entry.high)
                continue;
            if (!entry.curve) {
                visitor.segment(r.segments[entry.segment]);
                continue;
            }
            if (entry.right <= point.x)
                continue;
            visitor.curve(r.segments[entry.segment], r.shapes[entry.shape]);
        }
    }
    return rule == FillRule::nonZero ? visitor.winding != 0 : (visitor.crossings % 2) != 0;
}

std::size_t PathContainmentIndex::segmentsMet(double y) const
{
    const Rows& r = *m_rows;
    std::size_t count = r.everywhere.size();
    if (std::isfinite(y) && r.rows.rowCount() && y >= r.rows.low())
        count += r.rows.row(r.rows.rowOf(y)).size();
    return count;
}

} // namespace platform
