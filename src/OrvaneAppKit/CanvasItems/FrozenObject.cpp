#include "OrvaneAppKit/CanvasItems/FrozenObject.h"

#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <unordered_set>

namespace OrvaneAppKit {

bool isFrozen(const OrvaneCore::CanvasChildModel& object)
{
    std::unordered_set<const OrvaneCore::CanvasChildModel*> visited;
    for (const auto* each = &object; each && visited.insert(each).second; each = each->nextContainerUp()) {
        if (each->isLocked() || !each->isVisible())
            return true;
    }
    const auto layer = object.owningLayer();
    return layer && (layer->isLocked() || !layer->isVisible());
}

} // namespace OrvaneAppKit
