/*
 * Lets scripts read and set which points or subpaths of a path are selected in the editor. The
 * getters start from the shape item currently being edited and answer an empty list when there is
 * none. The setters share setSelectedParts(), which resolves every given reference to a part of
 * one shape and only then calls selectPathElements() to change the editor. That function may
 * switch the shown alternate and the edited item before it selects, so its steps depend on their
 * order.
 */
#include "OrvaneAppKit/Scripting/DocumentPathSelectionScripting.h"

#include "KQCanvasPaths/PathGeometry.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Commands/SubpathClipboard.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVPathScripting.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <unordered_set>

namespace OrvaneAppKit::DocumentPathSelectionScripting {

namespace {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptValue;

// Used for both refusals: an item whose geometry is no path, and parts taken from more than one
// shape.
constexpr int pathSelectionBrokenRule = 1013;

OrvaneViewModel* pathSelectionViewModel(DocumentEditor* editor)
{
    // A null editor and an editor of another kind both give null, which the getters treat as
    // nothing selected.
    auto* viewModelEditor = dynamic_cast<ViewModelEditor*>(editor);
    return viewModelEditor ? viewModelEditor->viewModel().get() : nullptr;
}

// The shape item being edited, when it still has its model.
std::shared_ptr<ShapeItem> pathSelectionHost(OrvaneViewModel& viewModel)
{
    auto host = std::dynamic_pointer_cast<ShapeItem>(viewModel.engine()->selection().activeElementHost());
    return host && host->model() ? host : nullptr;
}

ScriptValue selectedPathPoints(ORVDocumentObject& document)
{
    KQFileScripting::ScriptList references;
    auto* owner = document.scripting().document();
    auto* viewModel = owner ? pathSelectionViewModel(owner->editor().get()) : nullptr;
    const auto host = viewModel ? pathSelectionHost(*viewModel) : nullptr;
    if (!host)
        return references;
    const auto shape = host->model();
    const auto geometry = shape->geometry();
    const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
    if (!path)
        return references;
    // The selection can also hold whole items or elements of other hosts, so it is first narrowed
    // to element ids of this host.
    std::unordered_set<platform::UUID> selected;
    for (const auto& id : viewModel->engine()->selection().selectedSelectionIDs())
        if (id.isElement() && id.host == host->id())
            selected.insert(id.element);
    // Walking the path instead of the selection gives the points in path order: nodes selected as
    // third, then first, are answered as first, third. Selected elements that aren't nodes match
    // nothing here and drop out.
    for (const auto& subpath : path->subpaths)
        for (const auto& node : subpath.nodes)
            if (selected.contains(node.id))
                references.push_back(KQFileScripting::ScriptKernel::reference(
                    *scriptingPathPoint(document.scripting(), shape->id(), subpath.id, node.id)));
    return references;
}

ScriptValue selectedSubpaths(ORVDocumentObject& document)
{
    KQFileScripting::ScriptList references;
    auto* owner = document.scripting().document();
    auto* viewModel = owner ? pathSelectionViewModel(owner->editor().get()) : nullptr;
    const auto host = viewModel ? pathSelectionHost(*viewModel) : nullptr;
    if (!host)
        return references;
    const auto shapeID = host->model()->id();
    // Here SubpathClipboard decides which subpaths count as selected, and the references keep its
    // order.
    for (const auto& id : SubpathClipboard(*viewModel).selectedSubpathIDs(*host))
        references.push_back(
            KQFileScripting::ScriptKernel::reference(*scriptingSubpath(document.scripting(), shapeID, id)));
    return references;
}

// Enters the shape's path for editing, showing its variant first, and selects the elements.
void selectPathElements(ORVDocumentObject& document, const std::shared_ptr<OrvaneCore::ShapeModel>& shape,
    const std::vector<platform::UUID>& ids)
{
    auto* owner = document.scripting().document();
    // The getters make do with the editor the document has at the moment; setting a selection
    // needs a view model, so it goes through ensureViewModel().
    auto* viewModel = owner ? pathSelectionViewModel(&owner->ensureViewModel()) : nullptr;
    if (!viewModel) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return;
    }
    auto& engine = *viewModel->engine();
    // No shape means clear. The selection is emptied only while an element host is active, so a
    // selection of whole items is left alone.
    if (!shape) {
        if (engine.selection().activeElementHost())
            engine.selection().select(std::vector<KQCanvasCore::SelectionID> {}, false);
        return;
    }
    // Checked before anything in the editor changes, so a refused shape leaves the shown variant
    // and the selection as they were.
    if (!shape->geometry().as<KQCanvasPaths::PathGeometry>()) {
        ModelFacade::reportScriptError(pathSelectionBrokenRule, "Only a path item's points can be selected.");
        return;
    }
    // A shape without a parent group may sit under a clip mask instead, whose id then serves to
    // find the containing variant.
    const auto& parentGroup = shape->parentGroupID() ? shape->parentGroupID() : shape->clipMaskID();
    if (auto variant = document.scripting().containingVariant(shape->parentLayerID(), parentGroup)) {
        const auto active = viewModel->activeAlternate();
        const auto shown = active ? active->parentVariant() : nullptr;
        // Switches only when another variant is shown. If the shape's variant is already on screen
        // through an alternate other than the primary one, that alternate stays active.
        if (shown != variant) {
            if (auto primary = variant->primaryAlternate())
                viewModel->setActiveAlternate(primary);
        }
    }
    // Looked up after the switch above, so the lookup runs with the shape's own variant showing.
    auto item = viewModel->items().item(*shape);
    if (!item) {
        ModelFacade::reportNoSuchObject(std::string("that path item"));
        return;
    }
    // When this item is already being edited, leaving and entering it again is skipped and only
    // the selection changes.
    if (std::dynamic_pointer_cast<ShapeItem>(engine.selection().activeElementHost()) != item) {
        // Leaves every nested scope, as exitScope() is called until it answers false. The path is
        // then reloaded and the old selection dropped before the item becomes the host.
        while (engine.scopes().exitScope()) { }
        item->reloadPathGeometry();
        engine.selection().deselectAll();
        engine.selection().enterElementHost(item);
    }
    std::vector<KQCanvasCore::SelectionID> selection;
    selection.reserve(ids.size());
    // An element id is paired with its host's id, the same pairing selectedPathPoints() compares
    // when reading the selection back. Repeated ids are passed on as given.
    for (const auto& id : ids)
        selection.push_back(KQCanvasCore::SelectionID::makeElement(item->id(), id));
    engine.selection().select(selection, false);
}

// The common procedure of both setters: every object names a part of one live shape.
template<class Part>
void setSelectedParts(ORVDocumentObject& document, const ScriptValue& value, const char* description,
    const char* oneShapeMessage, platform::UUID (*partID)(const Part&))
{
    const KQFileScripting::ScriptList single {value};
    // Brings three forms to one list: a list is taken as it is, a missing value becomes an empty
    // list, and a lone reference p becomes {p}. An empty list then clears the selection.
    const auto& given
        = value.list() ? *value.list() : (value.isMissing() ? KQFileScripting::ScriptList {} : single);
    if (given.empty()) {
        selectPathElements(document, nullptr, {});
        return;
    }
    std::shared_ptr<OrvaneCore::ShapeModel> common;
    std::vector<platform::UUID> ids;
    // Nothing is selected until the loop has finished, so one bad reference among many leaves the
    // editor untouched.
    for (const auto& each : given) {
        const auto* reference = each.objectRef();
        std::shared_ptr<ScriptObject> object;
        if (reference && reference->specifier)
            object = KQFileScripting::ScriptObjectSpecifier::resolveOne(*reference->specifier, document);
        // A value that is no reference, a specifier that resolves to nothing and an object of the
        // wrong class all give a null part here, and so the same error below.
        const auto* part = dynamic_cast<const Part*>(object.get());
        auto& registry = part ? part->scripting() : document.scripting();
        auto controller = part && registry.document() ? registry.controller() : nullptr;
        // Looking the shape up by id also catches a part object that outlived its shape.
        auto shape = controller ? controller->shapes()->objectWithID(part->shapeID()) : nullptr;
        if (!shape) {
            ModelFacade::reportNoSuchObject(std::string(description));
            return;
        }
        // Shapes are compared by identity, and the first part sets the one to match: for points of
        // shapes A, A and B the third is refused and no point is selected.
        if (common && shape != common) {
            ModelFacade::reportScriptError(pathSelectionBrokenRule, oneShapeMessage);
            return;
        }
        common = shape;
        ids.push_back(partID(*part));
    }
    selectPathElements(document, common, ids);
}

// Points and subpaths name their id accessors differently, so each setter passes a small function
// like this one to the shared template.
platform::UUID pathSelectionNodeID(const ORVPathPoint& point)
{
    return point.nodeID();
}

platform::UUID pathSelectionSubpathID(const ORVSubpath& subpath)
{
    return subpath.subpathID();
}

ORVDocumentObject& pathSelectionDocument(ScriptObject& object)
{
    // Unchecked, so it holds only for handlers registered on the document class, as
    // addProperties() does.
    return static_cast<ORVDocumentObject&>(object);
}

} // namespace

