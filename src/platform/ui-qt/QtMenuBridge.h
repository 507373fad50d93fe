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
#include <optional>
#include <set>
#include <vector>

class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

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

    // Watches the application's key presses for key equivalents. The widget with the keyboard
    // is offered each key first: a modal dialog keeps every key, a text field, spin box or
    // editable combo box keeps the plain keys it types, and any widget keeps the keys it claims
    // as its own (a field's select all and paste, the canvas's keys while it edits text). A key
    // held down repeats its command only where its first press came here: the repeats of one
    // pressed before (a Ctrl+Q still held from the editor just quit) command nothing.
    void watchKeyEquivalents();

    // Whether the widget is one the user types text into (a field, a spin box, an editable combo
    // box), which takes the plain keys before any shortcut does.
    static bool isTextEntry(const QWidget& widget);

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
    // Whether the widget with the keyboard keeps the key from the menus.
    static bool focusTakesKey(QWidget& focus, const QKeyEvent& key);

    std::shared_ptr<Menu> m_mainMenu;
    CommandDispatcher& m_dispatcher;
    std::vector<std::unique_ptr<Shown>> m_shown;
    struct ShownAction {
        QPointer<QAction> action;
        // The Qt menu the action was made in, compared only: it may be going away.
        const QMenu* owner = nullptr;
    };
    std::map<const MenuItem*, ShownAction> m_actions;
    // Follows the keys held down: whether the press is one this application saw begin, not a
    // repeat of a key held down since before.
    void noteRelease(const QKeyEvent& key);
    bool pressedHere(const QKeyEvent& key);

    // The keys (by their scan codes) whose first press the watch has seen and not their release.
    std::set<quint32> m_pressedKeys;
    struct KeyRelease {
        quint32 scanCode = 0;
        quint64 time = 0;
        bool ofAKeyPressedHere = false;
    };
    std::optional<KeyRelease> m_lastRelease;
    bool m_watching = false;
};

} // namespace platform
