/*
 * Turns the pointer's position into corner radii for one shape. The press fixes the reference
 * vertex and stores every corner's radius; each drag step writes radii straight into the shape,
 * and release asks it to keep them. A refusal or a cancel writes the stored radii back.
 */
#include "KQCanvasCore/Interaction/VertexCornerRadiusContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;

VertexCornerRadiusContext::VertexCornerRadiusContext(
    std::shared_ptr<VertexCornerRoundable> item, CornerID corner)
    : m_roundable(std::move(item))
    , m_item(dynamic_cast<LayoutItem*>(m_roundable.get()))
    , m_corner(corner)
{
}

void VertexCornerRadiusContext::mouseDown(Point, EventModifiers, int, BaseLayoutEngine&)
{
    m_anchor = m_roundable->roundableVertex(m_corner);
    m_initialRadii.clear();
    // Every corner is stored, not just the grabbed one, because option can bring in the others
    // during the drag.
    for (const RoundableVertex& vertex : m_roundable->roundableVertices())
        m_initialRadii.emplace_back(vertex.id, m_roundable->cornerRadius(vertex.id));
    m_didChange = false;
}

void VertexCornerRadiusContext::mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_anchor || !m_item)
        return;
    const Point local = engine.effectiveTransform(*m_item).inverted().apply(point);
    const Point offset = local - m_anchor->position;
    // Projects the offset onto the inward direction: an offset of (10, 5) along (0.6, 0.8) gives 6
    // + 4 = 10.
    double distance = offset.x * m_anchor->inwardDirection.x + offset.y * m_anchor->inwardDirection.y;
    // Written as a negation so that NaN becomes 0 too, along with positions outside the vertex.
    if (!(distance >= 0))
        distance = 0;
    // Acts as an exclusive or: linked corners with option held change only the grabbed one.
    const bool everyCorner = m_roundable->cornersLinked() != modifiers.contains(EventModifiers::option);
    if (everyCorner) {
        for (const RoundableVertex& vertex : m_roundable->roundableVertices())
            m_roundable->setCornerRadius(
                std::min(m_roundable->maxCornerRadius(vertex.id), distance), vertex.id);
    } else {
        m_roundable->setCornerRadius(std::min(m_roundable->maxCornerRadius(m_corner), distance), m_corner);
    }
    m_didChange = true;
    engine.itemsDidChange();
}

void VertexCornerRadiusContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (!m_didChange)
        return;
    if (m_roundable->commitCornerRadius(engine))
        engine.finish({{std::dynamic_pointer_cast<LayoutItem>(m_roundable)}, "Round Corners"});
    else
        restore(engine);
}

void VertexCornerRadiusContext::cancel(BaseLayoutEngine& engine)
{
    if (m_didChange)
        restore(engine);
}

void VertexCornerRadiusContext::restore(BaseLayoutEngine& engine)
{
    for (const auto& [corner, radius] : m_initialRadii)
        m_roundable->setCornerRadius(radius, corner);
    engine.itemsDidChange();
}

std::vector<StatusLabel> VertexCornerRadiusContext::statusLabels(const BaseLayoutEngine& engine) const
{
    if (!m_anchor || !m_item)
        return {};
    // Read back from the shape, so the label shows the radius after the limit and not the
    // pointer's distance.
    const long radius = std::lround(m_roundable->cornerRadius(m_corner));
    return {
        {std::to_string(radius), engine.effectiveTransform(*m_item).apply(m_anchor->position), {14, -34}}};
}

} // namespace KQCanvasCore
