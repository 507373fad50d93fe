/*
 * Moves a canvas item, layer, subpath or variant to the place a script names, and returns a
 * reference to the moved object. performMove reads the position, resolves the destination against
 * the call's root and picks the routine by the receiver's class; subpaths and variants go on to
 * helpers declared elsewhere. Items, layers and variants are moved inside one edit named "Move".
 * Canvas items and layers are checked for kind, document and proxy cycles before they are rehomed,
 * and only then get a new z-order, where a higher number lies further to the front.
 */
#include "OrvaneAppKit/ScriptingCommands/MoveCommand.h"

#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObject.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVGroup.h"
#include "OrvaneAppKit/Scripting/ORVLayer.h"
#include "OrvaneAppKit/Scripting/ORVPathScripting.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"
#include "OrvaneAppKit/ScriptingCommands/MoveCommandParts.h"
#include "OrvaneAppKit/ScriptingCommands/SelectionOperationRunner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <algorithm>
#include <string>

namespace OrvaneAppKit::MoveCommand {

namespace {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

constexpr int moveMissingArgument = -1715;
constexpr int moveNotSingle = -10014;
constexpr int moveWrongKind = -10010;
constexpr int moveWrongPlace = -10024;
constexpr int moveNotAllowed = -10006;
// Depth starts at 0 for the moved object, so levels 0 to 64 are visited and the recursion ends
// there even if the containers were ever to form a loop.
constexpr int moveDepthLimit = 64;

// The pointer leads into the given record and lives only as long as it does. Null means the key is
// absent.
const ScriptValue* moveArgument(const ScriptRecord& arguments, std::string_view key)
{
    for (const auto& [name, value] : arguments)
        if (name == key)
            return &value;
    return nullptr;
}

// A missing position means the end, while text other than the four words, or a value that isn't
// text, gives nullopt. Callers can so tell a default from a mistake.
std::optional<MovePosition> movePositionOf(const ScriptValue* value)
{
    if (!value || value->isMissing())
        return MovePosition::end;
    const auto* text = value->text();
    if (!text)
        return std::nullopt;
    if (*text == "beginning")
        return MovePosition::beginning;
    if (*text == "end")
        return MovePosition::end;
    if (*text == "before")
        return MovePosition::before;
    if (*text == "after")
        return MovePosition::after;
    return std::nullopt;
}

// Null covers a missing argument, a value that isn't an object reference, a reference without a
// specifier and a missing root, as well as a specifier that finds nothing.
std::shared_ptr<KQFileScripting::ScriptObject> moveResolve(
    const ScriptValue* value, const std::shared_ptr<KQFileScripting::ScriptObject>& root)
{
    const auto* reference = value ? value->objectRef() : nullptr;
    if (!reference || !reference->specifier || !root)
        return nullptr;
    return KQFileScripting::ScriptObjectSpecifier::resolveOne(*reference->specifier, *root);
}

// The proxies in the object and in the groups and clip masks below it.
void moveCollectProxies(const KQFile::CollectableModelObject& object,
    std::vector<std::shared_ptr<OrvaneCore::ProxyModel>>& proxies, int depth)
{
    if (depth > moveDepthLimit)
        return;
    // Layers and groups add proxies of their own; a clip mask is only walked through for the
    // containers below it.
    if (const auto* layer = dynamic_cast<const OrvaneCore::LayerModel*>(&object)) {
        const auto own = layer->childProxies();
        proxies.insert(proxies.end(), own.begin(), own.end());
    } else if (const auto* group = dynamic_cast<const OrvaneCore::GroupModel*>(&object)) {
        const auto own = group->childProxies();
        proxies.insert(proxies.end(), own.begin(), own.end());
    }
    if (const auto* container = dynamic_cast<const OrvaneCore::CanvasContainerModel*>(&object)) {
        for (const auto& child : container->childGroups())
            moveCollectProxies(*child, proxies, depth + 1);
        for (const auto& child : container->childClips())
            moveCollectProxies(*child, proxies, depth + 1);
    }
}

// Whether every proxy moved along may still show its target from the destination variant: none
// may show the variant it then lies in, nor one that shows it back.
bool moveKeepsProxiesSound(const KQFile::CollectableModelObject& moved,
    const std::shared_ptr<OrvaneCore::VariantModel>& destination, OrvaneViewModel* viewModel)
{
    std::vector<std::shared_ptr<OrvaneCore::ProxyModel>> proxies;
    moveCollectProxies(moved, proxies, 0);
    // Without proxies, or without a known destination variant, there is nothing to compare and the
    // move is allowed.
    if (proxies.empty() || !destination)
        return true;
    // Without a view model the list stays empty, so a move that carries a proxy with a target is
    // refused rather than let through unchecked.
    const auto valid = viewModel ? viewModel->validProxyTargets(*destination)
                                 : std::vector<std::shared_ptr<OrvaneCore::VariantModel>> {};
    for (const auto& proxy : proxies) {
        const auto target = proxy->target();
        // A proxy without a target shows no variant and can't close a cycle.
        if (!target)
            continue;
        // The destination is compared on its own, so showing the variant it lies in is refused
        // whatever the list holds.
        if (target == destination || std::find(valid.begin(), valid.end(), target) == valid.end())
            return false;
    }
    return true;
}

OrvaneViewModel* moveViewModel(OrvaneDocument& document)
{
    auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
    return editor ? editor->viewModel().get() : nullptr;
}

// Items find their variant through the selection runner, layers through their alternate. Null for
// other containers, or for a layer without an alternate, makes moveKeepsProxiesSound skip its
// check.
std::shared_ptr<OrvaneCore::VariantModel> moveVariantOfContainer(const ORVFacade& container)
{
    if (const auto* item = dynamic_cast<const ORVCanvasItem*>(&container))
        return SelectionOperationRunner::containingVariant(*item);
    if (auto layer = std::dynamic_pointer_cast<OrvaneCore::LayerModel>(container.resolvedModel())) {
        const auto alternate = layer->alternate();
        return alternate ? alternate->parentVariant() : nullptr;
    }
    return nullptr;
}

// The order of steps matters: find the container, check document, model and proxies, rehome, then
// set the z-order. A refusal leaves the item where it was, because nothing is changed until home
// is called, and a home that answers false returns before the z-order is touched.
void moveCanvasItem(ORVCanvasItem& item, const std::shared_ptr<KQFileScripting::ScriptObject>& given,
    MovePosition position, OrvaneCore::OrvaneModelController& controller, OrvaneViewModel* viewModel)
{
    // Before and after name the neighbouring item; its container is the destination.
    std::shared_ptr<ORVCanvasItem> reference;
    std::shared_ptr<KQFile::CollectableModelObject> container;
    std::shared_ptr<ORVFacade> containerFacade;
    if (position == MovePosition::before || position == MovePosition::after) {
        reference = std::dynamic_pointer_cast<ORVCanvasItem>(given);
        auto referenceModel = reference
            ? std::dynamic_pointer_cast<OrvaneCore::CanvasChildModel>(reference->resolvedModel())
            : nullptr;
        // A neighbour that isn't a canvas item, or that lies in no container, leaves this null and
        // is reported as not found.
        container = referenceModel ? referenceModel->parentContainer() : nullptr;
        if (!container) {
            ModelFacade::reportNoSuchObject(std::string("the item to move next to"));
            return;
        }
        containerFacade = reference->scripting().facade(container);
    } else {
        containerFacade = std::dynamic_pointer_cast<ORVFacade>(given);
        // For beginning and end the given object is itself the container, so only the three
        // classes that hold canvas items are accepted.
        const bool accepted = dynamic_cast<ORVLayer*>(given.get()) || dynamic_cast<ORVGroup*>(given.get())
            || dynamic_cast<ORVClipMask*>(given.get());
        container = accepted && containerFacade ? containerFacade->resolvedModel() : nullptr;
    }
    if (!container || !containerFacade) {
        ModelFacade::reportScriptError(
            moveWrongPlace, "Canvas items move into a layer, group, or clip mask.");
        return;
    }
    // An object of another document would be left under a container it cannot reach.
    if (&containerFacade->scripting() != &item.scripting()) {
        ModelFacade::reportScriptError(moveWrongPlace, "Canvas items move within one document.");
        return;
    }
    auto moved = std::dynamic_pointer_cast<OrvaneCore::CanvasChildModel>(item.resolvedModel());
    auto movedObject = item.resolvedModel();
    if (!moved || !movedObject) {
        ModelFacade::reportNoSuchObject(std::string("that canvas item"));
        return;
    }
    // Tested before the item is rehomed, while the proxies can still be compared with a variant
    // they haven't entered.
    if (!moveKeepsProxiesSound(*movedObject, moveVariantOfContainer(*containerFacade), viewModel)) {
        ModelFacade::reportScriptError(moveNotAllowed, "That move would make a proxy show its own variant.");
        return;
    }
    // Homing in a layer can't fail, as a layer never lies inside an item. A group or clip mask may
    // lie inside the moved one, so those calls answer whether they were accepted.
    bool homed = true;
    if (auto layer = std::dynamic_pointer_cast<OrvaneCore::LayerModel>(container))
        moved->home(layer);
    else if (auto group = std::dynamic_pointer_cast<OrvaneCore::GroupModel>(container))
        homed = moved->home(group);
    else if (auto clip = std::dynamic_pointer_cast<OrvaneCore::ClipMaskModel>(container))
        homed = moved->home(clip, std::nullopt);
    if (!homed) {
        ModelFacade::reportScriptError(moveWrongPlace, "A group or clip mask can't move into itself.");
        return;
    }
    // The beginning is the front of the container, so it takes the next order above the top; the
    // end takes the next one below the bottom.
    if (position == MovePosition::beginning) {
        moved->setZOrder(controller.nextTopZOrder());
        return;
    }
    // Before and after pass through here as well: the item waits at the bottom until the
    // renumbering below gives it its final order.
    moved->setZOrder(controller.nextBottomZOrder());
    if (position == MovePosition::end || reference.get() == &item)
        return;
    // Next to the reference: the container's items front to back, renumbered.
    std::vector<std::shared_ptr<OrvaneCore::CanvasChildModel>> order;
    if (const auto* parent = dynamic_cast<const OrvaneCore::CanvasContainerModel*>(container.get())) {
        const auto add = [&](const auto& list) {
            for (const auto& each : list)
                if (each->id() != movedObject->id())
                    order.push_back(each);
        };
        add(parent->childShapes());
        add(parent->childGroups());
        add(parent->childClips());
    }
    // Sorted by descending z-order, which puts the front item first. Items with equal orders keep
    // the sequence in which they were added: shapes, groups, clip masks.
    std::stable_sort(
        order.begin(), order.end(), [](const auto& a, const auto& b) { return a->zOrder() > b->zOrder(); });
    const auto referenceModel
        = std::dynamic_pointer_cast<OrvaneCore::CanvasChildModel>(reference->resolvedModel());
    const auto found = std::find(order.begin(), order.end(), referenceModel);
    if (found == order.end())
        return;
    // Before means in front of the reference. With A and B front to back, moving M before B gives
    // A, M, B, and the three get the orders 2, 1 and 0.
    order.insert(position == MovePosition::before ? found : found + 1, moved);
    const auto count = static_cast<std::int64_t>(order.size());
    for (std::int64_t index = 0; index < count; ++index) {
        auto& entry = order[static_cast<std::size_t>(index)];
        // Only orders that differ are written, so items already in place aren't changed by the
        // edit.
        if (entry->zOrder() != count - 1 - index)
            entry->setZOrder(count - 1 - index);
    }
}

void moveLayer(ORVLayer& facade, const std::shared_ptr<KQFileScripting::ScriptObject>& given,
    MovePosition position, OrvaneViewModel* viewModel)
{
    auto layer = std::dynamic_pointer_cast<OrvaneCore::LayerModel>(facade.resolvedModel());
    if (!layer) {
        ModelFacade::reportNoSuchObject(std::string("that layer"));
        return;
    }
    auto* variantFacade = dynamic_cast<ORVVariant*>(given.get());
    auto variant = variantFacade
        ? std::dynamic_pointer_cast<OrvaneCore::VariantModel>(variantFacade->resolvedModel())
        : nullptr;
    // A layer belongs to an alternate, not directly to a variant, so the variant's primary
    // alternate becomes its new parent. Anything given that isn't a variant ends in the error
    // below.
    auto alternate = variant ? variant->primaryAlternate() : nullptr;
    if (!alternate) {
        ModelFacade::reportScriptError(moveWrongPlace, "Layers move into a variant.");
        return;
    }
    if (&variantFacade->scripting() != &facade.scripting()) {
        ModelFacade::reportScriptError(moveWrongPlace, "Layers move within one document.");
        return;
    }
    if (!moveKeepsProxiesSound(*layer, variant, viewModel)) {
        ModelFacade::reportScriptError(moveNotAllowed, "That move would make a proxy show its own variant.");
        return;
    }
    // Collected before the layer changes its parent, so a layer coming from elsewhere isn't
    // counted. One already in this alternate is counted with its own order.
    std::vector<std::int64_t> zOrders;
    for (const auto& each : alternate->orderedLayers())
        zOrders.push_back(each->zOrder());
    layer->setAlternateID(alternate->id());
    // Orders 0, 1 and 2 give 3 for the beginning and -1 otherwise. In an empty alternate both
    // formulas give 0: -1 + 1 and 1 - 1.
    if (position == MovePosition::beginning)
        layer->setZOrder((zOrders.empty() ? -1 : *std::max_element(zOrders.begin(), zOrders.end())) + 1);
    else
        layer->setZOrder((zOrders.empty() ? 1 : *std::min_element(zOrders.begin(), zOrders.end())) - 1);
}

// Runs as one block through mainActorSync, so the lookups and the edit aren't split up. Arguments
// are checked before the edit is opened, so a call with a missing or unknown place never starts
// one.
ScriptValue performMove(KQFileScripting::ScriptObject& receiver, const KQFileScripting::ScriptVerbCall& call)
{
    return mainActorSync([&]() -> ScriptValue {
        const auto position = movePositionOf(moveArgument(call.arguments, "Position"));
        // Handled before the facade cast, which would be the wrong test for subpaths. They always
        // need a destination, and their helper gives the script its result directly.
        if (auto* subpath = dynamic_cast<ORVSubpath*>(&receiver)) {
            const auto destination = moveResolve(moveArgument(call.arguments, "ToLocation"), call.root);
            if (!destination || !position) {
                ModelFacade::reportScriptError(moveMissingArgument,
                    "Say where to move it: e.g. 'to end of subpaths of path item 2 of layer 1'.");
                return {};
            }
            return moveScriptSubpath(*subpath, destination, *position);
        }
        auto* facade = dynamic_cast<ORVFacade*>(&receiver);
        if (!facade) {
            ModelFacade::reportScriptError(
                moveNotSingle, "Only a single canvas item, layer, or subpath can be moved.");
            return {};
        }
        auto* item = dynamic_cast<ORVCanvasItem*>(facade);
        auto* layer = dynamic_cast<ORVLayer*>(facade);
        auto* variant = dynamic_cast<ORVVariant*>(facade);
        // The verb table lists more classes than these three, so a receiver of another kind is
        // told here that it can't be moved.
        if (!item && !layer && !variant) {
            ModelFacade::reportScriptError(
                moveWrongKind, "Only canvas items, layers, and variants can be moved.");
            return {};
        }
        const auto target = moveResolve(moveArgument(call.arguments, "ToLocation"), call.root);
        // A variant goes to a place in the order of variants, which needs no container.
        const bool placed = target
            || (variant && position
                && (*position == MovePosition::beginning || *position == MovePosition::end));
        if (!placed || !position) {
            ModelFacade::reportScriptError(
                moveMissingArgument, "Say where to move it: e.g. 'to end of layer 2'.");
            return {};
        }
        auto* document = facade->scripting().document();
        auto controller = facade->scripting().controller();
        if (!document || !controller) {
            ModelFacade::reportNoSuchObject(std::nullopt);
            return {};
        }
        auto* viewModel = moveViewModel(*document);
        // The single edit keeps the new parent and the renumbered orders of one move together. The
        // routines report their own errors and just return, so control reaches the lines below
        // after a refused move too.
        KQFileScripting::ScriptingEdit::perform(*controller, std::string("Move"), [&] {
            if (item)
                moveCanvasItem(*item, target, *position, *controller, viewModel);
            else if (layer)
                moveLayer(*layer, target, *position, viewModel);
            else
                moveScriptVariant(*variant, target, *position);
        });
        // Asked for after the edit, so the reference describes the object at its new place. An
        // object that can't be named gives an empty value.
        const auto specifier = facade->objectSpecifier();
        return specifier ? KQFileScripting::ScriptKernel::reference(*facade) : ScriptValue {};
    });
}

} // namespace

const KQFileScripting::ScriptVerbs& verbs()
{
    static const KQFileScripting::ScriptVerbs made = [] {
        KQFileScripting::ScriptVerbs list;
        // One handler serves all the listed classes, and performMove sorts out the receivers by
        // casting. Listing a class here doesn't make it movable; that also needs a branch there.
        for (const char* receiver : {"ORVCanvasItem", "ORVLayer", "ORVVariant", "ORVAlternate", "ORVProxy",
                 "ORVAdornment", "ORVSlash", "ORVGuide", "ORVDashSegment", "ORVPathPoint", "ORVSubpath"})
            list.push_back({"move", receiver, KQFileScripting::fourCharCode("move"),
                {{"to", "ToLocation"}, {"position", "Position"}}, performMove});
        return list;
    }();
    return made;
}

} // namespace OrvaneAppKit::MoveCommand
