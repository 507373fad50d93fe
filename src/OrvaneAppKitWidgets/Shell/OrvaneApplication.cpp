/*
 * Wires the editor's application object together and runs it from launch to shutdown. The
 * constructor builds the services, document controller, palettes, scripting and menus in a fixed
 * order, joining them mostly through callbacks that look up the front window or document at the
 * time of the call. Documents get their windows from makeWindow, which connects them to previews,
 * palettes and menu bars; windowGone undoes those ties. Several process-wide slots (main queue,
 * pasteboard, window palettes, inspector and scripting services) are filled here, and the
 * destructor restores or clears them, so its order matters as much as the constructor's.
 */
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/Application/SampleScriptsInstaller.h"
#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "OrvaneAppKit/Document/EditorPostReadNormalisers.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Export/ExportPanelSession.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingApplication.h"
#include "OrvaneAppKit/Scripting/ScriptingInterfaceHost.h"
#include "OrvaneAppKit/Settings/SettingsDefaults.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Dialogs/DocumentPanels.h"
#include "OrvaneAppKitWidgets/Dialogs/ExportPanelDialog.h"
#include "OrvaneAppKitWidgets/Dialogs/ScriptProgressWindow.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteArranger.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/DocumentScriptRunner.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationDelegate.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationLifecycle.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationMenus.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationWindows.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneAppKitWidgets/Shell/IncomingFileOpener.h"
#include "OrvaneAppKitWidgets/Shell/ProgramStart.h"
#include "OrvaneAppKitWidgets/Shell/ShellScriptingInterface.h"
#include "OrvaneAppKitWidgets/Shell/SingleInstance.h"
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryDocumentImporter.h"
#include "OrvaneAppKitWidgets/Shell/TrackedWindow.h"
#include "OrvaneCore/Values/PaintAssignment.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtAlertPresenter.h"
#include "platform/ui-qt/QtClipboardPasteboard.h"
#include "platform/ui-qt/QtFilePanelPresenter.h"
#include "platform/ui-qt/QtMainQueue.h"
#include "platform/ui-qt/QtMenuBridge.h"
#include "platform/ui-qt/QtRecentlyUsedFiles.h"
#include "platform/ui-qt/QtSheetActivation.h"
#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui/DocumentContainer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QUrl>
#include <chrono>
#include <utility>

namespace OrvaneAppKitWidgets {

// ORVANE_VERSION must be defined as a string by the build; run() hands this text to ProgramStart.
const char* const OrvaneApplication::versionText = ORVANE_VERSION;

// Gives null when the document's editor is not a ViewModelEditor; makeWindow then makes no window
// for it.
std::shared_ptr<OrvaneViewModel> OrvaneApplication::viewModelOf(OrvaneDocument& document)
{
    // The cast is made on a pointer, so an editor of another kind yields null instead of throwing
    // std::bad_cast.
    auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
    return editor ? editor->viewModel() : nullptr;
}

OrvaneApplication::OrvaneApplication()
    : OrvaneApplication(Options {})
{
}

// Settings come from the options when the caller supplies them, which keeps such a run off the
// user's standard settings; otherwise the standard ones are used.
OrvaneApplication::OrvaneApplication(Options options)
    : m_options(std::move(options))
    , m_defaults(m_options.defaults ? *m_options.defaults : platform::UserDefaults::standard())
{
    // The order is a dependency order. The scripts menu takes the alert presenter and controller
    // made in the second step, makePalettes takes addresses inside the preview shell, and
    // installResponders dereferences the scripts menu, previews and palettes. Callbacks may name
    // members that a later step creates, as long as nothing calls them before that step has run.
    installProcessServices();
    makeDocumentController();
    installInspectorServices();
    makeScriptsMenu();
    makePreviewPalettes();
    makePalettes();
    installScriptingInterface();
    installResponders();
}

// Comes before the other steps because they rely on the queue and the registered settings. The
// system clipboard is installed only under a GUI application; with a plain QCoreApplication, or
// none, the general pasteboard stays as it was and the destructor has nothing to put back.
void OrvaneApplication::installProcessServices()
{
    // The queue that was installed before is kept so that the destructor can reinstall it.
    m_previousQueue = platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());
    // Copy and paste go through the system clipboard, so that other programs see what we copy
    // and we can paste what they copied.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_previousGeneral
            = platform::Pasteboard::installGeneral(std::make_shared<platform::QtClipboardPasteboard>());
    // Every setting has its factory value before anything reads one.
    SettingsDefaults::registerIn(m_defaults);
    // Every document read from here on is normalised.
    installEditorPostReadNormalisers();
}

