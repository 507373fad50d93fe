/*
 * Registers the application-wide commands by action name and passes each on to the object that
 * holds the state it changes: the windows, palettes, previews, file opener or a shared window.
 * Menu validation takes a snapshot of those same objects, lets ApplicationCommands choose title
 * and availability from it, and then asks the base responder too. The import and place commands
 * open a file dialog that does not block, and once it is accepted they queue the chosen paths for
 * the file opener on a later turn of the event loop. The settings and symbol library windows are
 * shown through accessors that first connect them to this delegate's context.
 */
#include "OrvaneAppKitWidgets/Shell/ApplicationDelegate.h"

#include "OrvaneAppKit/Application/ApplicationCommands.h"
#include "OrvaneAppKit/Application/OpenRecentMenu.h"
#include "OrvaneAppKit/Application/SettingsPanes.h"
#include "OrvaneAppKit/Application/WindowsMenu.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Dialogs/SVGImportAccessory.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationLifecycle.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationWindows.h"
#include "OrvaneAppKitWidgets/Shell/IncomingFileOpener.h"
#include "OrvaneAppKitWidgets/Shell/LinkOpener.h"
#include "OrvaneAppKitWidgets/Shell/ProgramManual.h"
#include "OrvaneAppKitWidgets/Shell/SettingsWindow.h"
#include "platform/ui-qt/QtFilePanelPresenter.h"
#include "platform/ui/MenuItem.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <any>
#include <memory>

