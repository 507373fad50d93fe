/*
 * Adds, removes and reparents the items held in m_itemsByID, and answers questions about their
 * nesting. Nesting exists only as a parent id on each item, leading through containers to a layer
 * id, so the upward walks look up one id after another and guard against loops. The methods that
 * change items update the data first, then drop derived caches, and call notifyChange last, so
 * listeners see the finished state.
 */
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/EditingScope.h"
#include "KQCanvasCore/Layout/ParentChainGuard.h"

namespace KQCanvasCore {

using platform::UUID;

void BaseLayoutEngine::add(const LayoutItems& items)
{
    willAdd(items);
    for (const LayoutItemRef& item : items) {
        // The first item with a given id stays: a second one with the same id is not stored and
        // does not reach m_dependents. Null entries are skipped.
        if (item && m_itemsByID.try_emplace(item->id(), item).second)
            m_dependents.add(item);
    }
    // The generation, plan and caches are renewed before didAdd, so the hook does not work from
    // data that predates the new items.
    ++m_itemsGeneration;
    m_resolutionPlan.reset();
    invalidateGeometryDerivedCaches();
    didAdd(items);
    // A cycle among the new items is tolerated: resolution leaves such items as they are. So the
    // graph is not checked here: the check's answer would be dropped, and walking every item on
    // each add made building a large document quadratic.
    m_snapping.invalidateSnapTargets();
    LayoutContext context;
    context.itemsAdded = true;
    notifyChange(context);
}

void BaseLayoutEngine::remove(const LayoutItems& items)
{
    willRemove(items);
    // Collecting ids in a set drops null entries and duplicates, so each id is handled once below.
    UUIDSet removed;
    for (const LayoutItemRef& item : items) {
        if (item)
            removed.insert(item->id());
    }

    bool poppedScopes = false;
    // Finds the lowest scope whose item is being removed and pops from there. With scopes for A, B
    // and C entered and B removed, depth 1 is passed on. The loop must stop after that, since
    // popping changes the list it walks.
    for (std::size_t depth = 0; depth < m_scopes.entered().size(); ++depth) {
        const LayoutItemRef scopeItem = m_scopes.entered()[depth]->scopeItem();
        if (scopeItem && removed.contains(scopeItem->id())) {
            poppedScopes = !m_scopes
                                .popScopes(static_cast<std::ptrdiff_t>(depth), ScopePopSelection::unchanged,
                                    false, removed)
                                .empty();
            break;
        }
    }

    // Runs before the erase, while the removed items can still be looked up by id.
    notifyDependentsOfRemoval(removed);
    for (const UUID& id : removed) {
        if (m_itemsByID.erase(id))
            m_dependents.remove(id);
    }
    ++m_itemsGeneration;
    m_resolutionPlan.reset();
    invalidateGeometryDerivedCaches();
    flushPendingContainerUpdates();

    // The selection drops the removed ids before didRemove and the notice, so neither finds a
    // selection that names them.
    m_selection.dropRemoved(removed);

    didRemove(items);
    m_snapping.invalidateSnapTargets();
    LayoutContext context;
    // Set on every removal, whether or not a removed item was selected.
    context.selectionChanged = true;
    context.itemsRemoved = true;
    context.editingScopeChanged = poppedScopes;
    notifyChange(context);
}

// Items that already have this parent, and those whose move would close a loop, are skipped while
// the rest still move. One notice covers the whole batch, and none is sent if nothing moved.
void BaseLayoutEngine::reparent(const LayoutItems& items, const UUID& parentID)
{
    if (items.empty())
        return;
    bool changed = false;
    for (const LayoutItemRef& item : items) {
        if (!item || item->parentContainerID() == parentID)
            continue;
        bool wouldLoop = false;
        ParentChainGuard guard;
        // Walks up from the new parent in search of the item itself. If A contains B, moving A
        // into B visits B and then A, so the move is refused.
        UUID current = parentID;
        // An existing loop elsewhere in the chain allows the move; it cannot make things worse.
        while (guard.visit(current)) {
            if (current == item->id()) {
                wouldLoop = true;
                break;
            }
            auto held = m_itemsByID.find(current);
            // The chain leaves the items here, as it does at a layer id, so the item was not found
            // above the new parent.
            if (held == m_itemsByID.end())
                break;
            current = held->second->parentContainerID();
        }
        if (wouldLoop)
            continue;
        item->setParentContainerID(parentID);
        changed = true;
    }
    if (!changed)
        return;
    // Caches go first, as resolving dependencies must not use geometry from the old parents.
    invalidateGeometryDerivedCaches();
    resolveLayoutDependencies();
    LayoutContext context;
    context.itemsModified = true;
    context.itemLayerAssignmentsChanged = true;
    notifyChange(context);
}

// Gives null for an item directly on a layer: a layer is a parent id but not a ContainerItem.
ContainerItemRef BaseLayoutEngine::parent(const LayoutItem& item) const
{
    const UUID parentID = item.parentContainerID();
    if (m_layersByID.contains(parentID))
        return nullptr;
    return std::dynamic_pointer_cast<ContainerItem>(findItem(parentID));
}

std::vector<ContainerItemRef> BaseLayoutEngine::ancestors(const LayoutItem& item) const
{
    std::vector<ContainerItemRef> result;
    ParentChainGuard guard;
    // The item's own id is marked first, so a loop leading back to it ends the walk and the item
    // is not listed as its own ancestor.
    guard.visit(item.id());
    UUID current = item.parentContainerID();
    while (auto container = std::dynamic_pointer_cast<ContainerItem>(findItem(current))) {
        if (!guard.visit(current))
            break;
        result.push_back(container);
        current = container->parentContainerID();
    }
    return result;
}

// The result follows the order of the map, not the stacking order. An item whose parent id is
// neither a layer nor a known container is absent too, since only layer ids are accepted.
LayoutItems BaseLayoutEngine::rootLevelItems() const
{
    LayoutItems result;
    for (const auto& [id, item] : m_itemsByID) {
        if (m_layersByID.contains(item->parentContainerID()))
            result.push_back(item);
    }
    return result;
}

LayoutItems BaseLayoutEngine::rootLevelItems(const CanvasLayer& layer) const
{
    return children(layer.id());
}

// Lists items depth first, each container before its contents: if G holds a and then H, and H
// holds b, the result is a, H, b. The starting container is not included.
LayoutItems BaseLayoutEngine::descendants(const ContainerItem& container) const
{
    LayoutItems result;
    ParentChainGuard guard;
    guard.visit(container.id());
    std::function<void(const UUID&)> walk = [&](const UUID& containerID) {
        const ChildList list = childList(containerID);
        for (const LayoutItemRef& child : *list) {
            const bool isContainer = dynamic_cast<const ContainerItem*>(child.get()) != nullptr;
            // A container reached twice means a loop of parent links: it is listed (and entered)
            // only the first time.
            if (isContainer && !guard.visit(child->id()))
                continue;
            result.push_back(child);
            if (isContainer)
                walk(child->id());
        }
    };
    walk(container.id());
    return result;
}

// True if the item or a container above it is hidden. Layer visibility is not part of the answer,
// so handlesAreHittable checks the layer separately.
bool BaseLayoutEngine::isEffectivelyHidden(const LayoutItem& item) const
{
    UUIDSet visited {item.id()};
    const LayoutItem* current = &item;
    while (true) {
        if (current->isHidden())
            return true;
        auto held = m_itemsByID.find(current->parentContainerID());
        // A parent that is not an item ends the chain. So does an id seen before, without which a
        // loop of visible containers would never end.
        if (held == m_itemsByID.end() || !visited.insert(held->first).second)
            return false;
        current = held->second.get();
    }
}

} // namespace KQCanvasCore
