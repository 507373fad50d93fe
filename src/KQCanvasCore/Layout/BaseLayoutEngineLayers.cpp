/*
 * Maintains the ordered layer list m_layers together with the lookup map m_layersByID, and finds
 * the layer or container behind an id. Both must hold the same layers, so adding and removing
 * update the two together, while moving touches only the order. The default layer cannot be
 * removed here: it takes over the children of removed layers and is the answer when a parent chain
 * leads to no layer.
 */
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/ParentChainGuard.h"

#include <algorithm>

namespace KQCanvasCore {

using platform::UUID;

void BaseLayoutEngine::addLayer(const CanvasLayerRef& layer, std::optional<std::ptrdiff_t> index)
{
    if (!layer || m_layersByID.contains(layer->id()))
        return;
    willAddLayer(*layer);
    const auto count = static_cast<std::ptrdiff_t>(m_layers.size());
    // With three layers, no index or an index of 9 appends at 3, and -1 inserts at 0.
    const std::ptrdiff_t position = std::clamp<std::ptrdiff_t>(index.value_or(count), 0, count);
    m_layers.insert(m_layers.begin() + position, layer);
    m_layersByID.emplace(layer->id(), layer);
    installLayerCallback(*layer);
    didAddLayer(*layer);
    LayoutContext context;
    context.layersChanged = true;
    notifyChange(context);
}

void BaseLayoutEngine::removeLayer(const CanvasLayerRef& layer)
{
    if (!layer || layer->id() == m_defaultLayer->id() || !m_layersByID.contains(layer->id()))
        return;
    // Keep the layer alive through the hooks even when the caller's reference is the engine's own.
    const CanvasLayerRef keepAlive = layer;
    willRemoveLayer(*layer);
    // Only direct children need a new parent; items nested in containers follow, because their own
    // parent ids stay valid.
    const ChildList direct = childList(layer->id());
    for (const LayoutItemRef& child : *direct)
        child->setParentContainerID(m_defaultLayer->id());
    // Both layers' child lists have changed, so both cached orders are dropped.
    invalidateZOrderCache(layer->id());
    invalidateZOrderCache(m_defaultLayer->id());
    invalidateSpatialIndex();
    std::erase_if(m_layers, [&](const CanvasLayerRef& held) { return held->id() == layer->id(); });
    m_layersByID.erase(layer->id());
    // Others may still hold the layer, and its property changes must no longer call back into this
    // engine.
    layer->setOnPropertiesChanged(nullptr);
    didRemoveLayer(*layer);
    LayoutContext context;
    context.layersChanged = true;
    context.itemLayerAssignmentsChanged = true;
    notifyChange(context);
}

void BaseLayoutEngine::moveLayer(const CanvasLayerRef& layer, std::ptrdiff_t index)
{
    if (!layer)
        return;
    auto found = std::find_if(m_layers.begin(), m_layers.end(),
        [&](const CanvasLayerRef& held) { return held->id() == layer->id(); });
    if (found == m_layers.end())
        return;
    // The argument may refer to the very element of m_layers that is erased next, so a copy is
    // taken first.
    const CanvasLayerRef moving = layer;
    m_layers.erase(found);
    // The index counts positions after the layer has been taken out: moving A to 2 in A, B, C, D
    // gives B, C, A, D.
    const std::ptrdiff_t target
        = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_layers.size()));
    m_layers.insert(m_layers.begin() + target, moving);
    LayoutContext context;
    context.layersChanged = true;
    notifyChange(context);
}

// Layers are looked up first; an item that is not a container gives null.
std::shared_ptr<Container> BaseLayoutEngine::container(const UUID& id) const
{
    if (auto layer = m_layersByID.find(id); layer != m_layersByID.end())
        return layer->second;
    return std::dynamic_pointer_cast<ContainerItem>(findItem(id));
}

CanvasLayerRef BaseLayoutEngine::layer(const LayoutItem& item) const
{
    return layer(item.parentContainerID());
}

// Climbs from the given id until it meets a layer. For an item in a group on layer L, the group's
// id is not a layer, so its parent is tried next and gives L. An unknown id, a parent that is not
// a container, or a loop ends in the default layer.
CanvasLayerRef BaseLayoutEngine::layer(const UUID& containingParentID) const
{
    ParentChainGuard guard;
    UUID current = containingParentID;
    while (true) {
        if (auto layer = m_layersByID.find(current); layer != m_layersByID.end())
            return layer->second;
        auto held = m_itemsByID.find(current);
        if (held == m_itemsByID.end() || !dynamic_cast<const ContainerItem*>(held->second.get())
            || !guard.visit(current))
            return m_defaultLayer;
        current = held->second->parentContainerID();
    }
}

} // namespace KQCanvasCore
