#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Application/ApplicationCommands.h"
#include "OrvaneAppKit/Application/BareKeyShortcuts.h"
#include "OrvaneAppKit/Application/DesktopMenuLayout.h"
#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/Application/InsertProxyMenu.h"
#include "OrvaneAppKit/Application/MainMenu.h"
#include "OrvaneAppKit/Application/OpenRecentMenu.h"
#include "OrvaneAppKit/Application/QuitGuard.h"
#include "OrvaneAppKit/Application/SampleScriptsInstaller.h"
#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "OrvaneAppKit/Application/SendToLayerMenu.h"
#include "OrvaneAppKit/Application/ToolIconSeed.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/WholeStylePaintCommands.h"
#include "OrvaneAppKit/Document/EditorPostReadNormalisers.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Export/ExportPanelSession.h"
#include "OrvaneAppKit/Import/NewDocumentImport.h"
#include "OrvaneAppKit/Import/SFSymbolImportError.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingApplication.h"
#include "OrvaneAppKit/Settings/SettingsDefaults.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Dialogs/DocumentPanels.h"
#include "OrvaneAppKitWidgets/Dialogs/ExportPanelDialog.h"
#include "OrvaneAppKitWidgets/Dialogs/SVGImportAccessory.h"
#include "OrvaneAppKitWidgets/Dialogs/ScriptProgressWindow.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasDropImport.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/DocumentScriptRunner.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneAppKitWidgets/Shell/LinkOpener.h"
#include "OrvaneAppKitWidgets/Shell/ProgramManual.h"
#include "OrvaneAppKitWidgets/Shell/SettingsWindow.h"
#include "OrvaneAppKitWidgets/Shell/ShellScriptingInterface.h"
#include "OrvaneAppKitWidgets/Shell/ShieldedImport.h"
#include "OrvaneAppKitWidgets/Shell/SingleInstance.h"
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryDocumentImporter.h"
#include "OrvaneCore/Values/PaintAssignment.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtAlertPresenter.h"
#include "platform/ui-qt/QtClipboardPasteboard.h"
#include "platform/ui-qt/QtDisplay.h"
#include "platform/ui-qt/QtEventTranslation.h"
#include "platform/ui-qt/QtFilePanelPresenter.h"
#include "platform/ui-qt/QtMainQueue.h"
#include "platform/ui-qt/QtMenuBridge.h"
#include "platform/ui-qt/QtRecentlyUsedFiles.h"
#include "platform/ui-qt/QtSheetActivation.h"
#include "platform/ui-qt/QtStandardOptions.h"
#include "platform/ui-qt/QtWindowPlacement.h"
#include "platform/ui-qt/QtWindowState.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/MenuItem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <variant>

