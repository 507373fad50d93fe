/*
 * Answers questions about a row's node by finding which kind of model object stands behind it.
 * Clip slots, subpaths and proxy sources are not looked up themselves but judged through the clip,
 * shape or proxy they hang on. The functions keep no state, and the selectability tests build on
 * layersOwningLayer().
 */
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"

#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKitWidgets {

using OrvaneCore::AdornmentModel;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ProxyModel;
using OrvaneCore::ShapeModel;
using OrvaneCore::SlashModel;

std::shared_ptr<LayerModel> layersOwningLayer(const PaletteNode& node)
{
    if (auto layer = node.as<LayerModel>())
        return layer;
    // A node without an object gives a null pointer, which the cast passes on as null, so slots
    // and subpaths can still be tried below.
    if (const auto* child = dynamic_cast<const OrvaneCore::LayerChildModel*>(node.object()))
        return child->owningLayer();
    // A slot or subpath may have lost its clip or shape; it then belongs to no layer.
    if (const auto* slot = node.slot())
        return slot->clip() ? slot->clip()->owningLayer() : nullptr;
    if (const auto* subpath = node.subpath())
        return subpath->shape() ? subpath->shape()->owningLayer() : nullptr;
    return nullptr;
}

bool layersHasObjectToggles(const PaletteNode& node)
{
    return node.as<ShapeModel>() || node.as<GroupModel>() || node.as<ImageModel>()
        || node.as<ClipMaskModel>();
}

namespace {

// Compares the object itself and not just its ID, so an object of another document that has the
// same ID here is still refused. The Model type picks the collection to look in, and a null object
// is stored nowhere.
template<class Model>
bool layersIsStoredIn(
    const OrvaneCore::OrvaneModelController& controller, const std::shared_ptr<Model>& object)
{
    return object && controller.collection<Model>()->objectWithID(object->id()) == object;
}

} // namespace

// Each kind has to be named here, as each lives in its own collection; a kind not listed is taken
// as foreign and answers false.
bool layersNodeBelongsTo(const PaletteNode& node, const OrvaneCore::OrvaneModelController& controller)
{
    if (const auto* slot = node.slot())
        return layersIsStoredIn(controller, slot->clip());
    if (const auto* subpath = node.subpath())
        return layersIsStoredIn(controller, subpath->shape());
    if (const auto* source = node.proxySourceLayer())
        return layersIsStoredIn(controller, source->proxy());
    if (auto layer = node.as<LayerModel>())
        return layersIsStoredIn(controller, layer);
    if (auto group = node.as<GroupModel>())
        return layersIsStoredIn(controller, group);
    if (auto shape = node.as<ShapeModel>())
        return layersIsStoredIn(controller, shape);
    if (auto clip = node.as<ClipMaskModel>())
        return layersIsStoredIn(controller, clip);
    if (auto image = node.as<ImageModel>())
        return layersIsStoredIn(controller, image);
    if (auto proxy = node.as<ProxyModel>())
        return layersIsStoredIn(controller, proxy);
    if (auto adornment = node.as<AdornmentModel>())
        return layersIsStoredIn(controller, adornment);
    if (auto slash = node.as<SlashModel>())
        return layersIsStoredIn(controller, slash);
    return false;
}

bool layersNodeIsSelectable(const PaletteNode& node)
{
    // Comes before the lock and visibility tests, so a locked or hidden layer can still be
    // selected.
    if (node.as<OrvaneCore::LayerModel>())
        return true;
    if (node.slot())
        return false;
    const KQFile::CollectableModelObject* object = node.object();
    // A subpath is judged by the lock and visibility of its shape.
    if (const auto* subpath = node.subpath())
        object = subpath->shape().get();
    if (object && (isEffectivelyLocked(object) || isEffectivelyHidden(object)))
        return false;
    // The object may be free itself while its layer is not: a visible, unlocked shape in a locked
    // layer is refused here. A node of no layer passes.
    const auto layer = layersOwningLayer(node);
    return !layer || (!layer->isLocked() && layer->isVisible());
}

bool layersRowIsSelectable(const PaletteNode& node, bool documentOpen)
{
    // The slot test stands apart because without a document the second test is skipped.
    return !node.slot() && (!documentOpen || layersNodeIsSelectable(node));
}

} // namespace OrvaneAppKitWidgets
