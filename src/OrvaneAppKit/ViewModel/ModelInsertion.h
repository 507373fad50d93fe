// Creates the model objects of pasted, imported or copied entries from their decoded fields.
#pragma once

#include "KQFile/ModelID.h"
#include "KQFile/ModelObject.h"
#include "KQFile/ObjectValue.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <memory>

namespace OrvaneAppKit {

// Creates one object of a pasted or imported entry in its collection, as a new object; entries of
// any other class create nothing. Fields that fail to decode keep their defaults.
std::shared_ptr<KQFile::CollectableModelObject> insertDecodedModel(
    OrvaneCore::OrvaneModelController& controller, const KQFile::ModelType& type, const KQFile::ModelID& id,
    const KQFile::ObjectDictionary& fields);

} // namespace OrvaneAppKit
