/*
 * Builds the handlers that delete one element of a scripting container, chosen by a zero-based
 * index into the list the container's key answers. Each handler asks for the list anew when it is
 * called, resolves the facade at the index to its model, and reports an error if that fails. Only
 * then does it open the edit step, in which the contents of a container are deleted ahead of the
 * container itself.
 */
#include "OrvaneAppKit/Scripting/ScriptingRemoval.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/ViewModel/ModelDeletion.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;

namespace {

// The model object of the facade at a zero-based index of the list; none outside it.
std::shared_ptr<KQFile::CollectableModelObject> scriptedRemovalTarget(
    const ScriptElement::Objects& objects, std::int64_t index)
{
    // Indices before the first element are refused as firmly as those past the last.
    if (index < 0 || index >= static_cast<std::int64_t>(objects.size()))
        return nullptr;
    // An element that is not an ORVFacade gives null here, so the callers treat it just like an
    // index outside the list. In a list of three, 0 to 2 can resolve while -1 and 3 are refused
    // above.
    auto facade = std::dynamic_pointer_cast<ORVFacade>(objects[static_cast<std::size_t>(index)]);
    return facade ? facade->resolvedModel() : nullptr;
}

// Every relationship only nullifies on deletion: a group or clip mask deleted alone would leave
// its contents in the document without a container.
void deleteScriptedCanvasItem(OrvaneCore::OrvaneModelController& controller,
    const std::shared_ptr<KQFile::CollectableModelObject>& item)
{
    if (auto group = std::dynamic_pointer_cast<OrvaneCore::GroupModel>(item)) {
        // Contents go first, while the group still leads to them; once the group is deleted its
        // relationships are nullified and they could no longer be reached through it.
        ModelDeletion::deleteContents(controller, *group);
        controller.groups()->deleteObject(group);
    } else if (auto clip = std::dynamic_pointer_cast<OrvaneCore::ClipMaskModel>(item)) {
        ModelDeletion::deleteContents(controller, *clip);
        controller.clipMasks()->deleteObject(clip);
    } else if (auto shape = std::dynamic_pointer_cast<OrvaneCore::ShapeModel>(item)) {
        controller.shapes()->deleteObject(shape);
    }
}

} // namespace

ScriptElement::Remove canvasItemRemover(ScriptElement::List list)
{
    // The handler keeps its own copy of the list function and calls it at each removal, so the
    // index counts among the elements present at that moment, not those present when the handler
    // was made.
    return [list = std::move(list)](ScriptObject& object, std::int64_t index) {
        auto* container = dynamic_cast<ORVFacade*>(&object);
        auto target = container ? scriptedRemovalTarget(list(object), index) : nullptr;
        auto controller = container ? container->scripting().controller() : nullptr;
        if (!controller || !target) {
            ModelFacade::reportNoSuchObject(std::string("that canvas item"));
            return;
        }
        // The target is resolved before the step opens, so a failed lookup changes nothing. The
        // block captures locals by reference and therefore has to run before perform returns.
        KQFileScripting::ScriptingEdit::perform(
            *controller, std::string("Script Edit"), [&] { deleteScriptedCanvasItem(*controller, target); });
    };
}

ScriptElement::Remove layerRemover(ScriptElement::List list)
{
    return [list = std::move(list)](ScriptObject& object, std::int64_t index) {
        auto* canvas = dynamic_cast<ORVFacade*>(&object);
        auto controller
            = canvas && canvas->scripting().document() ? canvas->scripting().controller() : nullptr;
        // Tested before the list is asked for, so a vanished document is reported without a name
        // and is not mistaken for a missing layer.
        if (!controller) {
            ModelFacade::reportNoSuchObject(std::nullopt);
            return;
        }
        // An element whose model is not a layer becomes null in the cast and is reported like an
        // index out of range.
        auto layer
            = std::dynamic_pointer_cast<OrvaneCore::LayerModel>(scriptedRemovalTarget(list(object), index));
        if (!layer) {
            ModelFacade::reportNoSuchObject(std::string("that layer"));
            return;
        }
        KQFileScripting::ScriptingEdit::perform(*controller, std::string("Script Edit"), [&] {
            ModelDeletion::deleteContents(*controller, *layer);
            controller->layers()->deleteObject(layer);
        });
    };
}

} // namespace OrvaneAppKit