namespace OrvaneAppKitWidgets {

const char* const OrvaneApplication::versionText = ORVANE_VERSION;

namespace {

std::shared_ptr<OrvaneViewModel> viewModelOf(OrvaneDocument& document)
{
    auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
    return editor ? editor->viewModel() : nullptr;
}

// How far each new document window steps from one it would otherwise cover.
constexpr int cascadeStep = 24;

bool isTextWidget(const QWidget* widget)
{
    return widget && platform::QtMenuBridge::isTextEntry(*widget);
}

void printUsage(std::FILE* stream)
{
    std::fputs(
        "usage: orvane [--version] [--help] [-ORVSetting VALUE…] [--] [FILE.orv…] [FILE.svg…]\n"
        "       orvane --new-symbol-from-svg FILE.svg…\n"
        "\n"
        "Opens each document named (a new untitled document when none is), in a window of its own.\n"
        "SVG files named are imported together into one new document, and each symbol template\n"
        "into one of its own. --new-symbol-from-svg takes only the SVG files named.\n"
        "A developer setting given as -ORVName VALUE holds for this run only. After --, every\n"
        "argument is a file. Qt's own options (-style, -platform, -display, -reverse…) are taken too.\n",
        stream);
}

// The value of a developer setting given on the command line: YES and NO (or true and false) are
// switches, anything else is text.
platform::DefaultsValue developerSettingValue(std::string_view text)
{
    if (text == "YES" || text == "true")
        return true;
    if (text == "NO" || text == "false")
        return false;
    return std::string(text);
}

} // namespace

// The end of every responder chain: the commands of the application as a whole.
class OrvaneApplication::Delegate final : public platform::Responder {
public:
    explicit Delegate(OrvaneApplication& application)
        : m_application(application)
    {
        addAction("newDocument:", [this](platform::UserInterfaceItem*) { m_application.newDocument(); });
        addAction("openDocument:", [this](platform::UserInterfaceItem*) {
            m_application.m_panels->chooseDocumentToOpen([this](std::optional<std::filesystem::path> path) {
                if (path)
                    m_application.openFiles({*path});
            });
        });
        addAction("importSFSymbol:", [this](platform::UserInterfaceItem*) { importSymbolTemplate(false); });
        addAction("placeSFSymbol:", [this](platform::UserInterfaceItem*) { importSymbolTemplate(true); });
        addAction("importSVG:", [this](platform::UserInterfaceItem*) { chooseSVGFiles(false); });
        addAction("placeSVG:", [this](platform::UserInterfaceItem*) { chooseSVGFiles(true); });
        addAction(OpenRecentMenu::openRecentAction, [this](platform::UserInterfaceItem* sender) {
            if (!sender)
                return;
            if (const auto* path = std::any_cast<std::filesystem::path>(&sender->representedObject()))
                m_application.openFiles({*path});
        });
        addAction(OpenRecentMenu::clearAction,
            [this](platform::UserInterfaceItem*) { m_application.m_controller->clearRecentDocuments(); });
        addAction("terminate:", [this](platform::UserInterfaceItem*) { m_application.terminate(); });
        addAction("showSettings:", [this](platform::UserInterfaceItem*) { settingsWindow().showAndRaise(); });
        addAction("checkForUpdates:",
            [this](platform::UserInterfaceItem*) { settingsWindow().showPane("updates"); });
        addAction("orderFrontStandardAboutPanel:", [](platform::UserInterfaceItem*) {
            QMessageBox::about(QApplication::activeWindow(), "About Orvane",
                QString("Orvane %1\nDraw symbols in three master weights.").arg(versionText));
        });
        addAction("showHelp:",
            [](platform::UserInterfaceItem*) { ProgramManual::show(QApplication::activeWindow()); });
        // Nothing may answer a link (no browser, no mail program): the user is told, not left waiting.
        addAction("visitWebsite:", [](platform::UserInterfaceItem*) {
            LinkOpener::openOrSay(QString::fromStdString(std::string(ApplicationCommands::websiteAddress)),
                QApplication::activeWindow());
        });
        addAction("visitSupportForum:", [](platform::UserInterfaceItem*) {
            LinkOpener::openOrSay(
                QString::fromStdString(std::string(ApplicationCommands::supportForumAddress)),
                QApplication::activeWindow());
        });
        addAction("emailSupport:", [](platform::UserInterfaceItem*) {
            if (auto mail = ApplicationCommands::supportMailURL(versionText, std::nullopt))
                LinkOpener::openOrSay(QString::fromStdString(*mail), QApplication::activeWindow());
        });
        addAction("toggleSymbolLibrary:", [this](platform::UserInterfaceItem*) {
            if (SymbolBrowserWindow::isSharedVisible())
                SymbolBrowserWindow::shared().hide();
            else
                browser().showWindow();
        });
        addAction("newFromSymbolLibrary:",
            [this](platform::UserInterfaceItem*) { openSymbolLibrary(SymbolLibraryMode::newDocument); });
        addAction("placeFromSymbolLibrary:", [this](platform::UserInterfaceItem*) {
            openSymbolLibrary(SymbolLibraryMode::placeIntoCurrentDocument);
        });
        addAction("togglePreview:",
            [this](platform::UserInterfaceItem*) { m_application.m_preview->controller().toggle(); });
        addAction("toggleAnimationPreview:", [this](platform::UserInterfaceItem*) {
            m_application.m_preview->animationController().toggle();
        });
        addAction(
            "newInspector:", [](platform::UserInterfaceItem*) { WindowPalettes::shared().newInspector(); });
        addAction("toggleInspectors:", [](platform::UserInterfaceItem*) {
            auto& palettes = WindowPalettes::shared();
            if (PaletteHideAllController::shared().isActive() || palettes.inspectorCount() == 0)
                palettes.newInspector();
            else
                palettes.closeAllInspectors();
        });
        addAction(
            "arrangeInFront:", [this](platform::UserInterfaceItem*) { m_application.bringAllToFront(); },
            [this](platform::UserInterfaceItem&) { return !m_application.m_windows.empty(); });
        // Hiding the application minimises its document windows, which keeps them in the desktop's
        // window list to come back from; the palettes put themselves away while it is inactive.
        addAction(
            "hide:",
            [this](platform::UserInterfaceItem*) {
                for (const auto& [document, window] : m_application.m_windows)
                    if (QMainWindow* main = window->mainWindow())
                        main->showMinimized();
            },
            [this](platform::UserInterfaceItem&) { return !m_application.m_windows.empty(); });
        addAction(
            "unhideAllApplications:",
            [this](platform::UserInterfaceItem*) { m_application.bringAllToFront(); },
            [this](platform::UserInterfaceItem&) {
                for (const auto& [document, window] : m_application.m_windows)
                    if (QMainWindow* main = window->mainWindow(); main && main->isMinimized())
                        return true;
                return false;
            });
        addAction("toggleHideAllPalettes:",
            [](platform::UserInterfaceItem*) { PaletteHideAllController::shared().toggle(); });
        addAction("toggleLayers:", [this](platform::UserInterfaceItem*) {
            auto& palettes = *m_application.m_palettes;
            palettes.setLayersVisible(
                PaletteHideAllController::shared().isActive() || !palettes.isLayersVisible());
        });
        addAction("toggleAlign:", [this](platform::UserInterfaceItem*) {
            auto& palettes = *m_application.m_palettes;
            palettes.setAlignVisible(
                PaletteHideAllController::shared().isActive() || !palettes.isAlignVisible());
        });
        addAction("renameSelectedLayer:", [this](platform::UserInterfaceItem*) {
            auto& palettes = *m_application.m_palettes;
            palettes.setLayersVisible(true);
            palettes.refresh();
            if (auto* layers = palettes.layersPanel())
                layers->beginRenamingTarget();
        });
        addAction("arrangePalettesAroundScreenEdge:",
            [this](platform::UserInterfaceItem*) { m_application.m_palettes->arrangeAroundScreenEdge(); });
        addAction("arrangePalettesAroundFrontmostDocument:", [this](platform::UserInterfaceItem*) {
            m_application.m_palettes->arrangeAroundFrontmostDocument();
        });
        addAction("positionFrontmostDocumentAndPalettes:", [this](platform::UserInterfaceItem*) {
            m_application.m_palettes->positionFrontmostDocumentAndPalettes();
        });
        for (const char* gate : {"placeIntoDocumentGate:", "exportFromDocumentGate:"})
            addAction(gate, [](platform::UserInterfaceItem*) {});
    }

