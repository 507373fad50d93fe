/*
 * Carries out what the palette's rows and buttons ask for: toggling visibility and lock, adding a
 * layer and deleting one. Each command takes the current view model, does nothing without one,
 * hands the change to a command object and then refreshes the outline. Deleting is split in two:
 * an alert is presented first, and its completion, which may run later, looks everything up again
 * before it deletes.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersRowCommands.h"

#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "platform/ui-qt/QtAlertPresenter.h"
#include "platform/ui/Alert.h"

#include <QWidget>
#include <utility>

namespace OrvaneAppKitWidgets {

using OrvaneCore::LayerModel;

LayersRowCommands::LayersRowCommands(Context context)
    : m_context(std::move(context))
{
}

// The completion of an open alert tests whether the shared flag still exists, which ends along
// with this object.
LayersRowCommands::~LayersRowCommands()
{
    *m_alive = false;
}

void LayersRowCommands::toggleLayerVisibility(const PaletteNode& node)
{
    const auto viewModel = m_context.documents.viewModel();
    const auto layer = node.as<LayerModel>();
    if (!viewModel || !layer)
        return;
    // Read once before the edit, so the label and the new value agree: a visible layer gives "Hide
    // Layer" and setVisible(false).
    const bool visible = layer->isVisible();
    SelectionTargets::applyInspectorEdit(
        *viewModel, visible ? "Hide Layer" : "Show Layer", [&] { layer->setVisible(!visible); });
    m_context.refreshOutline();
}

void LayersRowCommands::toggleLayerLock(const PaletteNode& node)
{
    const auto viewModel = m_context.documents.viewModel();
    const auto layer = node.as<LayerModel>();
    if (!viewModel || !layer)
        return;
    // The old state picks both the label and the value: a locked layer gives "Unlock Layer" and
    // setLocked(false).
    const bool locked = layer->isLocked();
    SelectionTargets::applyInspectorEdit(
        *viewModel, locked ? "Unlock Layer" : "Lock Layer", [&] { layer->setLocked(!locked); });
    m_context.refreshOutline();
}

// For nodes other than layers as well; the command object itself works out the new state, so no
// label or value is chosen here.
void LayersRowCommands::toggleItemVisibility(const PaletteNode& node)
{
    const auto viewModel = m_context.documents.viewModel();
    auto* object = const_cast<KQFile::CollectableModelObject*>(node.object());
    if (!viewModel || !object)
        return;
    LockAndVisibility(*viewModel).toggleVisibility(*object);
    m_context.refreshOutline();
}

void LayersRowCommands::toggleItemLock(const PaletteNode& node)
{
    const auto viewModel = m_context.documents.viewModel();
    auto* object = const_cast<KQFile::CollectableModelObject*>(node.object());
    if (!viewModel || !object)
        return;
    LockAndVisibility(*viewModel).toggleLock(*object);
    m_context.refreshOutline();
}

void LayersRowCommands::newPlainLayer()
{
    const auto viewModel = m_context.documents.viewModel();
    if (!viewModel)
        return;
    const auto layer = LayerCommands(*viewModel).addLayer();
    // Refreshed before the naming starts, so that the outline has been brought up to date with the
    // new layer when it is revealed.
    m_context.refreshOutline();
    if (!layer)
        return;
    m_context.revealForNaming(PaletteNode(layer));
}

void LayersRowCommands::deleteActiveLayer()
{
    // The layer in use, never one made for the question: Cancel must leave the document as it was.
    const auto viewModel = m_context.documents.viewModel();
    if (!viewModel)
        return;
    // Without an active layer no question is asked.
    if (auto layer = viewModel->activeLayer())
        confirmDeleteLayer(layer);
}

// Only asks; the deletion happens in the completion, and a null layer shows no alert.
void LayersRowCommands::confirmDeleteLayer(const std::shared_ptr<LayerModel>& layer)
{
    if (!m_context.documents.viewModel() || !layer)
        return;
    platform::Alert alert;
    alert.messageText = "Delete \u201C" + layer->name() + "\u201D?";
    alert.informativeText = "The layer and everything in it will be deleted. This can be undone.";
    alert.buttons = {"Cancel", "Delete"};
    alert.style = platform::Alert::Style::warning;
    // Held weakly, so an open alert does not keep alive a layer that has been removed in the
    // meantime.
    std::weak_ptr<LayerModel> weakLayer = layer;
    auto completion
        = [this, alive = std::weak_ptr<bool>(m_alive), weakLayer](platform::AlertResponse response) {
              // The number is the place in alert.buttons, counted from 0: Cancel is 0 and Delete
              // is 1. Reordering the buttons means changing this test. The check of alive must
              // come before any use of this.
              if (response.button != 1 || alive.expired())
                  return;
              const auto viewModel = m_context.documents.viewModel();
              const auto layer = weakLayer.lock();
              if (!viewModel || !layer)
                  return;
              DeleteCommands(*viewModel).deleteLayer(layer);
              m_context.refreshOutline();
          };
    auto& palette = m_context.palette;
    // The alert is attached to the palette only while the palette is visible; otherwise null is
    // passed.
    const void* sheetOn = palette.isVisible() ? static_cast<const void*>(&palette) : nullptr;
    // A presenter supplied in the context takes precedence over the shared one below.
    if (m_context.alerts) {
        m_context.alerts->present(alert, sheetOn, std::move(completion));
        return;
    }
    // Static, so the presenter outlasts this call and is still there when the answer arrives. The
    // cast back to QWidget is valid because sheetOn was made from a QWidget pointer; a pointer to
    // another type must not be passed this way.
    static platform::QtAlertPresenter presenter(
        [](const void* identity) -> QWidget* { return static_cast<QWidget*>(const_cast<void*>(identity)); });
    presenter.present(alert, sheetOn, std::move(completion));
}

} // namespace OrvaneAppKitWidgets
