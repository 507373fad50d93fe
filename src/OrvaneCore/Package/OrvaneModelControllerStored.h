// How the model controller makes one of its stored collections and registers it, shared by the
// files that make them.
#pragma once

#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneCore {

template<class E> void OrvaneModelController::makeStored(Collection<E>& collection)
{
    collection = KQFile::ModelCollection<E>::create();
    registerCollection(collection);
}

} // namespace OrvaneCore
