// A layer's tint edited in the shared colour panel on behalf of the Layers palette: the layer and
// document being tinted, the colour picked so far and the panel's settings to give back.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Values/RGBAColor.h"

#include <QColor>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace OrvaneCore {
class LayerModel;
}

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

// Shows the picked colour on the canvas and in the row while the panel changes it, and writes it
// to the layer's own document when the editing ends, even after another document came forward.
class LayersColourEditing final {
public:
    struct Services {
        // The owner the shared panel sends its colours to.
        const void* owner = nullptr;
        std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel;
        // Repaints the rows, whose swatch shows the picked colour.
        std::function<void()> rowsChanged;
    };

    explicit LayersColourEditing(Services services);
    ~LayersColourEditing();
    LayersColourEditing(const LayersColourEditing&) = delete;
    LayersColourEditing& operator=(const LayersColourEditing&) = delete;

    void begin(const std::shared_ptr<OrvaneCore::LayerModel>& layer);
    void end(bool commit, bool restorePanel);
    void commitPending();
    bool isEditing() const { return !m_layer.expired() || m_pendingColour.has_value(); }
    const std::optional<OrvaneCore::RGBAColor>& pendingColour() const { return m_pendingColour; }
    // The colour the picked one stands in for while `layer` is being tinted, else its own.
    OrvaneCore::RGBAColor shownColour(const std::shared_ptr<OrvaneCore::LayerModel>& layer) const;

private:
    void panelChanged(const QColor& colour);
    void panelColourDidChange();

    Services m_services;
    std::weak_ptr<OrvaneCore::LayerModel> m_layer;
    // The document of the layer being tinted: its colour is written there even after another
    // document came to the front.
    std::weak_ptr<OrvaneViewModel> m_viewModel;
    std::optional<OrvaneCore::RGBAColor> m_pendingColour;
    bool m_suppressAction = false;
    bool m_savedShowsAlpha = true;
    std::optional<QColor> m_lastActionColour;
    std::vector<int> m_observers;
};

} // namespace OrvaneAppKitWidgets
