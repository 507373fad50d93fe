#include "platform/graphics/RayCrossings.h"

#include "platform/graphics/PathSegments.h"

namespace platform {

void RayCrossings::line(Point from, Point to)
{
    detail::WindingVisitor visitor {m_point, m_winding, m_crossings};
    visitor.line(from, to);
    m_winding = visitor.winding;
    m_crossings = visitor.crossings;
}

void RayCrossings::cubic(const std::array<Point, 4>& points)
{
    detail::WindingVisitor visitor {m_point, m_winding, m_crossings};
    visitor.segment(detail::Segment {3, points});
    m_winding = visitor.winding;
    m_crossings = visitor.crossings;
}

} // namespace platform
