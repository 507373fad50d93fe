// The hide-all mode over every floating window, without the toolkit: one toggle orders out the
// palettes on screen and the next brings exactly those back; showing one palette meanwhile
// abandons the mode, leaving the others recorded as closed and bringing the tools back. Windows are
// known by identity only; one that is no longer among the palettes when the mode ends (closed,
// freed, or the warnings palette of a closed document) is not brought back.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <vector>

namespace OrvaneAppKitWidgets {

class PaletteHideAllMachine {
public:
    using Window = const void*;

    struct Windows {
        // Every window that counts as a palette now, in the order they are hidden and restored.
        std::function<std::vector<Window>()> all;
        std::function<bool(Window)> isVisible;
        std::function<void(Window)> orderOut;
        // Without becoming key.
        std::function<void(Window)> orderFront;
        // Records the hidden palettes as closed (inspectors closed, previews and layers recorded hidden).
        std::function<void()> abandonPalettesToHiddenState;
        std::function<void()> showToolsPalette;
    };

    explicit PaletteHideAllMachine(Windows windows)
        : m_windows(std::move(windows))
    {
    }

    bool isActive() const { return m_active; }
    bool anyPaletteVisible() const;
    // Enters the mode only when some palette is visible.
    void hideAll();
    void restoreAll();
    void abandonHideAll();
    const std::vector<Window>& hidden() const { return m_hidden; }

private:
    Windows m_windows;
    bool m_active = false;
    std::vector<Window> m_hidden;
};

} // namespace OrvaneAppKitWidgets
