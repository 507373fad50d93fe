#pragma once

// Shows the menu model in Qt menus and keeps them in step: titles, check states (on, off, mixed),
// enabled flags, key equivalents shown as shortcuts, separators, hidden items and submenus. Each
// menu is validated through the dispatcher when it is about to show. Key equivalents are not left
// to Qt's shortcuts, which would fire on a stale enabled flag: the bridge watches key presses on
// the application, validates the item they press and only then sends its action; the key of a
// disabled item is swallowed.

#include "platform/foundation/Cancellable.h"
#include "platform/ui/CommandDispatcher.h"
#include "platform/ui/Menu.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class QMenu;
class QMenuBar;

namespace platform {

class QtMenuBridge final : public QObject {
public:
    QtMenuBridge(std::shared_ptr<Menu> mainMenu, CommandDispatcher& dispatcher);
    ~QtMenuBridge() override;

    // Fills the bar with a menu for each item of the main menu that has a submenu.
    void install(QMenuBar& bar);
    // A Qt menu showing the model menu (a context menu, a pop-up), owned by the caller.
    std::unique_ptr<QMenu> makeMenu(const std::shared_ptr<Menu>& menu);

    QAction* actionFor(const MenuItem& item) const;
    QMenu* qtMenuFor(const Menu& menu) const;

    // Watches the application's key presses for key equivalents.
    void watchKeyEquivalents();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        std::shared_ptr<Menu> menu;
        QMenu* qtMenu = nullptr;
        Cancellable subscription;
    };

    void attach(const std::shared_ptr<Menu>& menu, QMenu& qtMenu);
    void rebuild(Shown& shown);
    void sync(const MenuItem& item, QAction& action) const;
    // Gives the shown items of the menu their access keys, as one row.
    void markMnemonics(const Shown& shown) const;
    void forget(QMenu* qtMenu);

    std::shared_ptr<Menu> m_mainMenu;
    CommandDispatcher& m_dispatcher;
    std::vector<std::unique_ptr<Shown>> m_shown;
    struct ShownAction {
        QPointer<QAction> action;
        // The Qt menu the action was made in, compared only: it may be going away.
        const QMenu* owner = nullptr;
    };
    std::map<const MenuItem*, ShownAction> m_actions;
    bool m_watching = false;
};

} // namespace platform
