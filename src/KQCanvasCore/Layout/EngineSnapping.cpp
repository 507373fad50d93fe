#include "KQCanvasCore/Layout/EngineSnapping.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ParentChainGuard.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;

namespace {

// Halves round away from zero.
double snapToGridAxis(double coordinate, double origin, double spacing)
{
    return std::round((coordinate - origin) / spacing) * spacing + origin;
}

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

double EngineSnapping::viewScale() const
{
    return m_engine.viewScale();
}

void EngineSnapping::setSnappingEnabled(bool enabled)
{
    if (enabled == m_snappingEnabled)
        return;
    m_snappingEnabled = enabled;
    m_engine.notifyChange(LayoutContext::empty);
}

void EngineSnapping::setGrid(std::optional<GridSnap> grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    m_engine.notifyChange(LayoutContext::empty);
}

void EngineSnapping::setSnapsToGrid(bool snaps)
{
    if (snaps == m_snapsToGrid)
        return;
    m_snapsToGrid = snaps;
    m_engine.notifyChange(LayoutContext::empty);
}

Point EngineSnapping::gridSnappedCreationPoint(Point point, EventModifiers modifiers) const
{
    if (modifiers.contains(EventModifiers::control) || !m_snapsToGrid || !m_grid)
        return point;
    return {snapToGridAxis(point.x, m_grid->origin.x, m_grid->spacing.width),
        snapToGridAxis(point.y, m_grid->origin.y, m_grid->spacing.height)};
}

void EngineSnapping::invalidateSnapTargets()
{
    // Wraps instead of overflowing: sessions only compare generations for equality.
    m_snapGeometryGeneration
        = static_cast<std::int64_t>(static_cast<std::uint64_t>(m_snapGeometryGeneration) + 1U);
}

void EngineSnapping::registerSnapTargetProvider(const SnapTargetProviderRef& provider)
{
    m_snapTargetProviderRefs.push_back(provider);
    invalidateSnapTargets();
}

void EngineSnapping::unregisterSnapTargetProvider(const SnapTargetProviderRef& provider)
{
    std::erase(m_snapTargetProviderRefs, provider);
    invalidateSnapTargets();
}

void EngineSnapping::removeAllSnapTargetProviders()
{
    if (m_snapTargetProviderRefs.empty())
        return;
    m_snapTargetProviderRefs.clear();
    invalidateSnapTargets();
}

void EngineSnapping::gatherSnapTargets(
    const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const
{
    auto keep = [&moving](const SnapFeature& feature) {
        return !feature.owner || !moving.contains(*feature.owner);
    };
    for (const auto& [id, item] : m_engine.itemsByID()) {
        const auto* provider = dynamic_cast<const SnapFeatureProviding*>(item.get());
        if (!provider || !isSnapTargetItem(m_engine, *item, moving))
            continue;
        for (SnapFeature& feature : provider->snapFeatures(m_engine)) {
            if (keep(feature))
                targets.push_back(std::move(feature));
        }
    }
    for (const SnapTargetProviderRef& provider : m_snapTargetProviderRefs) {
        for (SnapFeature& feature : provider->snapTargets(m_engine)) {
            if (keep(feature))
                targets.push_back(std::move(feature));
        }
    }
}

std::shared_ptr<SnapSession> EngineSnapping::beginSnapSession(std::unordered_set<SelectionID> moving)
{
    m_snapSession = std::make_shared<SnapSession>(*this, std::move(moving));
    return m_snapSession;
}

void EngineSnapping::endSnapSession()
{
    m_snapSession.reset();
}

} // namespace KQCanvasCore
