/*
 * Keeps the captured features unmoved and answers nearness queries by shifting the search window
 * back instead of the points forward. The constructor builds two sorted lists of point coordinates
 * whose entries hold indices into m_captured. A query searches one list and appends indices to the
 * caller's vector without clearing it, so results of several queries can pile up, duplicates
 * included.
 */
#include "KQCanvasCore/Snapping/MovingSnapFeatures.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;

MovingSnapFeatures::MovingSnapFeatures(std::vector<SnapFeature> captured)
    : m_captured(std::move(captured))
{
    // Segments, lines and directions stay in m_captured only, so the entries store the original
    // index, not a position among the points.
    for (std::size_t index = 0; index < m_captured.size(); ++index) {
        if (const Point* point = m_captured[index].geometry.point()) {
            m_byX.push_back({point->x, index});
            m_byY.push_back({point->y, index});
        }
    }
    const auto byValue = [](const Entry& a, const Entry& b) { return a.value < b.value; };
    std::stable_sort(m_byX.begin(), m_byX.end(), byValue);
    std::stable_sort(m_byY.begin(), m_byY.end(), byValue);
}

std::vector<SnapFeature> MovingSnapFeatures::translated(Point offset) const
{
    std::vector<SnapFeature> moved;
    moved.reserve(m_captured.size());
    for (const SnapFeature& feature : m_captured)
        moved.push_back(feature.translated(offset));
    return moved;
}

void MovingSnapFeatures::appendNear(const std::vector<Entry>& sorted, double value, double offset,
    double reach, std::vector<std::size_t>& into)
{
    // The negated comparison also turns away a NaN reach, which a plain reach < 0 would let
    // through.
    if (!std::isfinite(value) || !std::isfinite(offset) || !(reach >= 0))
        return;
    // The moved coordinate is worked out as captured + offset and compared with the value; the
    // window is on the captured coordinate, so it is widened by far more than the rounding of
    // either side can take away.
    const double margin = reach * 1e-9 + 1e-9 * (std::abs(value) + std::abs(offset) + 1);
    // With value 100, offset 30 and reach 5, the window on captured coordinates runs from 65 to
    // 75, plus the margin on both sides.
    const double low = value - offset - reach - margin;
    const double high = value - offset + reach + margin;
    auto first = std::lower_bound(sorted.begin(), sorted.end(), low,
        [](const Entry& entry, double bound) { return entry.value < bound; });
    for (; first != sorted.end() && first->value <= high; ++first)
        into.push_back(first->index);
}

void MovingSnapFeatures::appendNearX(
    double value, double offset, double reach, std::vector<std::size_t>& into) const
{
    appendNear(m_byX, value, offset, reach, into);
}

void MovingSnapFeatures::appendNearY(
    double value, double offset, double reach, std::vector<std::size_t>& into) const
{
    appendNear(m_byY, value, offset, reach, into);
}

void MovingSnapFeatures::appendAllPoints(std::vector<std::size_t>& into) const
{
    // Each point has exactly one entry in m_byX, so this list alone covers them; the indices come
    // out ordered by x, not by capture.
    for (const Entry& entry : m_byX)
        into.push_back(entry.index);
}

} // namespace KQCanvasCore