    bool validateMenuItem(platform::MenuItem& item) override
    {
        ApplicationCommands::State state;
        state.documentIsFrontmost = m_application.frontmostWindow() != nullptr;
        state.hideAllActive = PaletteHideAllController::shared().isActive();
        state.anyPaletteVisible = PaletteHideAllController::anyPaletteVisible();
        state.symbolLibraryVisible = SymbolBrowserWindow::isSharedVisible();
        state.previewOpen = m_application.m_preview->controller().isOpen();
        state.animationPreviewOpen = m_application.m_preview->animationController().isOpen();
        state.openInspectors = WindowPalettes::shared().inspectorCount();
        state.layersVisible = m_application.m_palettes->isLayersVisible();
        state.alignVisible = m_application.m_palettes->isAlignVisible();
        if (item.action() == "renameSelectedLayer:")
            state.renameTargetKind = renameTargetKind();
        auto answer = ApplicationCommands::validate(item.action(), state);
        if (answer.title)
            item.setTitle(*answer.title);
        return answer.enabled && platform::Responder::validateMenuItem(item);
    }

private:
    // The kind word of what Rename acts on in the frontmost document, none without one.
    std::optional<std::string> renameTargetKind() const
    {
        if (!m_application.frontmostWindow())
            return std::nullopt;
        auto& palettes = *m_application.m_palettes;
        palettes.makePanelsIfNeeded();
        const auto target = palettes.layersPanel()->renameTarget();
        if (!target)
            return std::nullopt;
        return paletteNodeKindName(*target);
    }

    // File ▸ Import ▸ SF Symbol from File…: the chosen template becomes a new document, named after
    // its file; a failure is shown once and nothing stays open.
    // File ▸ Place ▸ SF Symbol from File…: the chosen template is placed into the front document.
    void importSymbolTemplate(bool placing)
    {
        // Not modal to the process: the panel opens and the choice arrives later, as with every
        // other panel of the application.
        auto* dialog
            = new QFileDialog(QApplication::activeWindow(), placing ? "Place SF Symbol" : "Import SF Symbol");
        dialog->setObjectName(placing ? "placeSFSymbolPanel" : "importSFSymbolPanel");
        dialog->setLabelText(QFileDialog::Accept, placing ? "Place" : "Import");
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilters({"SVG files (*.svg)", "All files (*)"});
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::accepted, [this, dialog, placing] {
            const QStringList chosen = dialog->selectedFiles();
            if (chosen.isEmpty())
                return;
            // After the panel has finished emitting: the new document may close the untouched
            // window the panel sits on, and the panel with it.
            QMetaObject::invokeMethod(
                &m_application,
                [this, placing, path = std::filesystem::path(chosen.front().toStdString())] {
                    if (placing)
                        SymbolLibraryDocumentImporter::placeTemplateFile(path, m_application);
                    else
                        importSymbolTemplate(path);
                },
                Qt::QueuedConnection);
        });
        dialog->open();
    }

    // File ▸ Import ▸ Plain SVG… and File ▸ Place ▸ Plain SVG…: one to three SVG files, as one
    // drawing or as the weights of one symbol, into a new document or the frontmost one.
    void chooseSVGFiles(bool placing)
    {
        auto* dialog = new QFileDialog(QApplication::activeWindow(), "Choose up to three SVGs");
        dialog->setObjectName(placing ? "placeSVGPanel" : "importSVGPanel");
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        dialog->setNameFilters({"SVG files (*.svg *.SVG)"});
        dialog->setLabelText(QFileDialog::Accept, placing ? "Place" : "Import");
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto* accessory = new SVGImportAccessory;
        accessory->attach(*dialog);
        QObject::connect(dialog, &QDialog::accepted, [this, dialog, accessory, placing] {
            std::vector<std::filesystem::path> files;
            for (const QString& chosen : dialog->selectedFiles())
                files.emplace_back(chosen.toStdString());
            if (files.empty())
                return;
            const bool vary = accessory->strokeWidthsVaryPerWeight();
            // After the panel has gone, so that the new window or the alert comes out on top.
            QMetaObject::invokeMethod(
                &m_application,
                [this, files, vary, placing] {
                    if (placing)
                        m_application.placeSVGFilesInFrontmostDocument(files, vary);
                    else
                        m_application.openSVGFilesAsNewDocument(files, vary);
                },
                Qt::QueuedConnection);
        });
        dialog->open();
    }