void addProperties(KQFileScripting::ScriptClass& documentClass)
{
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingSelectedPathPoints",
        [](ScriptObject& object) {
            // The lambda's result is handed back by mainActorSync(), so the captured references
            // are still alive while it runs.
            return mainActorSync([&] { return selectedPathPoints(pathSelectionDocument(object)); });
        },
        [](ScriptObject& object, const ScriptValue& value) {
            mainActorSync([&] {
                setSelectedParts<ORVPathPoint>(pathSelectionDocument(object), value,
                    "one of those path points", "Selected path points must all belong to one path item.",
                    &pathSelectionNodeID);
            });
        }});
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingSelectedSubpaths",
        [](ScriptObject& object) {
            return mainActorSync([&] { return selectedSubpaths(pathSelectionDocument(object)); });
        },
        [](ScriptObject& object, const ScriptValue& value) {
            mainActorSync([&] {
                // The template argument and the id function must belong together: ORVSubpath
                // limits the accepted references to subpaths, so a path point given here is
                // reported as no such object.
                setSelectedParts<ORVSubpath>(pathSelectionDocument(object), value, "one of those subpaths",
                    "Selected subpaths must all belong to one path item.", &pathSelectionSubpathID);
            });
        }});
}

} // namespace OrvaneAppKit::DocumentPathSelectionScripting
