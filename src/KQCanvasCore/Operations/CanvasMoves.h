// The moves of Align and Distribute: a canvas vector converted into the item's parent coordinates
// (so items in turned or scaled groups move along the canvas axes), offered to the item, and the
// commits at the end, where an item that refuses is put back where it started.
#pragma once

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"

namespace KQCanvasCore {

class BaseLayoutEngine;

class CanvasMoves {
public:
    // Whether the item moved (also by a zero vector); false when it refused the target.
    bool move(
        const LayoutItemRef& item, Movable& movable, platform::Point canvasDelta, BaseLayoutEngine& engine);
    // Commits every moved item in the order moved and returns those that kept their move.
    LayoutItems commit(BaseLayoutEngine& engine);

private:
    struct Moved {
        LayoutItemRef item;
        Movable* movable;
        platform::Point origin;
    };
    std::vector<Moved> m_moved;
};

} // namespace KQCanvasCore