namespace OrvaneAppKitWidgets {

namespace {

// ORVANE_VERSION has to be defined by the build as a string literal. The About box and the support
// mail both use this text.
const char* const versionText = ORVANE_VERSION;

} // namespace

// Each action reads m_context when it is invoked, not when it is registered, so it sees the
// windows and palettes as they are at that moment. Where addAction gets a second function, that
// one answers whether the command is available.
ApplicationDelegate::ApplicationDelegate(Context context)
    : m_context(std::move(context))
{
    addAction("newDocument:", [this](platform::UserInterfaceItem*) { m_context.newDocument(); });
    addAction("openDocument:", [this](platform::UserInterfaceItem*) {
        // The callback gets no path when nothing was chosen, and then nothing is opened.
        m_context.panels.chooseDocumentToOpen([this](std::optional<std::filesystem::path> path) {
            if (path)
                m_context.files.openFiles({*path});
        });
    });
    addAction("importSFSymbol:", [this](platform::UserInterfaceItem*) { importSymbolTemplate(false); });
    addAction("placeSFSymbol:", [this](platform::UserInterfaceItem*) { importSymbolTemplate(true); });
    addAction("importSVG:", [this](platform::UserInterfaceItem*) { chooseSVGFiles(false); });
    addAction("placeSVG:", [this](platform::UserInterfaceItem*) { chooseSVGFiles(true); });
    addAction(OpenRecentMenu::openRecentAction, [this](platform::UserInterfaceItem* sender) {
        if (!sender)
            return;
        // The pointer form of any_cast gives null for an empty value or another type instead of
        // throwing, so an item that carries no path does nothing.
        if (const auto* path = std::any_cast<std::filesystem::path>(&sender->representedObject()))
            m_context.files.openFiles({*path});
    });
    addAction(OpenRecentMenu::clearAction,
        [this](platform::UserInterfaceItem*) { m_context.documents.clearRecentDocuments(); });
    addAction("terminate:", [this](platform::UserInterfaceItem*) { m_context.lifecycle.terminate(); });
    addAction("showSettings:", [this](platform::UserInterfaceItem*) { settingsWindow().showAndRaise(); });
    // There is no separate update window; the command opens the settings at their "updates" pane.
    addAction(
        "checkForUpdates:", [this](platform::UserInterfaceItem*) { settingsWindow().showPane("updates"); });
    addAction("orderFrontStandardAboutPanel:", [](platform::UserInterfaceItem*) {
        QMessageBox::about(QApplication::activeWindow(), "About Orvane",
            QString("Orvane %1\nDraw symbols in three master weights.").arg(versionText));
    });
    addAction(
        "showHelp:", [](platform::UserInterfaceItem*) { ProgramManual::show(QApplication::activeWindow()); });
    // Nothing may answer a link (no browser, no mail program): the user is told, not left waiting.
    addAction("visitWebsite:", [](platform::UserInterfaceItem*) {
        LinkOpener::openOrSay(QString::fromStdString(std::string(ApplicationCommands::websiteAddress)),
            QApplication::activeWindow());
    });
    addAction("visitSupportForum:", [](platform::UserInterfaceItem*) {
        LinkOpener::openOrSay(QString::fromStdString(std::string(ApplicationCommands::supportForumAddress)),
            QApplication::activeWindow());
    });
    addAction("emailSupport:", [](platform::UserInterfaceItem*) {
        // Without a mail URL the command ends quietly, and the link opener is not asked.
        if (auto mail = ApplicationCommands::supportMailURL(versionText, std::nullopt))
            LinkOpener::openOrSay(QString::fromStdString(*mail), QApplication::activeWindow());
    });
    // Hiding goes straight to the shared window, but showing goes through browser(), which sets
    // the importer before the window can be used.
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
    addAction(
        "togglePreview:", [this](platform::UserInterfaceItem*) { m_context.preview.controller().toggle(); });
    addAction("toggleAnimationPreview:",
        [this](platform::UserInterfaceItem*) { m_context.preview.animationController().toggle(); });
    addAction("newInspector:", [](platform::UserInterfaceItem*) { WindowPalettes::shared().newInspector(); });
    addAction("toggleInspectors:", [](platform::UserInterfaceItem*) {
        auto& palettes = WindowPalettes::shared();
        // While the palettes are hidden together, existing inspectors do not count as open: with
        // two of them the command asks for a new one instead of closing both. Otherwise two
        // inspectors would be closed, and none would lead to a new one.
        if (PaletteHideAllController::shared().isActive() || palettes.inspectorCount() == 0)
            palettes.newInspector();
        else
            palettes.closeAllInspectors();
    });
    addAction(
        "arrangeInFront:", [this](platform::UserInterfaceItem*) { m_context.windows.bringAllToFront(); },
        [this](platform::UserInterfaceItem&) { return !m_context.windows.empty(); });
    addAction(WindowsMenu::bringForwardAction, [this](platform::UserInterfaceItem* sender) {
        // The identity is only compared by address and never dereferenced. Windows whose document
        // does not match stay where they are.
        const void* chosen = sender ? WindowsMenu::identityOf(*sender) : nullptr;
        for (const auto& [document, window] : m_context.windows.shown())
            if (document == chosen)
                ApplicationWindows::bringForward(*window);
    });
    // Hiding the application minimises its document windows, which keeps them in the desktop's
    // window list to come back from; the palettes put themselves away while it is inactive.
    addAction(
        "hide:", [this](platform::UserInterfaceItem*) { m_context.windows.minimiseAll(); },
        [this](platform::UserInterfaceItem&) { return !m_context.windows.empty(); });
    addAction(
        "unhideAllApplications:",
        [this](platform::UserInterfaceItem*) { m_context.windows.bringAllToFront(); },
        [this](platform::UserInterfaceItem&) { return m_context.windows.anyMinimised(); });
    addAction("toggleHideAllPalettes:",
        [](platform::UserInterfaceItem*) { PaletteHideAllController::shared().toggle(); });
    addAction("toggleLayers:", [this](platform::UserInterfaceItem*) {
        auto& palettes = m_context.palettes;
        // While hide-all is active the argument is true whatever isLayersVisible() says, so the
        // command shows the panel. A plain toggle would turn a panel that counts as visible but is
        // hidden to false, and the user would see nothing happen.
        palettes.setLayersVisible(
            PaletteHideAllController::shared().isActive() || !palettes.isLayersVisible());
    });
    addAction("toggleAlign:", [this](platform::UserInterfaceItem*) {
        auto& palettes = m_context.palettes;
        // The same rule as for the layers panel: under hide-all the command can only show.
        palettes.setAlignVisible(PaletteHideAllController::shared().isActive() || !palettes.isAlignVisible());
    });
    addAction("renameSelectedLayer:", [this](platform::UserInterfaceItem*) {
        auto& palettes = m_context.palettes;
        // The order matters: the panel is made visible and refreshed before renaming starts in it.
        // The pointer is fetched last and checked, since there may be no panel to ask.
        palettes.setLayersVisible(true);
        palettes.refresh();
        if (auto* layers = palettes.layersPanel())
            layers->beginRenamingTarget();
    });
    addAction("arrangePalettesAroundScreenEdge:",
        [this](platform::UserInterfaceItem*) { m_context.palettes.arrangeAroundScreenEdge(); });
    addAction("arrangePalettesAroundFrontmostDocument:",
        [this](platform::UserInterfaceItem*) { m_context.palettes.arrangeAroundFrontmostDocument(); });
    addAction("positionFrontmostDocumentAndPalettes:",
        [this](platform::UserInterfaceItem*) { m_context.palettes.positionFrontmostDocumentAndPalettes(); });
    // These two actions do no work when invoked. Registering them makes their names known to this
    // responder, so that menu items carrying them can be validated here.
    for (const char* gate : {"placeIntoDocumentGate:", "exportFromDocumentGate:"})
        addAction(gate, [](platform::UserInterfaceItem*) {});
}

// An item is enabled only if both ApplicationCommands and the base responder agree. The state is
// read afresh for each item, so nothing has to be kept up to date between menu openings.
bool ApplicationDelegate::validateMenuItem(platform::MenuItem& item)
{
    ApplicationCommands::State state;
    state.documentIsFrontmost = m_context.windows.frontmost() != nullptr;
    state.hideAllActive = PaletteHideAllController::shared().isActive();
    state.anyPaletteVisible = PaletteHideAllController::anyPaletteVisible();
    state.symbolLibraryVisible = SymbolBrowserWindow::isSharedVisible();
    state.previewOpen = m_context.preview.controller().isOpen();
    state.animationPreviewOpen = m_context.preview.animationController().isOpen();
    state.openInspectors = WindowPalettes::shared().inspectorCount();
    state.layersVisible = m_context.palettes.isLayersVisible();
    state.alignVisible = m_context.palettes.isAlignVisible();
    // Worked out for this one item only, because finding the rename target can create the palette
    // panels, which validating any other item should not cause.
    if (item.action() == "renameSelectedLayer:")
        state.renameTargetKind = renameTargetKind();
    auto answer = ApplicationCommands::validate(item.action(), state);
    // No title in the answer means that the item keeps the one it has. A new title is set even
    // when the item ends up disabled.
    if (answer.title)
        item.setTitle(*answer.title);
    // The base class is not asked once the first answer is no; it can only narrow the result,
    // never enable what ApplicationCommands refused.
    return answer.enabled && platform::Responder::validateMenuItem(item);
}

// Although const, this can create panels through the palettes reference. The check for a front
// window comes first, so without a document no panels are made.
std::optional<std::string> ApplicationDelegate::renameTargetKind() const
{
    if (!m_context.windows.frontmost())
        return std::nullopt;
    auto& palettes = m_context.palettes;
    // Must come before the next line, which uses the layers panel without a null check.
    palettes.makePanelsIfNeeded();
    const auto target = palettes.layersPanel()->renameTarget();
    if (!target)
        return std::nullopt;
    return paletteNodeKindName(*target);
}

// Returns as soon as the dialog is open. The import itself takes two further steps: the accepted
// handler picks out the path, and a queued call hands it to the file opener.
void ApplicationDelegate::importSymbolTemplate(bool placing)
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
    m_context.panels.dialogFolder().startWhereTheUserWas(*dialog);
    // The dialog frees itself on closing, whether accepted or cancelled. With no active window it
    // has no parent that would do so.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The handler uses this delegate, which therefore has to outlive the open dialog. The
    // connection itself ends with the dialog.
    QObject::connect(dialog, &QDialog::accepted, [this, dialog, placing] {
        const QStringList chosen = dialog->selectedFiles();
        if (chosen.isEmpty())
            return;
        // After the panel has finished emitting: the new document may close the untouched
        // window the panel sits on, and the panel with it.
        QMetaObject::invokeMethod(
            &m_context.owner,
            [this, placing, path = std::filesystem::path(chosen.front().toStdString())] {
                // Runs after the dialog may have been deleted, so it works on its own copy of the
                // path. Qt drops the queued call if the owner object is destroyed first.
                m_context.files.importFiles({path}, IncomingFileOpener::Reader::symbolTemplate, placing);
            },
            Qt::QueuedConnection);
    });
    // Unlike exec(), open() returns at once, so the options and the connection have to be in place
    // before it.
    dialog->open();
}

