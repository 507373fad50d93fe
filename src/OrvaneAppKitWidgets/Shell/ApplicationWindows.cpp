// The document windows of the editor: each made for its document and tracked until the document
// lets go of it, which one is in front, and bringing them forward.
#include "OrvaneAppKitWidgets/Shell/ApplicationWindows.h"

#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneAppKitWidgets/Shell/TrackedWindow.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtWindowPlacement.h"
#include "platform/ui-qt/QtWindowState.h"

#include <QApplication>
#include <QMainWindow>
#include <utility>
#include <vector>

namespace OrvaneAppKitWidgets {

namespace {

// How far at least each new document window steps from the others; further where the window
// manager's title bars are taller.
constexpr int cascadeStep = 24;

} // namespace

// The factory may be empty, since make tests it. The gone callback is called untested and has to
// be set.
ApplicationWindows::ApplicationWindows(
    Factory factory, platform::UserDefaults& defaults, std::function<void(const platform::Document&)> gone)
    : m_factory(std::move(factory))
    , m_defaults(defaults)
    , m_gone(std::move(gone))
{
}

// The map keeps plain pointers, so the returned shared pointer is what holds the window. Its entry
// has to be taken out with forget before the window is destroyed, or the loops in this class would
// follow a dead pointer.
std::shared_ptr<TrackedWindow> ApplicationWindows::make(
    OrvaneDocument& document, std::shared_ptr<OrvaneViewModel> viewModel)
{
    std::shared_ptr<ShellWindow> made = m_factory
        ? m_factory(document, viewModel)
        : std::make_shared<DocumentWindowAdapter>(document, viewModel);
    // The window comes back where the user last left a document window.
    platform::autosaveWindowFrame(*made->mainWindow(), "OrvaneMainWindow", m_defaults);
    // A window in front of the others steps down and to the right until their title bars show.
    std::vector<const QWidget*> shown;
    for (const auto& [each, window] : m_windows)
        shown.push_back(window->mainWindow());
    // The step comes after the saved frame is restored, which would otherwise undo it. The new
    // window is not in m_windows yet, so it is not measured against itself.
    platform::cascade(*made->mainWindow(), shown, cascadeStep);
    const platform::Document* key = &document;
    // The callback uses both this object and the document, so both must still exist when it runs.
    auto tracked = std::make_shared<TrackedWindow>(made, [this, key] { m_gone(*key); });
    m_windows[key] = tracked.get();
    m_lastShown = tracked.get();
    return tracked;
}

std::shared_ptr<OrvaneViewModel> ApplicationWindows::forget(const platform::Document& document)
{
    auto found = m_windows.find(&document);
    if (found == m_windows.end())
        return nullptr;
    // Cleared so that frontmost cannot match a window that is gone; it then falls back to another
    // one.
    if (m_lastShown == found->second)
        m_lastShown = nullptr;
    // Taken before the entry is erased. The caller's share keeps the view model alive long enough
    // for tellClosed; an unknown document gives null instead.
    auto closing = found->second->viewModel();
    m_windows.erase(found);
    return closing;
}

void ApplicationWindows::tellClosed(const OrvaneViewModel& closing) const
{
    // Meant to be called after forget, so that the closing window is not listed among those left.
    // The front one goes first and appears again at its place in the map: with A, B and C left and
    // B in front, the list is B, A, B, C.
    std::vector<std::shared_ptr<OrvaneViewModel>> frontToBack;
    if (auto* front = frontmost())
        frontToBack.push_back(front->viewModel());
    for (const auto& [each, window] : m_windows)
        frontToBack.push_back(window->viewModel());
    FrontmostDocumentTracker::shared().windowWillClose(closing, frontToBack);
}

void ApplicationWindows::noteActivated(const QObject* watched) const
{
    // An object that is none of the document windows matches nothing and is ignored, so callers
    // need not sort them out first.
    for (const auto& [document, window] : m_windows)
        if (window->mainWindow() == watched)
            FrontmostDocumentTracker::shared().windowDidBecomeMain(window->viewModel());
}

ShellWindow* ApplicationWindows::windowOf(const platform::Document& document) const
{
    auto found = m_windows.find(&document);
    return found == m_windows.end() ? nullptr : found->second;
}

ShellWindow* ApplicationWindows::frontmost() const
{
    // Three choices in turn: the active document window, the one made last, then whichever comes
    // first in the map. With A and then B made, an active A gives A, while an active palette gives
    // B.
    const QWidget* active = QApplication::activeWindow();
    for (const auto& [document, window] : m_windows)
        if (window->mainWindow() == active)
            return window;
    for (const auto& [document, window] : m_windows)
        if (window == m_lastShown)
            return window;
    // The map is ordered by document address, so this is simply some window, not a preferred one.
    return m_windows.empty() ? nullptr : m_windows.begin()->second;
}

QMainWindow* ApplicationWindows::frontmostWidget() const
{
    auto* window = frontmost();
    return window ? window->mainWindow() : nullptr;
}

QWidget* ApplicationWindows::widgetOf(const void* identity) const
{
    // The identity is only compared, never followed, so a foreign pointer gives null. What
    // windowShowing returns can be turned back into its widget here.
    for (const auto& [document, window] : m_windows)
        if (window->mainWindow() == identity)
            return window->mainWindow();
    return nullptr;
}

const void* ApplicationWindows::windowShowing(const OrvaneViewModel& viewModel) const
{
    for (const auto& [document, window] : m_windows)
        if (window->viewModel().get() == &viewModel)
            return window->mainWindow();
    return nullptr;
}

platform::Responder* ApplicationWindows::responderShowing(
    const std::shared_ptr<OrvaneViewModel>& viewModel) const
{
    // The test for null keeps an empty view model from matching a window that has none.
    for (const auto& [document, window] : m_windows)
        if (viewModel && window->viewModel() == viewModel)
            return &window->firstResponder();
    return nullptr;
}

platform::Responder& ApplicationWindows::firstResponder(platform::Responder& fallback) const
{
    auto* window = frontmost();
    const QWidget* active = QApplication::activeWindow();
    // A palette with the keyboard (renaming a layer) leaves the menus to the document in front.
    const bool paletteActive = active && active->windowType() == Qt::Tool;
    // With a dialog active the fallback is returned, so menu actions do not reach the document
    // behind it. The fallback also serves when no document window is left.
    if (window && (!active || paletteActive || window->mainWindow() == active))
        return window->firstResponder();
    return fallback;
}

void ApplicationWindows::bringAllToFront() const
{
    const QWidget* active = QApplication::activeWindow();
    QMainWindow* front = nullptr;
    for (const auto& [document, window] : m_windows) {
        QMainWindow* main = window->mainWindow();
        if (!main)
            continue;
        if (main->isMinimized())
            main->showNormal();
        else
            main->show();
        // The active window is held back and raised after the loop, so it ends on top: with B
        // active among A, B and C, A and C are raised first. If no document window is active, none
        // is activated.
        if (main == active)
            front = main;
        else
            main->raise();
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

void ApplicationWindows::bringForward(ShellWindow& window)
{
    QMainWindow* main = window.mainWindow();
    // show alone leaves a minimised window minimised. showNormal is kept to that case because it
    // would also take a maximised window out of its state.
    if (main->isMinimized())
        main->showNormal();
    main->show();
    main->raise();
    main->activateWindow();
}

void ApplicationWindows::minimiseAll() const
{
    for (const auto& [document, window] : m_windows)
        if (QMainWindow* main = window->mainWindow())
            main->showMinimized();
}

bool ApplicationWindows::anyMinimised() const
{
    // Without windows the answer is false.
    for (const auto& [document, window] : m_windows)
        if (QMainWindow* main = window->mainWindow(); main && main->isMinimized())
            return true;
    return false;
}

} // namespace OrvaneAppKitWidgets