void OrvaneApplication::makeDocumentController()
{
    // ApplicationWindows reports a closed window through this callback, so windowGone is the one
    // place that clears up after it.
    m_windows = std::make_unique<ApplicationWindows>(m_options.windowFactory, m_defaults,
        [this](const platform::Document& document) { windowGone(document); });
    // Turns the opaque window identity used by the platform layer into a widget that can be a
    // dialog's parent. The lookup happens when a dialog is about to show, so windows opened later
    // are found too.
    auto widgetOf = [this](const void* identity) -> QWidget* { return m_windows->widgetOf(identity); };
    m_alerts = std::make_unique<platform::QtAlertPresenter>(widgetOf);
    platform::returnActivationFromSheets();
    // Every export command asks where through the editor's own save panel.
    ExportPanelSession::runner() = ExportPanelDialog::runner();
    m_panels = std::make_unique<platform::QtFilePanelPresenter>(widgetOf);
    // These services are a local variable, so the document factory below captures a copy. The copy
    // still holds a pointer to m_defaults and a callback on this object, which therefore have to
    // outlive every document made with it.
    OrvaneDocument::Services services;
    services.defaults = &m_defaults;
    services.windowFactory = [this](OrvaneDocument& document) { return makeWindow(document); };
    services.beep = [] { QApplication::beep(); };
    m_controller = std::make_unique<OrvaneDocumentController>(
        [services] { return DocumentPanels::makeDocument(services); }, m_defaults, *m_alerts, *m_panels);
    // A state folder is set only when the options name one; otherwise the controller keeps its own
    // choice.
    if (m_options.stateFolder)
        m_controller->setStateFolder(*m_options.stateFolder);
    // Documents this editor opens or saves are also the desktop's recent files.
    if (m_options.noteDesktopRecentFiles)
        m_controller->setRecentDocumentObserver([](const std::filesystem::path& file) {
            platform::QtRecentlyUsedFiles::add(platform::QtRecentlyUsedFiles::standardList(), file,
                platform::DocumentContainer::mimeType, {"Orvane", "orvane %u"});
        });
    // The identity handed out here is the main window's address, or null for a document without a
    // window.
    m_controller->setWindowLookup([this](const platform::Document& document) -> const void* {
        auto* window = windowOf(document);
        return window ? window->mainWindow() : nullptr;
    });
    // The controller, alerts and windows are dereferenced on the spot and must exist by now. The
    // callbacks run later: commitPendingEdits uses m_palettes, which makePalettes creates only
    // afterwards, so the lifecycle must not commit edits during construction.
    m_lifecycle = std::make_unique<ApplicationLifecycle>(ApplicationLifecycle::Context {
        .owner = *this,
        .documents = *m_controller,
        .alerts = *m_alerts,
        .windows = *m_windows,
        .endEventLoop =
            [this] {
                // A caller that supplies its own quit action, such as one that runs no event loop
                // of ours, gets that call instead of QApplication::quit().
                if (m_options.quit)
                    m_options.quit();
                else
                    QApplication::quit();
            },
        .commitPendingEdits = [this] { m_palettes->commitPendingEdits(); },
        .newDocument = [this] { newDocument(); },
    });
    m_files = std::make_unique<IncomingFileOpener>(IncomingFileOpener::Context {
        .documents = *m_controller,
        .windows = *m_windows,
        .alerts = *m_alerts,
        .newDocument = [this] { newDocument(); },
        .placeTemplateFile =
            [this](const std::filesystem::path& file) {
                // The importer needs the application itself, so the placing step is passed in as a
                // callback.
                SymbolLibraryDocumentImporter::placeTemplateFile(file, *this);
            },
    });
    // File > Open from a document window reaches the controller first; it opens what the
    // application opens, so that artwork chosen there (SVG, PDF, a symbol template) is imported
    // rather than read as a document it is not.
    m_controller->setChosenFileOpener([this](const std::filesystem::path& path) { openFiles({path}); });
}

