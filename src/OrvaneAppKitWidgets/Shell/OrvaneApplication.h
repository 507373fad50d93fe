// The running editor: the wiring of its parts. Made once, on the main thread, after the Qt
// application object, it makes the document controller, the document windows (ApplicationWindows),
// the menus and keys (ApplicationMenus), what files become (IncomingFileOpener), the
// application's own commands (ApplicationDelegate), how it ends (ApplicationLifecycle), the
// palettes and the previews, and gives each only what it reaches of the others. launch() opens what
// the command line names (or a new untitled document) and shows the windows.
#pragma once

#include "OrvaneAppKit/Document/OrvaneDocumentController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Shell/ShellScriptingHost.h"
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryImportHost.h"
#include "platform/ui-qt/QtApplicationAway.h"
#include "platform/ui/CommandDispatcher.h"
#include "platform/ui/Menu.h"

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QMainWindow;

namespace platform {
class QtAlertPresenter;
class QtFilePanelPresenter;
class MainQueue;
class Pasteboard;
class UserDefaults;
} // namespace platform

namespace OrvaneAppKit {
class ScriptsMenuController;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ApplicationDelegate;
class ApplicationLifecycle;
class ApplicationMenus;
class ApplicationWindows;
class IncomingFileOpener;
class OrvanePanelController;
class PreviewPaletteShell;
class InspectorManager;
class InspectorPalettes;
class ShellScriptingInterface;
class WindowPalettes;

class OrvaneApplication final : public QObject, public SymbolLibraryImportHost, public ShellScriptingHost {
public:
    // The project's version, as the build gives it.
    static const char* const versionText;
    // How long the application stays inactive, with no pointer button held, before its palettes
    // are put away.
    static constexpr int inactivePaletteDelayMilliseconds = platform::QtApplicationAway::settleMilliseconds;

    struct Options {
        // The settings; the standard ones when none.
        platform::UserDefaults* defaults = nullptr;
        // Makes a document's window; the window module's document window when none.
        std::function<std::shared_ptr<ShellWindow>(OrvaneDocument&, std::shared_ptr<OrvaneViewModel>)>
            windowFactory;
        // Ends the event loop; QApplication::quit when none.
        std::function<void()> quit;
        // Where saved versions and untitled autosaves are kept; the user's state folder when none.
        std::optional<std::filesystem::path> stateFolder;
        // Whether the launch reopens the untitled documents an earlier run autosaved and never
        // closed (the program does; a run inside another process does not).
        bool reopenUntitledAutosaves = false;
        // Whether opened and saved documents also go to the desktop's list of recent files.
        bool noteDesktopRecentFiles = false;
        // Whether a first run (no palette or document window frame saved yet) arranges the
        // palettes along the screen edges around the first document window (the program does).
        bool arrangesPalettesOnFirstRun = false;
        // Asks where to install the sample scripts, starting in the given folder; a folder
        // dialog when none.
        std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)>
            chooseSampleDestination;
    };

    OrvaneApplication();
    explicit OrvaneApplication(Options options);
    ~OrvaneApplication() override;

    // The program: --help and --version without a display, a clear message when none can be
    // opened, else the editor until it quits. Answers the exit status.
    static int run(int argc, char** argv);

    // Opens the files (an untitled document when none opened) and installs the menus and the
    // shortcut keys.
    void launch(const std::vector<std::filesystem::path>& files);
    // Files handed over by the command line or the file manager; failures are shown, one alert
    // per file, and change nothing else.
    void openFiles(const std::vector<std::filesystem::path>& files);
    // Files another `orvane` handed over: opened as openFiles does (none makes a new document),
    // and the window of the last one brought forward.
    void openHandedOver(const std::vector<std::filesystem::path>& files);
    OrvaneDocument* newDocument();
    // Asks what it must, then quits unless the user cancelled.
    void terminate();

