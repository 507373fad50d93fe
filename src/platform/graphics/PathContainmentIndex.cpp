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
    // Four words, so that a row's entries pack into whole cache lines. A row lists its entries from
    // the one reaching farthest right, so that a question stops at the first that does not reach
    // it: the count is a sum, whatever order it is taken in.
    struct Entry {
        // The shape of a line, which has none.
        static constexpr std::uint32_t straight = UINT32_MAX;

        double low = 0;
        double high = 0;
        // How far right a curve's control points reach; infinite for a line, whose crossing is
        // left to the winding count.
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
    if (s.degree == 3) {
        const auto& p = s.points;
        return std::isfinite(p[0].x) && std::isfinite(p[0].y) && std::isfinite(p[1].x)
            && std::isfinite(p[1].y) && std::isfinite(p[2].x) && std::isfinite(p[2].y)
            && std::isfinite(p[3].x) && std::isfinite(p[3].y);
    }
    for (int i = 0; i <= s.degree; ++i) {
        if (!std::isfinite(s.points[static_cast<std::size_t>(i)].x)
            || !std::isfinite(s.points[static_cast<std::size_t>(i)].y))
            return false;
    }
    return true;
}

// WindingVisitor::curve for a curve whose entry has met the point, which has turned it down where
// its extent does not hold the point's height or reach right of the point: the same bounds, not
// compared again. Inlined into the questions, which meet a few curves each: most are crossed as
// their chords, for fewer instructions than the call took.
[[gnu::always_inline]] inline void crossMetCurve(detail::WindingVisitor& visitor, const detail::Segment& s,
    const detail::WindingVisitor::CurveShape& shape)
{
    if (shape.minX > visitor.point.x)
        visitor.line(s.start(), s.end());
    else
        visitor.crossCurve(s, shape);
}

// Two points on one level, counted as two WindingVisitors would count them, the same arithmetic
// step by step: what a segment's crossing of the level depends on is worked out once for both.
// A line meets the level at one x, which both compare with their own; a curve's bisection chooses
// its halves by y alone, so both follow the same halvings, each until its side is settled.
struct LevelPair {
    detail::WindingVisitor& one;
    detail::WindingVisitor& other;

    using Reach = detail::WindingVisitor::Reach;

    double y() const { return one.point.y; }

    // As WindingVisitor::line.
    void line(Point a, Point b)
    {
        const auto crossing = detail::lineCrossingLevel(a, b, y());
        if (!crossing)
            return;
        if (crossing->x > one.point.x)
            one.count(crossing->direction);
        if (crossing->x > other.point.x)
            other.count(crossing->direction);
    }

    // As WindingVisitor::curve: a curve that reaches a point needs its crossing worked out unless
    // it lies wholly right of it, where it crosses the ray as its chord does.
    enum class CurveReach { none, chord, crossing };

    static CurveReach reachOf(const detail::WindingVisitor::CurveShape& shape, double x)
    {
        if (shape.maxX <= x)
            return CurveReach::none;
        return shape.minX > x ? CurveReach::chord : CurveReach::crossing;
    }

    // The level within the curve's extent, as its entry in the rows tells.
    void curve(const detail::Segment& s, const detail::WindingVisitor::CurveShape& shape)
    {
        const CurveReach reachOne = reachOf(shape, one.point.x);
        const CurveReach reachOther = reachOf(shape, other.point.x);
        if (reachOne == reachOther) {
            if (reachOne == CurveReach::chord)
                line(s.start(), s.end());
            else if (reachOne == CurveReach::crossing)
                crossCurve(s, shape);
            return;
        }
        for (auto [visitor, reach] : {std::pair {&one, reachOne}, std::pair {&other, reachOther}}) {
            if (reach == CurveReach::chord)
                visitor->line(s.start(), s.end());
            else if (reach == CurveReach::crossing)
                visitor->crossCurve(s, shape);
        }
    }

    Reach boundsOf(const detail::WindingVisitor::CurveShape& shape, double x) const
    {
        return {shape.slope, 1e-12 * (shape.largestX + std::abs(x) + shape.slope),
            1e-12 * (shape.largestY + std::abs(y())), shape.bendAtStart, shape.bendAtEnd, shape.bendScale};
    }

