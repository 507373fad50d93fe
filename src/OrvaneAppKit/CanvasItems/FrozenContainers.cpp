#include "OrvaneAppKit/CanvasItems/FrozenContainers.h"

#include "OrvaneAppKit/CanvasItems/FrozenObject.h"
#include "OrvaneCore/Document/CanvasChildModel.h"

#include <atomic>

namespace OrvaneAppKit {

namespace {

std::atomic<std::size_t> frozenContainerChainsWalked {0};

} // namespace

bool FrozenContainers::names(const OrvaneCore::CanvasChildModel& object, const Links& links)
{
    return object.parentLayerID() == links.layer && object.parentGroupID() == links.group
        && object.clipMaskID() == links.mask;
}

bool FrozenContainers::isFrozen(const OrvaneCore::CanvasChildModel& object)
{
    if (object.isLocked() || !object.isVisible())
        return true;
    // The chain above is found from the three links alone: a group or clip mask first, the layer
    // of the outermost container (or of the object) last.
    if (m_links && names(object, *m_links))
        return m_chainFrozen;
    frozenContainerChainsWalked.fetch_add(1, std::memory_order_relaxed);
    // The object itself is neither locked nor hidden, so what the walk says is what the chain says.
    m_chainFrozen = OrvaneAppKit::isFrozen(object);
    m_links = Links {object.parentLayerID(), object.parentGroupID(), object.clipMaskID()};
    return m_chainFrozen;
}

std::size_t FrozenContainers::chainsWalked()
{
    return frozenContainerChainsWalked.load(std::memory_order_relaxed);
}

} // namespace OrvaneAppKit
