/*
 * Turns a scripted position into a list index and carries out the reorder. The variant half
 * computes the index in the list without the moved variant and relies on the caller's open edit;
 * the subpath half counts places with the moved subpath still in the list and opens its own edit.
 * Refused destinations are reported as script errors, and those checks come before the edit, so a
 * refused move leaves the order as it was.
 */
#include "KQCanvasPaths/PathGeometry.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Palette/SubpathMoveCommands.h"
#include "OrvaneAppKit/Scripting/ORVPathScripting.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVShapeKinds.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"
#include "OrvaneAppKit/ScriptingCommands/MoveCommandParts.h"
#include "OrvaneAppKit/ScriptingCommands/SelectionOperationRunner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"

#include <algorithm>

namespace OrvaneAppKit::MoveCommand {

namespace {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptValue;

constexpr int moveReorderWrongPlace = -10024;

// Null when the document's editor is not a ViewModelEditor. The pointer is borrowed, so callers
// must not keep it beyond the command.
OrvaneViewModel* moveReorderViewModel(OrvaneDocument& document)
{
    auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
    return editor ? editor->viewModel().get() : nullptr;
}

// Null for geometry of another kind. The geometry passed in must stay alive while the result is
// read.
const KQCanvasPaths::PathGeometry* moveReorderPath(const OrvaneCore::ShapeGeometry& geometry)
{
    return geometry.as<KQCanvasPaths::PathGeometry>();
}

// Zero-based place of the subpath with this id. Geometry that is not a path and an id that is not
// in it both give no value.
std::optional<int> moveReorderSubpathIndex(const OrvaneCore::ShapeModel& shape, const platform::UUID& id)
{
    const auto geometry = shape.geometry();
    const auto* path = moveReorderPath(geometry);
    if (!path)
        return std::nullopt;
    for (std::size_t index = 0; index < path->subpaths.size(); ++index)
        if (path->subpaths[index].id == id)
            return static_cast<int>(index);
    return std::nullopt;
}

} // namespace

void moveScriptVariant(ORVVariant& facade, const std::shared_ptr<KQFileScripting::ScriptObject>& reference,
    MovePosition position)
{
    auto variant = facade.model<OrvaneCore::VariantModel>();
    auto* document = facade.scripting().document();
    if (!variant || !document) {
        ModelFacade::reportNoSuchObject(std::string("that variant"));
        return;
    }
    auto* viewModel = moveReorderViewModel(*document);
    if (!viewModel)
        return;
    // Tested before the position is looked at, so the primary variant is refused even where the
    // move would change nothing.
    if (variant->role() == OrvaneCore::VariantRole::primary) {
        ModelFacade::reportScriptError(moveReorderWrongPlace, "The primary variant stays first.");
        return;
    }
    // The moved variant is taken out first, so target counts places among the remaining ones. With
    // P, A, B, C, moving A after C searches P, B, C, finds 2 and gives 3.
    auto others = viewModel->orderedVariants();
    std::erase(others, variant);
    std::int64_t target = static_cast<std::int64_t>(others.size());
    if (position == MovePosition::before || position == MovePosition::after) {
        auto* neighbour = dynamic_cast<ORVVariant*>(reference.get());
        // A neighbour counts only if it shares the moved variant's registry. A null reference, an
        // object of another class and a variant of another document all end in the error below.
        auto neighbourModel = neighbour && &neighbour->scripting() == &facade.scripting()
            ? neighbour->model<OrvaneCore::VariantModel>()
            : nullptr;
        if (!neighbourModel) {
            ModelFacade::reportScriptError(moveReorderWrongPlace, "No such variant to move next to.");
            return;
        }
        const auto found = std::find(others.begin(), others.end(), neighbourModel);
        // Next to itself: already there.
        if (found == others.end())
            return;
        target = (found - others.begin()) + (position == MovePosition::after ? 1 : 0);
    } else if (position == MovePosition::beginning) {
        // Place 0 belongs to the primary variant, so the beginning is the place just behind it.
        target = 1;
    }
    // Reached by asking for a place before the primary variant: it is found at 0, which makes
    // target 0. After it gives 1 and passes.
    if (target < 1) {
        ModelFacade::reportScriptError(moveReorderWrongPlace, "Nothing goes before the primary variant.");
        return;
    }
    viewModel->moveVariant(*variant, target);
}

// Resolves the source, then the destination item and index, and only then chooses between a
// reorder within one shape and a move between two.
ScriptValue moveScriptSubpath(ORVSubpath& subpath,
    const std::shared_ptr<KQFileScripting::ScriptObject>& destination, MovePosition position)
{
    auto& registry = subpath.scripting();
    auto* document = registry.document();
    auto controller = document ? registry.controller() : nullptr;
    auto source = controller ? controller->shapes()->objectWithID(subpath.shapeID()) : nullptr;
    const auto sourceIndex = source ? moveReorderSubpathIndex(*source, subpath.subpathID()) : std::nullopt;
    if (!sourceIndex) {
        ModelFacade::reportNoSuchObject(std::string("that subpath"));
        return {};
    }
    // Before and after name a subpath of the destination path item.
    std::shared_ptr<ORVPathItem> item;
    // No value means the end; it stays unset for that position and is resolved later.
    std::optional<int> index;
    if (position == MovePosition::before || position == MovePosition::after) {
        if (auto* neighbour = dynamic_cast<ORVSubpath*>(destination.get())) {
            // Looked up through the neighbour's own registry, so a subpath of another document
            // still resolves and gets the message about one document further down.
            auto neighbourShape = neighbour->scripting().controller()
                ? neighbour->scripting().controller()->shapes()->objectWithID(neighbour->shapeID())
                : nullptr;
            const auto at = neighbourShape ? moveReorderSubpathIndex(*neighbourShape, neighbour->subpathID())
                                           : std::nullopt;
            if (at) {
                item = std::dynamic_pointer_cast<ORVPathItem>(neighbour->scripting().facade(neighbourShape));
                index = *at + (position == MovePosition::after ? 1 : 0);
            }
        }
    } else {
        item = std::dynamic_pointer_cast<ORVPathItem>(destination);
        if (position == MovePosition::beginning)
            index = 0;
    }
    auto target = item ? item->model<OrvaneCore::ShapeModel>() : nullptr;
    // Also catches a destination that never resolved, since item is then still null.
    if (!target || !moveReorderPath(target->geometry())) {
        ModelFacade::reportScriptError(moveReorderWrongPlace,
            "Subpaths move into a path item \u2014 e.g. 'to end of subpaths of path item 2 of layer 1'.");
        return {};
    }
    if (&item->scripting() != &registry) {
        ModelFacade::reportScriptError(moveReorderWrongPlace, "Subpaths move within one document.");
        return {};
    }
    // Same shape, so the path check above covers the source too. For a, b, c, moving a after c
    // gives 3, the same value as the end.
    if (target == source) {
        // An index counts places in the list as it stands, the subpath's own included.
        const int to = index.value_or(static_cast<int>(moveReorderPath(source->geometry())->subpaths.size()));
        KQFileScripting::ScriptingEdit::perform(*controller, std::string("Move"),
            [&] { OrvaneCore::moveSubpath(*source, subpath.subpathID(), to); });
        return subpath.objectSpecifier() ? KQFileScripting::ScriptKernel::reference(subpath) : ScriptValue {};
    }
    auto sourceItem = std::dynamic_pointer_cast<ORVCanvasItem>(registry.facade(source));
    if (!sourceItem) {
        ModelFacade::reportNoSuchObject(std::string("that subpath"));
        return {};
    }
    const auto variant = SelectionOperationRunner::containingVariant(*sourceItem);
    if (!variant || variant != SelectionOperationRunner::containingVariant(*item)) {
        ModelFacade::reportScriptError(
            moveReorderWrongPlace, "Subpaths move between path items of the same variant.");
        return {};
    }
    auto* viewModel = moveReorderViewModel(*document);
    if (!viewModel) {
        ModelFacade::reportNoSuchObject(std::string("that subpath"));
        return {};
    }
    // The move below works through the view model, so the variant holding both items is made
    // active first. An alternate of it that is already active stays; nothing here switches back
    // afterwards.
    const auto active = viewModel->activeAlternate();
    if (!active || active->parentVariant() != variant) {
        if (auto primary = variant->primaryAlternate())
            viewModel->setActiveAlternate(primary);
    }
    // Filled inside the edit and read after it, so perform must have run the block by the time it
    // returns.
    std::vector<platform::UUID> moved;
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Move"), [&] {
        moved = SubpathMoveCommands(*viewModel).moveSubpaths({subpath.subpathID()}, source, target, index);
    });
    if (moved.empty()) {
        ModelFacade::reportNoSuchObject(std::string("that subpath"));
        return {};
    }
    // The incoming facade was resolved through the source shape, so the answer is built anew from
    // the destination shape and the id the move handed back.
    const auto landed = scriptingSubpath(registry, target->id(), moved.front());
    return landed->objectSpecifier() ? KQFileScripting::ScriptKernel::reference(*landed) : ScriptValue {};
}

} // namespace OrvaneAppKit::MoveCommand
