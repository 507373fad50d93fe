// The palette toggles of the main toolbar: Layers, Inspector, Preview, Animation Preview and Onion
// Skin, each showing whether its palette (or the onion skin) is on, tinted in the accent colour
// while it is, and turning it on or off.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

class QToolButton;

namespace OrvaneAppKitWidgets {

class PaletteToggles final {
public:
    // The buttons go into the toolbar, which keeps them.
    PaletteToggles();
    PaletteToggles(const PaletteToggles&) = delete;
    PaletteToggles& operator=(const PaletteToggles&) = delete;

    QToolButton* layers() const { return m_layers; }
    QToolButton* inspector() const { return m_inspector; }
    QToolButton* preview() const { return m_preview; }
    QToolButton* animation() const { return m_animation; }
    QToolButton* onion() const { return m_onion; }

    void toggleLayers();
    void toggleInspector();
    void togglePreview();
    void toggleAnimation();
    void toggleOnion();
    // Shows the palettes' states, as the shared palettes have them now.
    void refresh();
    // Shows the onion skin's stored state.
    void applyOnionState();

private:
    QToolButton* m_layers = nullptr;
    QToolButton* m_inspector = nullptr;
    QToolButton* m_preview = nullptr;
    QToolButton* m_animation = nullptr;
    QToolButton* m_onion = nullptr;
};

} // namespace OrvaneAppKitWidgets