// Follows the same course as the template import, with two differences: several files can be
// chosen, and they travel together in one call with the answer from the accessory, so that the
// opener can treat them as one set.
void ApplicationDelegate::chooseSVGFiles(bool placing)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow(), "Choose up to three SVGs");
    dialog->setObjectName(placing ? "placeSVGPanel" : "importSVGPanel");
    // A native panel has no Qt layout that the accessory attached below could join.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters({"SVG files (*.svg *.SVG)", "All files (*)"});
    m_context.panels.dialogFolder().startWhereTheUserWas(*dialog);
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
        // Read now, while the dialog and its accessory still exist; the queued call below gets
        // only the copied value.
        const bool vary = accessory->strokeWidthsVaryPerWeight();
        // After the panel has gone, so that the new window or the alert comes out on top.
        QMetaObject::invokeMethod(
            &m_context.owner,
            [this, files, vary, placing] {
                m_context.files.importFiles(files, IncomingFileOpener::Reader::plainSVG, placing, vary);
            },
            Qt::QueuedConnection);
    });
    dialog->open();
}

// The window is shared, so the importer is asked for and set again on each call. A command that
// shows the window without coming through here would leave it with whatever importer it had
// before.
SymbolBrowserWindow& ApplicationDelegate::browser()
{
    auto& window = SymbolBrowserWindow::shared();
    window.setImporter(m_context.libraryImporter());
    return window;
}

void ApplicationDelegate::openSymbolLibrary(SymbolLibraryMode mode)
{
    auto& window = browser();
    // The mode is set before the window is shown, so it never appears in the mode of an earlier
    // command.
    window.setMode(mode);
    window.showWindow();
}

SettingsWindow& ApplicationDelegate::settingsWindow()
{
    auto& window = SettingsWindow::shared();
    // Assigning replaces the previous callback, so opening the settings repeatedly does not make
    // one change apply several times.
    window.onGeneralPreferencesChanged = [this] {
        // The windows are listed when a preference changes, not when the settings open, so
        // documents opened in between are included. A window without a view model is passed over.
        for (const auto& [document, shown] : m_context.windows.shown())
            if (auto viewModel = shown->viewModel())
                SettingsPanes::applyGeneralPreferences(*viewModel, m_context.defaults);
    };
    return window;
}

} // namespace OrvaneAppKitWidgets
