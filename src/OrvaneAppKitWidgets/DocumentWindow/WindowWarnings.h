// The warnings panel of one document window, made the first time it has something to show and
// kept, as a child of the window, until the window goes.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <vector>

class QWidget;

namespace OrvaneAppKitWidgets {

class WindowWarnings final {
public:
    explicit WindowWarnings(QWidget& window)
        : m_window(window)
    {
    }

    WarningsPanel* panel() const { return m_panel; }
    // The panel, made (not shown) when the window has none yet.
    WarningsPanel& ensurePanel();
    // Shows the warnings in the panel; none leave it as it is.
    void show(const std::vector<OrvaneWarning>& warnings);

private:
    QWidget& m_window;
    QPointer<WarningsPanel> m_panel;
};

} // namespace OrvaneAppKitWidgets
