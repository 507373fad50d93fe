/*
 * Works out the box around a path's points and keeps it under the address of the path's elements.
 * An entry that box hands out is marked as used; endFrame drops the unmarked entries and clears
 * the marks of the others, so a box lasts while each frame asks for it again.
 */
#include "KQCanvasRenderer/HullBoxCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KQCanvasRenderer {

std::optional<platform::Rect> HullBoxCache::scan(const platform::GraphicsPath& path)
{
    // Inverted bounds: without a point the minimum stays above the maximum, which is the null box
    // below. Points (1, 2) and (4, 6) give origin (1, 2) and size 3 by 4.
    constexpr double far = std::numeric_limits<double>::infinity();
    double minX = far, minY = far, maxX = -far, maxY = -far;
    bool finite = true;
    for (const platform::PathElement& element : path.elements()) {
        for (const platform::Point& point : element.usedPoints()) {
            // Tracked apart, as std::min and std::max keep the old bound when the point is NaN.
            finite = finite && std::isfinite(point.x) && std::isfinite(point.y);
            minX = std::min(minX, point.x);
            minY = std::min(minY, point.y);
            maxX = std::max(maxX, point.x);
            maxY = std::max(maxY, point.y);
        }
    }
    if (!finite)
        return std::nullopt;
    if (minX > maxX || minY > maxY)
        return platform::Rect::null();
    return platform::Rect::make(minX, minY, maxX - minX, maxY - minY);
}

std::optional<platform::Rect> HullBoxCache::box(const platform::GraphicsPath& path)
{
    const auto elements = path.elements();
    if (elements.size() < smallestKept)
        return scan(path);
    const auto [entry, added] = m_boxes.try_emplace(elements.data());
    if (added) {
        ++m_scanned;
        entry->second = Entry {path, scan(path), true};
    }
    entry->second.used = true;
    return entry->second.box;
}

void HullBoxCache::endFrame(bool keepUnused)
{
    // Kept as they are, without a pass over them: a drag's step keeps thousands. The boxes the
    // frame used then stay one frame longer than they would have.
    if (keepUnused)
        return;
    for (auto entry = m_boxes.begin(); entry != m_boxes.end();) {
        if (entry->second.used) {
            entry->second.used = false;
            ++entry;
        } else {
            entry = m_boxes.erase(entry);
        }
    }
}

} // namespace KQCanvasRenderer
