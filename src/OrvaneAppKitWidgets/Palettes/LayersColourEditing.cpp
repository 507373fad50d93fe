/*
 * Lends the shared colour panel to one layer at a time. begin takes the panel over and loads the
 * layer's colour, panel actions then preview a pending colour on the canvas, and end or
 * commitPending writes that colour to the model. The layer and document are held weakly, so if
 * either goes away the pending colour is dropped.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersColourEditing.h"

#include "KQCanvasCore/Layout/CanvasLayer.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowColours.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneAppKitWidgets/Palettes/SharedColourPanel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <utility>

namespace OrvaneAppKitWidgets {

using OrvaneCore::LayerModel;

LayersColourEditing::LayersColourEditing(Services services)
    : m_services(std::move(services))
{
}

// The panel outlives this object and holds callbacks into it, so they are withdrawn here. A
// pending colour is not written.
LayersColourEditing::~LayersColourEditing()
{
    auto& panel = SharedColourPanel::shared();
    for (int token : m_observers)
        panel.removeObserver(token);
    if (panel.target() == m_services.owner)
        panel.clearTarget();
}

// Any earlier editing is committed first, so moving straight to another layer loses nothing. With
// a null layer that is all that happens.
void LayersColourEditing::begin(const std::shared_ptr<LayerModel>& layer)
{
    end(true, true);
    if (!layer)
        return;
    m_layer = layer;
    m_viewModel = m_services.currentViewModel ? m_services.currentViewModel() : nullptr;
    m_pendingColour.reset();
    auto& panel = SharedColourPanel::shared();
    panel.setTarget(m_services.owner, [this](const QColor& colour) { panelChanged(colour); });
    m_savedShowsAlpha = panel.showsAlpha();
    panel.setShowsAlpha(false);
    // Loading the panel may call the target back; the flag keeps the layer's own colour from being
    // taken for a pick.
    m_suppressAction = true;
    panel.setColour(layersColour(layer->paletteColour()));
    m_suppressAction = false;
    m_lastActionColour = panel.colour();
    for (int token : m_observers)
        panel.removeObserver(token);
    m_observers = {panel.addCloseObserver([this] { end(true, true); }),
        panel.addChangeObserver([this] { panelColourDidChange(); })};
    panel.orderFront();
}

// Only the canvas layer's tint changes here; the model waits for the commit. Alpha is fixed at 1.
void LayersColourEditing::panelChanged(const QColor& colour)
{
    const auto layer = m_layer.lock();
    if (m_suppressAction || !layer)
        return;
    m_lastActionColour = colour;
    const QColor rgb = colour.toRgb();
    m_pendingColour = OrvaneCore::RGBAColor {rgb.redF(), rgb.greenF(), rgb.blueF(), 1};
    if (const auto viewModel = m_viewModel.lock())
        if (const auto canvasLayer = viewModel->layerSync()[layer->id()])
            canvasLayer->setTintColor(platform::Color::sRGB(rgb.redF(), rgb.greenF(), rgb.blueF(), 1));
    if (m_services.rowsChanged)
        m_services.rowsChanged();
}

// Tells the panel's echo of a colour already handled here from a change made elsewhere. The latter
// ends the editing with a commit but leaves the panel as its new user has it.
void LayersColourEditing::panelColourDidChange()
{
    if (m_layer.expired() && !m_pendingColour)
        return;
    const QColor now = SharedColourPanel::shared().colour();
    if (m_lastActionColour && *m_lastActionColour == now)
        return;
    end(true, false);
}

void LayersColourEditing::end(bool commit, bool restorePanel)
{
    // Read before the commit, which clears the state isEditing looks at.
    const bool editing = isEditing();
    if (commit)
        commitPending();
    m_layer.reset();
    m_viewModel.reset();
    m_pendingColour.reset();
    auto& panel = SharedColourPanel::shared();
    if (restorePanel && editing && panel.target() == m_services.owner) {
        panel.clearTarget();
        panel.setShowsAlpha(m_savedShowsAlpha);
    }
    for (int token : m_observers)
        panel.removeObserver(token);
    m_observers.clear();
}

// Writes only if the layer still belongs to its document. The state is cleared either way, so a
// second call writes nothing.
void LayersColourEditing::commitPending()
{
    const auto viewModel = m_viewModel.lock();
    const auto layer = m_layer.lock();
    if (viewModel && layer && m_pendingColour
        && layersNodeBelongsTo(PaletteNode(layer), *viewModel->controller())) {
        const auto colour = *m_pendingColour;
        LayerCommands(*viewModel).setLayerColour(*layer, colour.red, colour.green, colour.blue, colour.alpha);
        if (m_services.rowsChanged)
            m_services.rowsChanged();
    }
    m_layer.reset();
    m_viewModel.reset();
    m_pendingColour.reset();
}

OrvaneCore::RGBAColor LayersColourEditing::shownColour(const std::shared_ptr<LayerModel>& layer) const
{
    if (m_pendingColour && layer && m_layer.lock() == layer)
        return *m_pendingColour;
    return layer ? layer->paletteColour() : OrvaneCore::RGBAColor {};
}

} // namespace OrvaneAppKitWidgets
