// Where a shape item sends the path edits it cannot write back by itself: the view model, which
// commits them as one model change.
#pragma once

#include "platform/foundation/UUID.h"
#include "platform/graphics/AffineTransform.h"

#include <vector>

namespace OrvaneAppKit {

class ShapeItem;

class ShapeItemEditingDelegate {
public:
    virtual ~ShapeItemEditingDelegate() = default;
    virtual void commitPathEdit(ShapeItem& item) = 0;
    // Applies a transform, in the item's own space, to whole subpaths of the item's model. A
    // delegate that cannot commit it leaves the model alone.
    virtual void transformSubpaths(
        const std::vector<platform::UUID>&, ShapeItem&, const platform::AffineTransform&)
    {
    }
    // True while the delegate changes the model itself; model observers then stay quiet.
    virtual bool isMutating() const = 0;
    virtual void setMutating(bool mutating) = 0;
    // Tells the editor's observers that the model changed outside a commit of theirs.
    virtual void announceModelChange() = 0;
};

} // namespace OrvaneAppKit
