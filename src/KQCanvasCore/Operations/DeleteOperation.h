// Delete: the items go through the operation context, which owns the document model.
#pragma once

#include "KQCanvasCore/Operations/CanvasOperation.h"

namespace KQCanvasCore {

class DeleteOperation final : public CanvasOperation {
public:
    std::string displayName() const override { return "Delete"; }
    bool isApplicable(const LayoutItems& items, BaseLayoutEngine&, OperationContext&) const override
    {
        return !items.empty();
    }
    void requestModelMutations(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const override;
};

} // namespace KQCanvasCore
