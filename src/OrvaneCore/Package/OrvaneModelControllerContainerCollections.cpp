// The layer, group and clip-mask collections of the model controller, made and registered apart from the rest
// to keep each file's compile small.
#include "OrvaneCore/Package/OrvaneModelControllerStored.h"

namespace OrvaneCore {

void OrvaneModelController::makeContainerCollections()
{
    makeStored(m_layers);
    makeStored(m_groups);
    makeStored(m_clipMasks);
}

} // namespace OrvaneCore