void OrvaneApplication::installInspectorServices()
{
    // The inspectors' one proxy follows the front document window from the first one on.
    SelectionProxy::shared();
    // This shared record receives a raw alert pointer and a callback on this object. The
    // destructor overwrites it with an empty one, so that neither is left behind.
    auto& inspection = InspectorServices::shared();
    inspection.alerts = m_alerts.get();
    inspection.windowShowing = [this](const OrvaneViewModel& viewModel) -> const void* {
        return m_windows->windowShowing(viewModel);
    };
    inspection.beep = [] { QApplication::beep(); };
}

// Uses m_controller and m_alerts, so it has to follow makeDocumentController.
void OrvaneApplication::makeScriptsMenu()
{
    ScriptsMenuController::Services scripts;
    scripts.openFolder = [](const std::filesystem::path& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
    };
    scripts.alerts = m_alerts.get();
    // The front window is looked up for each alert and not stored, since the window in front now
    // may be closed by the time a script fails.
    scripts.alertWindow = [this]() -> const void* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    // The runner and its progress window also ask for the front document and window anew, for the
    // same reason. Null is a possible answer when no document window is open.
    auto runner = std::make_shared<DocumentScriptRunner>([this] { return frontmostDocument(); },
        std::chrono::seconds(30), std::make_shared<ScriptProgressWindow>([this]() -> QWidget* {
            auto* window = frontmostWindow();
            return window ? window->mainWindow() : nullptr;
        }));
    // What a script hands back is shown, so that a script that reports (counts, names, checks)
    // is heard; nothing else would show it.
    runner->setResultHandler([this](const std::string& scriptName, const std::string& result) {
        // May be null, for instance when a script has closed the last window. The box then has no
        // parent and blocks the whole application; with a window it blocks that window alone.
        auto* window = frontmostWindow();
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Scripts"),
            QStringLiteral("The script \u201c%1\u201d returned:").arg(QString::fromStdString(scriptName)),
            QMessageBox::Ok, window ? window->mainWindow() : nullptr);
        box->setObjectName(QStringLiteral("scriptResultAlert"));
        box->setInformativeText(QString::fromStdString(result));
        box->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // open() returns at once, so the box has to live on the heap and delete itself. Without a
        // parent nothing else would free it.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        box->open();
    });
    scripts.runner = std::move(runner);
    scripts.shippedSamples = [] { return SampleScriptsInstaller::shippedSampleScriptURLs(); };
    // A chooser from the options takes the place of the folder dialog, so a run without a user can
    // answer for itself.
    scripts.chooseSampleDestination = m_options.chooseSampleDestination
        ? m_options.chooseSampleDestination
        : [this](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
        auto* window = frontmostWindow();
        const QString chosen = QFileDialog::getExistingDirectory(window ? window->mainWindow() : nullptr,
            "Install Orvane's sample scripts into your Scripts folder.",
            QString::fromStdString(start.string()));
        // Qt returns an empty string when the dialog is cancelled. That becomes nullopt, so that
        // it is not mistaken for a path.
        if (chosen.isEmpty())
            return std::nullopt;
        return std::filesystem::path(chosen.toStdString());
    };
    m_scriptsMenu = std::make_unique<ScriptsMenuController>(std::move(scripts));
    // Scripts make and import documents through the application's controller, and open inspectors
    // as the Window menu does.
    ScriptingApplication::shared().documents = m_controller.get();
    // m_inspectorPalettes is set later, in makePalettes, so the callback answers null until then.
    ScriptingApplication::shared().newInspector = [this]() -> std::shared_ptr<KQFileScripting::ScriptObject> {
        if (!m_inspectorPalettes)
            return nullptr;
        m_inspectorPalettes->manager().newInspector();
        // The inspector just opened is the last in opening order.
        const auto inspectors = ORVInterfaceRegistry::shared().inspectorFacades();
        // Relies on the registry listing facades in opening order. If the list is empty the script
        // gets null, as back() on an empty vector is undefined.
        return inspectors.empty() ? nullptr : inspectors.back();
    };
}

