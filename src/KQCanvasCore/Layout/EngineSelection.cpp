#include "KQCanvasCore/Layout/EngineSelection.h"

#include "KQCanvasCore/Layout/EditingScope.h"
#include "KQCanvasCore/Layout/ScopeStack.h"

#include <algorithm>

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;
using platform::UUID;

namespace {

LayoutContext selectionContext()
{
    LayoutContext context;
    context.selectionChanged = true;
    return context;
}

} // namespace

LayoutItems EngineSelection::selectedItems() const
{
    return selectedItemList();
}

const LayoutItems& EngineSelection::selectedItemList() const
{
    if (m_selectedItems && m_selectedItems->itemsGeneration == m_host.heldItemsGeneration())
        return m_selectedItems->items;
    LayoutItems result;
    for (const SelectionID& key : m_state.orderedIDs) {
        if (!key.isItem())
            continue;
        if (LayoutItemRef item = m_host.heldItem(key.itemID()))
            result.push_back(std::move(item));
    }
    m_selectedItems = SelectedItems {m_host.heldItemsGeneration(), std::move(result)};
    return m_selectedItems->items;
}

std::vector<std::shared_ptr<Selectable>> EngineSelection::selectedSelectables() const
{
    std::vector<std::shared_ptr<Selectable>> result;
    for (const SelectionID& key : m_state.orderedIDs) {
        if (auto found = selectable(key))
            result.push_back(std::move(found));
    }
    return result;
}

std::shared_ptr<Selectable> EngineSelection::selectable(const SelectionID& id) const
{
    if (id.isItem())
        return m_host.heldItem(id.itemID());
    auto host = std::dynamic_pointer_cast<ElementHost>(m_host.heldItem(id.host));
    return host ? host->selectable(id.element) : nullptr;
}

std::vector<UUID> EngineSelection::selectedElementIDs(const ElementHost& host) const
{
    std::vector<UUID> result;
    const auto* hostItem = dynamic_cast<const LayoutItem*>(&host);
    if (!hostItem)
        return result;
    for (const SelectionID& key : m_state.orderedIDs) {
        if (key.isElement() && key.host == hostItem->id())
            result.push_back(key.element);
    }
    return result;
}

std::shared_ptr<ElementHost> EngineSelection::activeElementHost() const
{
    if (m_scopes.entered().empty())
        return nullptr;
    const auto* scope = dynamic_cast<const ElementsEditingScope*>(m_scopes.entered().back().get());
    return scope ? scope->host() : nullptr;
}

std::vector<SelectionID> EngineSelection::selectables(const Rect& intersecting) const
{
    if (!m_scopes.entered().empty())
        return m_host.selectablesIn(*m_scopes.entered().back(), intersecting);
    std::vector<SelectionID> result;
    for (const LayoutItemRef& item : m_host.itemsIn(intersecting))
        result.push_back(SelectionID::item(item->id()));
    return result;
}

std::optional<SelectionID> EngineSelection::selectableHit(Point point, double tolerance) const
{
    if (!m_scopes.entered().empty())
        return m_host.selectableAt(*m_scopes.entered().back(), point, tolerance);
    if (LayoutItemRef hit = m_host.itemAt(point))
        return SelectionID::item(hit->id());
    return std::nullopt;
}

bool EngineSelection::passesSelectionFilter(const LayoutItem& item) const
{
    if (item.isLocked() || m_host.itemChainHidden(item))
        return false;
    const CanvasLayerRef home = m_host.layerOf(item);
    return !home->isLocked() && home->isVisible();
}

void EngineSelection::dropRemoved(const UUIDSet& removed)
{
    std::vector<SelectionID> dropped;
    for (const UUID& id : removed)
        dropped.push_back(SelectionID::item(id));
    for (const SelectionID& key : m_state.orderedIDs) {
        if (key.isElement() && removed.contains(key.host))
            dropped.push_back(key);
    }
    stateWillChange();
    m_state.deselect(dropped);
}

