#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;

void BaseLayoutEngine::flipSelection(bool horizontal)
{
    std::vector<std::pair<LayoutItemRef, Flippable*>> flippable;
    for (const LayoutItemRef& item : selection().selectedItems()) {
        if (auto* capability = dynamic_cast<Flippable*>(item.get()))
            flippable.emplace_back(item, capability);
    }
    if (flippable.empty())
        return;
    Rect united = Rect::null();
    for (const auto& entry : flippable)
        united = united.unionWith(canvasVisualBounds(*entry.first));
    if (united.isNull())
        return;
    const Point centre {united.midX(), united.midY()};
    for (const auto& entry : flippable)
        entry.second->flip(horizontal, centre, *this);
    itemsDidChange();
}

} // namespace KQCanvasCore
