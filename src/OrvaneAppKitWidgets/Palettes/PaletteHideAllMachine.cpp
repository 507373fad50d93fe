/*
 * Keeps the hide-all state and leaves whatever is done to windows to the callbacks in m_windows.
 * Each change of mode updates m_active and m_hidden before it hides, shows or abandons anything,
 * so a callback that calls back in meets the new state.
 */
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllMachine.h"

#include <algorithm>

namespace OrvaneAppKitWidgets {

bool PaletteHideAllMachine::anyPaletteVisible() const
{
    const auto all = m_windows.all();
    return std::any_of(all.begin(), all.end(), [&](Window window) { return m_windows.isVisible(window); });
}

void PaletteHideAllMachine::hideAll()
{
    if (m_active)
        return;
    std::vector<Window> visible;
    for (Window window : m_windows.all())
        if (m_windows.isVisible(window))
            visible.push_back(window);
    if (visible.empty())
        return;
    m_hidden = visible;
    m_active = true;
    for (Window window : visible)
        m_windows.orderOut(window);
}

void PaletteHideAllMachine::restoreAll()
{
    if (!m_active)
        return;
    m_active = false;
    const auto remembered = std::move(m_hidden);
    m_hidden.clear();
    // Asked afresh, since a remembered window may have gone meanwhile; its pointer is only
    // compared until it is found in this list.
    const auto now = m_windows.all();
    for (Window window : remembered)
        if (std::find(now.begin(), now.end(), window) != now.end())
            m_windows.orderFront(window);
}

void PaletteHideAllMachine::abandonHideAll()
{
    if (!m_active)
        return;
    m_active = false;
    m_hidden.clear();
    // Both callbacks are optional here; calling an empty std::function would throw.
    if (m_windows.abandonPalettesToHiddenState)
        m_windows.abandonPalettesToHiddenState();
    if (m_windows.showToolsPalette)
        m_windows.showToolsPalette();
}

} // namespace OrvaneAppKitWidgets
