/*
 * The press records the pointer and the guide's line value, and every drag places the line at that
 * value plus the total movement since the press, so rounding does not build up. Release reports
 * the guide to the engine only after a drag.
 */
#include "KQCanvasCore/Interaction/GuideDragContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

namespace KQCanvasCore {

using platform::Point;

GuideDragContext::GuideDragContext(std::shared_ptr<GuideItem> guide)
    : m_guide(std::move(guide))
{
}

void GuideDragContext::mouseDown(Point point, EventModifiers, int, BaseLayoutEngine&)
{
    m_anchor = point;
    m_startLineValue = m_guide->lineValue();
    m_didMove = false;
}

void GuideDragContext::mouseDragged(Point point, EventModifiers, BaseLayoutEngine& engine)
{
    if (!m_anchor)
        return;
    // Only the coordinate across the line counts: a vertical guide at 50, pressed at x 52 and
    // dragged to x 60, goes to 58.
    const double delta = m_guide->orientation() == GuideItem::Orientation::vertical ? point.x - m_anchor->x
                                                                                    : point.y - m_anchor->y;
    m_guide->setLineValue(m_startLineValue + delta);
    m_didMove = true;
    engine.itemsDidChange();
}

void GuideDragContext::mouseUp(Point, EventModifiers, BaseLayoutEngine& engine)
{
    if (m_didMove)
        engine.finish({{m_guide}, "Move Guide"});
}

void GuideDragContext::cancel(BaseLayoutEngine& engine)
{
    // Without a press there is no start position: putting the guide at the initial value would
    // move it to 0.
    if (!m_anchor)
        return;
    m_guide->setLineValue(m_startLineValue);
    engine.itemsDidChange();
}

} // namespace KQCanvasCore
