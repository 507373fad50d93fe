#include "KQCanvasCore/Layout/SnapTargetGathering.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/ParentChainGuard.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"

namespace KQCanvasCore {

namespace {

bool isSnapTargetItem(
    const BaseLayoutEngine& engine, const LayoutItem& item, const std::unordered_set<SelectionID>& moving)
{
    if (moving.contains(item.selectionID()) || item.isHidden())
        return false;
    // Walks up the containers to the layer; a damaged chain that loops ends at the item already
    // passed, and anything that is neither a container nor a layer counts as the default layer.
    ParentChainGuard guard;
    guard.visit(item.id());
    platform::UUID parentID = item.parentContainerID();
    while (true) {
        if (auto layer = engine.layersByID().find(parentID); layer != engine.layersByID().end())
            return layer->second->isVisible();
        const LayoutItemRef parent = engine.findItem(parentID);
        const auto* container = dynamic_cast<const ContainerItem*>(parent.get());
        if (!container || !guard.visit(parentID))
            return engine.defaultLayer()->isVisible();
        if (parent->isHidden())
            return false;
        parentID = parent->parentContainerID();
    }
}

} // namespace

void gatherSnapTargets(const BaseLayoutEngine& engine, const std::vector<SnapTargetProviderRef>& providers,
    const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets)
{
    auto keep = [&moving](const SnapFeature& feature) {
        return !feature.owner || !moving.contains(*feature.owner);
    };
    for (const auto& [id, item] : engine.itemsByID()) {
        const auto* provider = dynamic_cast<const SnapFeatureProviding*>(item.get());
        if (!provider || !isSnapTargetItem(engine, *item, moving))
            continue;
        for (SnapFeature& feature : provider->snapFeatures(engine)) {
            if (keep(feature))
                targets.push_back(std::move(feature));
        }
    }
    for (const SnapTargetProviderRef& provider : providers) {
        for (SnapFeature& feature : provider->snapTargets(engine)) {
            if (keep(feature))
                targets.push_back(std::move(feature));
        }
    }
}

} // namespace KQCanvasCore
