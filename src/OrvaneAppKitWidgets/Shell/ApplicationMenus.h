// The menus and keys of the editor: the main menu with its dynamic items, each window's menu bar,
// the context menus, the menu bar's own keys (F10, a tap of Alt), and the second keys and bare-key
// shortcuts, all sent through the application's dispatcher.
#pragma once

#include "OrvaneAppKit/Application/DesktopMenuLayout.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/ui/Menu.h"

#include <QMenu>
#include <QPoint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QEvent;
class QMainWindow;
class QObject;

namespace platform {
class CommandDispatcher;
class Document;
class DocumentController;
class QtMenuBridge;
} // namespace platform

namespace OrvaneAppKit {
class ScriptsMenuController;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ApplicationWindows;

class ApplicationMenus final {
public:
    // What the menus read and act through. `followFrontWindow` makes the responder chain of the
    // window in front the one the menus act on.
    struct Context {
        platform::CommandDispatcher& dispatcher;
        const ApplicationWindows& windows;
        const platform::DocumentController& documents;
        ScriptsMenuController& scripts;
        std::function<void()> followFrontWindow;
    };

    explicit ApplicationMenus(Context context);
    ~ApplicationMenus();
    ApplicationMenus(const ApplicationMenus&) = delete;
    ApplicationMenus& operator=(const ApplicationMenus&) = delete;

    // The main menu with its dynamic items, its second keys and the key equivalents watched for
    // the whole application.
    void installMainMenu();
    const std::shared_ptr<platform::Menu>& mainMenu() const { return m_mainMenu; }
    // The document's window's menu bar, kept in step with the main menu.
    void installMenuBar(const platform::Document* document, QMainWindow& window);
    bool hasMenuBar(const platform::Document* document) const;
    void forgetMenuBar(const platform::Document* document);
    // Its actions go down the responder chain of the window under the pointer.
    void presentContextMenu(const std::shared_ptr<platform::Menu>& menu, QPoint at);
    // A key press the menus take before the widget with the keyboard: F10 alone, a second key of
    // a menu item, a bare-key shortcut. Whether it was taken.
    bool handleKeyPress(QObject* watched, QEvent* event);
    // Every bridge goes, before the documents and presenters they reach; the main menu stays.
    void tearDown();

private:
    // F10 alone opens the first menu of the document window in front.
    bool handleMenuBarKey(QObject* watched, QEvent* event);
    // A second key of a menu item (Ctrl+Y for Redo), fired as the item's own key would be.
    bool handleAlternateKey(QObject* watched, QEvent* event);
    bool handleBareKey(QObject* watched, QEvent* event);

    Context m_context;
    std::shared_ptr<platform::Menu> m_mainMenu;
    // Key equivalents are watched once for the application; each window has its own bar.
    std::unique_ptr<platform::QtMenuBridge> m_keyBridge;
    std::vector<DesktopMenuLayout::AlternateKey> m_alternateKeys;
    std::map<const platform::Document*, std::unique_ptr<platform::QtMenuBridge>> m_barBridges;
    // The context menu shown last and the bridge that keeps it in step.
    std::unique_ptr<platform::QtMenuBridge> m_contextBridge;
    std::unique_ptr<QMenu> m_contextMenu;
};

} // namespace OrvaneAppKitWidgets
