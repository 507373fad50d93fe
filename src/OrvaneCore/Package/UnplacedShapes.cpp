#include "OrvaneCore/Package/UnplacedShapes.h"

#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneCore {

UnplacedShapes unplacedShapes(const OrvaneModelController& controller)
{
    UnplacedShapes found;
    for (const auto& shape : controller.shapes()->all()) {
        // A shape stored with no link at all is not counted: hand-made and partial documents
        // hold such shapes, and nothing of them points anywhere.
        const bool linked = shape->parentGroupID() || shape->clipMaskID() || shape->parentLayerID();
        if (!linked || shape->parentContainer())
            continue;
        const auto& id = shape->id();
        const bool namesItself
            = shape->parentGroupID() == id || shape->clipMaskID() == id || shape->parentLayerID() == id;
        ++(namesItself ? found.insideThemselves : found.inMissingContainers);
    }
    return found;
}

} // namespace OrvaneCore
