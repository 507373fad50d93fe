#include "KQCanvasCore/Geometry/BooleanEndPointIndex.h"

#include "KQCanvasCore/Geometry/GridCell.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

EndPointIndex::EndPointIndex(const std::vector<platform::Point>& ends)
{
    reset(ends);
}

void EndPointIndex::reset(const std::vector<platform::Point>& ends)
{
    m_ends.clear();
    m_cellStart.clear();
    m_originX = m_originY = 0;
    m_columnsPerUnit = m_rowsPerUnit = 0;
    m_columns = m_rows = 1;
    m_segments = ends.size() / 2;
    m_finite = true;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (platform::Point p : ends) {
        // Coordinates that are not finite fall in no cell: every look-up then answers every segment.
        m_finite = m_finite && std::isfinite(p.x) && std::isfinite(p.y);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (!m_finite || ends.empty())
        return;
    // About one end per cell, over a square grid; a side without width (or too wide for its
    // cells' size to be finite) has all its ends in its first cells.
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(ends.size()))), 1, 256);
    const auto perUnit = [side](double low, double high) {
        const double value = side / (high - low);
        return high > low && std::isfinite(value) ? value : 0.0;
    };
    m_columns = side;
    m_rows = side;
    m_originX = minX;
    m_originY = minY;
    m_columnsPerUnit = perUnit(minX, maxX);
    m_rowsPerUnit = perUnit(minY, maxY);
    const auto cellOf = [&](platform::Point p) {
        return static_cast<std::size_t>(gridCell(p.y, m_originY, m_rowsPerUnit, m_rows) * m_columns
            + gridCell(p.x, m_originX, m_columnsPerUnit, m_columns));
    };
    // Each end's cell, worked out once for both passes, and where the next end of each cell goes:
    // lists kept from one index to the next on the thread.
    thread_local std::vector<std::size_t> cells;
    thread_local std::vector<std::size_t> next;
    cells.resize(ends.size());
    m_cellStart.assign(static_cast<std::size_t>(m_columns * m_rows) + 1, 0);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        cells[i] = cellOf(ends[i]);
        ++m_cellStart[cells[i] + 1];
    }
    for (std::size_t c = 1; c < m_cellStart.size(); ++c)
        m_cellStart[c] += m_cellStart[c - 1];
    m_ends.resize(ends.size());
    next.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // An odd end out, past the last pair, is its own other end.
        const platform::Point other = (i ^ 1) < ends.size() ? ends[i ^ 1] : ends[i];
        m_ends[next[cells[i]]++] = {ends[i].x, ends[i].y, other.x, other.y, i / 2};
    }
}

void EndPointIndex::near(platform::Point point, double reach, std::vector<std::size_t>& found) const
{
    found.clear();
    if (!m_finite || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(reach)) {
        for (std::size_t k = 0; k < m_segments; ++k)
            found.push_back(k);
        return;
    }
    gathered(
        point, reach, [](const End&) { return true; }, found);
}

void EndPointIndex::matching(
    platform::Point start, platform::Point end, double reach, std::vector<std::size_t>& found) const
{
    found.clear();
    if (!m_finite || !std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x)
        || !std::isfinite(end.y) || !std::isfinite(reach)) {
        for (std::size_t k = 0; k < m_segments; ++k)
            found.push_back(k);
        return;
    }
    gathered(
        start, reach,
        [&](const End& e) {
            return std::abs(e.otherX - end.x) <= reach && std::abs(e.otherY - end.y) <= reach;
        },
        found);
}

template<class Passes>
void EndPointIndex::gathered(
    platform::Point point, double reach, const Passes& passes, std::vector<std::size_t>& found) const
{
    if (m_cellStart.empty())
        return;
    const double left = point.x - reach;
    const double right = point.x + reach;
    const double low = point.y - reach;
    const double high = point.y + reach;
    // The cells are monotonic in each coordinate, so every end within the box lies in the cells
    // between those of its corners.
    const int x0 = gridCell(left, m_originX, m_columnsPerUnit, m_columns);
    const int x1 = gridCell(right, m_originX, m_columnsPerUnit, m_columns);
    const int y0 = gridCell(low, m_originY, m_rowsPerUnit, m_rows);
    const int y1 = gridCell(high, m_originY, m_rowsPerUnit, m_rows);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const auto cell = static_cast<std::size_t>(y * m_columns + x);
            for (std::size_t e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e) {
                const End& end = m_ends[e];
                if (end.x >= left && end.x <= right && end.y >= low && end.y <= high && passes(end))
                    found.push_back(end.segment);
            }
        }
    }
    if (found.size() > 1) {
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
}

} // namespace KQCanvasCore::PathBoolean
