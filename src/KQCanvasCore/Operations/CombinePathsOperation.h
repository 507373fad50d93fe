// Combine Paths: the subpaths of the selected path items, unchanged and back to front, gathered
// into one compound path (non-zero rule) per geometry variant, replacing the items by one item.
#pragma once

#include "KQCanvasCore/Operations/CanvasOperation.h"

namespace KQCanvasCore {

class CombinePathsOperation final : public CanvasOperation {
public:
    std::string displayName() const override { return "Combine Paths"; }
    // At least two path items converting freely or with semantic loss; open paths count.
    bool isApplicable(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const override;
    void requestModelMutations(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const override;
};

} // namespace KQCanvasCore
