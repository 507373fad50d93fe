#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"

#include "OrvaneAppKit/Application/QuitGuard.h"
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
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/DocumentScriptRunner.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplicationDelegate.h"
#include "OrvaneAppKitWidgets/Shell/ShellScriptingInterface.h"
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

const char* const OrvaneApplication::versionText = ORVANE_VERSION;

std::shared_ptr<OrvaneViewModel> OrvaneApplication::viewModelOf(OrvaneDocument& document)
{
    auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
    return editor ? editor->viewModel() : nullptr;
}

OrvaneApplication::OrvaneApplication()
    : OrvaneApplication(Options {})
{
}

OrvaneApplication::OrvaneApplication(Options options)
    : m_options(std::move(options))
    , m_defaults(m_options.defaults ? *m_options.defaults : platform::UserDefaults::standard())
{
    installProcessServices();
    makeDocumentController();
    installInspectorServices();
    makeScriptsMenu();
    makePreviewPalettes();
    makePalettes();
    installScriptingInterface();
    installResponders();
}

void OrvaneApplication::installProcessServices()
{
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
    auto widgetOf = [this](const void* identity) -> QWidget* {
        for (const auto& [document, window] : m_windows)
            if (window->mainWindow() == identity)
                return window->mainWindow();
        return nullptr;
    };
    m_alerts = std::make_unique<platform::QtAlertPresenter>(widgetOf);
    platform::returnActivationFromSheets();
    // Every export command asks where through the editor's own save panel.
    ExportPanelSession::runner() = ExportPanelDialog::runner();
    m_panels = std::make_unique<platform::QtFilePanelPresenter>(widgetOf);
    OrvaneDocument::Services services;
    services.defaults = &m_defaults;
    services.windowFactory = [this](OrvaneDocument& document) { return makeWindow(document); };
    services.beep = [] { QApplication::beep(); };
    m_controller = std::make_unique<OrvaneDocumentController>(
        [services] { return DocumentPanels::makeDocument(services); }, m_defaults, *m_alerts, *m_panels);
    if (m_options.stateFolder)
        m_controller->setStateFolder(*m_options.stateFolder);
    // Documents this editor opens or saves are also the desktop's recent files.
    if (m_options.noteDesktopRecentFiles)
        m_controller->setRecentDocumentObserver([](const std::filesystem::path& file) {
            platform::QtRecentlyUsedFiles::add(platform::QtRecentlyUsedFiles::standardList(), file,
                platform::DocumentContainer::mimeType, {"Orvane", "orvane %u"});
        });
    m_controller->setWindowLookup([this](const platform::Document& document) -> const void* {
        auto* window = windowOf(document);
        return window ? window->mainWindow() : nullptr;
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
    auto& inspection = InspectorServices::shared();
    inspection.alerts = m_alerts.get();
    inspection.windowShowing = [this](const OrvaneViewModel& viewModel) -> const void* {
        for (const auto& [document, window] : m_windows)
            if (window->viewModel().get() == &viewModel)
                return window->mainWindow();
        return nullptr;
    };
    inspection.beep = [] { QApplication::beep(); };
}

void OrvaneApplication::makeScriptsMenu()
{
    ScriptsMenuController::Services scripts;
    scripts.openFolder = [](const std::filesystem::path& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
    };
    scripts.alerts = m_alerts.get();
    scripts.alertWindow = [this]() -> const void* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    auto runner = std::make_shared<DocumentScriptRunner>([this] { return frontmostDocument(); },
        std::chrono::seconds(30), std::make_shared<ScriptProgressWindow>([this]() -> QWidget* {
            auto* window = frontmostWindow();
            return window ? window->mainWindow() : nullptr;
        }));
    // What a script hands back is shown, so that a script that reports (counts, names, checks)
    // is heard; nothing else would show it.
    runner->setResultHandler([this](const std::string& scriptName, const std::string& result) {
        auto* window = frontmostWindow();
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Scripts"),
            QStringLiteral("The script \u201c%1\u201d returned:").arg(QString::fromStdString(scriptName)),
            QMessageBox::Ok, window ? window->mainWindow() : nullptr);
        box->setObjectName(QStringLiteral("scriptResultAlert"));
        box->setInformativeText(QString::fromStdString(result));
        box->setTextInteractionFlags(Qt::TextSelectableByMouse);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        box->open();
    });
    scripts.runner = std::move(runner);
    scripts.shippedSamples = [] { return SampleScriptsInstaller::shippedSampleScriptURLs(); };
    scripts.chooseSampleDestination = m_options.chooseSampleDestination
        ? m_options.chooseSampleDestination
        : [this](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
        auto* window = frontmostWindow();
        const QString chosen = QFileDialog::getExistingDirectory(window ? window->mainWindow() : nullptr,
            "Install Orvane's sample scripts into your Scripts folder.",
            QString::fromStdString(start.string()));
        if (chosen.isEmpty())
            return std::nullopt;
        return std::filesystem::path(chosen.toStdString());
    };
    m_scriptsMenu = std::make_unique<ScriptsMenuController>(std::move(scripts));
    // Scripts make and import documents through the application's controller, and open inspectors
    // as the Window menu does.
    ScriptingApplication::shared().documents = m_controller.get();
    ScriptingApplication::shared().newInspector = [this]() -> std::shared_ptr<KQFileScripting::ScriptObject> {
        if (!m_inspectorPalettes)
            return nullptr;
        m_inspectorPalettes->manager().newInspector();
        // The inspector just opened is the last in opening order.
        const auto inspectors = ORVInterfaceRegistry::shared().inspectorFacades();
        return inspectors.empty() ? nullptr : inspectors.back();
    };
}

void OrvaneApplication::makePreviewPalettes()
{
    PreviewPaletteShell::Services preview;
    preview.frontmostDocumentWindow = [this]() -> QWidget* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    preview.isApplicationTerminating = [this] { return m_terminating; };
    m_preview = std::make_unique<PreviewPaletteShell>(m_defaults, std::move(preview));
}

void OrvaneApplication::makePalettes()
{
    InspectorManager::Services inspectors;
    inspectors.content.source = &SelectionProxy::shared();
    inspectors.content.defaults = &m_defaults;
    inspectors.content.isTerminating = [this] { return m_terminating; };
    inspectors.content.frontmostDocument = [this] { return frontmostDocument(); };
    inspectors.content.revealInFileViewer = [](const std::filesystem::path& catalog) {
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(catalog.parent_path().string())));
    };
    inspectors.documentWindow = [this]() -> QWidget* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    // A first inspector goes under the layers palette, or beside the document window.
    inspectors.firstPlacement = [this](QSize size) -> std::optional<QPoint> {
        return m_palettes ? m_palettes->inspectorTopLeft(size) : std::nullopt;
    };
    // One palettes object for the process: the inspector windows it owns, the previews' state and
    // toggles from their controllers.
    InspectorPalettes::PreviewToggles previewToggles;
    previewToggles.isPreviewOpen = [this] { return m_preview->controller().isOpen(); };
    previewToggles.togglePreview = [this] { m_preview->controller().toggle(); };
    previewToggles.isAnimationPreviewOpen = [this] { return m_preview->animationController().isOpen(); };
    previewToggles.toggleAnimationPreview = [this] { m_preview->animationController().toggle(); };
    previewToggles.previewVisibilityDidChange = &m_preview->controller().didChangeVisibility();
    previewToggles.animationVisibilityDidChange = &m_preview->animationController().didChangeVisibility();
    auto applicationPalettes
        = std::make_shared<InspectorPalettes>(std::move(inspectors), std::move(previewToggles));
    m_inspectorPalettes = applicationPalettes.get();
    m_previousPalettes = WindowPalettes::install(std::move(applicationPalettes));
    OrvanePanelController::Services palettes;
    palettes.tracker = &FrontmostDocumentTracker::shared();
    palettes.defaults = &m_defaults;
    palettes.isTerminating = [this] { return m_terminating; };
    palettes.frontmostDocumentWindow = [this]() -> QWidget* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    palettes.currentWindowController = [this]() -> platform::Responder* {
        const auto current = FrontmostDocumentTracker::shared().currentViewModel();
        for (const auto& [document, window] : m_windows)
            if (current && window->viewModel() == current)
                return &window->firstResponder();
        return nullptr;
    };
    palettes.proxy = &SelectionProxy::shared();
    palettes.refreshAllProxyKeys = [] { SelectionProxy::shared().refresh(SelectionProxy::allKeys()); };
    palettes.applyPaint = [](const OrvaneCore::MultiAssignment& assignment, const std::string& target) {
        SelectionProxy::shared().applyPaint(assignment, target);
    };
    palettes.isHideAllActive = [] { return PaletteHideAllController::shared().isActive(); };
    palettes.abandonHideAll = [] { PaletteHideAllController::shared().abandonHideAll(); };
    palettes.alerts = m_alerts.get();
    palettes.inspectorWindows = [this] {
        std::vector<QWidget*> windows;
        for (auto* inspector : m_inspectorPalettes->manager().inspectors())
            windows.push_back(inspector);
        return windows;
    };
    palettes.previewWindow = [this]() -> QWidget* { return m_preview->panel(); };
    palettes.animationPreviewWindow = [this]() -> QWidget* { return m_preview->animationPanel(); };
    palettes.showPreview = [this] { m_preview->controller().setVisible(true); };
    m_palettes = std::make_unique<OrvanePanelController>(std::move(palettes));
}

