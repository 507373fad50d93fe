// The size pane's pop-up that chooses what a selected proxy places: the variants it may show (the
// primary role first, then by z-order), those with several alternates as submenus of their
// alternates, and the proxy's own variant as a submenu of its placeable sibling alternates. The
// button shows the current target's title. The menu is rebuilt only when the selection reports
// that the possible targets may have changed.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QWidget>

class QMenu;
class QToolButton;

namespace OrvaneAppKit {
class SelectionProxy;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ProxyTargetPopup final : public QWidget {
public:
    explicit ProxyTargetPopup(SelectionProxy& proxy, QWidget* parent = nullptr);

    QToolButton* button() const { return m_button; }
    QMenu* menu() const { return m_menu; }
    void rebuildMenu();
    void refreshDisplay();

private:
    SelectionProxy& m_proxy;
    QToolButton* m_button;
    QMenu* m_menu = nullptr;
    platform::Cancellable m_observation;
};

} // namespace OrvaneAppKitWidgets
