#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"

#include "KQCanvasCore/Geometry/GridCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KQCanvasCore::PathBoolean {

namespace {

bool isOrdinary(const SegmentBoxIndex::Box& box)
{
    return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX)
        && std::isfinite(box.maxY) && box.minX <= box.maxX && box.minY <= box.maxY;
}

} // namespace

SegmentBoxIndex::SegmentBoxIndex(std::vector<Box> boxes)
    : m_boxes(std::move(boxes))
{
    build();
}

void SegmentBoxIndex::reset(const std::vector<Box>& boxes)
{
    m_boxes.assign(boxes.begin(), boxes.end());
    build();
}

void SegmentBoxIndex::build()
{
    m_originX = m_originY = 0;
    m_columnsPerUnit = m_rowsPerUnit = 1;
    m_columns = m_rows = 1;
    m_cellStart.clear();
    m_entries.clear();
    m_everywhere.clear();
    m_runs.clear();
    m_seen.clear();
    m_stamp = 0;
    if (m_boxes.size() <= scannedMaximum) {
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            if (!isOrdinary(m_boxes[i]))
                m_everywhere.push_back(i);
        }
        if (m_everywhere.empty() && m_boxes.size() > 2 * runLength) {
            m_runs.reserve((m_boxes.size() + runLength - 1) / runLength);
            for (std::size_t first = 0; first < m_boxes.size(); first += runLength) {
                Box run = m_boxes[first];
                for (std::size_t i = first + 1; i < std::min(first + runLength, m_boxes.size()); ++i) {
                    run.minX = std::min(run.minX, m_boxes[i].minX);
                    run.minY = std::min(run.minY, m_boxes[i].minY);
                    run.maxX = std::max(run.maxX, m_boxes[i].maxX);
                    run.maxY = std::max(run.maxY, m_boxes[i].maxY);
                }
                m_runs.push_back(run);
            }
        }
        return;
    }
    m_seen.assign(m_boxes.size(), 0);
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    std::size_t ordinary = 0;
    for (const Box& box : m_boxes) {
        if (!isOrdinary(box))
            continue;
        minX = std::min(minX, box.minX);
        minY = std::min(minY, box.minY);
        maxX = std::max(maxX, box.maxX);
        maxY = std::max(maxY, box.maxY);
        ++ordinary;
    }
    if (ordinary > 0) {
        // About one box per cell along each axis of a square grid.
        int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(ordinary))), 1, 64);
        m_columns = side;
        m_rows = side;
        m_originX = minX;
        m_originY = minY;
        m_columnsPerUnit = 1 / std::max((maxX - minX) / side, 1e-9);
        m_rowsPerUnit = 1 / std::max((maxY - minY) / side, 1e-9);
    }

    std::vector<std::size_t> counts(static_cast<std::size_t>(m_columns * m_rows) + 1, 0);
    std::vector<CellRange> ranges(m_boxes.size());
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (!isOrdinary(m_boxes[i])) {
            m_everywhere.push_back(i);
            continue;
        }
        ranges[i] = cellsOf(m_boxes[i]);
        for (int y = ranges[i].y0; y <= ranges[i].y1; ++y) {
            for (int x = ranges[i].x0; x <= ranges[i].x1; ++x)
                ++counts[static_cast<std::size_t>(y * m_columns + x) + 1];
        }
    }
    for (std::size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    m_cellStart = counts;
    m_entries.resize(counts.back());
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (!isOrdinary(m_boxes[i]))
            continue;
        for (int y = ranges[i].y0; y <= ranges[i].y1; ++y) {
            for (int x = ranges[i].x0; x <= ranges[i].x1; ++x)
                m_entries[counts[static_cast<std::size_t>(y * m_columns + x)]++] = i;
        }
    }
}

SegmentBoxIndex::CellRange SegmentBoxIndex::cellsOf(const Box& box) const
{
    return {gridCell(box.minX, m_originX, m_columnsPerUnit, m_columns),
        gridCell(box.maxX, m_originX, m_columnsPerUnit, m_columns),
        gridCell(box.minY, m_originY, m_rowsPerUnit, m_rows),
        gridCell(box.maxY, m_originY, m_rowsPerUnit, m_rows)};
}

std::vector<std::size_t> SegmentBoxIndex::candidates(const Box& query) const
{
    std::vector<std::size_t> found;
    candidates(query, found);
    return found;
}

void SegmentBoxIndex::candidatesAmong(
    const std::vector<std::size_t>& earlier, const Box& query, std::vector<std::size_t>& found) const
{
    // The boxes kept everywhere, and the answer to a query without order, do not depend on the
    // query's extent: those are asked afresh.
    if (!m_everywhere.empty() || !isOrdinary(query)) {
        candidates(query, found);
        return;
    }
    // Of the earlier answer, ascending, those that overlap this query: every box that does
    // overlaps the earlier query, which holds this one.
    found.resize(earlier.size());
    std::size_t kept = 0;
    for (const std::size_t i : earlier) {
        const Box& box = m_boxes[i];
        found[kept] = i;
        kept += static_cast<std::size_t>((box.minX <= query.maxX) & (query.minX <= box.maxX)
            & (box.minY <= query.maxY) & (query.minY <= box.maxY));
    }
    found.resize(kept);
    m_comparisons += earlier.size();
}

