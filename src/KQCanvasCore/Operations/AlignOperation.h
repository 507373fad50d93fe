// Align: lines the items up on one edge or centre line of the box around all of them, measured
// on their canvas visual bounds. Items that cannot move still count for the box.
#pragma once

#include "KQCanvasCore/Operations/AlignEdge.h"
#include "KQCanvasCore/Operations/CanvasOperation.h"

namespace KQCanvasCore {

class AlignOperation final : public CanvasOperation {
public:
    explicit AlignOperation(AlignEdge edge)
        : m_edge(edge)
    {
    }

    AlignEdge edge() const { return m_edge; }

    std::string displayName() const override;
    // Two items or more, at least one of them movable.
    bool isApplicable(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const override;
    // The moved items in the order moved; an item that refuses its commit is put back and left
    // out.
    LayoutItems performLayoutItemMutations(const LayoutItems& items, BaseLayoutEngine& engine) const override;

private:
    AlignEdge m_edge;
};

} // namespace KQCanvasCore
