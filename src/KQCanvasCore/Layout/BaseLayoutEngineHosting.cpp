#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/SnapTargetGathering.h"

namespace KQCanvasCore {

using platform::UUID;

LayoutItems BaseLayoutEngine::childrenOf(const UUID& parentID) const
{
    return children(parentID);
}

void BaseLayoutEngine::siblingsRestacked(const UUID& parentID, const LayoutItems& siblings)
{
    invalidateZOrderCache(parentID);
    invalidateSpatialIndex();
    LayoutContext context;
    context.itemsModified = true;
    notifyChange(context);
    finishedModifying(siblings);
}

platform::AffineTransform BaseLayoutEngine::itemRenderTransform(const LayoutItem& item) const
{
    return renderTransform(item);
}

void BaseLayoutEngine::reportChange(const LayoutContext& context)
{
    notifyChange(context);
}

void BaseLayoutEngine::reportItemsChanged()
{
    itemsDidChange();
}

UUID BaseLayoutEngine::topLevelContainerID() const
{
    return defaultLayer()->id();
}

std::vector<std::shared_ptr<ContainerItem>> BaseLayoutEngine::containersAround(const LayoutItem& item) const
{
    return ancestors(item);
}

LayoutItems BaseLayoutEngine::topLevelItems() const
{
    return rootLevelItems();
}

LayoutItemRef BaseLayoutEngine::heldItem(const UUID& id) const
{
    return findItem(id);
}

void BaseLayoutEngine::clearSelection()
{
    m_selection.deselectAll();
}

void BaseLayoutEngine::selectItems(const LayoutItems& items)
{
    m_selection.select(items, false);
}

void BaseLayoutEngine::reportFinishedEdit(const LayoutItems& items)
{
    finishedModifying(items);
}

void BaseLayoutEngine::gatherSnapFeatures(const std::vector<SnapTargetProviderRef>& providers,
    const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const
{
    KQCanvasCore::gatherSnapTargets(*this, providers, moving, targets);
}

} // namespace KQCanvasCore