    void importSymbolTemplate(const std::filesystem::path& path)
    {
        m_application.importSymbolTemplateFile(path);
    }

    // The one symbol library window, which imports and places into this application's documents.
    SymbolBrowserWindow& browser()
    {
        auto& window = SymbolBrowserWindow::shared();
        window.setImporter(std::make_shared<SymbolLibraryDocumentImporter>(m_application));
        return window;
    }

    void openSymbolLibrary(SymbolLibraryMode mode)
    {
        auto& window = browser();
        window.setMode(mode);
        window.showWindow();
    }

    // The one settings window, told to apply general preferences to every open document.
    SettingsWindow& settingsWindow()
    {
        auto& window = SettingsWindow::shared();
        window.onGeneralPreferencesChanged = [this] {
            for (const auto& [document, shown] : m_application.m_windows)
                if (auto viewModel = shown->viewModel())
                    SettingsPanes::applyGeneralPreferences(*viewModel, m_application.m_defaults);
        };
        return window;
    }

    OrvaneApplication& m_application;
};

OrvaneApplication::OrvaneApplication()
    : OrvaneApplication(Options {})
{
}

OrvaneApplication::OrvaneApplication(Options options)
    : m_options(std::move(options))
    , m_defaults(m_options.defaults ? *m_options.defaults : platform::UserDefaults::standard())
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
    m_delegate = std::make_unique<Delegate>(*this);
    // File > Open from a document window reaches the controller first; it opens what the
    // application opens, so that artwork chosen there (SVG, PDF, a symbol template) is imported
    // rather than read as a document it is not.
    m_controller->setChosenFileOpener([this](const std::filesystem::path& path) { openFiles({path}); });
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
    PreviewPaletteShell::Services preview;
    preview.frontmostDocumentWindow = [this]() -> QWidget* {
        auto* window = frontmostWindow();
        return window ? window->mainWindow() : nullptr;
    };
    preview.isApplicationTerminating = [this] { return m_terminating; };
    m_preview = std::make_unique<PreviewPaletteShell>(m_defaults, std::move(preview));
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
    m_scriptingInterface = std::make_unique<ShellScriptingInterface>(*this);
    ScriptingInterfaceHost::setShared(m_scriptingInterface.get());
    m_dispatcher.setApplicationResponder(m_delegate.get());
    m_dispatcher.setFirstResponder(m_delegate.get());
    if (qApp) {
        qApp->setQuitOnLastWindowClosed(false);
        connect(qApp, &QApplication::focusChanged, this, [this] { updateFirstResponder(); });
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(state); });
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

