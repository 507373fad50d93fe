/*
 * Turns decoded fields into model objects by matching the entry's type to a collection of the
 * controller, and separately tallies an entry's content without creating anything.
 */
#include "OrvaneAppKit/ViewModel/ModelInsertion.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

using KQFile::CollectableModelObject;
using KQFile::ModelID;
using KQFile::ModelType;
using KQFile::ObjectDictionary;
using OrvaneCore::OrvaneModelController;

namespace {

template<class Model>
std::shared_ptr<CollectableModelObject> insertInto(const OrvaneModelController::Collection<Model>& collection,
    const ModelID& id, const ObjectDictionary& fields)
{
    // The fields are decoded in the initialiser passed to newObject. The decode result is dropped
    // on purpose, so the caller receives an object even when decoding failed and cannot tell the
    // difference from the return value.
    return collection->newObject(id, [&](Model& model) { (void)model.decode(fields); });
}

} // namespace

std::shared_ptr<CollectableModelObject> insertDecodedModel(OrvaneModelController& controller,
    const ModelType& type, const ModelID& id, const ObjectDictionary& fields)
{
    using namespace OrvaneCore;
    if (type == ShapeModel::modelType())
        return insertInto(controller.shapes(), id, fields);
    if (type == GroupModel::modelType())
        return insertInto(controller.groups(), id, fields);
    if (type == ClipMaskModel::modelType())
        return insertInto(controller.clipMasks(), id, fields);
    if (type == ImageModel::modelType())
        return insertInto(controller.images(), id, fields);
    if (type == ProxyModel::modelType())
        return insertInto(controller.proxies(), id, fields);
    if (type == AdornmentModel::modelType())
        return insertInto(controller.adornments(), id, fields);
    if (type == SlashModel::modelType())
        return insertInto(controller.slashes(), id, fields);
    // Types without a branch above, layers among them, end here, so callers must be ready for
    // null.
    return nullptr;
}

OrvaneCore::ContentTally decodedContent(const ModelType& type, const ObjectDictionary& fields)
{
    OrvaneCore::ContentTally tally;
    tally.objects = 1;
    // Only shapes carry geometry to count; any other entry, even of a type insertDecodedModel
    // would not create, tallies as one object.
    if (type != OrvaneCore::ShapeModel::modelType())
        return tally;
    const auto found = fields.find("geometryJSON");
    // The pointer is null both when the field is missing and when its value is not a string; the
    // shape then still counts as one object.
    const std::string* text = found == fields.end() ? nullptr : found->second.string();
    if (!text)
        return tally;
    if (const auto geometry = OrvaneCore::decodeCachedJSON<OrvaneCore::ShapeGeometry>(*text))
        tally.add(*geometry);
    return tally;
}

} // namespace OrvaneAppKit
