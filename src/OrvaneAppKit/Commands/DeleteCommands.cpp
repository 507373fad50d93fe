/*
 * Sends a delete request to the narrowest target that takes it, so one key press never removes
 * both path elements and the objects around them. Selected objects go through the canvas delete
 * operation, which gets the view model by way of a context, while a layer is emptied and deleted
 * straight on the model controller. Undo steps are named last, once the deletion has run.
 */
#include "OrvaneAppKit/Commands/DeleteCommands.h"

#include "KQCanvasCore/Operations/DeleteOperation.h"
#include "OrvaneAppKit/Commands/ItemModelsDeletion.h"
#include "OrvaneAppKit/Commands/OrvaneOperationContext.h"
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/ModelDeletion.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "platform/foundation/NotificationCenter.h"

#include <string_view>

namespace OrvaneAppKit {

using OrvaneCore::AdornmentModel;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::LayerModel;
using OrvaneCore::OrvaneModelController;

void DeleteCommands::deleteSelectionCommand()
{
    auto& engine = *m_viewModel.engine();
    // A false result from the element host falls through to the guides and then to the objects.
    if (engine.selection().activeElementHost() && engine.selection().deleteSelectedElements())
        return;
    if (UserGuides(m_viewModel).deleteSelectedGuide()) {
        m_viewModel.modelDidChange().send();
        return;
    }
    deleteSelection();
}

void DeleteCommands::deleteSelection()
{
    auto& engine = *m_viewModel.engine();
    const KQCanvasCore::LayoutItems selection = engine.selection().selectedItems();
    if (SelectedModels::of(selection).empty())
        return;
    OrvaneOperationContext context(m_viewModel.shared_from_this());
    const KQCanvasCore::DeleteOperation operation;
    if (!operation.isApplicable(selection, engine, context))
        return;
    operation.execute(selection, engine, context);
    nameUndoStep(*m_viewModel.controller(), operation.displayName());
}

bool DeleteCommands::deleteModelsOf(const KQCanvasCore::LayoutItems& items)
{
    return deleteModelsOfItems(m_viewModel, items);
}

void DeleteCommands::deleteLayer(const std::shared_ptr<LayerModel>& layer)
{
    if (!layer)
        return;
    // The successor is picked while the layer still has its alternate, because deletion nullifies
    // relationships. With ordered layers A, B, C, deleting A activates B, and deleting B or C
    // activates A.
    std::shared_ptr<LayerModel> next;
    if (const auto alternate = layer->alternate()) {
        for (const auto& candidate : alternate->orderedLayers()) {
            if (candidate->id() != layer->id()) {
                next = candidate;
                break;
            }
        }
    }
    auto& controller = *m_viewModel.controller();
    controller.performChangeGroup([&] {
        // Contents go before the layer, while they can still be reached from it.
        ModelDeletion::deleteContents(controller, *layer);
        controller.layers()->deleteObject(layer);
    });
    m_viewModel.setActiveLayerID(next ? std::optional(next->id()) : std::nullopt);
    m_viewModel.modelDidChange().send();
    nameUndoStep(controller, "Delete Layer");
}

} // namespace OrvaneAppKit