// Needs m_lifecycle for the callback, and has to precede makePalettes, which takes addresses from
// the controllers made here.
void OrvaneApplication::makePreviewPalettes()
{
    PreviewPaletteShell::Services preview;
    preview.frontmostDocumentWindow = [this]() -> QWidget* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    preview.isApplicationTerminating = [this] { return m_lifecycle->isTerminating(); };
    m_preview = std::make_unique<PreviewPaletteShell>(m_defaults, std::move(preview));
}

// Builds two cooperating parts: the inspector palettes, handed over to the process-wide
// WindowPalettes slot, and the panel controller, owned here. Each reaches the other through
// callbacks: a first inspector asks the panels for its place, and the panels ask for the list of
// inspector windows.
void OrvaneApplication::makePalettes()
{
    InspectorManager::Services inspectors;
    inspectors.content.source = &SelectionProxy::shared();
    inspectors.content.defaults = &m_defaults;
    inspectors.content.isTerminating = [this] { return m_lifecycle->isTerminating(); };
    inspectors.content.frontmostDocument = [this] { return frontmostDocument(); };
    inspectors.content.revealInFileViewer = [](const std::filesystem::path& catalog) {
        // Opens the folder that holds the catalog and not the file: /tmp/icons/list.json opens
        // /tmp/icons.
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(catalog.parent_path().string())));
    };
    inspectors.documentWindow = [this]() -> QWidget* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    // A first inspector goes under the layers palette, or beside the document window.
    inspectors.firstPlacement = [this](QSize size) -> std::optional<QPoint> {
        // m_palettes is created at the end of this method and reset in the destructor. Outside
        // that span there is no layers palette to go under, and nullopt leaves the placement to
        // the inspector manager.
        return m_palettes ? m_palettes->inspectorTopLeft(size) : std::nullopt;
    };
    // One palettes object for the process: the inspector windows it owns, the previews' state and
    // toggles from their controllers.
    InspectorPalettes::PreviewToggles previewToggles;
    previewToggles.isPreviewOpen = [this] { return m_preview->controller().isOpen(); };
    previewToggles.togglePreview = [this] { m_preview->controller().toggle(); };
    previewToggles.isAnimationPreviewOpen = [this] { return m_preview->animationController().isOpen(); };
    previewToggles.toggleAnimationPreview = [this] { m_preview->animationController().toggle(); };
    // These two are plain addresses of members of the preview controllers, unlike the callbacks
    // above. m_preview must therefore exist already and must not be replaced while the inspector
    // palettes use them.
    previewToggles.previewVisibilityDidChange = &m_preview->controller().didChangeVisibility();
    previewToggles.animationVisibilityDidChange = &m_preview->animationController().didChangeVisibility();
    auto applicationPalettes
        = std::make_shared<InspectorPalettes>(std::move(inspectors), std::move(previewToggles));
    // The raw pointer is taken before the shared pointer is moved away, which leaves
    // applicationPalettes empty. It does not own: the object lives as long as WindowPalettes, or
    // another holder, keeps it.
    m_inspectorPalettes = applicationPalettes.get();
    // install returns what was in the slot before, and the destructor puts that back.
    m_previousPalettes = WindowPalettes::install(std::move(applicationPalettes));
    OrvanePanelController::Services palettes;
    palettes.tracker = &FrontmostDocumentTracker::shared();
    palettes.defaults = &m_defaults;
    palettes.isTerminating = [this] { return m_lifecycle->isTerminating(); };
    palettes.frontmostDocumentWindow = [this]() -> QWidget* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    // Goes from the view model the tracker holds as current to the responder of the window showing
    // it, so palette commands reach the document in front.
    palettes.currentWindowController = [this]() -> platform::Responder* {
        return m_windows->responderShowing(FrontmostDocumentTracker::shared().currentViewModel());
    };
    palettes.proxy = &SelectionProxy::shared();
    palettes.refreshAllProxyKeys = [] { SelectionProxy::shared().refresh(SelectionProxy::allKeys()); };
    palettes.applyPaint = [](const OrvaneCore::MultiAssignment& assignment, const std::string& target) {
        SelectionProxy::shared().applyPaint(assignment, target);
    };
    palettes.isHideAllActive = [] { return PaletteHideAllController::shared().isActive(); };
    palettes.abandonHideAll = [] { PaletteHideAllController::shared().abandonHideAll(); };
    palettes.alerts = m_alerts.get();
    // The list is built afresh on each call, so inspectors opened or closed since the last one are
    // accounted for.
    palettes.inspectorWindows = [this] {
        std::vector<QWidget*> windows;
        for (auto* inspector : m_inspectorPalettes->manager().inspectors())
            windows.push_back(inspector);
        return windows;
    };
    palettes.previewWindow = [this]() -> QWidget* { return m_preview->panel(); };
    palettes.animationPreviewWindow = [this]() -> QWidget* { return m_preview->animationPanel(); };
    palettes.showPreview = [this] { m_preview->controller().setVisible(true); };
    // Comes last, once the inspector palettes and previews that its callbacks dereference without
    // a check are in place.
    m_palettes = std::make_unique<OrvanePanelController>(std::move(palettes));
}

