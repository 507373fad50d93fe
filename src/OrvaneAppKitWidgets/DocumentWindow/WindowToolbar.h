// The main toolbar of a document window, laid out in the default order: the sidebar toggle, the
// centred presentation controls between flexible spaces, and the palette toggles. Each item's
// label is its tip (unless it has its own) and its accessible name.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QToolBar;
class QWidget;

namespace OrvaneAppKitWidgets {

class WindowToolbar final {
public:
    // `viewFor` gives the control of an item identifier, none for one the window does not make;
    // the toolbar keeps them. `toggleSidebar` is what the sidebar button does.
    WindowToolbar(
        const std::function<QWidget*(std::string_view)>& viewFor, std::function<void()> toggleSidebar);
    WindowToolbar(const WindowToolbar&) = delete;
    WindowToolbar& operator=(const WindowToolbar&) = delete;

    // Unowned until the window takes it.
    QToolBar* toolbar() const { return m_toolbar; }
    // The item of an identifier; none for one the toolbar does not hold.
    QWidget* item(std::string_view identifier) const;

private:
    QToolBar* m_toolbar = nullptr;
    std::vector<std::pair<std::string, QPointer<QWidget>>> m_items;
};

} // namespace OrvaneAppKitWidgets
