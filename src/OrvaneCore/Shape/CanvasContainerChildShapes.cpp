// The container models' shape lists are defined beside the shape model, which links each shape to
// its container, so that the container models stay below it.
#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>

namespace OrvaneCore {

std::vector<std::shared_ptr<ShapeModel>> CanvasContainerModel::childShapes() const
{
    // Each container kind is named by its own link on the shape.
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    if (const auto* layer = dynamic_cast<const LayerModel*>(this))
        shapes = layer->inverse<ShapeModel>("parentLayer");
    else if (const auto* group = dynamic_cast<const GroupModel*>(this))
        shapes = group->inverse<ShapeModel>("parentGroup");
    else if (const auto* clipMask = dynamic_cast<const ClipMaskModel*>(this))
        shapes = clipMask->inverse<ShapeModel>("clipMask");
    std::ranges::stable_sort(
        shapes, {}, [](const std::shared_ptr<ShapeModel>& shape) { return shape->zOrder(); });
    return shapes;
}

} // namespace OrvaneCore