// The host gets a raw pointer while m_scriptingInterface keeps the ownership, so the destructor
// has to clear the slot.
void OrvaneApplication::installScriptingInterface()
{
    m_scriptingInterface = std::make_unique<ShellScriptingInterface>(*this);
    ScriptingInterfaceHost::setShared(m_scriptingInterface.get());
}

// The last step of construction: the menus and delegate take references to nearly all that was
// built before them.
void OrvaneApplication::installResponders()
{
    m_menus = std::make_unique<ApplicationMenus>(ApplicationMenus::Context {
        .dispatcher = m_dispatcher,
        .windows = *m_windows,
        .documents = *m_controller,
        .scripts = *m_scriptsMenu,
        .followFrontWindow = [this] { updateFirstResponder(); },
    });
    m_delegate = std::make_unique<ApplicationDelegate>(ApplicationDelegate::Context {
        .owner = *this,
        .documents = *m_controller,
        .panels = *m_panels,
        .defaults = m_defaults,
        .windows = *m_windows,
        .files = *m_files,
        .lifecycle = *m_lifecycle,
        .preview = *m_preview,
        .palettes = *m_palettes,
        .newDocument = [this] { newDocument(); },
        .libraryImporter = [this] { return std::make_shared<SymbolLibraryDocumentImporter>(*this); },
    });
    // No window exists yet, so the delegate stands at both ends of the chain. updateFirstResponder
    // later moves the first responder as focus and windows change.
    m_dispatcher.setApplicationResponder(m_delegate.get());
    m_dispatcher.setFirstResponder(m_delegate.get());
    // qApp is null when no Qt application exists; the object can still be built then, without
    // focus tracking.
    if (qApp) {
        // Qt would otherwise end the event loop when the last window closes. Here that decision
        // stays with the lifecycle, which hears of each closed document window through windowGone.
        qApp->setQuitOnLastWindowClosed(false);
        connect(qApp, &QApplication::focusChanged, this, [this] { updateFirstResponder(); });
        watchApplicationAway();
    }
}

// Valid from makePalettes on, for as long as the inspector palettes are installed.
InspectorManager& OrvaneApplication::inspectorManager()
{
    return m_inspectorPalettes->manager();
}

