#include "platform/graphics/PathContainmentIndex.h"

#include "platform/graphics/PathSegments.h"
#include "platform/graphics/SegmentRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

struct PathContainmentIndex::Rows {
    // What a question needs to turn a segment down without reading it: a segment counts only
    // where the point's y lies in [low, high), and a curve only when it reaches right of the point.
    // Four words, so that a row's entries pack into whole cache lines.
    struct Entry {
        // The shape of a line, which has none.
        static constexpr std::uint32_t straight = UINT32_MAX;

        double low = 0;
        double high = 0;
        double right = 0;
        std::uint32_t segment = 0;
        // The curve's place among the shapes; `straight` for a line.
        std::uint32_t shape = straight;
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
    // Each element draws one segment at most, and the last subpath's closing line one more.
    r.segments.reserve(path.elementCount() + 1);
    SegmentCollector collector {r.segments};
    detail::walkSubpaths(path.elements(), collector);
    const std::size_t count = r.segments.size();
    // The entry of each finite segment, with its control points' extent, the same bounds the
    // winding count takes for it; the others are asked about every point.
    std::vector<Rows::Entry> entries(count);
    std::vector<char> finite(count);
    r.shapes.reserve(count);
    double low = INFINITY;
    double high = -INFINITY;
    for (std::size_t k = 0; k < count; ++k) {
        const detail::Segment& s = r.segments[k];
        finite[k] = isFinite(s);
        if (!finite[k]) {
            r.everywhere.push_back(k);
            continue;
        }
        Rows::Entry& e = entries[k];
        e.low = s.points[0].y;
        e.high = s.points[0].y;
        e.right = s.points[0].x;
        for (int i = 1; i <= s.degree; ++i) {
            const Point p = s.points[static_cast<std::size_t>(i)];
            e.low = std::min(e.low, p.y);
            e.high = std::max(e.high, p.y);
            e.right = std::max(e.right, p.x);
        }
        e.segment = static_cast<std::uint32_t>(k);
        if (s.degree != 1) {
            e.shape = static_cast<std::uint32_t>(r.shapes.size());
            r.shapes.emplace_back(s);
        }
        low = std::min(low, e.low);
        high = std::max(high, e.high);
    }
    if (!(high >= low))
        return;
    // About one row per segment, each listing the few segments that reach it, unless tall
    // segments would then fill the rows with copies of themselves.
    const auto spanOf = [&](std::size_t k) {
        return finite[k] ? std::optional(SegmentRows<Rows::Entry>::Span {entries[k].low, entries[k].high})
                         : std::nullopt;
    };
    r.rows
        = SegmentRows<Rows::Entry>::fitted(low, high, std::clamp<std::size_t>(count, 1, 4096), count, spanOf);
    r.rows.fill(count, spanOf, [&](std::size_t k) { return entries[k]; });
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
            if (entry.shape == Rows::Entry::straight) {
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

std::size_t PathContainmentIndex::listedEntries() const
{
    return m_rows->rows.listedCount();
}

PathContainmentIndex::TwoAnswers PathContainmentIndex::containsEach(
    Point first, Point second, FillRule rule) const
{
    const Rows& r = *m_rows;
    const bool finite = std::isfinite(first.x) && std::isfinite(first.y) && std::isfinite(second.x)
        && std::isfinite(second.y);
    const auto inRows = [&](double y) { return y >= r.rows.low() && y < r.rows.high(); };
    if (!finite || !r.rows.rowCount() || !inRows(first.y) || !inRows(second.y)
        || r.rows.rowOf(first.y) != r.rows.rowOf(second.y))
        return {contains(first, rule), contains(second, rule), segmentsMet(first.y), segmentsMet(second.y)};
    detail::WindingVisitor one {first};
    detail::WindingVisitor other {second};
    for (std::size_t k : r.everywhere) {
        one.segment(r.segments[k]);
        other.segment(r.segments[k]);
    }
    // Both points lie in this row: each entry is turned down or counted for each as contains does.
    const std::span<const Rows::Entry> row = r.rows.row(r.rows.rowOf(first.y));
    for (const Rows::Entry& entry : row) {
        const bool meetsOne = first.y >= entry.low && first.y < entry.high;
        const bool meetsOther = second.y >= entry.low && second.y < entry.high;
        if (!meetsOne && !meetsOther)
            continue;
        const detail::Segment& segment = r.segments[entry.segment];
        if (entry.shape == Rows::Entry::straight) {
            if (meetsOne)
                one.segment(segment);
            if (meetsOther)
                other.segment(segment);
            continue;
        }
        const detail::WindingVisitor::CurveShape& shape = r.shapes[entry.shape];
        if (meetsOne && entry.right > first.x)
            one.curve(segment, shape);
        if (meetsOther && entry.right > second.x)
            other.curve(segment, shape);
    }
    const auto inside = [rule](const detail::WindingVisitor& visitor) {
        return rule == FillRule::nonZero ? visitor.winding != 0 : (visitor.crossings % 2) != 0;
    };
    const std::size_t met = r.everywhere.size() + row.size();
    return {inside(one), inside(other), met, met};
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
