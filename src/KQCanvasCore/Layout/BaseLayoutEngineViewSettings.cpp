#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

namespace KQCanvasCore {

using platform::Rect;

void BaseLayoutEngine::setGridVisible(bool visible)
{
    if (visible == m_isGridVisible)
        return;
    m_isGridVisible = visible;
    notifyChange(LayoutContext::empty);
}

void BaseLayoutEngine::setSelectionRect(std::optional<Rect> rect)
{
    if (rect == m_selectionRect)
        return;
    m_selectionRect = rect;
    LayoutContext context;
    context.selectionRectChanged = true;
    notifyChange(context);
}

} // namespace KQCanvasCore