    OrvaneDocumentController& documentController() override { return *m_controller; }
    platform::CommandDispatcher& dispatcher() { return m_dispatcher; }
    // None before the launch.
    const std::shared_ptr<platform::Menu>& mainMenu() const;
    ScriptsMenuController& scriptsMenu() { return *m_scriptsMenu; }
    PreviewPaletteShell& previewPalette() override { return *m_preview; }
    // The tools, layers and align palettes.
    OrvanePanelController& palettes() override { return *m_palettes; }
    // The open inspector windows.
    InspectorManager& inspectorManager() override;
    ShellWindow* windowOf(const platform::Document& document) const override;
    // The window with the keyboard, else the last one shown.
    ShellWindow* frontmostWindow() const override;
    // The symbol template as a new document named after the file; a failure is shown and leaves
    // no document.
    void importSymbolTemplateFile(const std::filesystem::path& path);
    // The files that hold symbol templates, and the others, each in the given order. A file that
    // cannot be read or is not UTF-8 text is among the others.
    static std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>>
    partitionSymbolTemplates(const std::vector<std::filesystem::path>& files);
    // An alert with one OK button, on the frontmost document window when there is one.
    void presentError(const std::string& message, const std::string& detail) override;
    // The document of that window: the one scripts run on.
    OrvaneDocument* frontmostDocument() const;
    // Every document window comes forward, minimised ones restored; the frontmost stays in front.
    void bringAllToFront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of making the application, in this order.
    // The main queue, the system clipboard, the settings' factory values and the normalising of
    // every document read.
    void installProcessServices();
    // The document windows, the alert and file panel presenters, the document controller, which
    // makes each document its window through makeWindow, how the application ends and what it
    // makes of files.
    void makeDocumentController();
    // What the inspectors reach: the selection proxy, the alerts and the window showing a document.
    void installInspectorServices();
    // The Scripts menu, the script runner and what scripts reach of the application.
    void makeScriptsMenu();
    // The symbol and animation previews.
    void makePreviewPalettes();
    // The palettes of the process: the inspector windows and the tools, layers and align palettes.
    void makePalettes();
    // What interface scripting objects reach, while the application runs.
    void installScriptingInterface();
    // The menus, the application's own commands at the end of every responder chain, and the focus
    // and the activity it follows.
    void installResponders();

    static std::shared_ptr<OrvaneViewModel> viewModelOf(OrvaneDocument& document);
    // The document's window, with what it reaches of the application: the context menus, the
    // documents dropped on it, the previews and palettes, and its menu bar once launched.
    std::shared_ptr<DocumentWindow> makeWindow(OrvaneDocument& document);
    void windowGone(const platform::Document& document);
    // The palettes are put away while the application is away and come back on its return.
    void watchApplicationAway();
    // The menus act on the window in front, else on the application's own commands.
    void updateFirstResponder();

    Options m_options;
    platform::UserDefaults& m_defaults;
    std::shared_ptr<platform::MainQueue> m_previousQueue;
    std::shared_ptr<WindowPalettes> m_previousPalettes;
    // The palettes installed for the process, with the inspector windows they own.
    InspectorPalettes* m_inspectorPalettes = nullptr;
    // The general pasteboard before ours, put back when the editor ends.
    std::shared_ptr<platform::Pasteboard> m_previousGeneral;
    std::unique_ptr<ApplicationWindows> m_windows;
    std::unique_ptr<platform::QtAlertPresenter> m_alerts;
    std::unique_ptr<platform::QtFilePanelPresenter> m_panels;
    std::unique_ptr<OrvaneDocumentController> m_controller;
    std::unique_ptr<ApplicationLifecycle> m_lifecycle;
    std::unique_ptr<IncomingFileOpener> m_files;
    platform::CommandDispatcher m_dispatcher;
    std::unique_ptr<ApplicationDelegate> m_delegate;
    std::unique_ptr<ScriptsMenuController> m_scriptsMenu;
    std::unique_ptr<ApplicationMenus> m_menus;
    // Made before the first window and gone after the last.
    std::unique_ptr<PreviewPaletteShell> m_preview;
    std::unique_ptr<OrvanePanelController> m_palettes;
    // What interface scripting objects reach; installed while the application runs.
    std::unique_ptr<ShellScriptingInterface> m_scriptingInterface;
};

} // namespace OrvaneAppKitWidgets
