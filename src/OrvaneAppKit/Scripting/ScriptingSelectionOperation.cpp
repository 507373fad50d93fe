/*
 * Borrows the canvas selection to run an editor command on given models. The models are first
 * turned into layout items of the document's view model, after their variant is brought forward if
 * needed. Then, inside one undo group, the items are selected, the operation runs, the resulting
 * selection is translated into scripting facades, and the earlier selection is put back. That
 * order matters, because the result is read from the same selection that is restored afterwards.
 */
#include "OrvaneAppKit/Scripting/ScriptingSelectionOperation.h"

#include "KQFileScripting/ModelFacade.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/UndoManager.h"

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;

namespace {

// Opens one undo group for the whole run when the controller has an undo manager.
class SelectionOperationUndoGroup {
public:
    explicit SelectionOperationUndoGroup(platform::UndoManager* undo)
        : m_undo(undo)
    {
        if (m_undo)
            m_undo->beginUndoGrouping();
    }
    // Closing the group in the destructor keeps begin and end balanced even when the operation
    // throws. The undo manager is held as a raw pointer and must outlive this object.
    ~SelectionOperationUndoGroup()
    {
        if (m_undo)
            m_undo->endUndoGrouping();
    }
    // A copy would end the same undo group a second time.
    SelectionOperationUndoGroup(const SelectionOperationUndoGroup&) = delete;
    SelectionOperationUndoGroup& operator=(const SelectionOperationUndoGroup&) = delete;

private:
    platform::UndoManager* m_undo;
};

ScriptingSelectionOperation selectionOperationReset(bool size)
{
    return [size](OrvaneViewModel& viewModel) {
        // With an engine of another class the operation returns without changing anything and
        // without reporting an error.
        auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(viewModel.engine());
        if (!engine)
            return;
        CommitDiscipline commit(viewModel.controller(), engine, viewModel.modelDidChange());
        if (size)
            commit.resetSelectedToNaturalSize();
        else
            commit.resetSelectedToNaturalPosition();
    };
}

} // namespace

std::optional<std::vector<std::shared_ptr<ORVCanvasItem>>> runSelectionOperation(
    const std::vector<std::shared_ptr<KQFile::CollectableModelObject>>& models,
    const std::shared_ptr<OrvaneCore::VariantModel>& variant, ORVScriptingRegistry& registry,
    const ScriptingSelectionOperation& operation)
{
    auto* document = registry.document();
    auto controller = registry.controller();
    auto* editor = document ? dynamic_cast<ViewModelEditor*>(&document->ensureViewModel()) : nullptr;
    auto viewModel = editor ? editor->viewModel() : nullptr;
    // A missing document, controller or view model, or an editor of another class, all end in the
    // same unnamed report before anything is touched.
    if (!document || !controller || !viewModel) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return std::nullopt;
    }

    // A null variant leaves the active alternate alone. If the active alternate already belongs to
    // the variant it also stays, even when it is not the primary one; only another variant's
    // alternate is replaced.
    if (variant) {
        auto active = viewModel->activeAlternate();
        auto owner = active ? active->parentVariant() : nullptr;
        auto primary = variant->primaryAlternate();
        if (owner != variant && primary)
            viewModel->setActiveAlternate(primary);
    }
    auto& engine = *viewModel->engine();

    // Model ids are kept instead of layout items, because the operation may delete models and an
    // id can be looked up again afterwards.
    std::vector<KQFile::ModelID> remembered;
    for (const auto& item : engine.selection().selectedItems()) {
        if (auto model = item ? backingModel(*item) : nullptr)
            remembered.push_back(model->id());
    }

    // All targets are resolved before any is selected, so a single null or unknown model abandons
    // the run with the selection not yet replaced.
    KQCanvasCore::LayoutItems targets;
    for (const auto& model : models) {
        auto item = model ? viewModel->items().item(model->id()) : nullptr;
        if (!item) {
            ModelFacade::reportNoSuchObject(std::string("one of those canvas items"));
            return std::nullopt;
        }
        targets.push_back(std::move(item));
    }

    std::vector<std::shared_ptr<ORVCanvasItem>> result;
    {
        const SelectionOperationUndoGroup group(controller->undoManager());
        engine.selection().select(targets, false);
        operation(*viewModel);
        // Selected items without a backing model, or whose facade is not a canvas item, are
        // skipped. The result can therefore be shorter than the selection, and an empty list still
        // counts as success.
        for (const auto& item : engine.selection().selectedItems()) {
            auto model = item ? backingModel(*item) : nullptr;
            if (auto facade
                = model ? std::dynamic_pointer_cast<ORVCanvasItem>(registry.facade(model)) : nullptr)
                result.push_back(std::move(facade));
        }
        KQCanvasCore::LayoutItems restored;
        for (const auto& id : remembered) {
            // The id's type picks the collection to search. A model the operation deleted is no
            // longer found there, so it is left out of the restored selection.
            const auto found = controller->allCollections().find(id.type);
            if (found == controller->allCollections().end() || !found->second->objectWithID(id))
                continue;
            if (auto item = viewModel->items().item(id))
                restored.push_back(std::move(item));
        }
        // Reached both when nothing was selected beforehand and when none of the remembered models
        // can be selected any more.
        if (restored.empty())
            engine.selection().deselectAll();
        else
            engine.selection().select(restored, false);
    }
    return result;
}

ScriptingSelectionOperation resetToNaturalSizeOperation()
{
    return selectionOperationReset(true);
}

ScriptingSelectionOperation resetToNaturalPositionOperation()
{
    return selectionOperationReset(false);
}

} // namespace OrvaneAppKit
