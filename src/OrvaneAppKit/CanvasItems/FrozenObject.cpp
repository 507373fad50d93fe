#include "OrvaneAppKit/CanvasItems/FrozenObject.h"

#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_set>

namespace OrvaneAppKit {

bool isFrozen(const OrvaneCore::CanvasChildModel& object)
{
    // The chain is short (a shape, its groups): the ones seen are looked through one by one, and
    // only a chain deeper than that is kept in a set, so that a drop of thousands of shapes asks
    // for no memory per shape.
    std::array<const OrvaneCore::CanvasChildModel*, 16> near {};
    std::size_t nearCount = 0;
    std::unordered_set<const OrvaneCore::CanvasChildModel*> far;
    const auto firstVisit = [&](const OrvaneCore::CanvasChildModel* each) {
        if (std::find(near.begin(), near.begin() + nearCount, each) != near.begin() + nearCount)
            return false;
        if (nearCount < near.size()) {
            near[nearCount++] = each;
            return true;
        }
        return far.insert(each).second;
    };
    for (const auto* each = &object; each && firstVisit(each); each = each->nextContainerUp()) {
        if (each->isLocked() || !each->isVisible())
            return true;
    }
    const auto layer = object.owningLayer();
    return layer && (layer->isLocked() || !layer->isVisible());
}

} // namespace OrvaneAppKit
