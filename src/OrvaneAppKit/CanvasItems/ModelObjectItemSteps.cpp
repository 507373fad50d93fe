/*
 * Steps for stacking and copying canvas items: finding a z-index on top, adding a provisional
 * copy, and copying a container's members into another container.
 */
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"

#include <algorithm>
#include <limits>

namespace OrvaneAppKit {

std::int64_t zIndexAboveEveryItem(const KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto items = engine.items();
    if (items.empty())
        return 0;
    // Starting at the lowest value keeps negative indices right: items at -5 and -3 give -2, where
    // a start at 0 would give 1.
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    for (const auto& each : items)
        highest = std::max(highest, each->zIndex());
    return highest + 1;
}

void addProvisionalCopy(
    KQCanvasCore::BaseLayoutEngine& engine, const std::shared_ptr<KQCanvasCore::LayoutItem>& copy)
{
    copy->setProvisional(true);
    // Asked for before the copy is added, among the items of the copy's own parent.
    copy->setZIndex(engine.nextZIndex(copy->parentContainerID()));
    engine.add({copy});
}

void duplicateMembers(KQCanvasCore::BaseLayoutEngine& engine, const platform::UUID& from,
    const platform::UUID& into, const std::function<void(GroupableItem&)>& adopt)
{
    KQCanvasCore::LayoutItems copies;
    for (const auto& child : engine.children(from)) {
        auto* duplicatable = dynamic_cast<KQCanvasCore::Duplicatable*>(child.get());
        if (!duplicatable)
            continue;
        auto childCopy = duplicatable->duplicate(engine);
        if (!childCopy)
            continue;
        // Membership is adopted on the copy before the engine moves it, and copies that are not
        // groupable are still moved.
        if (auto* member = dynamic_cast<GroupableItem*>(childCopy.get()))
            adopt(*member);
        copies.push_back(std::move(childCopy));
    }
    // Moves the copies in one call, in the order of the children.
    if (!copies.empty())
        engine.reparent(copies, into);
}

} // namespace OrvaneAppKit
