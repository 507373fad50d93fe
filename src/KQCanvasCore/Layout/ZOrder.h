// Stacking changes among the siblings of one parent on one engine's canvas; they renumber the
// items' zIndex and are reported through the engine as a modification.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"

namespace KQCanvasCore {

class BaseLayoutEngine;

class ZOrder {
public:
    explicit ZOrder(BaseLayoutEngine& engine)
        : m_engine(engine)
    {
    }
    ZOrder(const ZOrder&) = delete;
    ZOrder& operator=(const ZOrder&) = delete;

    // Items with different parents are refused silently. Front and back renumber every sibling
    // 0, 1, 2...; forward and backward exchange the values of neighbours.
    void bringToFront(const LayoutItems& items);
    void sendToBack(const LayoutItems& items);
    void bringForward(const LayoutItems& items);
    void sendBackward(const LayoutItems& items);

private:
    // Runs a stacking change over the siblings of the items' common parent and reports it.
    template<typename Reorder> void reorderSiblings(const LayoutItems& items, Reorder reorder);

    BaseLayoutEngine& m_engine;
};

} // namespace KQCanvasCore
