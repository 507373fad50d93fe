/*
 * Sorts snap targets by the coordinates at which a moving point could meet them, so that a query
 * is a binary search per axis. The constructor files a point under both x and y, an axis-parallel
 * segment or line under its one fixed coordinate, and the other lines and segments in a list that
 * joins every non-empty query. Both queries then sort the indices and drop repeats. An index means
 * something only for the same target sequence the object was built from, since no features are
 * kept here.
 */
#include "KQCanvasCore/Snapping/SnapTargetIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KQCanvasCore {

using platform::Point;

SnapTargetIndex::SnapTargetIndex(std::span<const SnapFeature> targets)
{
    for (std::size_t index = 0; index < targets.size(); ++index) {
        const SnapGeometry& geometry = targets[index].geometry;
        if (const Point* point = geometry.point()) {
            m_byX.push_back({point->x, index});
            m_byY.push_back({point->y, index});
        } else if (const SnapSegment* segment = geometry.segment();
                   segment && segment->start.x == segment->end.x) {
            // Only the fixed x is filed, not the ends: a point beyond an end can still snap to the
            // segment's extension.
            m_byX.push_back({segment->start.x, index});
        } else if (segment && segment->start.y == segment->end.y) {
            m_byY.push_back({segment->start.y, index});
        } else if (const SnapLine* line = geometry.line();
                   line && line->direction.x == 0 && line->direction.y != 0) {
            m_byX.push_back({line->through.x, index});
        } else if (line && line->direction.y == 0 && line->direction.x != 0) {
            m_byY.push_back({line->through.y, index});
        } else if (line || segment) {
            // A slanted target spans many x and y values, so neither sorted list could rule it
            // out.
            m_always.push_back(index);
        }
        // Directions never match a moving point.
    }
    const auto byValue = [](const Entry& a, const Entry& b) { return a.value < b.value; };
    std::stable_sort(m_byX.begin(), m_byX.end(), byValue);
    std::stable_sort(m_byY.begin(), m_byY.end(), byValue);
}

std::vector<std::size_t> SnapTargetIndex::candidates(
    std::span<const SnapFeature> movingFeatures, double threshold) const
{
    // The box starts inside out, so without a moving point minX stays above maxX and the answer is
    // empty, slanted targets included.
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    for (const SnapFeature& feature : movingFeatures) {
        if (const Point* point = feature.geometry.point()) {
            minX = std::min(minX, point->x);
            maxX = std::max(maxX, point->x);
            minY = std::min(minY, point->y);
            maxY = std::max(maxY, point->y);
        }
    }
    std::vector<std::size_t> result = m_always;
    if (!(minX <= maxX) || !(threshold > 0))
        return {};
    auto collect = [&](const std::vector<Entry>& sorted, double low, double high) {
        // With moving x from 10 to 20 and a threshold of 4, this starts at the first value not
        // below 6 and the loop ends after the last one not above 24.
        auto first = std::lower_bound(sorted.begin(), sorted.end(), low,
            [](const Entry& entry, double value) { return entry.value < value; });
        for (; first != sorted.end() && first->value <= high; ++first)
            result.push_back(first->index);
    };
    collect(m_byX, minX - threshold, maxX + threshold);
    collect(m_byY, minY - threshold, maxY + threshold);
    std::sort(result.begin(), result.end());
    // A point target inside both windows was collected once per axis.
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

void SnapTargetIndex::candidates(Point point, double threshold, std::vector<std::size_t>& into) const
{
    into.clear();
    // The negated comparison also turns away a NaN threshold.
    if (!(threshold > 0) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    into = m_always;
    // A hair wider than the reach, so that rounding in the window never drops a target the
    // matching itself would take.
    const double reach = threshold * (1 + 1e-9);
    auto collect = [&](const std::vector<Entry>& sorted, double low, double high) {
        auto first = std::lower_bound(sorted.begin(), sorted.end(), low,
            [](const Entry& entry, double value) { return entry.value < value; });
        for (; first != sorted.end() && first->value <= high; ++first)
            into.push_back(first->index);
    };
    collect(m_byX, point.x - reach, point.x + reach);
    collect(m_byY, point.y - reach, point.y + reach);
    std::sort(into.begin(), into.end());
    into.erase(std::unique(into.begin(), into.end()), into.end());
}

} // namespace KQCanvasCore
