// What a stack of editing scopes needs of the canvas it belongs to: the items it steps through, the
// selection it changes on the way in and out, and where it reports.
#pragma once

#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/foundation/UUID.h"

#include <vector>

namespace KQCanvasCore {

class ScopeStackHost {
public:
    // Where items go at the top level, outside every scope.
    virtual platform::UUID topLevelContainerID() const = 0;
    // The containers around the item, nearest first.
    virtual std::vector<ContainerItemRef> containersAround(const LayoutItem& item) const = 0;
    // The items under the parent, by ascending zIndex.
    virtual LayoutItems childrenOf(const platform::UUID& parentID) const = 0;
    virtual LayoutItems topLevelItems() const = 0;
    // The item held under the id, or null.
    virtual LayoutItemRef heldItem(const platform::UUID& id) const = 0;
    virtual void clearSelection() = 0;
    // Selects the items in place of the selection, as a click would.
    virtual void selectItems(const LayoutItems& items) = 0;
    // An edit ended; its undo name is left to the committer.
    virtual void reportFinishedEdit(const LayoutItems& items) = 0;
    // Reported as it stands: merged into the batch inside one, at once outside.
    virtual void reportChange(const LayoutContext& context) = 0;

protected:
    ~ScopeStackHost() = default;
};

} // namespace KQCanvasCore
