// The row index that containment questions against one fixed set of segments share: the segments'
// y extents are sorted into horizontal rows of equal height, so that a question at one height looks
// only at the segments that reach its row. The graphics path's own index and the outline geometry's
// (stroking, compile) both keep their segments this way, each choosing its rows' span, count and
// what a row holds of a segment.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

template<class Item> class SegmentRows {
public:
    // The y extent an item is listed over, both ends included.
    struct Span {
        double low = 0;
        double high = 0;
    };

    // No rows: no height holds a segment.
    SegmentRows() = default;
    // `count` (at least 1) rows of equal height from low to high. A flat span gets rows of unit
    // height from low, all it holds in the first; a span whose rows' height is not a positive
    // finite number, one row of unit height.
    SegmentRows(double low, double high, std::size_t count)
        : m_low(low)
        , m_high(high)
        , m_rowHeight(high > low ? (high - low) / static_cast<double>(count) : 1)
        , m_rowCount(count)
    {
        if (!(m_rowHeight > 0) || !std::isfinite(m_rowHeight)) {
            m_rowHeight = 1;
            m_rowCount = 1;
        }
    }

    // Rows from low to high for the items 0 … n - 1 that spanOf(k) gives a span for: `wanted` of
    // them (at least 1), or fewer where the items reach so many rows that listing each in every
    // row it reaches would make more than `copiesPerItem` entries an item. Tall items (the long
    // sides of a hatching, the band of a stroked scribble) listed in thousands of rows each made
    // the rows' size grow with the square of the items; with fewer rows a question reads longer
    // rows, as tall items have it read them anyway.
    template<class SpanOf>
    static SegmentRows fitted(double low, double high, std::size_t wanted, std::size_t n, SpanOf spanOf,
        std::size_t copiesPerItem = 16)
    {
        SegmentRows rows(low, high, std::max<std::size_t>(wanted, 1));
        const std::size_t budget = std::max<std::size_t>(copiesPerItem, 2) * std::max<std::size_t>(n, 1);
        while (rows.m_rowCount > 1) {
            std::size_t items = 0;
            std::size_t copies = 0;
            for (std::size_t k = 0; k < n; ++k) {
                if (const std::optional<Span> span = spanOf(k)) {
                    ++items;
                    copies += rows.rowOf(span->high) - rows.rowOf(span->low) + 1;
                }
            }
            if (copies <= budget)
                break;
            // Each item is listed once, and the rest of its copies shrink with the rows' count.
            const double share
                = static_cast<double>(budget - std::min(budget, items)) / static_cast<double>(copies - items);
            const auto fewer = static_cast<std::size_t>(static_cast<double>(rows.m_rowCount) * share);
            rows = SegmentRows(low, high, std::clamp<std::size_t>(fewer, 1, rows.m_rowCount / 2));
        }
        return rows;
    }

    // Lists each of the items 0 … n - 1 that spanOf(k) gives a span for in every row from the one
    // holding its low end to the one holding its high end (both clamped onto the rows), as
    // itemOf(k); a row lists its items in the order of k. Counted first, then filled, so that all
    // rows share one array: an index is often built for a handful of questions, and a list per row
    // cost more to allocate than they took.
    template<class SpanOf, class ItemOf> void fill(std::size_t n, SpanOf spanOf, ItemOf itemOf)
    {
        // Each item's first and last rows, worked out once for both passes (each a division); an
        // item without a span has a first row past its last.
        std::vector<std::pair<std::size_t, std::size_t>> reached(n, {1, 0});
        for (std::size_t k = 0; k < n; ++k) {
            if (const std::optional<Span> span = spanOf(k))
                reached[k] = {rowOf(span->low), rowOf(span->high)};
        }
        fillReached(reached, itemOf);
    }

    // fitted(low, high, wanted, n, spanOf, copiesPerItem) filled as fill(n, spanOf, itemOf) fills
    // it, the rows each item reaches worked out once for both: the last count of copies that
    // fitted makes is over the rows it keeps.
    template<class SpanOf, class ItemOf>
    static SegmentRows fittedAndFilled(double low, double high, std::size_t wanted, std::size_t n,
        SpanOf spanOf, ItemOf itemOf, std::size_t copiesPerItem = 16)
    {
        SegmentRows rows(low, high, std::max<std::size_t>(wanted, 1));
        const std::size_t budget = std::max<std::size_t>(copiesPerItem, 2) * std::max<std::size_t>(n, 1);
        std::vector<std::pair<std::size_t, std::size_t>> reached(n, {1, 0});
        bool counted = false;
        while (rows.m_rowCount > 1) {
            std::size_t items = 0;
            std::size_t copies = 0;
            for (std::size_t k = 0; k < n; ++k) {
                if (const std::optional<Span> span = spanOf(k)) {
                    ++items;
                    reached[k] = {rows.rowOf(span->low), rows.rowOf(span->high)};
                    copies += reached[k].second - reached[k].first + 1;
                }
            }
            if (copies <= budget) {
                counted = true;
                break;
            }
            const double share
                = static_cast<double>(budget - std::min(budget, items)) / static_cast<double>(copies - items);
            const auto fewer = static_cast<std::size_t>(static_cast<double>(rows.m_rowCount) * share);
            rows = SegmentRows(low, high, std::clamp<std::size_t>(fewer, 1, rows.m_rowCount / 2));
        }
        if (!counted) {
            for (std::size_t k = 0; k < n; ++k) {
                if (const std::optional<Span> span = spanOf(k))
                    reached[k] = {rows.rowOf(span->low), rows.rowOf(span->high)};
            }
        }
        rows.fillReached(reached, itemOf);
        return rows;
    }

    // How many rows were filled: none until fill.
    std::size_t rowCount() const { return m_rowStarts.empty() ? 0 : m_rowCount; }
    // How many entries the rows list together, an item once for each row it reaches: what the
    // rows hold in memory.
    std::size_t listedCount() const { return m_items.size(); }
    double low() const { return m_low; }
    double high() const { return m_high; }
    double rowHeight() const { return m_rowHeight; }

    // The row of a finite y, clamped onto the first and last rows; there must be rows.
    std::size_t rowOf(double y) const
    {
        // Rows below the first and numbers that are not are row 0; above it, truncation is the floor.
        const double row = (y - m_low) / m_rowHeight;
        if (!(row >= 1))
            return 0;
        // Compared as a double first: a point far beyond the rows (a huge coordinate) has a row
        // number no integer holds.
        const std::size_t last = m_rowCount - 1;
        return row >= static_cast<double>(last) ? last : static_cast<std::size_t>(row);
    }

    // The row holding y; none for a y outside the rows or not finite. Inlined into every question,
    // each of which asks it once.
    [[gnu::always_inline]] std::optional<std::size_t> rowHolding(double y) const
    {
        if (m_rowStarts.empty() || !std::isfinite(y))
            return std::nullopt;
        // Truncation is the floor on the rows, which start at 0 and end at a whole number.
        const double index = (y - m_low) / m_rowHeight;
        if (!(index >= 0) || index >= static_cast<double>(m_rowCount))
            return std::nullopt;
        return static_cast<std::size_t>(index);
    }

    std::span<const Item> row(std::size_t row) const
    {
        return {m_items.data() + m_rowStarts[row], m_items.data() + m_rowStarts[row + 1]};
    }

private:
    // fill, given each item's first and last rows (a first past its last for an item without a span).
    template<class ItemOf>
    void fillReached(const std::vector<std::pair<std::size_t, std::size_t>>& reached, ItemOf itemOf)
    {
        const std::size_t n = reached.size();
        m_rowStarts.assign(m_rowCount + 1, 0);
        for (std::size_t k = 0; k < n; ++k) {
            for (std::size_t row = reached[k].first; row <= reached[k].second; ++row)
                ++m_rowStarts[row + 1];
        }
        for (std::size_t row = 0; row < m_rowCount; ++row)
            m_rowStarts[row + 1] += m_rowStarts[row];
        m_items.resize(m_rowStarts[m_rowCount]);
        // Each row's start serves as the place its next item goes, and so ends where the next row
        // starts: moved up a row afterwards, the starts are back. No array of places of its own,
        // which for a small index cost about as much as the filling.
        for (std::size_t k = 0; k < n; ++k) {
            const auto [first, last] = reached[k];
            if (first > last)
                continue;
            const Item item = itemOf(k);
            for (std::size_t row = first; row <= last; ++row)
                m_items[m_rowStarts[row]++] = item;
        }
        if (m_rowCount > 1)
            std::copy_backward(m_rowStarts.begin(), m_rowStarts.end() - 2, m_rowStarts.end() - 1);
        m_rowStarts[0] = 0;
    }

    double m_low = 0;
    double m_high = 0;
    double m_rowHeight = 1;
    std::size_t m_rowCount = 0;
    // Row r lists m_items[m_rowStarts[r]] up to m_items[m_rowStarts[r + 1]].
    std::vector<std::size_t> m_rowStarts;
    std::vector<Item> m_items;
};

} // namespace platform
