// The shape collections of the model controller, made and registered apart from the rest
// to keep each file's compile small.
#include "OrvaneCore/Package/OrvaneModelControllerStored.h"

namespace OrvaneCore {

void OrvaneModelController::makeShapeCollections()
{
    makeStored(m_shapes);
}

} // namespace OrvaneCore
