#include "platform/graphics/PathContainmentIndex.h"

#include "platform/graphics/PathSegments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    // Row k's entries are entries[rowStarts[k] .. rowStarts[k + 1]): one allocation for all rows.
    std::vector<std::size_t> rowStarts;
    std::vector<Entry> entries;
    std::size_t rowCount = 0;
    double minY = 0;
    double maxY = 0;
    double rowHeight = 1;

    // The row of a finite y within the rows' span, clamped onto the first and last rows.
    std::size_t rowOf(double y) const
    {
        const double row = std::floor((y - minY) / rowHeight);
        if (!(row > 0))
            return 0;
        // Compared as a double first: a point far beyond the rows (a huge coordinate) has a row
        // number no integer holds.
        const std::size_t last = rowCount - 1;
        return row >= static_cast<double>(last) ? last : static_cast<std::size_t>(row);
    }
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
    const std::size_t count = std::clamp<std::size_t>(r.segments.size(), 1, 4096);
    r.minY = low;
    r.maxY = high;
    r.rowHeight = high > low ? (high - low) / static_cast<double>(count) : 1;
    if (!(r.rowHeight > 0) || !std::isfinite(r.rowHeight)) {
        r.rowHeight = 1;
        r.rowCount = 1;
    } else {
        r.rowCount = count;
    }
    // Counted first, then filled, so that the rows share one array.
    r.rowStarts.assign(r.rowCount + 1, 0);
    for (std::size_t k = 0; k < r.segments.size(); ++k) {
        if (!finite[k])
            continue;
        const std::size_t last = r.rowOf(extents[k].high);
        for (std::size_t row = r.rowOf(extents[k].low); row <= last; ++row)
            ++r.rowStarts[row + 1];
    }
    for (std::size_t row = 0; row < r.rowCount; ++row)
        r.rowStarts[row + 1] += r.rowStarts[row];
    r.entries.resize(r.rowStarts[r.rowCount]);
    std::vector<std::size_t> fill(r.rowStarts.begin(), r.rowStarts.end() - 1);
    for (std::size_t k = 0; k < r.segments.size(); ++k) {
        if (!finite[k])
            continue;
        const Extent& e = extents[k];
        const Rows::Entry entry {
            e.low, e.high, e.right, static_cast<std::uint32_t>(k), shapeOf[k], r.segments[k].degree != 1};
        const std::size_t last = r.rowOf(e.high);
        for (std::size_t row = r.rowOf(e.low); row <= last; ++row)
            r.entries[fill[row]++] = entry;
    }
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
    if (r.rowCount && point.y >= r.minY && point.y < r.maxY) {
        const std::size_t row = r.rowOf(point.y);
        const Rows::Entry* entry = r.entries.data() + r.rowStarts[row];
        const Rows::Entry* const end = r.entries.data() + r.rowStarts[row + 1];
        for (; entry != end; ++entry) {
            // The same turn-downs the winding count makes first; a line's crossing is left to it,
            // whose rounding at the ends this must not second-guess.
            if (point.y < entry->low || point.y >= entry->high)
                continue;
            if (!entry->curve) {
                visitor.segment(r.segments[entry->segment]);
                continue;
            }
            if (entry->right <= point.x)
                continue;
            visitor.curve(r.segments[entry->segment], r.shapes[entry->shape]);
        }
    }
    return rule == FillRule::nonZero ? visitor.winding != 0 : (visitor.crossings % 2) != 0;
}

std::size_t PathContainmentIndex::segmentsMet(double y) const
{
    const Rows& r = *m_rows;
    std::size_t count = r.everywhere.size();
    if (std::isfinite(y) && r.rowCount && y >= r.minY)
        count += r.rowStarts[r.rowOf(y) + 1] - r.rowStarts[r.rowOf(y)];
    return count;
}

} // namespace platform
