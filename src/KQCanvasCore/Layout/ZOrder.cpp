#include "KQCanvasCore/Layout/ZOrder.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace KQCanvasCore {

using platform::UUID;

namespace {

// The common parent of the items, or nothing when there are none or they differ.
std::optional<UUID> commonParent(const LayoutItems& items)
{
    if (items.empty())
        return std::nullopt;
    const UUID parent = items.front()->parentContainerID();
    for (const LayoutItemRef& item : items) {
        if (item->parentContainerID() != parent)
            return std::nullopt;
    }
    return parent;
}

std::unordered_set<UUID> idsOf(const LayoutItems& items)
{
    std::unordered_set<UUID> ids;
    for (const LayoutItemRef& item : items)
        ids.insert(item->id());
    return ids;
}

void renumber(const LayoutItems& order)
{
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i]->setZIndex(static_cast<std::int64_t>(i));
}

void exchange(LayoutItems& siblings, std::size_t i, std::size_t j)
{
    const std::int64_t first = siblings[i]->zIndex();
    const std::int64_t second = siblings[j]->zIndex();
    siblings[i]->setZIndex(second);
    siblings[j]->setZIndex(first);
    std::swap(siblings[i], siblings[j]);
}

} // namespace

template<typename Reorder> void ZOrder::reorderSiblings(const LayoutItems& items, Reorder reorder)
{
    const std::optional<UUID> parent = commonParent(items);
    if (!parent)
        return;
    LayoutItems siblings = m_host.childrenOf(*parent);
    reorder(siblings, idsOf(items));
    m_host.siblingsRestacked(*parent, siblings);
}

void ZOrder::bringToFront(const LayoutItems& items)
{
    reorderSiblings(items, [](LayoutItems& siblings, const std::unordered_set<UUID>& moved) {
        std::stable_partition(siblings.begin(), siblings.end(),
            [&](const LayoutItemRef& item) { return !moved.contains(item->id()); });
        renumber(siblings);
    });
}

void ZOrder::sendToBack(const LayoutItems& items)
{
    reorderSiblings(items, [](LayoutItems& siblings, const std::unordered_set<UUID>& moved) {
        std::stable_partition(siblings.begin(), siblings.end(),
            [&](const LayoutItemRef& item) { return moved.contains(item->id()); });
        renumber(siblings);
    });
}

void ZOrder::bringForward(const LayoutItems& items)
{
    reorderSiblings(items, [](LayoutItems& siblings, const std::unordered_set<UUID>& moved) {
        // From the front backwards, so that a run of moved items climbs together.
        for (std::size_t i = siblings.size(); i-- > 1;) {
            if (moved.contains(siblings[i - 1]->id()) && !moved.contains(siblings[i]->id()))
                exchange(siblings, i - 1, i);
        }
    });
}

void ZOrder::sendBackward(const LayoutItems& items)
{
    reorderSiblings(items, [](LayoutItems& siblings, const std::unordered_set<UUID>& moved) {
        for (std::size_t i = 1; i < siblings.size(); ++i) {
            if (moved.contains(siblings[i]->id()) && !moved.contains(siblings[i - 1]->id()))
                exchange(siblings, i - 1, i);
        }
    });
}

} // namespace KQCanvasCore
