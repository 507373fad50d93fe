// The document, variant and alternate collections of the model controller, made and registered apart from the
// rest to keep each file's compile small.
#include "OrvaneCore/Package/OrvaneModelControllerStored.h"

namespace OrvaneCore {

void OrvaneModelController::makeDocumentCollections()
{
    makeStored(m_documents);
    makeStored(m_variants);
    makeStored(m_alternates);
}

} // namespace OrvaneCore
