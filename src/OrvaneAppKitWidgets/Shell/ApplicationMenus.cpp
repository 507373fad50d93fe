/*
 * Builds one main menu and shows it through several bridges: one that watches key equivalents, one
 * for each document's menu bar and one for the context menu. installMainMenu has to run first,
 * because the bars, the context menu and the second keys all work from the menu it stores. A key
 * press is offered to three handlers in turn, and each asks for the front window's responder chain
 * before it acts, so that the dispatcher reaches the right document. The front window is looked up
 * anew at each use, not remembered here.
 */
#include "OrvaneAppKitWidgets/Shell/ApplicationMenus.h"

#include "OrvaneAppKit/Application/BareKeyShortcuts.h"
#include "OrvaneAppKit/Application/DesktopMenuLayout.h"
#include "OrvaneAppKit/Application/InsertProxyMenu.h"
#include "OrvaneAppKit/Application/MainMenu.h"
#include "OrvaneAppKit/Application/OpenRecentMenu.h"
#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "OrvaneAppKit/Application/SendToLayerMenu.h"
#include "OrvaneAppKit/Application/WindowsMenu.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/WholeStylePaintCommands.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationWindows.h"
#include "OrvaneAppKitWidgets/Shell/MenuBarKeyStyle.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui-qt/QtEventTranslation.h"
#include "platform/ui-qt/QtMenuBridge.h"
#include "platform/ui/CommandDispatcher.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/MenuItem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <utility>
#include <vector>

