// One undoable editing command over a list of canvas items (in practice the selection). Callers
// ask isApplicable first (menu validation asks it alone; it changes nothing) and execute only when
// it said yes. An operation changes the document through its context (model mutations) or moves
// and reorders items directly (layout mutations), returning the items it changed so that the end
// of their modification is announced once.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"

#include <string>

namespace KQCanvasCore {

class BaseLayoutEngine;
class OperationContext;

class CanvasOperation {
public:
    virtual ~CanvasOperation() = default;

    virtual std::string displayName() const = 0;
    virtual bool isApplicable(
        const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const = 0;
    virtual void requestModelMutations(const LayoutItems&, BaseLayoutEngine&, OperationContext&) const { }
    virtual LayoutItems performLayoutItemMutations(const LayoutItems&, BaseLayoutEngine&) const { return {}; }
    // Model mutations, then layout mutations, then one finishedModifying with the changed items
    // when there are any, then the context's operationDidComplete.
    virtual void execute(const LayoutItems& items, BaseLayoutEngine& engine, OperationContext& context) const;
};

} // namespace KQCanvasCore
