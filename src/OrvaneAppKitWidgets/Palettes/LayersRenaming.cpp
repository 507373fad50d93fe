#include "OrvaneAppKitWidgets/Palettes/LayersRenaming.h"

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

LayersRenaming::LayersRenaming(LayersPanel& panel, LayersOutlineModel& model, LayersOutlineView& outline)
    : m_panel(panel)
    , m_model(model)
    , m_outline(outline)
{
}

LayersRenaming::~LayersRenaming()
{
    *m_alive = false;
}

void LayersRenaming::noteActiveLayerBeforeSelecting()
{
    const auto viewModel = m_panel.viewModel();
    const auto active = viewModel ? viewModel->activeLayer() : nullptr;
    m_activeLayerBeforeClick = active ? std::optional<KQFile::ModelID>(active->id()) : std::nullopt;
}

void LayersRenaming::rowClicked(const QModelIndex& index, QPoint position)
{
    const bool changed = m_selectionChangedThisClick;
    const auto activeBefore = m_activeLayerBeforeClick;
    m_selectionChangedThisClick = false;
    m_activeLayerBeforeClick.reset();
    const auto viewModel = m_panel.viewModel();
    const auto* entry = m_model.entryOf(index);
    if (!viewModel || !entry || !isPaletteNodeNameable(entry->node))
        return;
    const auto parts = m_outline.rowDelegate()->parts(m_outline.visualRect(index), entry->node);
    if (!parts.name.contains(position))
        return;
    const auto row = m_panel.rowOf(entry->node);
    if (!row)
        return;
    if (const auto layer = entry->node.as<LayerModel>()) {
        auto* tree = m_panel.tree();
        if (activeBefore == layer->id() && tree && tree->isActiveLayer(entry->node))
            beginInlineEditing(*row);
        return;
    }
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
    if (const auto layer = node.as<LayerModel>(); layer && parts.swatch.contains(position)) {
        m_panel.beginColourEditing(layer);
        return;
    }
    const auto viewModel = m_panel.viewModel();
    if (!viewModel)
        return;
    if (isPaletteNodeNameable(node) && parts.name.contains(position)) {
        if (const auto row = m_panel.rowOf(node))
            beginInlineEditing(*row);
        return;
    }
    if (auto* tree = m_panel.tree())
        PaletteSelection(*viewModel, *tree).enterPaletteNode(node);
}

void LayersRenaming::beginInlineEditing(int row)
{
    QTimer::singleShot(0, &m_panel, [this, row, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired() || row < 0 || row >= m_panel.rowCount())
            return;
        const auto node = m_panel.nodeAt(row);
        if (!node)
            return;
        // The palette takes the keyboard only to have a name typed into it.
        if (m_panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            const QPoint at = m_panel.pos();
            m_panel.setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
            m_panel.move(at);
        }
        m_panel.show();
        m_panel.raise();
        m_panel.activateWindow();
        const QModelIndex index = m_model.indexOf(*node);
        m_outline.setCurrentIndex(index);
        m_outline.edit(index);
    });
}

bool LayersRenaming::beginRenamingTarget(const std::optional<PaletteNode>& target)
{
    if (!m_panel.viewModel() || !target)
        return false;
    m_panel.expandAncestors(*target);
    const auto row = m_panel.rowOf(*target);
    if (!row)
        return false;
    beginInlineEditing(*row);
    return true;
}

std::optional<PaletteNode> LayersRenaming::renameTarget() const
{
    const auto viewModel = m_panel.viewModel();
    auto* tree = m_panel.tree();
    if (!viewModel || !tree)
        return std::nullopt;
    return PaletteSelection(*viewModel, *tree).renameTarget();
}

void LayersRenaming::commitRename(const PaletteNode& node, const std::string& text)
{
    if (text == paletteNodeDisplayName(node))
        return;
    const auto viewModel = m_panel.viewModel();
    auto* object = const_cast<KQFile::CollectableModelObject*>(node.object());
    if (viewModel && object)
        LayerCommands(*viewModel).rename(*object, text);
}

} // namespace OrvaneAppKitWidgets