    // As WindingVisitor::crossCurve, for both.
    void crossCurve(const detail::Segment& s, const detail::WindingVisitor::CurveShape& shape)
    {
        const Reach reachOne = boundsOf(shape, one.point.x);
        const Reach reachOther = boundsOf(shape, other.point.x);
        double t0 = 0;
        Point p0 = s.start();
        for (int i = 0; i <= shape.extremaCount; ++i) {
            const double t1 = i < shape.extremaCount ? shape.extrema[static_cast<std::size_t>(i)] : 1.0;
            const Point p1
                = i < shape.extremaCount ? shape.extremaPoints[static_cast<std::size_t>(i)] : s.end();
            monotonePiece(s, t0, p0, t1, p1, reachOne, reachOther);
            t0 = t1;
            p0 = p1;
        }
    }

    // As WindingVisitor::monotonePiece, for both: the rounding margins differ with the points' x,
    // all else is shared.
    void monotonePiece(const detail::Segment& s, double t0, Point p0, double t1, Point p1,
        const Reach& reachOne, const Reach& reachOther)
    {
        if (p0.y == p1.y)
            return;
        const bool upward = p1.y > p0.y;
        const double low = upward ? p0.y : p1.y;
        const double high = upward ? p1.y : p0.y;
        if (!(y() >= low && y() < high))
            return;
        const int direction = upward ? 1 : -1;
        bool oneOpen = true;
        bool otherOpen = true;
        // Settles a point whose band lies clear of it: counts it when the band lies right of it.
        const auto settle
            = [direction](detail::WindingVisitor& visitor, bool& open, double middle, double reach) {
                  if (middle - reach > visitor.point.x) {
                      visitor.count(direction);
                      open = false;
                  } else if (middle + reach < visitor.point.x) {
                      open = false;
                  }
              };
        double a = t0, b = t1;
        double xa = p0.x, xb = p1.x;
        double ya = p0.y, yb = p1.y;
        for (int iteration = 0; iteration < 200; ++iteration) {
            const double mean = 0.5 * (xa + xb);
            const double spread = 0.5 * reachOne.slope * (b - a);
            if (oneOpen)
                settle(one, oneOpen, mean, spread + reachOne.margin);
            if (otherOpen)
                settle(other, otherOpen, mean, spread + reachOther.margin);
            if (!oneOpen && !otherOpen)
                return;
            if (yb != ya) {
                const double stray = (b - a) * (b - a) / 8;
                const double run = (xb - xa) / (yb - ya);
                const double crossing = xa + (y() - ya) * run;
                const double chordSpread
                    = std::abs(run) * reachOne.marginY + stray * reachOne.bendAcross(run);
                if (oneOpen)
                    settle(one, oneOpen, crossing, chordSpread + reachOne.margin);
                if (otherOpen)
                    settle(other, otherOpen, crossing, chordSpread + reachOther.margin);
                if (!oneOpen && !otherOpen)
                    return;
            }
            const double middle = 0.5 * (a + b);
            if (middle <= a || middle >= b)
                break;
            const Point m = detail::evaluate(s, middle);
            if ((m.y < y()) == upward) {
                a = middle;
                xa = m.x;
                ya = m.y;
            } else {
                b = middle;
                xb = m.x;
                yb = m.y;
            }
        }
        const double x = detail::evaluate(s, 0.5 * (a + b)).x;
        if (oneOpen && x > one.point.x)
            one.count(direction);
        if (otherOpen && x > other.point.x)
            other.count(direction);
    }
};

} // namespace

PathContainmentIndex::Outline::Outline()
    : m_rows(std::make_unique<Rows>())
{
}

PathContainmentIndex::Outline::~Outline() = default;
PathContainmentIndex::Outline::Outline(Outline&&) noexcept = default;
PathContainmentIndex::Outline& PathContainmentIndex::Outline::operator=(Outline&&) noexcept = default;

void PathContainmentIndex::Outline::reserve(std::size_t segments)
{
    m_rows->segments.reserve(segments);
}

void PathContainmentIndex::Outline::beginContour(const Point& start)
{
    closeContour();
    m_start = start;
    m_current = start;
    m_inContour = true;
}

