// The running editor: its document controller, the menu bar of every document window, the bare-key
// shortcuts, the application-level commands and quitting. Made once, on the main thread, after the
// Qt application object; launch() opens what the command line names (or a new untitled document)
// and shows the windows. Quitting asks about exports still running and about every document with
// unsaved changes; the program ends when the last document window closes.
#pragma once

#include "OrvaneAppKit/Application/DesktopMenuLayout.h"
#include "OrvaneAppKit/Document/OrvaneDocumentController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Data.h"
#include "platform/ui-qt/QtApplicationAway.h"
#include "platform/ui/CommandDispatcher.h"
#include "platform/ui/Menu.h"

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <filesystem>
#include <functional>
#include <map>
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
class QtMenuBridge;
class UserDefaults;
} // namespace platform

namespace OrvaneAppKit {
class ScriptsMenuController;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class OrvanePanelController;
class PreviewPaletteShell;
class InspectorManager;
class InspectorPalettes;
class ShellScriptingInterface;
class WindowPalettes;

class OrvaneApplication final : public QObject {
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

    OrvaneDocumentController& documentController() { return *m_controller; }
    platform::CommandDispatcher& dispatcher() { return m_dispatcher; }
    const std::shared_ptr<platform::Menu>& mainMenu() const { return m_mainMenu; }
    ScriptsMenuController& scriptsMenu() { return *m_scriptsMenu; }
    PreviewPaletteShell& previewPalette() { return *m_preview; }
    // The tools, layers and align palettes.
    OrvanePanelController& palettes() { return *m_palettes; }
    // The open inspector windows.
    InspectorManager& inspectorManager();
    ShellWindow* windowOf(const platform::Document& document) const;
    // The window with the keyboard, else the last one shown.
    ShellWindow* frontmostWindow() const;
    // The symbol template as a new document named after the file; a failure is shown and leaves
    // no document.
    void importSymbolTemplateFile(const std::filesystem::path& path);
    // The files that hold symbol templates, and the others, each in the given order. A file that
    // cannot be read or is not UTF-8 text is among the others.
    static std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>>
    partitionSymbolTemplates(const std::vector<std::filesystem::path>& files);
    // An alert with one OK button, on the frontmost document window when there is one.
    void presentError(const std::string& message, const std::string& detail);
    // The document of that window: the one scripts run on.
    OrvaneDocument* frontmostDocument() const;
    // Every document window comes forward, minimised ones restored; the frontmost stays in front.
    void bringAllToFront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Delegate;

    // The steps of making the application, in this order.
    // The main queue, the system clipboard, the settings' factory values and the normalising of
    // every document read.
    void installProcessServices();
    // The alert and file panel presenters and the document controller, which makes each document
    // its window through makeWindow.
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
    // The application's own commands at the end of every responder chain, and the focus and the
    // activity it follows.
    void installResponders();

