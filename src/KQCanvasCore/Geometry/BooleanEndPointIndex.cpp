#include "KQCanvasCore/Geometry/BooleanEndPointIndex.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

EndPointIndex::EndPointIndex(const std::vector<platform::Point>& ends)
    : m_segments(ends.size() / 2)
{
    m_byX.reserve(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Coordinates that are not finite do not sort: every look-up then answers every segment.
        m_finite = m_finite && std::isfinite(ends[i].x) && std::isfinite(ends[i].y);
        m_byX.push_back({ends[i].x, ends[i].y, i / 2});
    }
    if (m_finite)
        std::sort(m_byX.begin(), m_byX.end(), [](const End& a, const End& b) { return a.x < b.x; });
}

void EndPointIndex::near(platform::Point point, double reach, std::vector<std::size_t>& found) const
{
    found.clear();
    if (!m_finite || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(reach)) {
        for (std::size_t k = 0; k < m_segments; ++k)
            found.push_back(k);
        return;
    }
    const double left = point.x - reach;
    const double right = point.x + reach;
    const double low = point.y - reach;
    const double high = point.y + reach;
    auto end
        = std::lower_bound(m_byX.begin(), m_byX.end(), left, [](const End& e, double x) { return e.x < x; });
    for (; end != m_byX.end() && end->x <= right; ++end) {
        if (end->y >= low && end->y <= high)
            found.push_back(end->segment);
    }
    if (found.size() > 1) {
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
}

} // namespace KQCanvasCore::PathBoolean
