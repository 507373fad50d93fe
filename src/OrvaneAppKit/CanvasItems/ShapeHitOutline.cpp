#include "OrvaneAppKit/CanvasItems/ShapeHitOutline.h"

#include "platform/graphics/StrokeStyle.h"

namespace OrvaneAppKit {

void ShapeHitOutline::refresh(const platform::GraphicsPath& outline)
{
    // The item hands out the outline it keeps, so an unchanged one shares its storage and compares
    // equal at once.
    if (m_outline == outline)
        return;
    m_outline = outline;
    // Control points included: the drawn curve never leaves their box.
    m_box = outline.boundingBox();
    m_band.reset();
    m_bandWidth.reset();
}

bool ShapeHitOutline::mayHit(platform::Point point, double reach) const
{
    if (m_box.isNull())
        return false;
    const platform::Rect box = m_box.standardized();
    return point.x >= box.origin.x - reach && point.x <= box.origin.x + box.size.width + reach
        && point.y >= box.origin.y - reach && point.y <= box.origin.y + box.size.height + reach;
}

const std::optional<platform::GraphicsPath>& ShapeHitOutline::band(double width)
{
    if (m_bandWidth != width) {
        m_band = outline().stroked(
            platform::StrokeStyle {width, platform::LineCap::round, platform::LineJoin::round, 10});
        m_bandWidth = width;
    }
    return m_band;
}

} // namespace OrvaneAppKit