void PathContainmentIndex::Outline::cubicTo(const Point& control1, const Point& control2, const Point& end)
{
    // Written in place: a segment made aside and copied in was written a coordinate at a time and
    // read back whole, a read that waits on the writes.
    detail::Segment& s = m_rows->segments.emplace_back();
    s.degree = 3;
    s.points[0] = m_current;
    s.points[1] = control1;
    s.points[2] = control2;
    s.points[3] = end;
    m_current = end;
}

// As the walk over a path's elements closes a subpath.
void PathContainmentIndex::Outline::closeContour()
{
    if (!m_inContour)
        return;
    m_inContour = false;
    if (m_current != m_start) {
        detail::Segment& closing = m_rows->segments.emplace_back();
        closing.points[0] = m_current;
        closing.points[1] = m_start;
    }
}

PathContainmentIndex::PathContainmentIndex(const GraphicsPath& path)
    : m_rows(std::make_unique<Rows>())
{
    // Each element draws one segment at most, and the last subpath's closing line one more.
    m_rows->segments.reserve(path.elementCount() + 1);
    SegmentCollector collector {m_rows->segments};
    detail::walkSubpaths(path.elements(), collector);
    index();
}

PathContainmentIndex::PathContainmentIndex(Outline outline)
{
    outline.closeContour();
    m_rows = std::move(outline.m_rows);
    index();
}

void PathContainmentIndex::index()
{
    Rows& r = *m_rows;
    const std::size_t count = r.segments.size();
    // The entry of each finite segment, with its control points' extent, the same bounds the
    // winding count takes for it; the others are asked about every point.
    std::vector<Rows::Entry> entries;
    entries.reserve(count);
    r.shapes.reserve(count);
    double low = INFINITY;
    double high = -INFINITY;
    for (std::size_t k = 0; k < count; ++k) {
        const detail::Segment& s = r.segments[k];
        if (!isFinite(s)) {
            r.everywhere.push_back(k);
            continue;
        }
        // The extent of the control points, worked out once for the entry and the curve's shape.
        const detail::WindingVisitor::Extent extent = detail::WindingVisitor::Extent::of(s);
        Rows::Entry& e = entries.emplace_back();
        e.low = extent.minY;
        e.high = extent.maxY;
        e.right = extent.maxX;
        e.segment = static_cast<std::uint32_t>(k);
        if (s.degree == 1) {
            e.right = INFINITY;
        } else {
            e.shape = static_cast<std::uint32_t>(r.shapes.size());
            r.shapes.emplace_back(s, extent);
        }
        low = std::min(low, e.low);
        high = std::max(high, e.high);
    }
    if (!(high >= low))
        return;
    // About one row per segment, each listing the few segments that reach it, unless tall
    // segments would then fill the rows with copies of themselves.
    // The rows list their entries in the order given, farthest right first: the finite segments'
    // entries sorted, and after them as many without a span as there are segments that are not
    // finite, which the rows' count and size are reckoned on as before.
    std::sort(entries.begin(), entries.end(),
        [](const Rows::Entry& one, const Rows::Entry& other) { return one.right > other.right; });
    const auto spanOf = [&](std::size_t k) {
        return k < entries.size()
            ? std::optional(SegmentRows<Rows::Entry>::Span {entries[k].low, entries[k].high})
            : std::nullopt;
    };
    r.rows = SegmentRows<Rows::Entry>::fittedAndFilled(low, high, std::clamp<std::size_t>(count, 1, 4096),
        count, spanOf, [&](std::size_t k) { return entries[k]; });
}

PathContainmentIndex::~PathContainmentIndex() = default;
PathContainmentIndex::PathContainmentIndex(PathContainmentIndex&&) noexcept = default;
PathContainmentIndex& PathContainmentIndex::operator=(PathContainmentIndex&&) noexcept = default;