    // The main menu with its dynamic items, its second keys and the key equivalents watched for
    // the whole application.
    void installMainMenu();
    // The document's window's menu bar, kept in step with the main menu.
    void installMenuBar(const platform::Document* document, QMainWindow& window);
    static std::shared_ptr<OrvaneViewModel> viewModelOf(OrvaneDocument& document);
    std::shared_ptr<DocumentWindow> makeWindow(OrvaneDocument& document);
    void windowGone(const platform::Document& document);
    // Which reader a menu item asks for, where the file's content leaves it a choice: an SVG
    // drawing is read as plain artwork or as a symbol template.
    enum class IncomingReader { plainSVG, symbolTemplate };
    // The files chosen in an Import or Place panel, each read by what it holds: PDFs as PDFs,
    // documents opened in their windows, the rest by the reader asked for; placed into the
    // frontmost document or made into new ones.
    void importFiles(const std::vector<std::filesystem::path>& files, IncomingReader reader, bool placing,
        bool strokeWidthsVaryPerWeight = true);
    // The artwork of the PDF's first page placed into the frontmost document; reported when there
    // is none or nothing could be made.
    void placePDFFileInFrontmostDocument(const std::filesystem::path& file);
    // The picture as an image object placed into the frontmost document or, not placing, into a new
    // one; a picture that cannot be read is reported and leaves no document.
    void placeImageFile(const std::filesystem::path& file, bool placing);
    // The files as the weight masters of one new document; a file that cannot be read or
    // imported is reported, and the new document closed again.
    void openSVGFilesAsNewDocument(
        const std::vector<std::filesystem::path>& files, bool strokeWidthsVaryPerWeight = true);
    // The artwork of the PDF's first page as a new document, as a paste of it makes it; a file
    // that cannot be read or holds nothing to import is reported, and the new document closed.
    void openPDFFileAsNewDocument(const std::filesystem::path& file);
    // The files placed into the frontmost document as one import; reported when there is none.
    void placeSVGFilesInFrontmostDocument(
        const std::vector<std::filesystem::path>& files, bool strokeWidthsVaryPerWeight);
    // The files' names and contents; none, after an alert, when one cannot be read.
    std::optional<std::vector<std::pair<std::string, platform::Data>>> readSVGFiles(
        const std::vector<std::filesystem::path>& files);
    void presentContextMenu(const std::shared_ptr<platform::Menu>& menu, QPoint at);
    // The palettes are put away while the application is away and come back on its return.
    void watchApplicationAway();
    void updateFirstResponder();
    bool handleBareKey(QObject* watched, QEvent* event);
    // F10 alone opens the first menu of the document window in front.
    bool handleMenuBarKey(QObject* watched, QEvent* event);
    // A second key of a menu item (Ctrl+Y for Redo), fired as the item's own key would be.
    bool handleAlternateKey(QObject* watched, QEvent* event);
    void documentsChanged();
    static void bringForward(ShellWindow& window);
    // The untitled document a launch opens when nothing else did, made once every alert up now
    // has been answered: a file named on the command line that failed says why first, and no
    // empty window comes up over its alert as if it were what the file made.
    void newDocumentOnceAlertsAreAnswered();

    Options m_options;
    platform::UserDefaults& m_defaults;
    std::shared_ptr<platform::MainQueue> m_previousQueue;
    std::shared_ptr<WindowPalettes> m_previousPalettes;
    // The palettes installed for the process, with the inspector windows they own.
    InspectorPalettes* m_inspectorPalettes = nullptr;
    // The general pasteboard before ours, put back when the editor ends.
    std::shared_ptr<platform::Pasteboard> m_previousGeneral;
    std::unique_ptr<platform::QtAlertPresenter> m_alerts;
    std::unique_ptr<platform::QtFilePanelPresenter> m_panels;
    std::unique_ptr<OrvaneDocumentController> m_controller;
    platform::CommandDispatcher m_dispatcher;
    std::unique_ptr<Delegate> m_delegate;
    std::unique_ptr<ScriptsMenuController> m_scriptsMenu;
    std::shared_ptr<platform::Menu> m_mainMenu;
    // Key equivalents are watched once for the application; each window has its own bar.
    std::unique_ptr<platform::QtMenuBridge> m_keyBridge;
    std::vector<DesktopMenuLayout::AlternateKey> m_alternateKeys;
    std::map<const platform::Document*, std::unique_ptr<platform::QtMenuBridge>> m_barBridges;
    // The context menu shown last and the bridge that keeps it in step.
    std::unique_ptr<platform::QtMenuBridge> m_contextBridge;
    std::unique_ptr<QMenu> m_contextMenu;
    std::map<const platform::Document*, ShellWindow*> m_windows;
    ShellWindow* m_lastShown = nullptr;
    bool m_launched = false;
    bool m_terminating = false;
    // The launch's untitled document waits for an alert; the program does not end meanwhile.
    bool m_awaitingAlert = false;
    // Made before the first window and gone after the last.
    std::unique_ptr<PreviewPaletteShell> m_preview;
    std::unique_ptr<OrvanePanelController> m_palettes;
    // What interface scripting objects reach; installed while the application runs.
    std::unique_ptr<ShellScriptingInterface> m_scriptingInterface;
};

} // namespace OrvaneAppKitWidgets
