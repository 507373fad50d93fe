#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

namespace KQCanvasCore {

using platform::UUID;

LayoutItems BaseLayoutEngine::stackedSiblings(const UUID& parentID) const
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

} // namespace KQCanvasCore
