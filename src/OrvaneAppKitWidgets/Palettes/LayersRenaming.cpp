/*
 * Decides when a click or a command opens a row's name field, and turns the typed text into a
 * rename command. Two notes, the selection change and the layer active beforehand, are made while
 * a click selects; rowClicked then uses them up. Clicks, double-clicks and the rename command all
 * meet in beginInlineEditing, which waits for the event loop, makes the palette able to take the
 * keyboard and opens the editor. Double-clicks outside the name go to the colour editing or enter
 * the node instead.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersRenaming.h"

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Palettes/LayersColourEditing.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPathExpansion.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowDelegate.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <QTimer>
#include <QWidget>
#include <utility>

namespace OrvaneAppKitWidgets {

using OrvaneCore::LayerModel;

// The two references are bound through m_context, which is declared before them and so is already
// built; the parameter has been moved from by then.
LayersRenaming::LayersRenaming(Context context)
    : m_context(std::move(context))
    , m_model(m_context.model)
    , m_outline(m_context.outline)
{
}

LayersRenaming::~LayersRenaming()
{
    *m_alive = false;
}

// Has to run before the selection reaches the canvas, as the active layer may be another one
// afterwards. With no active layer the note is empty and matches no layer in rowClicked.
void LayersRenaming::noteActiveLayerBeforeSelecting()
{
    const auto viewModel = m_context.documents.viewModel();
    const auto active = viewModel ? viewModel->activeLayer() : nullptr;
    m_activeLayerBeforeClick = active ? std::optional<KQFile::ModelID>(active->id()) : std::nullopt;
}

void LayersRenaming::rowClicked(const QModelIndex& index, QPoint position)
{
    // Taken and reset together ahead of all checks; a note left behind by an ignored click would
    // be mistaken for one about the next.
    const bool changed = m_selectionChangedThisClick;
    const auto activeBefore = m_activeLayerBeforeClick;
    m_selectionChangedThisClick = false;
    m_activeLayerBeforeClick.reset();
    const auto viewModel = m_context.documents.viewModel();
    const auto* entry = m_model.entryOf(index);
    if (!viewModel || !entry || !isPaletteNodeNameable(entry->node))
        return;
    const auto parts = m_outline.rowDelegate()->parts(m_outline.visualRect(index), entry->node);
    if (!parts.name.contains(position))
        return;
    const auto row = m_outline.rowOf(entry->node);
    if (!row)
        return;
    // For layers the active layer decides, not the selection change: the layer clicked must equal
    // the one noted and still be active. The return keeps a layer from reaching the test below.
    if (const auto layer = entry->node.as<LayerModel>()) {
        auto* tree = m_context.documents.tree();
        if (activeBefore == layer->id() && tree && tree->isActiveLayer(entry->node))
            beginInlineEditing(*row);
        return;
    }
    // For other rows, a click that changed the selection only selects; a further click on the
    // name, with the selection unchanged, opens the field.
    if (!changed)
        beginInlineEditing(*row);
}

void LayersRenaming::rowDoubleClicked(const QModelIndex& index, QPoint position)
{
    const auto* entry = m_model.entryOf(index);
    if (!entry)
        return;
    const PaletteNode node = entry->node;
    const auto parts = m_outline.rowDelegate()->parts(m_outline.visualRect(index), node);
    // The swatch is tested before the name and before the view model, and only layers have this
    // shortcut.
    if (const auto layer = node.as<LayerModel>(); layer && parts.swatch.contains(position)) {
        m_context.colourEditing.begin(layer);
        return;
    }
    const auto viewModel = m_context.documents.viewModel();
    if (!viewModel)
        return;
    if (isPaletteNodeNameable(node) && parts.name.contains(position)) {
        if (const auto row = m_outline.rowOf(node))
            beginInlineEditing(*row);
        // Outside the if, so a name without a row ends here too and does not enter the node.
        return;
    }
    if (auto* tree = m_context.documents.tree())
        PaletteSelection(*viewModel, *tree).enterPaletteNode(node);
}

void LayersRenaming::beginInlineEditing(int row)
{
    // The timer is tied to the palette widget, which may outlive this object; the weak pointer
    // expires with m_alive and stops the callback before it touches a member.
    QTimer::singleShot(0, &m_context.palette, [this, row, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired() || row < 0 || row >= m_outline.openRowCount())
            return;
        const auto node = m_outline.nodeAt(row);
        if (!node)
            return;
        // The palette takes the keyboard only to have a name typed into it.
        auto& palette = m_context.palette;
        // Qt hides a window whose flags change and may move it, hence the saved position and the
        // show() that follows. Once cleared, the flag is not set again here.
        if (palette.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            const QPoint at = palette.pos();
            palette.setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
            palette.move(at);
        }
        palette.show();
        palette.raise();
        palette.activateWindow();
        // Looked up from the node at this late point, so the index fits the model as it is now.
        const QModelIndex index = m_model.indexOf(*node);
        m_outline.setCurrentIndex(index);
        m_outline.edit(index);
    });
}

bool LayersRenaming::beginRenamingTarget(const std::optional<PaletteNode>& target)
{
    if (!m_context.documents.viewModel() || !target)
        return false;
    // The parents are opened first, so that a target inside a closed row has a row to edit and its
    // number already counts the rows that appeared.
    m_context.expansion.expandAncestors(*target);
    const auto row = m_outline.rowOf(*target);
    if (!row)
        return false;
    beginInlineEditing(*row);
    // Reports that a row was found and the editing scheduled, not that the field is open.
    return true;
}

std::optional<PaletteNode> LayersRenaming::renameTarget() const
{
    const auto viewModel = m_context.documents.viewModel();
    auto* tree = m_context.documents.tree();
    if (!viewModel || !tree)
        return std::nullopt;
    return PaletteSelection(*viewModel, *tree).renameTarget();
}

void LayersRenaming::commitRename(const PaletteNode& node, const std::string& text)
{
    if (text == paletteNodeDisplayName(node))
        return;
    const auto viewModel = m_context.documents.viewModel();
    // The node hands out a const object while the rename command changes it. A node without an
    // object is left alone.
    auto* object = const_cast<KQFile::CollectableModelObject*>(node.object());
    if (viewModel && object)
        LayerCommands(*viewModel).rename(*object, text);
}

} // namespace OrvaneAppKitWidgets