void OrvaneApplication::installScriptingInterface()
{
    m_scriptingInterface = std::make_unique<ShellScriptingInterface>(*this);
    ScriptingInterfaceHost::setShared(m_scriptingInterface.get());
}

void OrvaneApplication::installResponders()
{
    m_delegate = std::make_unique<Delegate>(*this);
    m_dispatcher.setApplicationResponder(m_delegate.get());
    m_dispatcher.setFirstResponder(m_delegate.get());
    if (qApp) {
        qApp->setQuitOnLastWindowClosed(false);
        connect(qApp, &QApplication::focusChanged, this, [this] { updateFirstResponder(); });
        watchApplicationAway();
    }
}

InspectorManager& OrvaneApplication::inspectorManager()
{
    return m_inspectorPalettes->manager();
}

OrvaneApplication::~OrvaneApplication()
{
    if (ScriptingInterfaceHost::shared() == m_scriptingInterface.get())
        ScriptingInterfaceHost::setShared(nullptr);
    m_launched = false;
    if (qApp)
        qApp->removeEventFilter(this);
    m_contextMenu.reset();
    m_contextBridge.reset();
    m_barBridges.clear();
    m_keyBridge.reset();
    ScriptingApplication::shared() = {};
    // Documents close (and let go of their windows) before the menus and presenters they use.
    m_controller.reset();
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
    if (auto* ours = dynamic_cast<platform::QtMainQueue*>(queue.get()))
        ours->shutDown();
}

OrvaneDocument* OrvaneApplication::newDocument()
{
    auto* document = dynamic_cast<OrvaneDocument*>(&m_controller->newDocument());
    if (document)
        document->makeWindowControllers();
    return document;
}

void OrvaneApplication::terminate()
{
    if (m_terminating)
        return;
    // A layer colour still being picked is part of what the documents save.
    m_palettes->commitPendingEdits();
    m_terminating = true;
    QuitGuard::run(*m_controller, *m_alerts, [this](bool quit) {
        if (!quit) {
            m_terminating = false;
            return;
        }
        // What is left has nothing unsaved. Closed here, the documents let go of their windows:
        // Qt's quit sends every window a close event and gives up at the first one a document
        // window answers by closing its document later, which left the program running with
        // its other windows open.
        std::vector<platform::Document*> remaining;
        for (const auto& document : m_controller->documents())
            remaining.push_back(document.get());
        for (auto* document : remaining)
            m_controller->closeDocument(*document);
        if (m_options.quit)
            m_options.quit();
        else
            QApplication::quit();
        m_terminating = false;
    });
}

} // namespace OrvaneAppKitWidgets
