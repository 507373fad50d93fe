// Select All: selects what the context names as the targets of the current editing scope,
// whatever items it is given. It changes no item and announces no modification.
#pragma once

#include "KQCanvasCore/Operations/CanvasOperation.h"

namespace KQCanvasCore {

class SelectAllOperation final : public CanvasOperation {
public:
    std::string displayName() const override { return "Select All"; }
    bool isApplicable(const LayoutItems&, BaseLayoutEngine&, OperationContext&) const override
    {
        return true;
    }
    void execute(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const override;
};

} // namespace KQCanvasCore
