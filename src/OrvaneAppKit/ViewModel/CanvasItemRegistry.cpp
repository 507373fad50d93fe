/*
 * Finds the canvas item for a model object, either by identity alone, trying the maps kind by
 * kind, or straight from the one map that fits a shape or image.
 */
#include "OrvaneAppKit/ViewModel/CanvasItemRegistry.h"

namespace OrvaneAppKit {

KQCanvasCore::LayoutItemRef CanvasItemRegistry::item(const KQFile::ModelID& modelID) const
{
    if (auto shapeItem = (*m_shapeItemsByID)[modelID])
        return shapeItem;
    if (auto textItem = (*m_textItemsByID)[modelID])
        return textItem;
    if (auto groupItem = (*m_groupItemsByID)[modelID])
        return groupItem;
    if (auto clipItem = (*m_clipItemsByID)[modelID])
        return clipItem;
    if (auto imageItem = (*m_imageItemsByID)[modelID])
        return imageItem;
    if (auto proxyItem = (*m_proxyItemsByID)[modelID])
        return proxyItem;
    if (auto adornmentItem = (*m_adornmentInstanceItemsByID)[modelID])
        return adornmentItem;
    // Slash items come last, so this lookup also settles the case where no map holds the identity.
    // Clip slot items have no map and are never found here.
    return (*m_slashItemsByID)[modelID];
}

std::shared_ptr<OrvaneImageItem> CanvasItemRegistry::item(const OrvaneCore::ImageModel& image) const
{
    return (*m_imageItemsByID)[image.id()];
}

std::shared_ptr<ShapeItem> CanvasItemRegistry::item(const OrvaneCore::ShapeModel& shape) const
{
    return (*m_shapeItemsByID)[shape.id()];
}

} // namespace OrvaneAppKit
