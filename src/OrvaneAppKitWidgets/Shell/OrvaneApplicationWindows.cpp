// The document windows of the editor: each made for its document and tracked until the document
// lets go of it, which one is in front, bringing them forward, and the palettes put away while the
// application is inactive. The program ends with its last document window.
#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteArranger.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryDocumentImporter.h"
#include "OrvaneAppKitWidgets/Shell/TrackedWindow.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtMenuBridge.h"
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

std::shared_ptr<DocumentWindow> OrvaneApplication::makeWindow(OrvaneDocument& document)
{
    auto viewModel = viewModelOf(document);
    if (!viewModel)
        return nullptr;
    std::shared_ptr<ShellWindow> made = m_options.windowFactory
        ? m_options.windowFactory(document, viewModel)
        : std::make_shared<DocumentWindowAdapter>(document, viewModel);
    // The window comes back where the user last left a document window.
    platform::autosaveWindowFrame(*made->mainWindow(), "OrvaneMainWindow", m_defaults);
    // A window in front of the others steps down and to the right until their title bars show.
    std::vector<const QWidget*> shown;
    for (const auto& [each, window] : m_windows)
        shown.push_back(window->mainWindow());
    platform::cascade(*made->mainWindow(), shown, cascadeStep);
    if (auto adapter = std::dynamic_pointer_cast<DocumentWindowAdapter>(made)) {
        adapter->controller()->scrollView().canvasView().menuPresenter =
            [this](const std::shared_ptr<platform::Menu>& menu, QPoint at) { presentContextMenu(menu, at); };
        adapter->controller()->openDroppedDocuments
            = [this](const std::vector<std::filesystem::path>& documents) { openFiles(documents); };
        // An icon dragged out of the library window is fetched from its source, then centred on
        // the drop point.
        adapter->controller()->placeDroppedLibraryIcon
            = [target = std::weak_ptr<OrvaneViewModel>(viewModel)](
                  const SymbolLibraryDrop& icon, platform::Point at) {
                  auto* source = SymbolBrowserWindow::dragSource();
                  if (!source)
                      return false;
                  return source->fetchEntry({{icon.iconIdentifier}, icon.title, std::nullopt},
                      [target, at](const KQIconSourceContract::IconImportResult& result) {
                          if (auto viewModel = target.lock())
                              SymbolLibraryDocumentImporter::place(
                                  result, *viewModel, PastePlacement::viewportCentered(), at);
                      });
              };
    }
    const platform::Document* key = &document;
    auto tracked = std::make_shared<TrackedWindow>(made, [this, key] { windowGone(*key); });
    m_windows[key] = tracked.get();
    m_lastShown = tracked.get();
    if (auto* editor = document.editor().get())
        m_preview->documentShown(key, viewModel, editor->compileHost());
    // A new window is presented in front of the others.
    FrontmostDocumentTracker::shared().windowDidBecomeMain(viewModel);
    // The palettes come with the first window presented and follow the front one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_palettes || m_windows.empty())
                return;
            m_palettes->showPanels();
            // The palettes the user had out come back first, so that a new arrangement counts them.
            WindowPalettes::shared().restorePalettesOnce(platform::UserDefaults::standard());
            if (std::exchange(PaletteArranger::arrangesOnFirstRun, false))
                m_palettes->positionFrontmostDocumentAndPalettes();
            else if (std::exchange(PaletteArranger::arrangesForNewScreens, false))
                m_palettes->arrangeForNewScreens();
        },
        Qt::QueuedConnection);
    document.editedChanges()
        .subscribe([window = tracked.get()](bool) { window->refreshTitle(); })
        .store(tracked->subscriptions);
    // A layer colour still being picked is written before the document saves.
    document.aboutToSave()
        .connect([this] {
            if (m_palettes)
                m_palettes->commitPendingEdits();
        })
        .store(tracked->subscriptions);
    if (m_launched)
        installMenuBar(key, *made->mainWindow());
    return tracked;
}

void OrvaneApplication::windowGone(const platform::Document& document)
{
    auto found = m_windows.find(&document);
    if (found == m_windows.end())
        return;
    if (m_lastShown == found->second)
        m_lastShown = nullptr;
    const auto closing = found->second->viewModel();
    m_windows.erase(found);
    m_barBridges.erase(&document);
    m_preview->documentGone(&document);
    if (closing) {
        std::vector<std::shared_ptr<OrvaneViewModel>> frontToBack;
        if (auto* front = frontmostWindow())
            frontToBack.push_back(front->viewModel());
        for (const auto& [each, window] : m_windows)
            frontToBack.push_back(window->viewModel());
        FrontmostDocumentTracker::shared().windowWillClose(*closing, frontToBack);
    }
    updateFirstResponder();
    // Without a window there is nothing left to use on this desktop: the program ends with its
    // last document.
    if (m_windows.empty() && m_launched && !m_terminating) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_windows.empty() || m_awaitingAlert)
                    return;
                // Ending closes the palettes still open; as with Quit, that is no choice of the
                // user's to remember for the next launch.
                m_terminating = true;
                if (m_options.quit)
                    m_options.quit();
                else
                    QApplication::quit();
                m_terminating = false;
            },
            Qt::QueuedConnection);
    }
}

ShellWindow* OrvaneApplication::windowOf(const platform::Document& document) const
{
    auto found = m_windows.find(&document);
    return found == m_windows.end() ? nullptr : found->second;
}

ShellWindow* OrvaneApplication::frontmostWindow() const
{
    const QWidget* active = QApplication::activeWindow();
    for (const auto& [document, window] : m_windows)
        if (window->mainWindow() == active)
            return window;
    for (const auto& [document, window] : m_windows)
        if (window == m_lastShown)
            return window;
    return m_windows.empty() ? nullptr : m_windows.begin()->second;
}

OrvaneDocument* OrvaneApplication::frontmostDocument() const
{
    auto* window = frontmostWindow();
    if (!window)
        return nullptr;
    for (const auto& document : m_controller->documents())
        if (windowOf(*document) == window)
            return dynamic_cast<OrvaneDocument*>(document.get());
    return nullptr;
}

void OrvaneApplication::bringAllToFront()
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

void OrvaneApplication::bringForward(ShellWindow& window)
{
    QMainWindow* main = window.mainWindow();
    if (main->isMinimized())
        main->showNormal();
    main->show();
    main->raise();
    main->activateWindow();
}

void OrvaneApplication::watchApplicationAway()
{
    // Away, not merely inactive: the focus passes through no window at all while it moves between
    // two of ours (a window closing, a dialog opening), and a palette dragged by its title bar
    // would vanish from under the pointer while the window manager holds the keyboard.
    platform::QtApplicationAway::watch(
        *this,
        [this] {
            if (!m_terminating)
                PaletteHideAllController::shared().applicationDidResignActive();
        },
        [] { PaletteHideAllController::shared().applicationDidBecomeActive(); });
}

} // namespace OrvaneAppKitWidgets