namespace OrvaneAppKitWidgets {

namespace {

bool isTextWidget(const QWidget* widget)
{
    return widget && platform::QtMenuBridge::isTextEntry(*widget);
}

} // namespace

ApplicationMenus::ApplicationMenus(Context context)
    : m_context(std::move(context))
{
}

ApplicationMenus::~ApplicationMenus()
{
    // After an earlier tearDown this finds the pointers null and the map empty, and does nothing
    // more.
    tearDown();
}

void ApplicationMenus::tearDown()
{
    // The popup goes while the bridge that made it still exists; the bridge follows.
    m_contextMenu.reset();
    m_contextBridge.reset();
    m_barBridges.clear();
    m_keyBridge.reset();
}

void ApplicationMenus::installMainMenu()
{
    // The closures below capture this and read m_context when they are called, not now, so they
    // follow whichever window is in front by then. They must not run once this object is gone.
    MainMenu::DynamicItems dynamic;
    dynamic.openRecent = [this] {
        return OpenRecentMenu::makeMenuItem([this] { return m_context.documents.recentDocumentURLs(); });
    };
    dynamic.insertProxy = [this](std::string title) {
        return InsertProxyMenu::makeMenuItem(std::move(title), [this] {
            // Without a front window or a view model the source goes back as constructed, with
            // nothing filled in.
            InsertProxyMenu::Source source;
            auto* window = m_context.windows.frontmost();
            if (auto viewModel = window ? window->viewModel() : nullptr) {
                source.controller = viewModel->controller();
                source.activeAlternate = viewModel->activeAlternate();
                source.canAddItems = ClipboardCommands(*viewModel).canAddItems();
                // The two predicates travel in the returned source and can be called after this
                // closure has ended. Holding the view model weakly, they do not keep a closed
                // document's model alive, and answer false once it is gone.
                std::weak_ptr<OrvaneViewModel> weakViewModel = viewModel;
                source.canInsertProxyOfVariant = [weakViewModel](const OrvaneCore::VariantModel& variant) {
                    const auto alive = weakViewModel.lock();
                    return alive && alive->canInsertProxy(variant);
                };
                source.canInsertProxyOfAlternate
                    = [weakViewModel](const OrvaneCore::AlternateModel& alternate) {
                          const auto alive = weakViewModel.lock();
                          return alive && alive->canInsertProxy(alternate);
                      };
            }
            return source;
        });
    };
    dynamic.scripts = [this] { return m_context.scripts.makeMenuBarItem(); };
    dynamic.sendToLayer = [this] {
        return SendToLayerMenu::makeMenuItem([this]() -> std::shared_ptr<OrvaneCore::AlternateModel> {
            auto* window = m_context.windows.frontmost();
            const auto viewModel = window ? window->viewModel() : nullptr;
            return viewModel ? viewModel->activeAlternate() : nullptr;
        });
    };
    MenuBarKeyStyle::install();
    m_mainMenu = MainMenu::buildMainMenu(dynamic);
    // The layout is applied before the second keys are read from the menu and before a bridge is
    // made for it, so both start from the arranged menu.
    DesktopMenuLayout::apply(*m_mainMenu);
    // No desktop here lists a program's windows in its Window menu: the program does.
    for (const auto& item : m_mainMenu->items())
        if (item->submenu() && item->submenu()->title() == "Window")
            item->submenu()->setUpdateHandler([this](platform::Menu& menu) {
                // The list is rebuilt from the open documents at each update, so names, order and
                // the mark for the front window are current. A document without a window gets no
                // entry: with three documents and two windows, two entries result, one of them
                // marked as in front.
                std::vector<WindowsMenu::Entry> entries;
                const ShellWindow* front = m_context.windows.frontmost();
                for (const auto& document : m_context.documents.documents())
                    if (const ShellWindow* window = m_context.windows.windowOf(*document))
                        entries.push_back({document->displayName(), window == front, document.get()});
                WindowsMenu::fill(menu, entries);
            });
    m_alternateKeys = DesktopMenuLayout::alternateKeys(*m_mainMenu);
    m_keyBridge = std::make_unique<platform::QtMenuBridge>(m_mainMenu, m_context.dispatcher);
    // The bridges for the bars and the context menu leave this call out, so that a key equivalent
    // has a single watcher however many windows are open.
    m_keyBridge->watchKeyEquivalents();
}

void ApplicationMenus::installMenuBar(const platform::Document* document, QMainWindow& window)
{
    auto bridge = std::make_unique<platform::QtMenuBridge>(m_mainMenu, m_context.dispatcher);
    bridge->install(*window.menuBar());
    // A second call for the same document replaces its bridge. The document's address serves only
    // as a key here.
    m_barBridges[document] = std::move(bridge);
}

bool ApplicationMenus::hasMenuBar(const platform::Document* document) const
{
    return m_barBridges.contains(document);
}

void ApplicationMenus::forgetMenuBar(const platform::Document* document)
{
    // Forgetting a document that has no bar does nothing. An entry left behind would make
    // hasMenuBar answer true for a later document that happened to get the same address.
    m_barBridges.erase(document);
}

void ApplicationMenus::presentContextMenu(const std::shared_ptr<platform::Menu>& menu, QPoint at)
{
    // Before installMainMenu has run there is no main menu to make a bridge from, so nothing is
    // shown.
    if (!menu || !m_mainMenu)
        return;
    // Its actions go down the responder chain of the window under the pointer, as the menu bar's
    // do. The menu shown last stays until the next one replaces it.
    m_contextMenu.reset();
    // This assignment destroys the previous bridge, which is why the popup made by it was let go
    // first.
    m_contextBridge = std::make_unique<platform::QtMenuBridge>(m_mainMenu, m_context.dispatcher);
    m_contextMenu = m_contextBridge->makeMenu(menu);
    m_context.followFrontWindow();
    // popup returns at once while the menu is still open, so menu and bridge have to be members to
    // outlive this call.
    m_contextMenu->popup(at);
}

bool ApplicationMenus::handleKeyPress(QObject* watched, QEvent* event)
{
    // The first handler that takes the key ends the chain, so a second key of a menu item wins
    // over a bare-key shortcut on the same key. The handlers cast the event without checking its
    // type: callers must pass key events only.
    return handleMenuBarKey(watched, event) || handleAlternateKey(watched, event)
        || handleBareKey(watched, event);
}

bool ApplicationMenus::handleMenuBarKey(QObject* watched, QEvent* event)
{
    // Once per press, where the keyboard is; an open menu and a modal dialog keep their keys.
    if (!watched->isWidgetType() || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    // Qt offers an ignored press to the parents of the focused widget as well. With the keyboard
    // in a field inside a panel, the field passes this test and the panel does not, so the press
    // counts once. With no focus widget, whichever widget receives it is accepted.
    if (watched != QApplication::focusWidget() && QApplication::focusWidget())
        return false;
    if (!MenuBarKeyStyle::opensFirstMenu(static_cast<const QKeyEvent&>(*event)))
        return false;
    // The document in front's bar, also from a palette.
    auto* window = m_context.windows.frontmost();
    QMainWindow* main = window ? window->mainWindow() : nullptr;
    if (!main || !main->menuBar())
        return false;
    m_context.followFrontWindow();
    MenuBarKeyStyle::openFirstMenu(*main->menuBar());
    return true;
}

bool ApplicationMenus::handleAlternateKey(QObject* watched, QEvent* event)
{
    // As the menus' own keys: once per press, where the keyboard is, and not in an open menu.
    if (m_alternateKeys.empty() || !watched->isWidgetType() || QApplication::activePopupWidget())
        return false;
    if (watched != QApplication::focusWidget() && QApplication::focusWidget())
        return false;
    const auto input = platform::inputEventFromQt(static_cast<const QKeyEvent&>(*event));
    for (const auto& alternate : m_alternateKeys) {
        if (!alternate.key.matches(input))
            continue;
        m_context.followFrontWindow();
        if (auto* item = DesktopMenuLayout::itemForAction(*m_mainMenu, alternate.action)) {
            // The menu may not have been opened since the state last changed, so an item of an
            // autoenabling menu is validated now instead of trusting its stored flag. Validation
            // goes through the dispatcher, hence followFrontWindow before it.
            const bool enabled = item->menu() && item->menu()->autoenablesItems()
                ? m_context.dispatcher.validate(*item)
                : item->isEnabled();
            if (enabled)
                m_context.dispatcher.performMenuItem(*item);
        }
        // A matching key is taken even when its item is disabled or not found. Ctrl+Y with nothing
        // to redo performs nothing, yet does not reach the focused widget either.
        return true;
    }
    return false;
}

bool ApplicationMenus::handleBareKey(QObject* watched, QEvent* event)
{
    // Qt offers an unhandled key press to the widget's parents in turn; the decision is the same
    // each time, and a consumed key goes no further.
    // An open menu takes its own keys: a letter there chooses the item it marks, not a tool.
    if (!watched->isWidgetType() || QApplication::activePopupWidget())
        return false;
    // The focused widget decides, not the parent the press is being offered to; otherwise a text
    // field's letter could pass as a shortcut once it reached a parent that is no text entry.
    const QWidget* receiver
        = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(watched);
    auto& key = static_cast<QKeyEvent&>(*event);
    // A held key acts once: repeats would flip the palettes or swap the paints back and forth.
    if (key.isAutoRepeat())
        return false;
    const auto input = platform::inputEventFromQt(key);
    m_context.followFrontWindow();
    auto* window = m_context.windows.frontmost();
    const QWidget* active = QApplication::activeWindow() ? QApplication::activeWindow() : receiver->window();

    BareKeyShortcuts::Context context;
    context.modifiers = input.modifierFlags;
    context.characters = input.charactersIgnoringModifiers;
    context.hasFrontmostViewModel = window && window->viewModel();
    context.hasModalWindow = QApplication::activeModalWidget() != nullptr;
    context.firstResponderIsText = isTextWidget(receiver);
    // Text edited on the canvas is asked of the engine, apart from the test on the focused widget
    // above.
    if (window && window->viewModel())
        context.canvasTextEditorActive
            = window->viewModel()->engine()->textEditing().activeTextEditor() != nullptr;
    // When a document window is active, frontmost returns that very window, so the second test
    // recognises it whichever document it shows. A tool window then counts as a palette, and what
    // remains, such as a dialog, as other.
    if (!active)
        context.keyWindow = BareKeyShortcuts::KeyWindow::none;
    else if (window && window->mainWindow() == active)
        context.keyWindow = BareKeyShortcuts::KeyWindow::document;
    else if (active->windowType() == Qt::Tool)
        context.keyWindow = BareKeyShortcuts::KeyWindow::palette;
    else
        context.keyWindow = BareKeyShortcuts::KeyWindow::other;

    const auto decision = BareKeyShortcuts::decide(context);
    using Kind = BareKeyShortcuts::Decision::Kind;
    switch (decision.kind) {
    case Kind::passOn:
        return false;
    case Kind::selectTool:
        // The key is taken even when there is no document to set the tool on; the paint cases
        // below do the same.
        if (window && window->viewModel() && decision.tool)
            window->viewModel()->tools().setCurrentTool(*decision.tool);
        return true;
    case Kind::sendPresentation: {
        // The action needs a sender to carry its tag, so a menu item without a title stands in for
        // the length of the call. The dispatcher's answer decides whether the key was taken.
        platform::MenuItem sender("", decision.action);
        sender.setTag(decision.tag);
        return m_context.dispatcher.sendAction(decision.action, nullptr, &sender);
    }
    case Kind::toggleHideAllPalettes:
        PaletteHideAllController::shared().toggle();
        return true;
    case Kind::swapFillAndStroke:
        if (auto viewModel = window ? window->viewModel() : nullptr)
            WholeStylePaintCommands(*viewModel).swapFillAndStroke();
        return true;
    case Kind::resetPaints:
        if (auto viewModel = window ? window->viewModel() : nullptr)
            WholeStylePaintCommands(*viewModel).resetToDefaultPaints();
        return true;
    }
    return false;
}

} // namespace OrvaneAppKitWidgets
