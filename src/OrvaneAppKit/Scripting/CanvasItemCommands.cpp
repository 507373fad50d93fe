/*
 * Builds the script handlers that run editor commands on a single canvas item. canvasItemCommand()
 * wraps a view model operation in a handler, canvasItemRun() checks the item and hands its model,
 * variant and scripting registry to runSelectionOperation(), and canvasItemResult() turns the
 * items that come back into references. Flip goes its own way through flipCanvasItem(), because it
 * needs an axis and drops the resulting items.
 */
#include "OrvaneAppKit/Scripting/CanvasItemCommands.h"

#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/PathCommands/PathConversionCommands.h"
#include "OrvaneAppKit/PathCommands/PolygonSidesCommands.h"
#include "OrvaneAppKit/PathCommands/StrokeOutlineCommands.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVLayer.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingSelectionOperation.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptList;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

namespace {

constexpr int canvasItemBadArgumentNumber = -10023;

// The variant holding the item: up through its containers (at most 64) to a layer.
std::shared_ptr<OrvaneCore::VariantModel> canvasItemContainingVariant(const ORVCanvasItem& item)
{
    auto container = item.scriptingContainer();
    // The depth limit ends the walk even if containers form a loop. An item directly on a layer is
    // settled in the first round; one inside a group needs one more for the group.
    for (int depth = 0; container && depth < 64; ++depth) {
        if (auto* layerFacade = dynamic_cast<ORVLayer*>(container.get())) {
            auto layer = layerFacade->model<OrvaneCore::LayerModel>();
            // A layer without a model or alternate gives null, and canvasItemRun() passes that
            // null on instead of reporting an error.
            auto alternate = layer ? layer->alternate() : nullptr;
            return alternate ? alternate->parentVariant() : nullptr;
        }
        auto* parent = dynamic_cast<ORVCanvasItem*>(container.get());
        if (!parent)
            return nullptr;
        container = parent->scriptingContainer();
    }
    return nullptr;
}

// Runs the operation with the item alone selected; none after a reported failure.
std::optional<std::vector<std::shared_ptr<ORVCanvasItem>>> canvasItemRun(
    ScriptObject& object, const ScriptingSelectionOperation& operation)
{
    auto* item = dynamic_cast<ORVCanvasItem*>(&object);
    // An object of another class and an item whose registry has no document are reported alike,
    // with no description. An item whose model can't be resolved gets a named error below.
    if (!item || !item->scripting().document()) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return std::nullopt;
    }
    auto model = item->resolvedModel();
    if (!model) {
        ModelFacade::reportNoSuchObject(std::string("one of those canvas items"));
        return std::nullopt;
    }
    return runSelectionOperation({model}, canvasItemContainingVariant(*item), item->scripting(), operation);
}

// One reference alone, several (or none) as a list; nothing after a failure.
ScriptValue canvasItemResult(const std::optional<std::vector<std::shared_ptr<ORVCanvasItem>>>& items)
{
    // An absent list means a failure was already reported, so the answer is an empty value. That
    // differs from an empty list, which means the operation ran and left nothing to refer to.
    if (!items)
        return {};
    ScriptList references;
    // Items without a specifier can't be referred to and are left out before counting: two items
    // of which one has no specifier answer a single reference, not a list.
    for (const auto& item : *items) {
        if (item->objectSpecifier())
            references.push_back(KQFileScripting::ScriptKernel::reference(*item));
    }
    if (references.size() == 1)
        return references.front();
    return references;
}

KQFileScripting::ScriptCommandHandler canvasItemCommand(
    const char* key, ScriptingSelectionOperation operation)
{
    // The handler owns the operation, so it stays valid after canvasItemCommand() returns. The
    // record argument is ignored; these commands take no parameters.
    return {key, [operation = std::move(operation)](ScriptObject& object, const ScriptRecord&) {
                return canvasItemResult(canvasItemRun(object, operation));
            }};
}

} // namespace

void flipCanvasItem(ScriptObject& object, const ScriptValue* axisArgument)
{
    // A null argument and a value that holds no code end in the same missing-parameter error. A
    // code that is present but names no axis gets canvasItemBadArgumentNumber instead.
    const auto axis = axisArgument ? axisArgument->code32() : std::nullopt;
    if (!axis) {
        ModelFacade::reportScriptError(KQFileScripting::scriptMissingParameterErrorNumber,
            "Say which way: e.g. 'over horizontal axis'.");
        return;
    }
    const auto found = ScriptingEnums::flipAxis().value(*axis);
    if (!found) {
        ModelFacade::reportScriptError(
            canvasItemBadArgumentNumber, "That isn't a flip axis: e.g. 'over horizontal axis'.");
        return;
    }
    const bool horizontal = *found == ScriptingEnums::FlipAxis::horizontal;
    canvasItemRun(object, [horizontal](OrvaneViewModel& viewModel) { viewModel.flipSelection(horizontal); });
}

void addCanvasItemCommands(KQFileScripting::ScriptClass& table)
{
    // The strings are the keys the handlers are registered under, so changing one cuts off
    // whatever looks the command up by that key.
    table.add(canvasItemCommand("handleConvertToPathScriptCommand",
        [](OrvaneViewModel& viewModel) { PathConversionCommands(viewModel).convertSelectionToPaths(); }));
    table.add(canvasItemCommand("handleOutlineStrokesScriptCommand", [](OrvaneViewModel& viewModel) {
        StrokeOutlineCommands(viewModel).outlineSelectedStrokes(std::nullopt);
    }));
    table.add(canvasItemCommand("handleResetWeightsScriptCommand", [](OrvaneViewModel& viewModel) {
        WeightLinkToggle(viewModel).resetSelectedGeometryAcrossWeights();
    }));
    table.add(canvasItemCommand("handleMakeSidesEqualScriptCommand",
        [](OrvaneViewModel& viewModel) { PolygonSidesCommands(viewModel).makeSelectedPolygonSidesEqual(); }));
    table.add({"handleFlipScriptCommand", [](ScriptObject& object, const ScriptRecord&) {
                   const auto* command = KQFileScripting::ScriptCommand::currentCommand();
                   const auto axis = command ? command->argument("OverAxis") : ScriptValue {};
                   // The pointer refers to a local value, which lives until flipCanvasItem()
                   // returns. Without a current command null is passed, and the missing axis is
                   // reported there.
                   flipCanvasItem(object, command ? &axis : nullptr);
                   return ScriptValue {};
               }});
}

} // namespace OrvaneAppKit
