#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ParentChainGuard.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"

#include <algorithm>

namespace KQCanvasCore {

std::shared_ptr<SnapSession> BaseLayoutEngine::beginSnapSession(std::unordered_set<SelectionID> moving)
{
    m_snapSession = std::make_shared<SnapSession>(*this, std::move(moving));
    return m_snapSession;
}

void BaseLayoutEngine::endSnapSession()
{
    m_snapSession.reset();
}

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

void BaseLayoutEngine::gatherSnapTargets(
    const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const
{
    auto keep = [&moving](const SnapFeature& feature) {
        return !feature.owner || !moving.contains(*feature.owner);
    };
    for (const auto& [id, item] : itemsByID()) {
        const auto* provider = dynamic_cast<const SnapFeatureProviding*>(item.get());
        if (!provider || !isSnapTargetItem(*this, *item, moving))
            continue;
        for (SnapFeature& feature : provider->snapFeatures(*this)) {
            if (keep(feature))
                targets.push_back(std::move(feature));
        }
    }
    for (const SnapTargetProviderRef& provider : snapTargetProviders()) {
        for (SnapFeature& feature : provider->snapTargets(*this)) {
            if (keep(feature))
                targets.push_back(std::move(feature));
        }
    }
}

void BaseLayoutEngine::invalidateSnapTargets()
{
    advanceSnapGeometryGeneration();
}

void BaseLayoutEngine::registerSnapTargetProvider(const SnapTargetProviderRef& provider)
{
    m_snapTargetProviderRefs.push_back(provider);
    advanceSnapGeometryGeneration();
}

void BaseLayoutEngine::unregisterSnapTargetProvider(const SnapTargetProviderRef& provider)
{
    std::erase(m_snapTargetProviderRefs, provider);
    advanceSnapGeometryGeneration();
}

void BaseLayoutEngine::removeAllSnapTargetProviders()
{
    if (m_snapTargetProviderRefs.empty())
        return;
    m_snapTargetProviderRefs.clear();
    advanceSnapGeometryGeneration();
}

} // namespace KQCanvasCore
