/*
 * Lets scripts read and change a document's symbol name, whether it has a window, and its canvas
 * selection. addProperties ties each key to a pair of functions that work inside mainActorSync and
 * reach the document, its controller or its item facades through the document object's registry. A
 * setter checks its target and value before applying the change and reports an error when either
 * fails. Only the symbol name goes through ScriptingEdit; the other two act on the document and
 * its view model directly.
 */
#include "OrvaneAppKit/Scripting/DocumentScriptingProperties.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneAppKit::DocumentScriptingProperties {

namespace {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptValue;

// For text that fails isValidSymbolName and for a name that isn't text. A bad visible flag uses
// scriptValueErrorNumber instead.
constexpr int documentPropertiesMalformedValue = 1016;
// For a well-formed value that the document's state rules out: hiding a document that already has
// a window.
constexpr int documentPropertiesNotAllowed = -10006;

// A null editor, or one of another kind, fails the cast and gives null. The pointer is borrowed
// and keeps nothing alive, so callers use it only within the block that fetched it.
OrvaneViewModel* documentPropertiesViewModel(DocumentEditor* editor)
{
    auto* viewModelEditor = dynamic_cast<ViewModelEditor*>(editor);
    return viewModelEditor ? viewModelEditor->viewModel().get() : nullptr;
}

} // namespace

// Cuts the name at each dot and checks the pieces in turn. For "custom.hand", the dot at 6 gives
// "custom", start moves to 7, and with no further dot the rest, "hand", is the last piece. An
// empty piece fails, so "", ".a" and "a..b" are all refused.
bool isValidSymbolName(std::string_view name)
{
    std::size_t start = 0;
    while (true) {
        const auto point = name.find('.', start);
        const auto component = name.substr(start, point == std::string_view::npos ? point : point - start);
        if (component.empty() || !OrvaneViewModel::isValidNameComponent(component))
            return false;
        if (point == std::string_view::npos)
            return true;
        // After a trailing dot, start equals the name's length. substr still allows that and gives
        // an empty piece, so "custom." is refused on the next turn.
        start = point + 1;
    }
}

ScriptValue symbolName(const ORVDocumentObject& document)
{
    return mainActorSync([&]() -> ScriptValue {
        const auto controller = document.scripting().controller();
        const auto model = controller ? controller->document() : nullptr;
        return model ? ScriptValue(model->symbolName()) : ScriptValue {};
    });
}

// Checks the name before opening the edit, so a refused name leaves the model and its undo history
// alone.
void setSymbolName(ORVDocumentObject& document, const ScriptValue& value)
{
    mainActorSync([&] {
        const auto controller = document.scripting().controller();
        const auto model = controller ? controller->document() : nullptr;
        if (!model) {
            ModelFacade::reportNoSuchObject(std::nullopt);
            return;
        }
        const auto* name = value.text();
        if (!name || !isValidSymbolName(*name)) {
            // A value that isn't text has nothing to quote, so the message then shows empty
            // quotation marks.
            const std::string shown = name ? *name : std::string();
            ModelFacade::reportScriptError(documentPropertiesMalformedValue,
                "\u201C" + shown
                    + "\u201D isn\u2019t a valid symbol name \u2014 use dot-separated lowercase words like "
                      "\"custom.hand.raised\".");
            return;
        }
        KQFileScripting::ScriptingEdit::perform(
            *controller, std::string("Rename Symbol"), [&] { model->setSymbolName(*name); });
    });
}

// Visible here means that the document has a window; whether it is hidden or covered isn't asked.
// A missing document reads as false, not as an empty value.
ScriptValue visible(const ORVDocumentObject& document)
{
    return mainActorSync([&]() -> ScriptValue {
        const auto* owner = document.scripting().document();
        return owner && owner->window() != nullptr;
    });
}

// Works in one direction only: true makes a window if there is none, while false is refused once a
// window exists and does nothing before that.
void setVisible(ORVDocumentObject& document, const ScriptValue& value)
{
    mainActorSync([&] {
        auto* owner = document.scripting().document();
        if (!owner) {
            ModelFacade::reportNoSuchObject(std::nullopt);
            return;
        }
        const auto shown = value.flag();
        if (!shown) {
            ModelFacade::reportScriptError(
                KQFileScripting::scriptValueErrorNumber, "Visible must be true or false.");
            return;
        }
        if (!*shown) {
            if (owner->window())
                ModelFacade::reportScriptError(documentPropertiesNotAllowed,
                    "Can't hide a document that is already showing. Close and reopen it without showing "
                    "instead.");
            return;
        }
        // Without this test, setting true on a document that already has a window would make its
        // window controllers again.
        if (!owner->window())
            owner->makeWindowControllers();
    });
}