// Takes the wiring apart while the members that closing documents call on are still alive. The
// shared slots are cleared or restored by hand because their contents point into this object and
// would dangle after it.
OrvaneApplication::~OrvaneApplication()
{
    // Cleared only if the slot still holds our interface, so that one installed since by someone
    // else is left alone.
    if (ScriptingInterfaceHost::shared() == m_scriptingInterface.get())
        ScriptingInterfaceHost::setShared(nullptr);
    // The lifecycle leaves the launched state before the documents go, so a window closing below
    // is not treated as one closed during a normal run.
    m_lifecycle->setLaunched(false);
    if (qApp)
        qApp->removeEventFilter(this);
    m_menus->tearDown();
    // Drops the controller pointer and the newInspector callback before the controller itself is
    // destroyed.
    ScriptingApplication::shared() = {};
    // Documents close (and let go of their windows) before the menus and presenters they use.
    m_controller.reset();
    // Reset after the controller, since closing a document may still call for pending palette
    // edits, and before the inspector palettes it lists windows from are replaced.
    m_palettes.reset();
    // Their windows go now, while the Qt application can still destroy them.
    DocumentWindowAdapter::releasePendingWindows();
    if (m_previousGeneral)
        platform::Pasteboard::installGeneral(std::move(m_previousGeneral));
    // The inspector windows go before the application object that shows them.
    WindowPalettes::install(m_previousPalettes);
    InspectorServices::shared() = {};
    ExportPanelSession::runner() = nullptr;
    // Background work still running (a stopped export's last image) holds the queue and may be
    // the last to let go of it, on its own thread: the queue's Qt objects go now, here.
    auto queue = platform::MainQueue::install(m_previousQueue);
    // The queue taken out may be of another kind if someone replaced ours; the cast then gives
    // null and it is not shut down.
    if (auto* ours = dynamic_cast<platform::QtMainQueue*>(queue.get()))
        ours->shutDown();
}

// The document is made by the controller first and then given its windows. The result is null if
// the controller produced another document type, in which case no windows are asked for either.
OrvaneDocument* OrvaneApplication::newDocument()
{
    auto* document = dynamic_cast<OrvaneDocument*>(&m_controller->newDocument());
    if (document)
        document->makeWindowControllers();
    return document;
}

void OrvaneApplication::terminate()
{
    m_lifecycle->terminate();
}

// ProgramStart handles the arguments and then calls back with the files to open, the socket if
// there is one, and whether this is a self-test. The editor lives on the callback's stack, so it
// is destroyed as soon as exec() returns, while the callback is still running.
int OrvaneApplication::run(int argc, char** argv)
{
    return ProgramStart::run(argc, argv, versionText, [](const ProgramStart::Launch& start) {
        Options options;
        // A self-test does not bring back the user's unsaved work.
        options.reopenUntitledAutosaves = !start.selfTest;
        options.noteDesktopRecentFiles = true;
        options.arrangesPalettesOnFirstRun = true;
        OrvaneApplication editor(std::move(options));
        // Declared after the editor and so destroyed before it, which matters because the
        // listening callback holds a reference to the editor.
        SingleInstance instance;
        // Listening is set up before launch, so that a second start of the program can already be
        // heard while the first files open.
        if (start.socket)
            instance.listen(*start.socket, [&editor](const auto& handed) { editor.openHandedOver(handed); });
        editor.launch(start.files);
        return QApplication::exec();
    });
}

