// A layer's tint edited in the shared colour panel: shown on the canvas and in the row while the
// panel changes it, and written to the layer's document when the editing ends.
#include "KQCanvasCore/Layout/CanvasLayer.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowDelegate.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneAppKitWidgets/Palettes/SharedColourPanel.h"
#include "OrvaneCore/Document/LayerModel.h"

namespace OrvaneAppKitWidgets {

using OrvaneCore::LayerModel;

// Finishes the editing under way, then points the shared panel at the given layer. A null layer
// therefore only ends the previous editing.
void LayersPanel::beginColourEditing(const std::shared_ptr<LayerModel>& layer)
{
    // Runs before the panel's alpha setting is read below, so that an earlier editing can put the
    // setting back first and its temporary false is not saved as the value to restore.
    endColourEditing(true, true);
    if (!layer)
        return;
    m_colourEditingLayer = layer;
    m_colourEditingViewModel = viewModel();
    m_pendingColour.reset();
    auto& panel = SharedColourPanel::shared();
    panel.setTarget(this, [this](const QColor& colour) { colourPanelChanged(colour); });
    m_savedShowsAlpha = panel.showsAlpha();
    panel.setShowsAlpha(false);
    // While the flag is up colourPanelChanged returns early, so filling in the layer's present
    // colour leaves nothing pending and merely opening the panel commits no change.
    m_suppressColourAction = true;
    panel.setColour(layersColour(layer->paletteColour()));
    m_suppressColourAction = false;
    // Read back from the panel, because colourPanelColourDidChange compares with what the panel
    // holds.
    m_lastActionColour = panel.colour();
    for (int token : m_colourObservers)
        panel.removeObserver(token);
    m_colourObservers = {panel.addCloseObserver([this] { endColourEditing(true, true); }),
        panel.addChangeObserver([this] { colourPanelColourDidChange(); })};
    panel.orderFront();
}

void LayersPanel::colourPanelChanged(const QColor& colour)
{
    const auto layer = m_colourEditingLayer.lock();
    if (m_suppressColourAction || !layer)
        return;
    m_lastActionColour = colour;
    const QColor rgb = colour.toRgb();
    // Kept for commitPendingColour; until then only the canvas layer shows the tint. Alpha is
    // fixed at 1, so pure red is stored as 1, 0, 0, 1.
    m_pendingColour = OrvaneCore::RGBAColor {rgb.redF(), rgb.greenF(), rgb.blueF(), 1};
    if (const auto viewModel = m_colourEditingViewModel.lock())
        if (const auto canvasLayer = viewModel->layerSync()[layer->id()])
            canvasLayer->setTintColor(platform::Color::sRGB(rgb.redF(), rgb.greenF(), rgb.blueF(), 1));
    m_outline->viewport()->update();
}

// Tells the panel's changes made through this editing from those made elsewhere. A colour equal to
// the last one received is our own; a different one ends the editing, with the panel left as it is
// for whoever set it.
void LayersPanel::colourPanelColourDidChange()
{
    if (m_colourEditingLayer.expired() && !m_pendingColour)
        return;
    const QColor now = SharedColourPanel::shared().colour();
    if (m_lastActionColour && *m_lastActionColour == now)
        return;
    endColourEditing(true, false);
}

void LayersPanel::endColourEditing(bool commit, bool restorePanel)
{
    // Read before the commit, which drops the layer and the pending colour.
    const bool editing = isEditingColour();
    if (commit)
        commitPendingColour();
    m_colourEditingLayer.reset();
    m_colourEditingViewModel.reset();
    m_pendingColour.reset();
    auto& panel = SharedColourPanel::shared();
    // Skipped when something else has become the target, whose settings must not be disturbed. If
    // the target stays ours, later calls of colourPanelChanged find no layer and return.
    if (restorePanel && editing && panel.target() == this) {
        panel.clearTarget();
        panel.setShowsAlpha(m_savedShowsAlpha);
    }
    for (int token : m_colourObservers)
        panel.removeObserver(token);
    m_colourObservers.clear();
}

void LayersPanel::commitPendingColour()
{
    const auto viewModel = m_colourEditingViewModel.lock();
    const auto layer = m_colourEditingLayer.lock();
    // The view model is the one the editing began with, so the colour goes to that document.
    // Nothing is written when no colour was picked, or when the layer is gone or no longer belongs
    // to the document.
    if (viewModel && layer && m_pendingColour
        && layersNodeBelongsTo(PaletteNode(layer), *viewModel->controller())) {
        const auto colour = *m_pendingColour;
        LayerCommands(*viewModel).setLayerColour(*layer, colour.red, colour.green, colour.blue, colour.alpha);
        m_outline->viewport()->update();
    }
    m_colourEditingLayer.reset();
    m_colourEditingViewModel.reset();
    m_pendingColour.reset();
}

} // namespace OrvaneAppKitWidgets
