// Distribute: spreads the items between the two outermost ones along an axis, with equal steps
// between centres or equal gaps between edges. The outermost items never move.
#pragma once

#include "KQCanvasCore/Operations/AlignEdge.h"
#include "KQCanvasCore/Operations/CanvasOperation.h"

namespace KQCanvasCore {

class DistributeOperation final : public CanvasOperation {
public:
    DistributeOperation(DistributeAxis axis, DistributeSpacing spacing)
        : m_axis(axis)
        , m_spacing(spacing)
    {
    }

    DistributeAxis axis() const { return m_axis; }
    DistributeSpacing spacing() const { return m_spacing; }

    std::string displayName() const override;
    // Three items or more, with a movable one between the outermost.
    bool isApplicable(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const override;
    // The moved items in the order moved; an item that refuses its commit is put back and left
    // out.
    LayoutItems performLayoutItemMutations(const LayoutItems& items, BaseLayoutEngine& engine) const override;

private:
    // By the centres of the canvas visual bounds along the axis, ties in the given order.
    LayoutItems ordered(const LayoutItems& items, BaseLayoutEngine& engine) const;

    DistributeAxis m_axis;
    DistributeSpacing m_spacing;
};

} // namespace KQCanvasCore