void SegmentBoxIndex::candidates(const Box& query, std::vector<std::size_t>& found) const
{
    found.clear();
    if (std::isnan(query.minX) || std::isnan(query.minY) || std::isnan(query.maxX) || std::isnan(query.maxY)
        || !(query.minX <= query.maxX) || !(query.minY <= query.maxY)) {
        // Such a query overlaps nothing by any comparison; the caller's own test decides.
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            found.push_back(i);
        return;
    }
    const auto overlapsQuery = [&](const Box& box) {
        return box.minX <= query.maxX && query.minX <= box.maxX && box.minY <= query.maxY
            && query.minY <= box.maxY;
    };
    if (m_cellStart.empty()) {
        // No grid: every box is compared, in order, which gives what the grid would (it only
        // passes over boxes that cannot overlap) with the boxes kept everywhere in their places.
        if (m_everywhere.empty()) {
            // Each index is written and kept where its box overlaps: no branch on the comparison,
            // which a query of a short list has as often one way as the other.
            std::size_t kept = 0;
            const auto scan = [&](std::size_t first, std::size_t last) {
                found.resize(kept + (last - first));
                for (std::size_t i = first; i < last; ++i) {
                    const Box& box = m_boxes[i];
                    found[kept] = i;
                    kept += static_cast<std::size_t>((box.minX <= query.maxX) & (query.minX <= box.maxX)
                        & (box.minY <= query.maxY) & (query.minY <= box.maxY));
                }
                m_comparisons += last - first;
            };
            if (m_runs.empty()) {
                scan(0, m_boxes.size());
            } else {
                // A box overlapping the query lies in a run whose box does.
                m_comparisons += m_runs.size();
                for (std::size_t r = 0; r < m_runs.size(); ++r) {
                    if (overlapsQuery(m_runs[r]))
                        scan(r * runLength, std::min((r + 1) * runLength, m_boxes.size()));
                }
            }
            found.resize(kept);
            return;
        }
        std::size_t nextEverywhere = 0;
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            const bool everywhere = nextEverywhere < m_everywhere.size() && m_everywhere[nextEverywhere] == i;
            nextEverywhere += everywhere ? 1 : 0;
            if (everywhere || overlapsQuery(m_boxes[i]))
                found.push_back(i);
        }
        return;
    }
    found.insert(found.end(), m_everywhere.begin(), m_everywhere.end());
    CellRange cells = cellsOf(query);
    if (cells.x0 == cells.x1 && cells.y0 == cells.y1) {
        // One cell lists each box once and in ascending order, so it needs neither the marks nor
        // a sort unless the boxes kept everywhere come before it.
        auto cell = static_cast<std::size_t>(cells.y0 * m_columns + cells.x0);
        for (std::size_t e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e) {
            std::size_t i = m_entries[e];
            if (overlapsQuery(m_boxes[i]))
                found.push_back(i);
        }
        if (!m_everywhere.empty())
            std::sort(found.begin(), found.end());
        return;
    }
    // Each box is marked once when first seen and again, a stamp later, when found; the stamps
    // are renewed (and the marks cleared) before they could wrap around.
    if (m_stamp >= std::numeric_limits<std::size_t>::max() - 2) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 0;
    }
    const std::size_t seen = ++m_stamp;
    const std::size_t taken = ++m_stamp;
    for (std::size_t i : m_everywhere)
        m_seen[i] = taken;
    for (int y = cells.y0; y <= cells.y1; ++y) {
        for (int x = cells.x0; x <= cells.x1; ++x) {
            auto cell = static_cast<std::size_t>(y * m_columns + x);
            for (std::size_t e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e) {
                std::size_t i = m_entries[e];
                if (m_seen[i] == seen || m_seen[i] == taken)
                    continue;
                m_seen[i] = seen;
                if (overlapsQuery(m_boxes[i])) {
                    m_seen[i] = taken;
                    found.push_back(i);
                }
            }
        }
    }
    // Sorting costs about log k steps per box found; where that exceeds a pass over the marks of
    // every box (boxes crowded into a few cells, a query over most of them), the pass gives the
    // same ascending list.
    constexpr std::size_t sortedPerPass = 16;
    if (found.size() * sortedPerPass < m_boxes.size()) {
        std::sort(found.begin(), found.end());
        return;
    }
    found.clear();
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_seen[i] == taken)
            found.push_back(i);
    }
}

} // namespace KQCanvasCore::PathBoolean