void OrvaneApplication::launch(const std::vector<std::filesystem::path>& files)
{
    PaletteArranger::arrangesOnFirstRun
        = m_options.arrangesPalettesOnFirstRun && !PaletteArranger::hasSavedFrames(m_defaults);
    // Read before any window is shown: each one shown saves the frame it was kept on screen with.
    PaletteArranger::arrangesForNewScreens
        = PaletteArranger::hasFramesOffScreens(m_defaults, platform::visibleScreenAreas());
    MainMenu::DynamicItems dynamic;
    dynamic.openRecent = [this] {
        return OpenRecentMenu::makeMenuItem([this] { return m_controller->recentDocumentURLs(); });
    };
    dynamic.insertProxy = [this](std::string title) {
        return InsertProxyMenu::makeMenuItem(std::move(title), [this] {
            InsertProxyMenu::Source source;
            auto* window = frontmostWindow();
            if (auto viewModel = window ? window->viewModel() : nullptr) {
                source.controller = viewModel->controller();
                source.activeAlternate = viewModel->activeAlternate();
                source.canAddItems = ClipboardCommands(*viewModel).canAddItems();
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
    dynamic.scripts = [this] { return m_scriptsMenu->makeMenuBarItem(); };
    dynamic.sendToLayer = [this] {
        return SendToLayerMenu::makeMenuItem([this]() -> std::shared_ptr<OrvaneCore::AlternateModel> {
            auto* window = frontmostWindow();
            const auto viewModel = window ? window->viewModel() : nullptr;
            return viewModel ? viewModel->activeAlternate() : nullptr;
        });
    };
    m_mainMenu = MainMenu::buildMainMenu(dynamic);
    DesktopMenuLayout::apply(*m_mainMenu);
    m_alternateKeys = DesktopMenuLayout::alternateKeys(*m_mainMenu);
    m_keyBridge = std::make_unique<platform::QtMenuBridge>(m_mainMenu, m_dispatcher);
    m_keyBridge->watchKeyEquivalents();
    // Installed after the menus' watch, so that single keys are seen first.
    qApp->installEventFilter(this);
    m_launched = true;
    IconSourceRegistry::shared().startDiscovery();
    if (m_defaults.boolValue("ORVIconSourceSmokeTest").value_or(false)) {
        // The self-test ends the run with its status once the launch is over.
        QMetaObject::invokeMethod(
            this,
            [this] {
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
    if (m_controller->documents().empty() && !selfTest) {
        if (files.empty())
            newDocument();
        else
            newDocumentOnceAlertsAreAnswered();
    }
    for (const auto& [document, window] : m_windows)
        if (!m_barBridges.contains(document)) {
            auto bridge = std::make_unique<platform::QtMenuBridge>(m_mainMenu, m_dispatcher);
            bridge->install(*window->mainWindow()->menuBar());
            m_barBridges[document] = std::move(bridge);
        }
}

void OrvaneApplication::newDocumentOnceAlertsAreAnswered()
{
    QWidget* alert = QApplication::activeModalWidget();
    if (!alert) {
        m_awaitingAlert = false;
        if (m_controller->documents().empty() && !m_terminating)
            newDocument();
        return;
    }
    m_awaitingAlert = true;
    // The alert may be the only window: closing it does not end the program, the document comes.
    alert->setAttribute(Qt::WA_QuitOnClose, false);
    connect(alert, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { newDocumentOnceAlertsAreAnswered(); }, Qt::QueuedConnection);
    });
}

void OrvaneApplication::openFiles(const std::vector<std::filesystem::path>& files)
{
    // A failed open shows its alert (naming the file and the cause) and leaves the rest as it was.
    // SVG files are artwork, not documents: together they become one new document.
    std::vector<std::filesystem::path> svgFiles;
    for (const auto& file : files) {
        if (isSVGFile(file)) {
            svgFiles.push_back(std::filesystem::absolute(file));
            continue;
        }
        // A PDF is artwork too: it takes the route a paste or a drop of it takes, into a new
        // document, rather than being read as a document it is not.
        if (CanvasDropImport::isPDFFile(file)) {
            openPDFFileAsNewDocument(std::filesystem::absolute(file));
            continue;
        }
        // A document already open is not read again: its window comes to the front.
        if (auto* open = m_controller->documentForURL(std::filesystem::absolute(file)))
            if (auto* window = windowOf(*open)) {
                bringForward(*window);
                continue;
            }
        m_controller->openDocument(std::filesystem::absolute(file), true);
    }
    // Each symbol template becomes a document of its own; the other drawings together one more.
    const auto [templates, drawings] = partitionSymbolTemplates(svgFiles);
    for (const auto& file : templates)
        importSymbolTemplateFile(file);
    if (!drawings.empty())
        openSVGFilesAsNewDocument(drawings);
}

void OrvaneApplication::openHandedOver(const std::vector<std::filesystem::path>& files)
{
    if (files.empty())
        newDocument();
    else
        openFiles(files);
    if (auto* window = m_lastShown ? m_lastShown : frontmostWindow())
        bringForward(*window);
    // A file that failed has its alert up, which stays in front of the window it came with.
    if (QWidget* alert = QApplication::activeModalWidget()) {
        alert->raise();
        alert->activateWindow();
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

bool OrvaneApplication::isSVGFile(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

namespace {

// Templates are small; anything far larger is not one and is not read whole.
constexpr std::uintmax_t largestSymbolTemplate = std::uintmax_t(64) << 20;

std::optional<std::string> readSymbolTemplateFile(const std::filesystem::path& path)
{
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    if (sizeError || size > largestSymbolTemplate)
        return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string data;
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0 && data.size() <= largestSymbolTemplate)
        data.append(buffer, read);
    std::fclose(file);
    return data;
}

} // namespace

void OrvaneApplication::importSymbolTemplateFile(const std::filesystem::path& path)
{
    std::string data = readSymbolTemplateFile(path).value_or(std::string {});
    const std::string name = path.stem().string();
    const auto made = shieldedImport(
        [&] {
            return NewDocumentImport::importIntoNewDocument(
                *m_controller, name, true, NewDocumentImport::symbolTemplate(std::move(data), name));
        },
        [](std::string message) {
            return NewDocumentImport::Failure(SFSymbolImportError::unreadable(std::move(message)));
        });
    if (made)
        return;
    const auto* templateError = std::get_if<SFSymbolImportError>(&made.error());
    if (templateError && templateError->code() != SFSymbolImportError::Code::unreadable)
        presentError(templateError->description(), templateError->recoverySuggestion());
    else
        presentError("\u201C" + path.filename().string() + "\u201D couldn\u2019t be imported.",
            NewDocumentImport::description(made.error()));
}

std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>>
OrvaneApplication::partitionSymbolTemplates(const std::vector<std::filesystem::path>& files)
{
    std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>> parts;
    for (const auto& file : files) {
        // Text that is not UTF-8 is no template; the SVG reader says what is wrong with it.
        const auto data = readSymbolTemplateFile(file);
        if (data && SFSymbolImporter::looksLikeSFSymbol(*data))
            parts.first.push_back(file);
        else
            parts.second.push_back(file);
    }
    return parts;
}

void OrvaneApplication::presentError(const std::string& message, const std::string& reason)
{
    platform::Alert alert;
    alert.messageText = message;
    alert.informativeText = reason;
    alert.buttons = {"OK"};
    auto* window = frontmostWindow();
    m_alerts->present(alert, window ? window->mainWindow() : nullptr, [](platform::AlertResponse) {});
}

std::optional<std::vector<std::pair<std::string, platform::Data>>> OrvaneApplication::readSVGFiles(
    const std::vector<std::filesystem::path>& files)
{
    std::vector<std::pair<std::string, platform::Data>> contents;
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        std::string bytes;
        if (stream)
            bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        if (!stream.is_open() || (!stream.good() && !stream.eof())) {
            presentError("Couldn\u2019t import \u201c" + file.filename().string() + "\u201d.",
                "The file can\u2019t be read.");
            return std::nullopt;
        }
        contents.emplace_back(file.filename().string(), platform::dataFromString(bytes));
    }
    return contents;
}

namespace {

// The files' shapes placed as drawn, about the middle of the visible canvas.
std::expected<KQCanvasCore::LayoutItems, MultiWeightImportError> importSVGFilesInView(
    OrvaneViewModel& viewModel, const std::vector<std::pair<std::string, platform::Data>>& contents,
    bool strokeWidthsVaryPerWeight)
{
    const auto visible = viewModel.engine()->visibleCanvasRect();
    return shieldedImport(
        [&] {
            return ForeignImport(viewModel).importSVGFiles(contents, PastePlacement::inPlace(),
                strokeWidthsVaryPerWeight, {visible.midX(), visible.midY()});
        },
        &MultiWeightImportError::unreadable);
}

std::string quotedSVGFileNames(const std::vector<std::pair<std::string, platform::Data>>& contents)
{
    std::string joined;
    for (const auto& [name, data] : contents)
        joined += (joined.empty() ? "\u201c" : ", \u201c") + name + "\u201d";
    return joined;
}

} // namespace

void OrvaneApplication::openSVGFilesAsNewDocument(
    const std::vector<std::filesystem::path>& files, bool strokeWidthsVaryPerWeight)
{
    const auto contents = readSVGFiles(files);
    if (!contents)
        return;
    auto* document = newDocument();
    auto viewModel = document ? viewModelOf(*document) : nullptr;
    if (!viewModel)
        return;
    std::optional<std::string> failure;
    const auto made = importSVGFilesInView(*viewModel, *contents, strokeWidthsVaryPerWeight);
    if (!made && made.error().kind() != MultiWeightImportError::Kind::unreadable) {
        viewModel.reset();
        m_controller->closeDocument(*document);
        // The import's own words, with what to do about it where there is something to do.
        presentError(made.error().description(), made.error().recoverySuggestion());
        return;
    }
    if (!made)
        failure = made.error().description();
    else if (made->empty())
        failure = "Nothing in it could be made into shapes.";
    if (!failure)
        return;
    // An empty untitled window left behind would look like the import's result.
    viewModel.reset();
    m_controller->closeDocument(*document);
    presentError("Couldn\u2019t import " + quotedSVGFileNames(*contents) + ".", *failure);
}

void OrvaneApplication::openPDFFileAsNewDocument(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(stream), {});
    const std::string quoted = "\u201c" + file.filename().string() + "\u201d";
    if (!stream.is_open() || stream.bad()) {
        presentError("Couldn\u2019t import " + quoted + ".", "The file can\u2019t be read.");
        return;
    }
    auto* document = newDocument();
    auto viewModel = document ? viewModelOf(*document) : nullptr;
    if (!viewModel)
        return;
    const auto visible = viewModel->engine()->visibleCanvasRect();
    std::size_t made = 0;
    try {
        made = ForeignImport(*viewModel)
                   .makeItemsFromPDF(platform::dataFromString(bytes), PastePlacement::inPlace(),
                       {visible.midX(), visible.midY()})
                   .size();
    } catch (const std::exception&) {
        made = 0;
    }
    if (made > 0)
        return;
    // An empty untitled window left behind would look like the import's result.
    viewModel.reset();
    m_controller->closeDocument(*document);
    presentError("Couldn\u2019t import " + quoted + ".",
        "It isn\u2019t a PDF Orvane can read, or nothing on its first page could be made into shapes.");
}

void OrvaneApplication::placeSVGFilesInFrontmostDocument(
    const std::vector<std::filesystem::path>& files, bool strokeWidthsVaryPerWeight)
{
    const auto contents = readSVGFiles(files);
    if (!contents)
        return;
    auto* window = frontmostWindow();
    auto viewModel = window ? window->viewModel() : nullptr;
    if (!viewModel) {
        presentError("There\u2019s no open document to place into.", "");
        return;
    }
    const auto made = importSVGFilesInView(*viewModel, *contents, strokeWidthsVaryPerWeight);
    if (!made && made.error().kind() != MultiWeightImportError::Kind::unreadable)
        presentError(made.error().description(), made.error().recoverySuggestion());
    else if (!made)
        presentError(
            "Couldn\u2019t place " + quotedSVGFileNames(*contents) + ".", made.error().description());
    else if (made->empty())
        presentError("Couldn\u2019t place " + quotedSVGFileNames(*contents) + ".",
            "Nothing in it could be made into shapes.");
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

ShellWindow* OrvaneApplication::windowOf(const platform::Document& document) const
{
    auto found = m_windows.find(&document);
    return found == m_windows.end() ? nullptr : found->second;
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

// A window that tells the application when its document lets go of it.
namespace {

class TrackedWindow final : public ShellWindow {
public:
    TrackedWindow(std::shared_ptr<ShellWindow> window, std::function<void()> gone)
        : m_window(std::move(window))
        , m_gone(std::move(gone))
    {
    }
    ~TrackedWindow() override { m_gone(); }

    QMainWindow* mainWindow() const override { return m_window->mainWindow(); }
    platform::Responder& firstResponder() override { return m_window->firstResponder(); }
    std::shared_ptr<OrvaneViewModel> viewModel() const override { return m_window->viewModel(); }
    void refreshTitle() override { m_window->refreshTitle(); }
    void present() override { m_window->present(); }
    void showWarnings(const std::vector<OrvaneWarning>& warnings) override
    {
        m_window->showWarnings(warnings);
    }
    void syncControls() override { m_window->syncControls(); }
    void refreshSyncStatusDot() override { m_window->refreshSyncStatusDot(); }
    void beginActivity(bool syncing) override { m_window->beginActivity(syncing); }
    void setProgress(double fraction) override { m_window->setProgress(fraction); }
    void endActivity() override { m_window->endActivity(); }
    void activityFinished(const std::string& message) override { m_window->activityFinished(message); }
    void setActivityCanceller(std::function<void()> cancel) override
    {
        m_window->setActivityCanceller(std::move(cancel));
    }

    std::vector<platform::Cancellable> subscriptions;

private:
    std::shared_ptr<ShellWindow> m_window;
    std::function<void()> m_gone;
};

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
    // A window on top of another would hide it exactly: it steps down and to the right instead.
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
    if (m_launched) {
        auto bridge = std::make_unique<platform::QtMenuBridge>(m_mainMenu, m_dispatcher);
        bridge->install(*made->mainWindow()->menuBar());
        m_barBridges[key] = std::move(bridge);
    }
    return tracked;
}

void OrvaneApplication::applicationStateChanged(Qt::ApplicationState state)
{
    m_applicationState = state;
    if (state == Qt::ApplicationActive) {
        PaletteHideAllController::shared().applicationDidBecomeActive();
        return;
    }
    // The focus passes through no window at all while it moves between two of ours (a window
    // closing, a dialog opening), so the palettes go only once the application stays inactive.
    QTimer::singleShot(inactivePaletteDelayMilliseconds, this, [this] {
        if (m_applicationState != Qt::ApplicationActive && !m_terminating)
            PaletteHideAllController::shared().applicationDidResignActive();
    });
}

void OrvaneApplication::presentContextMenu(const std::shared_ptr<platform::Menu>& menu, QPoint at)
{
    if (!menu || !m_mainMenu)
        return;
    // Its actions go down the responder chain of the window under the pointer, as the menu bar's
    // do. The menu shown last stays until the next one replaces it.
    m_contextMenu.reset();
    m_contextBridge = std::make_unique<platform::QtMenuBridge>(m_mainMenu, m_dispatcher);
    m_contextMenu = m_contextBridge->makeMenu(menu);
    updateFirstResponder();
    m_contextMenu->popup(at);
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

void OrvaneApplication::updateFirstResponder()
{
    auto* window = frontmostWindow();
    const QWidget* active = QApplication::activeWindow();
    // A palette with the keyboard (renaming a layer) leaves the menus to the document in front.
    const bool paletteActive = active && active->windowType() == Qt::Tool;
    if (window && (!active || paletteActive || window->mainWindow() == active))
        m_dispatcher.setFirstResponder(&window->firstResponder());
    else
        m_dispatcher.setFirstResponder(m_delegate.get());
}

bool OrvaneApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress
        && (handleAlternateKey(watched, event) || handleBareKey(watched, event)))
        return true;
    if (event->type() == QEvent::WindowActivate)
        for (const auto& [document, window] : m_windows)
            if (window->mainWindow() == watched)
                FrontmostDocumentTracker::shared().windowDidBecomeMain(window->viewModel());
    return QObject::eventFilter(watched, event);
}

bool OrvaneApplication::handleAlternateKey(QObject* watched, QEvent* event)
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
        updateFirstResponder();
        if (auto* item = DesktopMenuLayout::itemForAction(*m_mainMenu, alternate.action)) {
            const bool enabled = item->menu() && item->menu()->autoenablesItems()
                ? m_dispatcher.validate(*item)
                : item->isEnabled();
            if (enabled)
                m_dispatcher.performMenuItem(*item);
        }
        return true;
    }
    return false;
}

bool OrvaneApplication::handleBareKey(QObject* watched, QEvent* event)
{
    // Qt offers an unhandled key press to the widget's parents in turn; the decision is the same
    // each time, and a consumed key goes no further.
    // An open menu takes its own keys: a letter there chooses the item it marks, not a tool.
    if (!watched->isWidgetType() || QApplication::activePopupWidget())
        return false;
    const QWidget* receiver
        = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(watched);
    auto& key = static_cast<QKeyEvent&>(*event);
    if (key.isAutoRepeat())
        return false;
    const auto input = platform::inputEventFromQt(key);
    updateFirstResponder();
    auto* window = frontmostWindow();
    const QWidget* active = QApplication::activeWindow() ? QApplication::activeWindow() : receiver->window();

    BareKeyShortcuts::Context context;
    context.modifiers = input.modifierFlags;
    context.characters = input.charactersIgnoringModifiers;
    context.hasFrontmostViewModel = window && window->viewModel();
    context.hasModalWindow = QApplication::activeModalWidget() != nullptr;
    context.firstResponderIsText = isTextWidget(receiver);
    if (window && window->viewModel())
        context.canvasTextEditorActive
            = window->viewModel()->engine()->textEditing().activeTextEditor() != nullptr;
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
        if (window && window->viewModel() && decision.tool)
            window->viewModel()->tools().setCurrentTool(*decision.tool);
        return true;
    case Kind::sendPresentation: {
        platform::MenuItem sender("", decision.action);
        sender.setTag(decision.tag);
        return m_dispatcher.sendAction(decision.action, nullptr, &sender);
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

int OrvaneApplication::run(int argc, char** argv)
{
    std::vector<std::filesystem::path> files;
    platform::DefaultsValue::Dictionary developerSettings;
    // The desktop's "New Symbol from SVG" action: other files handed over with it are not opened.
    bool onlySVGFiles = false;
    bool optionsEnded = false;
    // What the application object is given: the program's name and Qt's options, so that a file
    // after "--" whose name is one of Qt's options stays a file.
    std::vector<char*> qtArguments {argv[0]};
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (optionsEnded) {
            files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Qt's own, taken out of the arguments when the application object is made.
        if (const int length = platform::QtStandardOptions::length(argument)) {
            if (index + length > argc) {
                std::fprintf(stderr, "orvane: the option '%s' needs a value\n", argv[index]);
                return 2;
            }
            qtArguments.insert(qtArguments.end(), argv + index, argv + index + length);
            index += length - 1;
            continue;
        }
        if (argument.starts_with("-ORV") && argument.size() > 4) {
            if (index + 1 >= argc) {
                std::fprintf(stderr, "orvane: the setting '%s' needs a value\n", argv[index]);
                return 2;
            }
            developerSettings.insert_or_assign(
                std::string(argument.substr(1)), developerSettingValue(argv[++index]));
            continue;
        }
        if (argument == "--version") {
            std::printf("Orvane %s\n", versionText);
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (argument == "--new-symbol-from-svg") {
            onlySVGFiles = true;
            continue;
        }
        if (argument.starts_with("-") && argument != "-") {
            std::fprintf(stderr, "orvane: unknown option '%s'\n", argv[index]);
            printUsage(stderr);
            return 2;
        }
        files.emplace_back(argument);
    }
    if (onlySVGFiles) {
        std::erase_if(files, [](const std::filesystem::path& file) { return !isSVGFile(file); });
        if (files.empty()) {
            std::fputs("orvane: No SVG files were provided.\n", stderr);
            return 2;
        }
    }
    // Registered, not stored: the settings hold for this run and are gone with it.
    auto& defaults = platform::UserDefaults::standard();
    if (!developerSettings.empty())
        defaults.registerDefaults(developerSettings);
    // Seeding the tool icons needs no display and ends the run.
    if (auto folder = defaults.stringValue(ToolIconSeed::settingKey))
        return ToolIconSeed::generate(*folder);
    // Qt ends the process when it cannot reach a display; say so plainly instead.
    if (!platform::QtDisplay::available(qtArguments)) {
        std::fprintf(stderr, "orvane: %s", platform::QtDisplay::unavailableMessage);
        return 1;
    }
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setApplicationName("Orvane");
    QApplication::setApplicationVersion(versionText);
    QApplication::setDesktopFileName("com.fernwick.orvane");
    QApplication::setOrganizationName("Orvane");
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);
    platform::QtDisplay::StartupGuard displayGuard("orvane");
    QApplication application(qtArgumentCount, qtArguments.data());
    displayGuard.release();
    QApplication::setWindowIcon(QIcon::fromTheme("orvane", QIcon(":/orvane/orvane.png")));
    // A second editor of the same user hands its files to the first and ends. Self-tests run on
    // their own, whatever else runs.
    const bool selfTest = defaults.boolValue("ORVScriptSmokeTest").value_or(false)
        || defaults.boolValue("ORVIconSourceSmokeTest").value_or(false);
    const auto socket = selfTest ? std::nullopt : SingleInstance::socketPath();
    std::vector<std::filesystem::path> absolute;
    for (const auto& file : files)
        absolute.push_back(std::filesystem::absolute(file));
    if (socket) {
        // An editor that listens but does not take the files is turning away a flood of other
        // hand-overs; a second editor beside it could write over its saves, so this one waits a
        // little and otherwise says why it ends.
        switch (SingleInstance::handOverPatiently(*socket, absolute, std::chrono::seconds(10))) {
        case SingleInstance::HandOverResult::taken:
            return 0;
        case SingleInstance::HandOverResult::notTaken:
            std::fprintf(stderr,
                "orvane: the editor already running (listening on %s) did not take the files; try "
                "again\n",
                socket->c_str());
            return 1;
        case SingleInstance::HandOverResult::noEditor:
            break;
        }
    }
    Options options;
    options.reopenUntitledAutosaves = !selfTest;
    options.noteDesktopRecentFiles = true;
    options.arrangesPalettesOnFirstRun = true;
    OrvaneApplication editor(std::move(options));
    SingleInstance instance;
    if (socket)
        instance.listen(*socket, [&editor](const auto& handed) { editor.openHandedOver(handed); });
    editor.launch(files);
    return QApplication::exec();
}

} // namespace OrvaneAppKitWidgets
