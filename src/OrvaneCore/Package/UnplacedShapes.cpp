#include "OrvaneCore/Package/UnplacedShapes.h"

#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneCore {

UnplacedShapes unplacedShapes(const OrvaneModelController& controller)
{
    UnplacedShapes found;
    for (const auto& shape : controller.shapes()->all()) {
        if (shape->parentContainer())
            continue;
        const auto& id = shape->id();
        const bool namesItself
            = shape->parentGroupID() == id || shape->clipMaskID() == id || shape->parentLayerID() == id;
        ++(namesItself ? found.insideThemselves : found.inMissingContainers);
    }
    return found;
}

} // namespace OrvaneCore
