// The document's tally of the content its budget counts.

#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneCore {

ContentTally OrvaneModelController::contentTally() const
{
    ContentTally tally;
    for (const auto& [type, collection] : allCollections())
        tally.objects += collection->all().size();
    for (const auto& shape : m_shapes->all())
        tally.add(shape->geometry());
    return tally;
}

} // namespace OrvaneCore
