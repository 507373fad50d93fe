/*
 * Connects three document properties to the model and to the editor's view model, with each getter
 * and setter run through the main-thread check. Getters work with the editor as it stands, while
 * setters first resolve the script's reference to a live model and only then ask for a view model
 * to be ensured. Models go out to scripts as references to their registry facades and come back in
 * by resolving a specifier against the document. What can't be read becomes an empty value; a
 * reference that can't be resolved is reported as a missing object.
 */
#include "OrvaneAppKit/Scripting/DocumentViewStateScripting.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVLayer.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneAppKit::DocumentViewStateScripting {

namespace {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptValue;

// A null editor is fine here, since dynamic_cast of null gives null, so callers test only the
// result. The pointer is borrowed and must not be kept beyond the call.
OrvaneViewModel* viewStateViewModel(DocumentEditor* editor)
{
    auto* viewModelEditor = dynamic_cast<ViewModelEditor*>(editor);
    return viewModelEditor ? viewModelEditor->viewModel().get() : nullptr;
}

// The cast is unchecked: it holds only while these properties are added to the document's class
// and no other.
ORVDocumentObject& viewStateDocument(ScriptObject& object)
{
    return static_cast<ORVDocumentObject&>(object);
}

// An object without a specifier can't be named in a script, so it reads as an empty value, just as
// a null one does.
ScriptValue viewStateReference(const std::shared_ptr<ScriptObject>& object)
{
    return object && object->objectSpecifier() ? KQFileScripting::ScriptKernel::reference(*object)
                                               : ScriptValue {};
}

// The facade of the model the value names, when it is of the class asked for and its model lives.
template<class Facade, class Model>
std::shared_ptr<Model> viewStateModel(ORVDocumentObject& document, const ScriptValue& value)
{
    // A value that is no reference, a reference without a specifier, one that resolves to nothing
    // and one of another class all end as null, so a setter handles them with a single test.
    const auto* reference = value.objectRef();
    std::shared_ptr<ScriptObject> object;
    if (reference && reference->specifier)
        object = KQFileScripting::ScriptObjectSpecifier::resolveOne(*reference->specifier, document);
    // The raw facade pointer stays valid because the shared object above is held until the
    // function returns.
    auto* facade = dynamic_cast<Facade*>(object.get());
    return facade ? facade->template model<Model>() : nullptr;
}

ScriptValue attribution(ORVDocumentObject& document)
{
    const auto controller = document.scripting().controller();
    const auto model = controller ? controller->document() : nullptr;
    if (!model)
        return {};
    const auto found = model->attribution();
    if (!found)
        return {};
    // The source name is in every record, while a field the model lacks is left out altogether. An
    // icon with only a title and an author gives a record of three entries.
    KQFileScripting::ScriptRecord record {{"source name", found->sourceName}};
    const auto add = [&](const char* key, const std::optional<std::string>& field) {
        if (field)
            record.emplace_back(key, *field);
    };
    add("title", found->title);
    add("author", found->author);
    add("author URL", found->authorURL);
    add("license name", found->licenseName);
    add("license SPDX", found->licenseSPDX);
    add("license URL", found->licenseURL);
    add("usage restrictions", found->usageRestrictions);
    return record;
}

// Prefers the variant that owns the editor's active alternate. Without a view model, an active
// alternate or a parent for it, falls back to the first variant in the primary role, so a document
// with no editor can still answer.
ScriptValue activeVariant(ORVDocumentObject& document)
{
    auto* owner = document.scripting().document();
    const auto controller = document.scripting().controller();
    if (!owner || !controller)
        return {};
    std::shared_ptr<OrvaneCore::VariantModel> variant;
    if (auto* viewModel = viewStateViewModel(owner->editor().get())) {
        if (const auto alternate = viewModel->activeAlternate())
            variant = alternate->parentVariant();
    }
    if (!variant) {
        for (const auto& each : controller->variants()->all()) {
            if (each->role() == OrvaneCore::VariantRole::primary) {
                variant = each;
                break;
            }
        }
    }
    if (!variant)
        return {};
    return viewStateReference(std::dynamic_pointer_cast<ORVVariant>(document.scripting().facade(variant)));
}

void setActiveVariant(ORVDocumentObject& document, const ScriptValue& value)
{
    // Resolved before the view model is ensured, so a bad reference is reported without an editor
    // being made for it.
    const auto variant = viewStateModel<ORVVariant, OrvaneCore::VariantModel>(document, value);
    auto* owner = document.scripting().document();
    if (!variant || !owner) {
        ModelFacade::reportNoSuchObject(std::string("that variant"));
        return;
    }
    auto* viewModel = viewStateViewModel(&owner->ensureViewModel());
    if (!viewModel)
        return;
    // View state holds an alternate, not a variant, so the variant is entered through its primary
    // alternate. Without one the current state stays as it is and nothing is reported.
    if (auto primary = variant->primaryAlternate())
        viewModel->setActiveAlternate(primary);
}

// Has no fallback to the model, unlike the active variant: a document without a view model reads
// as an empty value.
ScriptValue activeLayer(ORVDocumentObject& document)
{
    auto* owner = document.scripting().document();
    auto* viewModel = owner ? viewStateViewModel(owner->editor().get()) : nullptr;
    if (!viewModel)
        return {};
    const auto layer = ActiveLayer(*viewModel).ensureActiveLayer();
    if (!layer)
        return {};
    return viewStateReference(std::dynamic_pointer_cast<ORVLayer>(document.scripting().facade(layer)));
}

// Follows the order of setActiveVariant: resolve, report a failure, and only then ensure the view
// model.
void setActiveLayer(ORVDocumentObject& document, const ScriptValue& value)
{
    const auto layer = viewStateModel<ORVLayer, OrvaneCore::LayerModel>(document, value);
    auto* owner = document.scripting().document();
    if (!layer || !owner) {
        ModelFacade::reportNoSuchObject(std::string("that layer"));
        return;
    }
    if (auto* viewModel = viewStateViewModel(&owner->ensureViewModel()))
        ActiveLayer(*viewModel).setActiveLayer(*layer);
}

} // namespace

void addProperties(KQFileScripting::ScriptClass& documentClass)
{
    // The empty setter leaves the attribution without a way to write it. The inner lambdas may
    // capture by reference because mainActorSync runs its body before it returns.
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingAttribution",
        [](ScriptObject& object) {
            return mainActorSync([&] { return attribution(viewStateDocument(object)); });
        },
        {}});
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingActiveVariant",
        [](ScriptObject& object) {
            return mainActorSync([&] { return activeVariant(viewStateDocument(object)); });
        },
        [](ScriptObject& object, const ScriptValue& value) {
            mainActorSync([&] { setActiveVariant(viewStateDocument(object), value); });
        }});
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingActiveLayer",
        [](ScriptObject& object) {
            return mainActorSync([&] { return activeLayer(viewStateDocument(object)); });
        },
        [](ScriptObject& object, const ScriptValue& value) {
            mainActorSync([&] { setActiveLayer(viewStateDocument(object), value); });
        }});
}

} // namespace OrvaneAppKit::DocumentViewStateScripting
