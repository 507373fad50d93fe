// Renaming in the Layers palette: a click on the name of a selected row or a double-click on a
// name opens the name field (a double-click elsewhere tints the layer or enters the row), and the
// typed name is committed as a rename.
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowDelegate.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <QTimer>

namespace OrvaneAppKitWidgets {

using OrvaneCore::LayerModel;

// Opens the name field when the click fell on the name of a row that was already chosen. Clicks
// beside the name, and rows that cannot be named, do nothing here.
void LayersPanel::rowClicked(const QModelIndex& index, QPoint position)
{
    // Both notes are taken and cleared before the first early return, so that nothing noted for
    // this click is left to decide the next one.
    const bool changed = m_selectionChangedThisClick;
    const auto activeBefore = m_activeLayerBeforeClick;
    m_selectionChangedThisClick = false;
    m_activeLayerBeforeClick.reset();
    const auto viewModel = this->viewModel();
    const auto* entry = m_model->entryOf(index);
    if (!viewModel || !entry || !isPaletteNodeNameable(entry->node))
        return;
    const auto parts = m_outline->rowDelegate()->parts(m_outline->visualRect(index), entry->node);
    if (!parts.name.contains(position))
        return;
    const auto row = rowOf(entry->node);
    if (!row)
        return;
    if (const auto layer = entry->node.as<LayerModel>()) {
        auto* tree = this->tree();
        // A layer must have been the active one before the click and still be so. With layer B
        // active, a click on A's name notes B and only selects; a click for which A was noted
        // opens the field. Without a note the comparison fails.
        if (activeBefore == layer->id() && tree && tree->isActiveLayer(entry->node))
            beginInlineEditing(*row);
        return;
    }
    if (!changed)
        beginInlineEditing(*row);
}

void LayersPanel::rowDoubleClicked(const QModelIndex& index, QPoint position)
{
    const auto* entry = m_model->entryOf(index);
    if (!entry)
        return;
    // A copy, so the node does not depend on the model's entry while the commands below run.
    const PaletteNode node = entry->node;
    const auto parts = m_outline->rowDelegate()->parts(m_outline->visualRect(index), node);
    if (const auto layer = node.as<LayerModel>(); layer && parts.swatch.contains(position)) {
        beginColourEditing(layer);
        return;
    }
    const auto viewModel = this->viewModel();
    if (!viewModel)
        return;
    // Returns even when the node has no row, so a double-click on a name is never taken for
    // entering the row.
    if (isPaletteNodeNameable(node) && parts.name.contains(position)) {
        if (const auto row = rowOf(node))
            beginInlineEditing(*row);
        return;
    }
    if (auto* tree = this->tree())
        PaletteSelection(*viewModel, *tree).enterPaletteNode(node);
}

void LayersPanel::beginInlineEditing(int row)
{
    // Waits until control is back in the event loop, after the click has been handled. The row may
    // have gone by then, so its number is checked again.
    QTimer::singleShot(0, this, [this, row, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired() || row < 0 || row >= rowCount())
            return;
        const auto node = nodeAt(row);
        if (!node)
            return;
        // The palette takes the keyboard only to have a name typed into it.
        if (windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            // Changing a window flag hides the window and can lose its place; the position is put
            // back here and show() below brings the window up again.
            const QPoint at = pos();
            setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
            move(at);
        }
        show();
        raise();
        activateWindow();
        const QModelIndex index = m_model->indexOf(*node);
        m_outline->setCurrentIndex(index);
        m_outline->edit(index);
    });
}

bool LayersPanel::beginRenamingTarget(const std::optional<PaletteNode>& target)
{
    if (!viewModel() || !target)
        return false;
    // Opening rows moves those beneath them, so the row number is asked for only afterwards.
    expandAncestors(*target);
    const auto row = rowOf(*target);
    if (!row)
        return false;
    beginInlineEditing(*row);
    // True means the editing has been scheduled; the field itself opens later.
    return true;
}

bool LayersPanel::beginRenamingTarget()
{
    return beginRenamingTarget(renameTarget());
}

std::optional<PaletteNode> LayersPanel::renameTarget() const
{
    const auto viewModel = this->viewModel();
    auto* tree = this->tree();
    if (!viewModel || !tree)
        return std::nullopt;
    return PaletteSelection(*viewModel, *tree).renameTarget();
}

void LayersPanel::commitRename(const PaletteNode& node, const std::string& text)
{
    // Compared with the name the row displays, so closing the field untouched issues no rename
    // command.
    if (text == paletteNodeDisplayName(node))
        return;
    const auto viewModel = this->viewModel();
    auto* object = const_cast<KQFile::CollectableModelObject*>(node.object());
    if (viewModel && object)
        LayerCommands(*viewModel).rename(*object, text);
}

} // namespace OrvaneAppKitWidgets
