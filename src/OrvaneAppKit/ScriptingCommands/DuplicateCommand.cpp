/*
 * Duplicates a canvas item, a layer or a variant and answers with a reference to the copy. The
 * receiver is checked first, and the change itself then runs inside a single scripting edit. Items
 * and layers are copied by encoding the object with its descendants into an archive, decoding that
 * into new model objects and inserting these into the controller's collections; variants are left
 * to the view model. Finally the registry supplies the copy's scripting object for the reference.
 */
#include "OrvaneAppKit/ScriptingCommands/DuplicateCommand.h"

#include "KQFile/ModelSubtreeArchive.h"
#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObject.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVLayer.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UUID.h"

#include <functional>
#include <variant>

namespace OrvaneAppKit::DuplicateCommand {

namespace {

using KQFile::CollectableModelObject;
using KQFile::ModelID;
using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptValue;
namespace Archive = KQFile::ModelSubtreeArchive;

// For a receiver that is no ORVFacade at all; the next number is for a facade of a kind that
// cannot be duplicated.
constexpr int duplicateNotSingle = -10014;
constexpr int duplicateWrongKind = -10010;
constexpr int duplicateCopyFailed = 1011;
constexpr int duplicateLayerRefused = 1018;
// Bounds the recursion. The root counts as depth 0, so an object at depth 64 is still copied and
// one at 65 is left out with all below it.
constexpr int duplicateDepthLimit = 64;

// The object and the shapes, groups and clip masks below it, each once.
void collectCopySubtree(
    const std::shared_ptr<CollectableModelObject>& object, Archive::Objects& objects, int depth)
{
    // An object that cannot be encoded is left out together with its children. The lookup by ID
    // keeps an object reached by two ways from being collected twice.
    const auto coding = std::dynamic_pointer_cast<const KQFile::ModelObjectCoding>(object);
    if (!coding || depth > duplicateDepthLimit || objects.contains(object->id()))
        return;
    // Entered before the children are visited, so a chain leading back to this object ends at the
    // check above.
    objects.emplace(object->id(), coding);
    if (const auto* container = dynamic_cast<const OrvaneCore::CanvasContainerModel*>(object.get())) {
        for (const auto& child : container->childShapes())
            collectCopySubtree(child, objects, depth + 1);
        for (const auto& child : container->childGroups())
            collectCopySubtree(child, objects, depth + 1);
        for (const auto& child : container->childClips())
            collectCopySubtree(child, objects, depth + 1);
    }
}

// A decoded object made but not yet in its collection.
using PendingCopy
    = std::variant<std::shared_ptr<OrvaneCore::ShapeModel>, std::shared_ptr<OrvaneCore::GroupModel>,
        std::shared_ptr<OrvaneCore::ClipMaskModel>, std::shared_ptr<OrvaneCore::LayerModel>>;

// The new object takes the ID and fields of its archive entry. It belongs to no collection yet, so
// one that fails to decode simply goes away.
template<class Model>
std::optional<PendingCopy> decodedCopy(const ModelID& id, const KQFile::ObjectDictionary& fields)
{
    auto object = std::make_shared<Model>(id);
    if (!object->decode(fields))
        return std::nullopt;
    return PendingCopy {std::move(object)};
}

// Every object of the copy decoded before any is inserted: a half-decoded object must not reach
// the document.
std::shared_ptr<CollectableModelObject> makeArchivedCopy(OrvaneCore::OrvaneModelController& controller,
    const std::shared_ptr<CollectableModelObject>& root,
    const std::function<void(KQFile::ObjectDictionary&)>& adjustRoot)
{
    Archive::Objects objects;
    collectCopySubtree(root, objects, 0);
    // Naming the root here is what lets its entry be recognised after decoding, which both the
    // adjustment and the returned object depend on.
    const auto data = Archive::encode(objects, {root->id()});
    // Failing to encode and failing to decode end in the same report, with the document still
    // unchanged.
    auto decoded = data ? Archive::decode(*data) : std::nullopt;
    if (!decoded) {
        ModelFacade::reportScriptError(duplicateCopyFailed, "The object couldn't be duplicated.");
        return nullptr;
    }
    std::vector<PendingCopy> pending;
    std::optional<ModelID> rootID;
    for (auto& entry : *decoded) {
        if (entry.type == OrvaneCore::ClipMaskModel::modelType()) {
            // Each clip mask in the copy, nested ones too, gets new slot IDs so that it does not
            // share those of its source. The fields must be changed before decoding, since the
            // object is built from them.
            entry.fields["maskSlotIDString"] = platform::UUID::random().uuidString();
            entry.fields["contentSlotIDString"] = platform::UUID::random().uuidString();
        }
        // Only the root is adjusted: objects below it keep the stacking order and names they were
        // archived with.
        if (entry.isRoot) {
            adjustRoot(entry.fields);
            rootID = entry.id;
        }
        // An entry of a type other than these four is passed over without failing the copy,
        // whereas one of the four that does not decode abandons it all.
        std::optional<PendingCopy> made;
        if (entry.type == OrvaneCore::ShapeModel::modelType())
            made = decodedCopy<OrvaneCore::ShapeModel>(entry.id, entry.fields);
        else if (entry.type == OrvaneCore::GroupModel::modelType())
            made = decodedCopy<OrvaneCore::GroupModel>(entry.id, entry.fields);
        else if (entry.type == OrvaneCore::ClipMaskModel::modelType())
            made = decodedCopy<OrvaneCore::ClipMaskModel>(entry.id, entry.fields);
        else if (entry.type == OrvaneCore::LayerModel::modelType())
            made = decodedCopy<OrvaneCore::LayerModel>(entry.id, entry.fields);
        else
            continue;
        if (!made) {
            ModelFacade::reportScriptError(duplicateCopyFailed, "The object couldn't be duplicated.");
            return nullptr;
        }
        pending.push_back(std::move(*made));
    }
    for (const auto& copy : pending) {
        // The visit recovers the concrete model class, which is needed to pick the matching typed
        // collection.
        std::visit(
            [&](const auto& object) {
                using Model = typename std::remove_cvref_t<decltype(object)>::element_type;
                controller.collection<Model>()->insert(object, KQFile::IsNew::yes);
            },
            copy);
    }
    if (!rootID)
        return nullptr;
    // The root is fetched back by type and ID, so the caller gets the object the collection holds,
    // or null if there is none.
    const auto& collections = controller.allCollections();
    const auto found = collections.find(rootID->type);
    return found == collections.end() ? nullptr : found->second->objectWithID(*rootID);
}

std::shared_ptr<CollectableModelObject> copyLayer(
    OrvaneCore::OrvaneModelController& controller, const std::shared_ptr<OrvaneCore::LayerModel>& layer)
{
    const auto z = layer->zOrder();
    // Makes room directly above the source by moving up each layer from z + 1 on. With layers at
    // 0, 1 and 2, duplicating the one at 1 moves 2 to 3 and puts the copy at 2. A layer without an
    // alternate has no neighbours to move.
    if (const auto alternate = layer->alternate()) {
        for (const auto& other : alternate->orderedLayers()) {
            if (other != layer && other->zOrder() >= z + 1)
                other->setZOrder(other->zOrder() + 1);
        }
    }
    const std::string name = LayerCommands::duplicateName(layer->name());
    // These values replace the archived ones on the layer alone; the objects inside it are copied
    // as they are.
    return makeArchivedCopy(controller, layer, [&](KQFile::ObjectDictionary& fields) {
        fields["zOrder"] = z + 1;
        fields["name"] = name;
    });
}

} // namespace

ScriptValue duplicate(KQFileScripting::ScriptObject& receiver)
{
    // The body captures by reference and its value is returned from here, so it has to finish
    // before this call does.
    return mainActorSync([&]() -> ScriptValue {
        auto* facade = dynamic_cast<ORVFacade*>(&receiver);
        if (!facade) {
            ModelFacade::reportScriptError(
                duplicateNotSingle, "Only a single canvas item, layer, or variant can be duplicated.");
            return {};
        }
        auto& registry = facade->scripting();
        auto* document = registry.document();
        auto controller = registry.controller();
        if (!document || !controller) {
            ModelFacade::reportNoSuchObject(std::nullopt);
            return {};
        }
        // The view model may be missing here without harm to items and layers. Only variants are
        // duplicated through it, so only they are refused for lack of it further down.
        auto* editor = dynamic_cast<ViewModelEditor*>(&document->ensureViewModel());
        auto* viewModel = editor ? editor->viewModel().get() : nullptr;
        // The kind is read from the scripting object and not from the model, so the right noun can
        // be reported even when the model is gone.
        const bool isItem = dynamic_cast<ORVCanvasItem*>(facade) != nullptr;
        const bool isLayer = dynamic_cast<ORVLayer*>(facade) != nullptr;
        const bool isVariant = dynamic_cast<ORVVariant*>(facade) != nullptr;
        if (!isItem && !isLayer && !isVariant) {
            ModelFacade::reportScriptError(
                duplicateWrongKind, "Only canvas items, layers, and variants can be duplicated.");
            return {};
        }
        // Refusals come before the edit, so that a refused duplicate leaves no undo step.
        const auto model = facade->resolvedModel();
        // Each cast gives null for a model of another class, and the tests below and the choice
        // inside the edit rely on that.
        const auto layer = std::dynamic_pointer_cast<OrvaneCore::LayerModel>(model);
        const auto variant = std::dynamic_pointer_cast<OrvaneCore::VariantModel>(model);
        if (!model || (isLayer && !layer) || (isVariant && !variant) || (isVariant && !viewModel)) {
            ModelFacade::reportNoSuchObject(
                std::string(isItem ? "that canvas item" : (isLayer ? "that layer" : "that variant")));
            return {};
        }
        // `layer` is null for items and variants, so this refusal concerns layers only.
        if (layer && (!layer->isVisible() || layer->isLocked())) {
            ModelFacade::reportScriptError(
                duplicateLayerRefused, "A hidden or locked layer can't be duplicated.");
            return {};
        }
        std::shared_ptr<CollectableModelObject> copy;
        // The layers moved aside and the objects inserted all belong to this one edit. `copy` is
        // assigned inside it and stays null if the copying failed.
        KQFileScripting::ScriptingEdit::perform(*controller, std::string("Duplicate"), [&] {
            if (isItem)
                copy = makeArchivedCopy(*controller, model, [&](KQFile::ObjectDictionary& fields) {
                    // Asked for while the root's fields are adjusted, before any part of the copy
                    // is inserted, so the copy does not count itself.
                    fields["zOrder"] = controller->nextTopZOrder();
                });
            else if (layer)
                copy = copyLayer(*controller, layer);
            else if (!(copy = viewModel->duplicateVariant(*variant)))
                ModelFacade::reportNoSuchObject(std::string("that variant's content"));
        });
        // A failed copy has already reported its error, so it just ends in the empty value. The
        // specifier is checked as well, because the reference names the copy by it.
        auto made = copy ? registry.facade(copy) : nullptr;
        if (!made || !made->objectSpecifier())
            return {};
        return KQFileScripting::ScriptKernel::reference(*made);
    });
}

const KQFileScripting::ScriptVerbs& verbs()
{
    static const KQFileScripting::ScriptVerbs made = [] {
        KQFileScripting::ScriptVerbs list;
        const auto perform = [](KQFileScripting::ScriptObject& receiver,
                                 const KQFileScripting::ScriptVerbCall&) { return duplicate(receiver); };
        // Each class gets the same term, code and handler. A receiver of a kind that duplicate()
        // does not accept therefore gets that function's own error.
        for (const char* receiver : {"ORVCanvasItem", "ORVLayer", "ORVVariant", "ORVAlternate", "ORVProxy",
                 "ORVAdornment", "ORVSlash", "ORVSubpath", "ORVPathPoint", "ORVGuide", "ORVDashSegment"})
            list.push_back({"duplicate", receiver, KQFileScripting::fourCharCode("clon"), {}, perform});
        return list;
    }();
    return made;
}

} // namespace OrvaneAppKit::DuplicateCommand