// Called once after construction, with a QApplication in place, since qApp is used unchecked. Sets
// the arranging flags, installs the menus, marks the application as launched and then opens the
// documents, in that order, because makeWindow depends on all three.
void OrvaneApplication::launch(const std::vector<std::filesystem::path>& files)
{
    // True only if the options ask for it and no palette frames are saved: a new user gets the
    // arrangement, a returning one keeps theirs. The step queued in makeWindow uses the flag up.
    PaletteArranger::arrangesOnFirstRun
        = m_options.arrangesPalettesOnFirstRun && !PaletteArranger::hasSavedFrames(m_defaults);
    // Read before any window is shown: each one shown saves the frame it was kept on screen with.
    PaletteArranger::arrangesForNewScreens
        = PaletteArranger::hasFramesOffScreens(m_defaults, platform::QtWindowGeometry::visibleScreenAreas());
    m_menus->installMainMenu();
    // Installed after the menus' watch, so that single keys are seen first.
    qApp->installEventFilter(this);
    // From here on makeWindow gives each new window its menu bar itself; windows made earlier get
    // theirs in the loop at the end.
    m_lifecycle->setLaunched(true);
    IconSourceRegistry::shared().startDiscovery();
    if (m_defaults.boolValue("ORVIconSourceSmokeTest").value_or(false)) {
        // The self-test ends the run with its status once the launch is over.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Queued, because QApplication::exit() has no effect before the event loop runs.
                // The status becomes the return value of exec(), and so of run().
                const int status = runIconSourceSmokeTest(IconSourceRegistry::shared());
                if (m_options.quit)
                    m_options.quit();
                else
                    QApplication::exit(status);
            },
            Qt::QueuedConnection);
    }

    // Untitled work a crash left behind comes back first, as it was when last autosaved.
    if (m_options.reopenUntitledAutosaves)
        for (auto* recovered : m_controller->reopenUntitledAutosaves())
            if (auto* document = dynamic_cast<OrvaneDocument*>(recovered))
                document->makeWindowControllers();
    openFiles(files);
    // A run driven by a developer self-test starts without a document.
    const bool selfTest = m_defaults.boolValue("ORVScriptSmokeTest").value_or(false)
        || m_defaults.boolValue("ORVIconSourceSmokeTest").value_or(false);
    // Recovered work counts as a document, so an untitled one is added only if nothing at all is
    // open. Started without files, it appears at once. Started with one file that could not be
    // opened, files has one entry and documents none, so the new document waits until the alert
    // about the file is answered.
    if (m_controller->documents().empty() && !selfTest) {
        if (files.empty())
            newDocument();
        else
            m_lifecycle->newDocumentOnceAlertsAreAnswered();
    }
    // Catches windows that were shown before setLaunched(true). Those opened during launch already
    // have a menu bar, and hasMenuBar keeps them from getting a second.
    for (const auto& [document, window] : m_windows->shown())
        if (!m_menus->hasMenuBar(document))
            m_menus->installMenuBar(document, *window->mainWindow());
}

const std::shared_ptr<platform::Menu>& OrvaneApplication::mainMenu() const
{
    return m_menus->mainMenu();
}

void OrvaneApplication::openFiles(const std::vector<std::filesystem::path>& files)
{
    m_files->openFiles(files);
}

// Receives the files that SingleInstance passes on; run() connects the two.
void OrvaneApplication::openHandedOver(const std::vector<std::filesystem::path>& files)
{
    m_files->openHandedOver(files);
}

void OrvaneApplication::importSymbolTemplateFile(const std::filesystem::path& path)
{
    m_files->importSymbolTemplateFile(path);
}

std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>>
OrvaneApplication::partitionSymbolTemplates(const std::vector<std::filesystem::path>& files)
{
    return IncomingFileOpener::partitionSymbolTemplates(files);
}

void OrvaneApplication::presentError(const std::string& message, const std::string& detail)
{
    m_files->presentError(message, detail);
}

