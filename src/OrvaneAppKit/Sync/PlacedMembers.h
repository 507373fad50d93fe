// What the syncs of placed objects (proxies, slashes) share: the objects of one kind placed in the
// active alternate, members of its layers and of the groups on the canvas, in z-order; where an
// item of one goes on the canvas; and taking all of their items off the canvas.
#pragma once

#include "KQCanvasModelSync/SyncParent.h"
#include "KQFile/ParkedWorkToken.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace OrvaneAppKit::PlacedMembers {

using KQCanvasModelSync::SyncParent;

template<class Model> std::vector<std::shared_ptr<Model>> inActiveAlternate(OrvaneViewModel& viewModel)
{
    std::vector<std::shared_ptr<Model>> placed;
    const auto alternate = viewModel.activeAlternate();
    if (!alternate)
        return placed;
    for (const auto& layer : alternate->orderedLayers()) {
        const auto members = layer->template inverse<Model>("parentLayer");
        placed.insert(placed.end(), members.begin(), members.end());
    }
    for (const auto& [id, group] : viewModel.items().groupItemsByID()) {
        const auto model = group->model();
        if (!model)
            continue;
        const auto members = model->template inverse<Model>("parentGroup");
        placed.insert(placed.end(), members.begin(), members.end());
    }
    std::stable_sort(
        placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return placed;
}

// The group's item when the object sits in a group (waiting for it to be bound when it is not yet
// on the canvas), else its layer's, else the default layer.
template<class Model>
KQCanvasModelSync::SyncParent syncParentOf(OrvaneViewModel& viewModel, const std::shared_ptr<Model>& model)
{
    if (!model)
        return SyncParent::unchanged();
    if (const auto group = model->parentGroup()) {
        if (const auto groupItem = viewModel.items().groupItemsByID()[group->id()])
            return SyncParent::engineContainer(groupItem->id());
        auto* map = &viewModel.items().groupItemsByID();
        return SyncParent::pending(
            [map, groupID = group->id(), token = model->id()](SyncParent::Retry retry) {
                map->whenBound(groupID, KQFile::ParkedWorkToken(token),
                    [retry = std::move(retry)](OrvaneGroupItem&) { retry(); });
            });
    }
    if (const auto layer = model->parentLayer())
        return SyncParent::engineContainer(viewModel.layerSync().sync(*layer)->id());
    return SyncParent::defaultLayer();
}

template<class ItemMap> void removeAllItems(OrvaneViewModel& viewModel, ItemMap& map)
{
    const auto items = map.values();
    if (!items.empty())
        viewModel.engine()->remove(KQCanvasCore::LayoutItems(items.begin(), items.end()));
    map.removeAll();
}

} // namespace OrvaneAppKit::PlacedMembers
