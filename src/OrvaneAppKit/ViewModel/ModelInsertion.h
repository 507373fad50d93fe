// Creates the model objects of pasted, imported or copied entries from their decoded fields, and
// counts what they would add to the document's content budget before any is made.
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

// What one entry would add to the document, as its content budget counts it: one object, and for a
// shape its text or outline at the Regular weight (nothing of a geometry that does not decode).
OrvaneCore::ContentTally decodedContent(
    const KQFile::ModelType& type, const KQFile::ObjectDictionary& fields);

} // namespace OrvaneAppKit
