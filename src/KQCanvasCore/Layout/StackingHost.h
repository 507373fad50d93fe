// What stacking changes need of the canvas whose items they reorder: the siblings under a parent in
// their stacking order, and a place to say that their order changed.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/foundation/UUID.h"

namespace KQCanvasCore {

class StackingHost {
public:
    // The items under the parent, by ascending zIndex.
    virtual LayoutItems childrenOf(const platform::UUID& parentID) const = 0;
    // The siblings under the parent, in their new order, have been renumbered: what was derived
    // from the old order is dropped, and the change is reported as a finished modification.
    virtual void siblingsRestacked(const platform::UUID& parentID, const LayoutItems& siblings) = 0;

protected:
    ~StackingHost() = default;
};

} // namespace KQCanvasCore
