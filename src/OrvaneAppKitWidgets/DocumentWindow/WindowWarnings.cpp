/*
 * Shows warnings in a panel that is created on first use and then reused, and does nothing for an
 * empty list.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WindowWarnings.h"

namespace OrvaneAppKitWidgets {

WarningsPanel& WindowWarnings::ensurePanel()
{
    if (!m_panel)
        m_panel = new WarningsPanel(&m_window);
    return *m_panel;
}

void WindowWarnings::show(const std::vector<OrvaneWarning>& warnings)
{
    if (warnings.empty())
        return;
    ensurePanel();
    m_panel->setWarnings(warnings);
    m_panel->present();
}

} // namespace OrvaneAppKitWidgets
