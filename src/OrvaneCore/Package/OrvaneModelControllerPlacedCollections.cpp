// The placed-object collections of the model controller, made and registered apart from the rest
// to keep each file's compile small.
#include "OrvaneCore/Package/OrvaneModelControllerStored.h"

namespace OrvaneCore {

void OrvaneModelController::makePlacedCollections()
{
    makeStored(m_images);
    makeStored(m_proxies);
    makeStored(m_adornments);
    makeStored(m_slashes);
}

} // namespace OrvaneCore