void EngineSelection::refreshSelectedFlags()
{
    for (const auto& [id, item] : m_host.heldItems())
        item->setSelected(m_state.contains(SelectionID::item(id)));
}

void EngineSelection::select(const LayoutItems& items, bool extending)
{
    const LayoutItems current = selectedItems();
    LayoutItems candidates = extending ? current : LayoutItems {};
    for (const LayoutItemRef& item : items) {
        if (!item)
            continue;
        const bool already = std::any_of(candidates.begin(), candidates.end(),
            [&](const LayoutItemRef& candidate) { return candidate->id() == item->id(); });
        if (!already)
            candidates.push_back(item);
    }
    LayoutItems filtered;
    for (const LayoutItemRef& candidate : candidates) {
        if (passesSelectionFilter(*candidate))
            filtered.push_back(candidate);
    }
    const LayoutItems chosen = m_host.selectionToMake(current, filtered);

    std::vector<SelectionID> keys;
    if (extending) {
        for (const SelectionID& key : m_state.orderedIDs) {
            if (key.isElement())
                keys.push_back(key);
        }
    }
    for (const LayoutItemRef& item : chosen) {
        if (item)
            keys.push_back(SelectionID::item(item->id()));
    }
    stateWillChange();
    m_state.select(keys, false);

    refreshSelectedFlags();
    for (const LayoutItemRef& item : items) {
        if (item)
            item->setSelected(m_state.contains(SelectionID::item(item->id())));
    }
    m_host.reportChange(selectionContext());
}

void EngineSelection::select(const std::vector<SelectionID>& ids, bool extending)
{
    stateWillChange();
    m_state.select(ids, extending);
    refreshSelectedFlags();
    m_host.reportChange(selectionContext());
}

void EngineSelection::deselect(const LayoutItems& items)
{
    std::vector<SelectionID> keys;
    for (const LayoutItemRef& item : items) {
        if (item)
            keys.push_back(SelectionID::item(item->id()));
    }
    stateWillChange();
    m_state.deselect(keys);
    for (const LayoutItemRef& item : items) {
        if (item)
            item->setSelected(false);
    }
    m_host.reportChange(selectionContext());
}

void EngineSelection::deselect(const std::vector<SelectionID>& ids)
{
    stateWillChange();
    m_state.deselect(ids);
    refreshSelectedFlags();
    m_host.reportChange(selectionContext());
}

void EngineSelection::deselectAll()
{
    for (const auto& [id, item] : m_host.heldItems())
        item->setSelected(false);
    stateWillChange();
    m_state.deselectAll();
    m_host.reportChange(selectionContext());
}

void EngineSelection::enterElementHost(const std::shared_ptr<ElementHost>& host)
{
    if (!host)
        return;
    m_scopes.push(std::make_shared<ElementsEditingScope>(host, "Path"));
    LayoutContext context;
    context.editingScopeChanged = true;
    m_host.reportChange(context);
}

void EngineSelection::exitElementHost()
{
    if (m_scopes.entered().empty()
        || !dynamic_cast<const ElementsEditingScope*>(m_scopes.entered().back().get()))
        return;
    m_scopes.popScopes(
        static_cast<std::ptrdiff_t>(m_scopes.entered().size()) - 1, ScopePopSelection::unchanged, true, {});
}

bool EngineSelection::deleteSelectedElements()
{
    const std::shared_ptr<ElementHost> host = activeElementHost();
    if (!host)
        return false;
    const std::vector<UUID> elements = selectedElementIDs(*host);
    if (elements.empty())
        return false;
    m_host.deleteHostElements(*host, elements);
    std::vector<SelectionID> remaining;
    for (const SelectionID& key : m_state.orderedIDs) {
        if (selectable(key))
            remaining.push_back(key);
    }
    if (remaining.size() < m_state.orderedIDs.size())
        select(remaining, false);
    return true;
}

} // namespace KQCanvasCore
