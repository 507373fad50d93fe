// Stacking changes among the siblings of one parent on one engine's canvas; they renumber the
// items' zIndex and are reported through the engine, their host, as a modification.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/StackingHost.h"

namespace KQCanvasCore {

class ZOrder {
public:
    explicit ZOrder(StackingHost& host)
        : m_host(host)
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

    StackingHost& m_host;
};

} // namespace KQCanvasCore