// Inlined into each question, which spent a call's saving and restoring of registers on it.
[[gnu::always_inline]] inline bool PathContainmentIndex::containsInRow(
    const Point& point, FillRule rule, const std::size_t* row) const
{
    const Rows& r = *m_rows;
    detail::WindingVisitor visitor {point};
    for (std::size_t k : r.everywhere)
        visitor.segment(r.segments[k]);
    if (row) {
        for (const Rows::Entry& entry : r.rows.row(*row)) {
            // The same turn-downs the winding count makes first: a curve that does not reach right
            // of the point, and so none after it. A line's crossing is left to the count, whose
            // rounding at the ends this must not second-guess.
            if (entry.right <= point.x)
                break;
            if (point.y < entry.low || point.y >= entry.high)
                continue;
            if (entry.shape == Rows::Entry::straight) {
                visitor.segment(r.segments[entry.segment]);
                continue;
            }
            crossMetCurve(visitor, r.segments[entry.segment], r.shapes[entry.shape]);
        }
    }
    return rule == FillRule::nonZero ? visitor.winding != 0 : (visitor.crossings % 2) != 0;
}

bool PathContainmentIndex::contains(const Point& point, FillRule rule) const
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    const Rows& r = *m_rows;
    // A segment counts only where the point's y lies within [low, high), so a point beyond every
    // row meets none of the finite ones.
    if (r.rows.rowCount() && point.y >= r.rows.low() && point.y < r.rows.high()) {
        const std::size_t row = r.rows.rowOf(point.y);
        return containsInRow(point, rule, &row);
    }
    return containsInRow(point, rule, nullptr);
}

PathContainmentIndex::CountedAnswer PathContainmentIndex::containsCounted(
    const Point& point, FillRule rule) const
{
    const Rows& r = *m_rows;
    CountedAnswer answer {false, r.everywhere.size()};
    if (!std::isfinite(point.y) || !r.rows.rowCount() || point.y < r.rows.low()) {
        answer.inside
            = std::isfinite(point.x) && std::isfinite(point.y) && containsInRow(point, rule, nullptr);
        return answer;
    }
    // As segmentsMet counts it, a height above the rows in the last.
    const std::size_t row = r.rows.rowOf(point.y);
    answer.met += r.rows.row(row).size();
    if (std::isfinite(point.x))
        answer.inside = containsInRow(point, rule, point.y < r.rows.high() ? &row : nullptr);
    return answer;
}

std::size_t PathContainmentIndex::listedEntries() const
{
    return m_rows->rows.listedCount();
}

PathContainmentIndex::TwoAnswers PathContainmentIndex::containsEach(
    const Point& first, const Point& second, FillRule rule) const
{
    const Rows& r = *m_rows;
    const bool finite = std::isfinite(first.x) && std::isfinite(first.y) && std::isfinite(second.x)
        && std::isfinite(second.y);
    const auto inRows = [&](double y) { return y >= r.rows.low() && y < r.rows.high(); };
    const auto apart = [&] {
        const CountedAnswer one = containsCounted(first, rule);
        const CountedAnswer other = containsCounted(second, rule);
        return TwoAnswers {one.inside, other.inside, one.met, other.met};
    };
    if (!finite || !r.rows.rowCount() || !inRows(first.y) || !inRows(second.y))
        return apart();
    // Points on one level share their row without asking.
    const std::size_t rowIndex = r.rows.rowOf(first.y);
    if (first.y != second.y && r.rows.rowOf(second.y) != rowIndex)
        return apart();
    detail::WindingVisitor one {first};
    detail::WindingVisitor other {second};
    for (std::size_t k : r.everywhere) {
        one.segment(r.segments[k]);
        other.segment(r.segments[k]);
    }
    // Both points lie in this row: each entry is turned down or counted for each as contains does.
    const std::span<const Rows::Entry> row = r.rows.row(rowIndex);
    if (first.y == second.y) {
        // On one level (the points either side of a steep edge) each entry is met by both or by
        // neither, and its crossing is worked out once for both.
        LevelPair level {one, other};
        for (const Rows::Entry& entry : row) {
            if (entry.right <= first.x && entry.right <= second.x)
                break;
            if (first.y < entry.low || first.y >= entry.high)
                continue;
            const detail::Segment& segment = r.segments[entry.segment];
            if (entry.shape == Rows::Entry::straight) {
                level.line(segment.points[0], segment.points[1]);
                continue;
            }
            level.curve(segment, r.shapes[entry.shape]);
        }
    } else {
        for (const Rows::Entry& entry : row) {
            if (entry.right <= first.x && entry.right <= second.x)
                break;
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
                crossMetCurve(one, segment, shape);
            if (meetsOther && entry.right > second.x)
                crossMetCurve(other, segment, shape);
        }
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
