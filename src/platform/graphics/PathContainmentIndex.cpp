#include "platform/graphics/PathContainmentIndex.h"

#include "platform/graphics/PathSegments.h"

#include <algorithm>
#include <cmath>

namespace platform {

struct PathContainmentIndex::Rows {
    std::vector<detail::Segment> segments;
    // Segments with a coordinate that is not finite, asked about every point as the path would.
    std::vector<std::size_t> everywhere;
    std::vector<std::vector<std::size_t>> rows;
    double minY = 0;
    double rowHeight = 1;

    // The row of a finite y within the rows' span, clamped onto the first and last rows.
    std::size_t rowOf(double y) const
    {
        const double row = std::floor((y - minY) / rowHeight);
        if (!(row > 0))
            return 0;
        // Compared as a double first: a point far beyond the rows (a huge coordinate) has a row
        // number no integer holds.
        const std::size_t last = rows.size() - 1;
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

std::pair<double, double> verticalRange(const detail::Segment& s)
{
    double low = s.points[0].y;
    double high = low;
    for (int i = 1; i <= s.degree; ++i) {
        low = std::min(low, s.points[static_cast<std::size_t>(i)].y);
        high = std::max(high, s.points[static_cast<std::size_t>(i)].y);
    }
    return {low, high};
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
    double low = INFINITY;
    double high = -INFINITY;
    for (std::size_t k = 0; k < r.segments.size(); ++k) {
        if (!isFinite(r.segments[k])) {
            r.everywhere.push_back(k);
            continue;
        }
        auto [from, to] = verticalRange(r.segments[k]);
        low = std::min(low, from);
        high = std::max(high, to);
    }
    if (!(high >= low))
        return;
    // About one row per segment: each lists the few segments that reach it.
    const std::size_t count = std::clamp<std::size_t>(r.segments.size(), 1, 4096);
    r.minY = low;
    r.rowHeight = high > low ? (high - low) / static_cast<double>(count) : 1;
    if (!(r.rowHeight > 0) || !std::isfinite(r.rowHeight)) {
        r.rowHeight = 1;
        r.rows.assign(1, {});
    } else {
        r.rows.assign(count, {});
    }
    for (std::size_t k = 0; k < r.segments.size(); ++k) {
        if (!isFinite(r.segments[k]))
            continue;
        auto [from, to] = verticalRange(r.segments[k]);
        const std::size_t last = r.rowOf(to);
        for (std::size_t row = r.rowOf(from); row <= last; ++row)
            r.rows[row].push_back(k);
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
    // A segment counts only where the point's y lies within its range, so a point beyond every
    // row meets none of the finite ones.
    if (!r.rows.empty() && point.y >= r.minY) {
        const std::size_t row = r.rowOf(point.y);
        for (std::size_t k : r.rows[row])
            visitor.segment(r.segments[k]);
    }
    return rule == FillRule::nonZero ? visitor.winding != 0 : (visitor.crossings % 2) != 0;
}

std::size_t PathContainmentIndex::segmentsMet(double y) const
{
    const Rows& r = *m_rows;
    std::size_t count = r.everywhere.size();
    if (std::isfinite(y) && !r.rows.empty() && y >= r.minY)
        count += r.rows[r.rowOf(y)].size();
    return count;
}

} // namespace platform
