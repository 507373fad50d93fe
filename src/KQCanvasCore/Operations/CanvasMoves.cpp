#include "KQCanvasCore/Operations/CanvasMoves.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>

namespace KQCanvasCore {

bool CanvasMoves::move(
    const LayoutItemRef& item, Movable& movable, platform::Point canvasDelta, BaseLayoutEngine& engine)
{
    platform::AffineTransform linear = engine.parentTransform(*item);
    linear.tx = 0;
    linear.ty = 0;
    const platform::Point local = linear.inverted().apply(canvasDelta);
    const platform::Point frameOrigin = item->frame().origin;
    const auto accepted = movable.proposeMoveTo({frameOrigin.x + local.x, frameOrigin.y + local.y}, engine);
    if (!accepted)
        return false;
    const platform::Point origin = movable.moveOrigin();
    // A second move of the same item keeps the origin of the first.
    if (std::ranges::none_of(m_moved, [&](const Moved& moved) { return moved.item == item; }))
        m_moved.push_back({item, &movable, origin});
    movable.applyMove({accepted->x - origin.x, accepted->y - origin.y});
    return true;
}

LayoutItems CanvasMoves::commit(BaseLayoutEngine& engine)
{
    LayoutItems kept;
    for (const Moved& moved : m_moved) {
        // A refused commit would otherwise leave the item moved but never recorded.
        if (moved.movable->commitMove(engine))
            kept.push_back(moved.item);
        else
            moved.movable->revertMove(moved.origin, engine);
    }
    m_moved.clear();
    return kept;
}

} // namespace KQCanvasCore
