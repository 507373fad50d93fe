#include "KQCanvasCore/Geometry/BooleanCutEndWelding.h"

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// weldedPoint's answers for many points against one list of welds. A long list is ordered along x
// once, and each point looks only at the welds whose x lies within the widest radius of its own
// (twice that, for the rounding of the bounds), taking the first of them in list order that
// reaches it, as weldedPoint does. Points or welds that are not finite, and short lists, go through
// weldedPoint itself.
class OrderedWelds {
public:
    explicit OrderedWelds(const std::vector<WeldPoint>& welds)
        : m_welds(welds)
    {
        constexpr std::size_t orderedMinimum = 16;
        if (welds.size() < orderedMinimum)
            return;
        for (const WeldPoint& weld : welds) {
            if (!std::isfinite(weld.point.x) || !std::isfinite(weld.point.y) || !std::isfinite(weld.radius)
                || !(weld.radius >= 0))
                return;
            m_widest = std::max(m_widest, weld.radius);
        }
        m_byX.reserve(welds.size());
        for (std::size_t k = 0; k < welds.size(); ++k)
            m_byX.emplace_back(welds[k].point.x, k);
        std::ranges::sort(m_byX);
    }

    Point welded(Point point) const
    {
        if (m_byX.empty() || !std::isfinite(point.x) || !std::isfinite(point.y))
            return weldedPoint(point, m_welds);
        const double window = 2 * m_widest;
        std::size_t first = m_welds.size();
        for (auto it = std::ranges::lower_bound(m_byX, std::pair {point.x - window, std::size_t {0}});
             it != m_byX.end() && it->first <= point.x + window; ++it) {
            const WeldPoint& weld = m_welds[it->second];
            if (it->second < first && withinDistance(weld.point, point, weld.radius))
                first = it->second;
        }
        return first < m_welds.size() ? m_welds[first].point : point;
    }

private:
    const std::vector<WeldPoint>& m_welds;
    std::vector<std::pair<double, std::size_t>> m_byX;
    double m_widest = 0;
};

} // namespace

void keptCoincidentEnds(const std::vector<CubicSegment>& oriented, BoundaryCuts& cuts)
{
    if (cuts.coincidentEndWelds.empty())
        return;
    std::vector<Point> ends;
    ends.reserve(2 * oriented.size());
    // An end that is not finite is at no weld, and would not order.
    for (const CubicSegment& piece : oriented) {
        for (Point end : {piece.start, piece.end}) {
            if (std::isfinite(end.x) && std::isfinite(end.y))
                ends.push_back(end);
        }
    }
    std::ranges::sort(ends, {}, &Point::x);
    auto anEndAt = [&](Point p) {
        const double reach = GeometryTolerance::weld;
        for (auto it = std::ranges::lower_bound(ends, p.x - reach, {}, &Point::x);
             it != ends.end() && it->x <= p.x + reach; ++it) {
            if (withinDistance(*it, p, reach))
                return true;
        }
        return false;
    };
    for (const auto& [index, moved] : cuts.coincidentEndWelds) {
        WeldPoint& weld = cuts.welds[index];
        if (anEndAt(weld.point))
            continue;
        if (anEndAt(moved))
            weld.point = moved;
        else
            weld.radius = 0;
    }
}

bool weldCutEnds(std::vector<CubicSegment>& oriented, const std::vector<WeldPoint>& welds)
{
    const OrderedWelds orderedWelds(welds);
    for (CubicSegment& piece : oriented) {
        if (!BooleanWorkBudget::spendCurrent(
                1 + 2 * static_cast<std::int64_t>(welds.size()) / cheapComparisonsPerPair))
            return false;
        const Point start = orderedWelds.welded(piece.start);
        const Point end = orderedWelds.welded(piece.end);
        if (start != piece.start || end != piece.end)
            piece = withWeldedEnds(piece, start, end);
    }
    return true;
}

} // namespace KQCanvasCore::PathBoolean
