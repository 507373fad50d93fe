// The container models' shape lists are defined beside the shape model, which links each shape to
// its container, so that the container models stay below it.
#include "OrvaneCore/Document/CanvasContainerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>

namespace OrvaneCore {

std::vector<std::shared_ptr<ShapeModel>> CanvasContainerModel::childShapes() const
{
    std::vector<std::shared_ptr<ShapeModel>> shapes = containerObject().inverse<ShapeModel>(childLink());
    std::ranges::stable_sort(
        shapes, {}, [](const std::shared_ptr<ShapeModel>& shape) { return shape->zOrder(); });
    return shapes;
}

} // namespace OrvaneCore
