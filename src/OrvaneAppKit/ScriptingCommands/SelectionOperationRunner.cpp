/*
 * Carries a canvas command from script objects to the view model and back. runCanvasOperation()
 * checks the items, resolves each to its model, finds the variant of the first and passes all of
 * it to runSelectionOperation(), which runs the command through the main-actor bridge. The items
 * that come back go through specifierResult() to become a script's answer. A failed check is
 * reported on the script command and gives no items, which later steps pass on as a missing value.
 */
#include "OrvaneAppKit/ScriptingCommands/SelectionOperationRunner.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingSelectionOperation.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <string>

namespace OrvaneAppKit::SelectionOperationRunner {

namespace {

using KQFileScripting::ModelFacade;

constexpr int canvasOperationErrorNumber = 1007;
// Bounds the climb, so that clip masks that lead back to each other end in no variant instead of
// an endless loop.
constexpr int selectionRunnerContainerLimit = 64;
const char* const oneOfThoseItems = "one of those canvas items";

// The parent links of a canvas item's model; a shape or group inside a clip mask is reached
// through the clip mask.
struct SelectionRunnerParents {
    std::optional<KQFile::ModelID> layer;
    std::optional<KQFile::ModelID> group;
    std::optional<KQFile::ModelID> clipMask;
};

// Tries the model types in turn; a model of another type has no known parents, and the caller then
// finds no variant.
std::optional<SelectionRunnerParents> selectionRunnerParentsOf(const KQFile::CollectableModelObject& model)
{
    if (const auto* shape = dynamic_cast<const OrvaneCore::ShapeModel*>(&model))
        return SelectionRunnerParents {shape->parentLayerID(), shape->parentGroupID(), shape->clipMaskID()};
    if (const auto* group = dynamic_cast<const OrvaneCore::GroupModel*>(&model))
        return SelectionRunnerParents {group->parentLayerID(), group->parentGroupID(), group->clipMaskID()};
    if (const auto* clip = dynamic_cast<const OrvaneCore::ClipMaskModel*>(&model))
        return SelectionRunnerParents {clip->parentLayerID(), clip->parentGroupID(), clip->clipMaskID()};
    return std::nullopt;
}

} // namespace

std::shared_ptr<OrvaneCore::VariantModel> containingVariant(const ORVCanvasItem& item)
{
    auto model = item.resolvedModel();
    auto controller = item.scripting().controller();
    if (!model || !controller)
        return nullptr;
    // Each step climbs one clip mask; groups are left to the registry. For a shape in a clip mask
    // in a group, step 0 finds only the mask and loads it, and step 1 finds the group and asks the
    // registry.
    for (int step = 0; step < selectionRunnerContainerLimit; ++step) {
        const auto parents = selectionRunnerParentsOf(*model);
        if (!parents)
            return nullptr;
        // A layer or group ends the climb even when a clip mask is set too.
        if (parents->layer || parents->group)
            return item.scripting().containingVariant(parents->layer, parents->group);
        if (!parents->clipMask)
            return nullptr;
        model = controller->clipMasks()->objectWithID(*parents->clipMask);
        if (!model)
            return nullptr;
    }
    return nullptr;
}

std::optional<CanvasItems> runCanvasOperation(
    const CanvasItems& items, std::size_t minimumCount, const Operation& operation)
{
    return mainActorSync([&]() -> std::optional<CanvasItems> {
        // The empty test stands on its own because a minimum of 0 would let an empty list through
        // to the front() below. With a minimum of 2, one item gives "This command needs at least 2
        // canvas items."
        if (items.size() < minimumCount || items.empty()) {
            ModelFacade::reportScriptError(canvasOperationErrorNumber,
                minimumCount <= 1
                    ? std::string("Nothing to operate on.")
                    : "This command needs at least " + std::to_string(minimumCount) + " canvas items.");
            return std::nullopt;
        }
        auto& registry = items.front()->scripting();
        if (!registry.document()) {
            ModelFacade::reportNoSuchObject(std::nullopt);
            return std::nullopt;
        }
        // All models are resolved before the operation starts, so one item that is gone stops the
        // command while the canvas is still untouched.
        std::vector<std::shared_ptr<KQFile::CollectableModelObject>> models;
        for (const auto& item : items) {
            auto model = item->resolvedModel();
            if (!model) {
                ModelFacade::reportNoSuchObject(std::string(oneOfThoseItems));
                return std::nullopt;
            }
            models.push_back(std::move(model));
        }
        return SelectionOperationRunner::runSelectionOperation(
            models, containingVariant(*items.front()), registry, operation);
    });
}

std::optional<CanvasItems> runSelectionOperation(
    const std::vector<std::shared_ptr<KQFile::CollectableModelObject>>& models,
    const std::shared_ptr<OrvaneCore::VariantModel>& variant, ORVScriptingRegistry& registry,
    const Operation& operation)
{
    // The qualified name reaches the function of the enclosing namespace; this one has the same
    // name and parameters.
    return mainActorSync(
        [&] { return OrvaneAppKit::runSelectionOperation(models, variant, registry, operation); });
}

KQFileScripting::ScriptValue specifierResult(const std::optional<CanvasItems>& items)
{
    if (!items)
        return {};
    KQFileScripting::ScriptList references;
    for (const auto& item : *items) {
        // Null items and items without a specifier are left out, so the references decide the form
        // of the answer: three items of which one has a specifier give a single reference, and
        // none gives an empty list.
        if (item && item->objectSpecifier())
            references.push_back(KQFileScripting::ScriptKernel::reference(*item));
    }
    if (references.size() == 1)
        return references.front();
    return references;
}

} // namespace OrvaneAppKit::SelectionOperationRunner