// Gives references to the items' script facades, not the items themselves. Without a view model
// the list is empty and no error is reported.
ScriptValue selection(const ORVDocumentObject& document)
{
    return mainActorSync([&]() -> ScriptValue {
        KQFileScripting::ScriptList references;
        auto* owner = document.scripting().document();
        auto* viewModel = owner ? documentPropertiesViewModel(owner->editor().get()) : nullptr;
        if (!viewModel)
            return references;
        for (const auto& selected : viewModel->engine()->selection().selectedItems()) {
            // Selected entries without a backing model, or whose facade isn't a canvas item, are
            // left out, so the list can be shorter than the selection.
            auto model = selected ? backingModel(*selected) : nullptr;
            if (!model)
                continue;
            if (auto item = std::dynamic_pointer_cast<ORVCanvasItem>(document.scripting().facade(model)))
                references.push_back(KQFileScripting::ScriptKernel::reference(*item));
        }
        return references;
    });
}

// All or nothing: the items are gathered first, and one that can't be found ends the call with the
// old selection untouched.
void setSelection(ORVDocumentObject& document, const ScriptValue& value)
{
    mainActorSync([&] {
        auto* owner = document.scripting().document();
        if (!owner) {
            ModelFacade::reportNoSuchObject(std::nullopt);
            return;
        }
        // Lets a script give one item without a list around it: the value is wrapped as a list of
        // one, and both forms share the loop.
        const KQFileScripting::ScriptList single {value};
        const auto& given = value.list() ? *value.list() : single;
        // The getter takes the editor as it finds it, but selecting needs a view model, so this
        // asks the document to ensure one.
        auto* viewModel = documentPropertiesViewModel(&owner->ensureViewModel());
        if (!viewModel) {
            ModelFacade::reportNoSuchObject(std::nullopt);
            return;
        }
        KQCanvasCore::LayoutItems items;
        for (const auto& each : given) {
            const auto* reference = each.objectRef();
            std::shared_ptr<KQFileScripting::ScriptObject> object;
            if (reference && reference->specifier)
                object = KQFileScripting::ScriptObjectSpecifier::resolveOne(*reference->specifier, document);
            auto item = std::dynamic_pointer_cast<ORVCanvasItem>(object);
            auto model = item ? item->resolvedModel() : nullptr;
            // The reference leads to a model object, while the selection holds canvas items, so
            // the model's id is used to find its item in this view model. A null at any earlier
            // step ends here as well.
            auto canvasItem = model ? viewModel->items().item(model->id()) : nullptr;
            if (!canvasItem) {
                ModelFacade::reportNoSuchObject(std::string("one of those canvas items"));
                return;
            }
            items.push_back(std::move(canvasItem));
        }
        // Only an empty list gets here with no items, as a failed lookup has already returned; it
        // clears the selection.
        if (items.empty())
            viewModel->engine()->selection().deselectAll();
        else
            viewModel->engine()->selection().select(items, false);
    });
}

void addProperties(KQFileScripting::ScriptClass& documentClass)
{
    using KQFileScripting::ScriptObject;
    // The cast is unchecked, so these keys may only be added to a class whose objects are
    // ORVDocumentObject.
    const auto documentOf
        = [](ScriptObject& object) -> ORVDocumentObject& { return static_cast<ORVDocumentObject&>(object); };
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingSymbolName",
        [documentOf](ScriptObject& object) { return symbolName(documentOf(object)); },
        [documentOf](
            ScriptObject& object, const ScriptValue& value) { setSymbolName(documentOf(object), value); }});
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingVisible",
        [documentOf](ScriptObject& object) { return visible(documentOf(object)); },
        [documentOf](
            ScriptObject& object, const ScriptValue& value) { setVisible(documentOf(object), value); }});
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingSelection",
        [documentOf](ScriptObject& object) { return selection(documentOf(object)); },
        [documentOf](
            ScriptObject& object, const ScriptValue& value) { setSelection(documentOf(object), value); }});
}

} // namespace OrvaneAppKit::DocumentScriptingProperties
