/*
 * Adds reset and detach commands to scripting class tables, with handlers that work on proxies and
 * adornments and, for detaching, slashes. A handler turns the script object into its facade and
 * looks up the model when the command runs, reporting a missing object if that fails. Resets run
 * as a selection operation on that single model and answer with a reference to the object, while a
 * detach runs inside one scripting edit and answers whether it took place.
 */
#include "OrvaneAppKit/Scripting/PlacedInstanceCommands.h"

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Commands/AdornmentCommands.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingSelectionOperation.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

namespace {

// The parent links of a proxy or an adornment; none for anything else.
std::optional<std::pair<std::optional<KQFile::ModelID>, std::optional<KQFile::ModelID>>>
placedInstanceParents(const KQFile::CollectableModelObject& model)
{
    // Either ID of the pair may be empty; an empty result as a whole means the model is of neither
    // type.
    if (const auto* proxy = dynamic_cast<const OrvaneCore::ProxyModel*>(&model))
        return std::pair {proxy->parentLayerID(), proxy->parentGroupID()};
    if (const auto* adornment = dynamic_cast<const OrvaneCore::AdornmentModel*>(&model))
        return std::pair {adornment->parentLayerID(), adornment->parentGroupID()};
    return std::nullopt;
}

ScriptValue placedInstanceReset(ScriptObject& object, bool size)
{
    auto* facade = dynamic_cast<ORVFacade*>(&object);
    auto model = facade ? facade->resolvedModel() : nullptr;
    // Slashes have no parents here, so a reset refuses them like a missing object, although
    // placedInstanceDetach accepts them.
    const auto parents = model ? placedInstanceParents(*model) : std::nullopt;
    if (!parents) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return {};
    }
    auto& registry = facade->scripting();
    // The operation needs the variant around the instance, which is found from its parent layer or
    // group.
    const auto variant = registry.containingVariant(parents->first, parents->second);
    const auto result = runSelectionOperation(
        {model}, variant, registry, size ? resetToNaturalSizeOperation() : resetToNaturalPositionOperation());
    // A failed operation gives a missing value, which tells the script apart from success, where
    // it gets the object back.
    if (!result)
        return {};
    return KQFileScripting::ScriptKernel::reference(*facade);
}

const char* placedInstanceNoun(const KQFile::CollectableModelObject* model, const ORVFacade* facade)
{
    // Binding to a const reference keeps the string alive until the function returns. The class
    // name matters when the model is gone: casting a null model gives null, and the name alone
    // picks the noun.
    const auto& name = facade ? facade->scriptClass().name() : std::string();
    if (dynamic_cast<const OrvaneCore::SlashModel*>(model) || name == "ORVSlash")
        return "that slash";
    if (dynamic_cast<const OrvaneCore::AdornmentModel*>(model) || name == "ORVAdornment")
        return "that adornment";
    return "that proxy";
}

ScriptValue placedInstanceDetach(ScriptObject& object)
{
    auto* facade = dynamic_cast<ORVFacade*>(&object);
    auto model = facade ? facade->resolvedModel() : nullptr;
    auto* document = facade ? facade->scripting().document() : nullptr;
    auto controller = facade ? facade->scripting().controller() : nullptr;
    auto* editor = document ? dynamic_cast<ViewModelEditor*>(&document->ensureViewModel()) : nullptr;
    auto viewModel = editor ? editor->viewModel() : nullptr;
    // One test covers a wrong object type, a deleted model, a closed document and a view model of
    // another kind. The facade may be null here, which placedInstanceNoun allows for.
    if (!model || !controller || !viewModel) {
        ModelFacade::reportNoSuchObject(std::string(placedInstanceNoun(model.get(), facade)));
        return {};
    }
    // Set inside the edit and returned after it; a model of none of the three types leaves it
    // false without an error.
    bool detached = false;
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Detach"), [&] {
        if (auto proxy = std::dynamic_pointer_cast<OrvaneCore::ProxyModel>(model))
            detached = viewModel->detachProxy(*proxy, true);
        else if (auto adornment = std::dynamic_pointer_cast<OrvaneCore::AdornmentModel>(model))
            detached = AdornmentCommands(*viewModel).detachAdornmentInstance(adornment);
        else if (auto slash = std::dynamic_pointer_cast<OrvaneCore::SlashModel>(model))
            detached = AdornmentCommands(*viewModel).detachSlash(slash);
    });
    return detached;
}

} // namespace

void addPlacedInstanceResetCommands(KQFileScripting::ScriptClass& table)
{
    // Both handlers share placedInstanceReset; true resets the size, false the position.
    table.add(KQFileScripting::ScriptCommandHandler {"handleResetNaturalSizeScriptCommand",
        [](ScriptObject& object, const ScriptRecord&) { return placedInstanceReset(object, true); }});
    table.add(KQFileScripting::ScriptCommandHandler {"handleResetNaturalPositionScriptCommand",
        [](ScriptObject& object, const ScriptRecord&) { return placedInstanceReset(object, false); }});
}

void addPlacedInstanceDetachCommand(KQFileScripting::ScriptClass& table)
{
    // Added apart from the resets, so a table can offer detaching without them.
    table.add(KQFileScripting::ScriptCommandHandler {"handleDetachScriptCommand",
        [](ScriptObject& object, const ScriptRecord&) { return placedInstanceDetach(object); }});
}

} // namespace OrvaneAppKit