// The window factory given to each document. Registers the window with ApplicationWindows,
// connects its canvas, then tells the previews, tracker and menus about it. Null means that the
// document has no view model to show.
std::shared_ptr<DocumentWindow> OrvaneApplication::makeWindow(OrvaneDocument& document)
{
    auto viewModel = viewModelOf(document);
    if (!viewModel)
        return nullptr;
    auto tracked = m_windows->make(document, viewModel);
    // The window may be of another kind when the options supply their own factory. The canvas
    // connections are then skipped, while the rest below still applies.
    if (auto adapter = std::dynamic_pointer_cast<DocumentWindowAdapter>(tracked->window())) {
        adapter->controller()->scrollView().canvasView().menuPresenter
            = [this](const std::shared_ptr<platform::Menu>& menu, QPoint at) {
                  m_menus->presentContextMenu(menu, at);
              };
        adapter->controller()->openDroppedDocuments
            = [this](const std::vector<std::filesystem::path>& documents) { openFiles(documents); };
        // An icon dragged out of the library window is fetched from its source, then centred on
        // the drop point.
        adapter->controller()->placeDroppedLibraryIcon
            = [target = std::weak_ptr<OrvaneViewModel>(viewModel)](
                  const SymbolLibraryDrop& icon, platform::Point at) {
                  auto* source = SymbolBrowserWindow::dragSource();
                  // False tells the drop handler that nothing was taken, as no library window is
                  // the source of a drag.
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
    // The document's address serves as its key in the previews and menus. windowGone passes the
    // same address to remove the entries, so it must be called while the document still exists.
    const platform::Document* key = &document;
    if (auto* editor = document.editor().get())
        m_preview->documentShown(key, viewModel, editor->compileHost());
    // A new window is presented in front of the others.
    FrontmostDocumentTracker::shared().windowDidBecomeMain(viewModel);
    // The palettes come with the first window presented and follow the front one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // This step is queued, so the window that caused it may be closed again by the time it
            // runs.
            if (!m_palettes || m_windows->empty())
                return;
            m_palettes->showPanels();
            // The palettes the user had out come back first, so that a new arrangement counts them.
            WindowPalettes::shared().restorePalettesOnce(platform::UserDefaults::standard());
            // exchange reads and clears a flag in one step. With three files opened at launch this
            // code is queued three times, yet the first run does the arranging and the next two
            // find the flag false.
            if (std::exchange(PaletteArranger::arrangesOnFirstRun, false))
                m_palettes->positionFrontmostDocumentAndPalettes();
            else if (std::exchange(PaletteArranger::arrangesForNewScreens, false))
                m_palettes->arrangeForNewScreens();
        },
        Qt::QueuedConnection);
    // The subscription is stored in the tracked window that it points to, so it ends together with
    // that window and the raw pointer stays valid. Capturing the shared pointer would make the
    // window keep itself alive.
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
    // Before launch there is no main menu to build a bar from; launch() adds the bars of such
    // windows afterwards.
    if (m_lifecycle->isLaunched())
        m_menus->installMenuBar(key, *tracked->mainWindow());
    return tracked;
}

// Undoes what makeWindow set up. A document without a registered window is ignored, as with one
// whose view model was missing.
void OrvaneApplication::windowGone(const platform::Document& document)
{
    if (!m_windows->windowOf(document))
        return;
    // Taken off the list first, so that the first responder and the lifecycle's decision at the
    // end are worked out from the windows that remain.
    const auto closing = m_windows->forget(document);
    m_menus->forgetMenuBar(&document);
    m_preview->documentGone(&document);
    if (closing)
        m_windows->tellClosed(*closing);
    updateFirstResponder();
    m_lifecycle->windowGone();
}

ShellWindow* OrvaneApplication::windowOf(const platform::Document& document) const
{
    return m_windows->windowOf(document);
}

ShellWindow* OrvaneApplication::frontmostWindow() const
{
    return m_windows->frontmost();
}

// Finds the document by comparing windows, since a window does not name its document here. Null
// when no window is in front, when none of the controller's documents owns it, or when the owner
// is not an OrvaneDocument.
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
    m_windows->bringAllToFront();
}

// Installed on the application object, so it sees events for the objects of the GUI thread before
// they do. A key press that the menus handle stops here; an activation is merely noted and passes
// on, since the window still has to react to it.
bool OrvaneApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_menus->handleKeyPress(watched, event))
        return true;
    if (event->type() == QEvent::WindowActivate)
        m_windows->noteActivated(watched);
    return QObject::eventFilter(watched, event);
}

// Runs on focus changes, from the menus and after a window has gone. The delegate is passed in so
// that there is a responder to return even with no window open.
void OrvaneApplication::updateFirstResponder()
{
    m_dispatcher.setFirstResponder(&m_windows->firstResponder(*m_delegate));
}

void OrvaneApplication::watchApplicationAway()
{
    // Away, not merely inactive: the focus passes through no window at all while it moves between
    // two of ours (a window closing, a dialog opening), and a palette dragged by its title bar
    // would vanish from under the pointer while the window manager holds the keyboard.
    platform::QtApplicationAway::watch(
        *this,
        [this] {
            // The hiding is skipped during quit, when the closing windows would make the
            // application look as if it had been left. Coming back needs no such check.
            if (!m_lifecycle->isTerminating())
                PaletteHideAllController::shared().applicationDidResignActive();
        },
        [] { PaletteHideAllController::shared().applicationDidBecomeActive(); });
}

} // namespace OrvaneAppKitWidgets
