// The "Symbol Library" window: a pop-up of the icon sources (the system symbols first), a search
// field, the active source's categories, a grid of its icons with thumbnails, the selected icon's
// details, one pop-up per style axis and the button that imports (a new document) or places (into
// the frontmost document) by the mode the window was opened in. Activating a source empties the
// grid first and drops the previous source's connection; a source that fails shows why, with a
// Retry button that activates it again. One window for the process. Main thread.
//
// The window holds the session of the active source's icons and wires together the objects that
// hold the rest: the activation of a source, the loading of its categories, the grid, its
// thumbnails, the drag payload, the style pop-ups, the display of the session, the fetch of the
// chosen icon's details, the retry of a failing source and the import or placement of a chosen
// symbol.
#pragma once

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/SymbolLibrary/IconRenditionImage.h"
#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryImporter.h"
#include "OrvaneAppKit/SymbolLibrary/SymbolLibrarySession.h"
#include "OrvaneAppKitWidgets/Library/CategoryLoader.h"
#include "OrvaneAppKitWidgets/Library/CategoryOutlineViewController.h"
#include "OrvaneAppKitWidgets/Library/IconDetailsFetch.h"
#include "OrvaneAppKitWidgets/Library/IconDetailsPane.h"
#include "OrvaneAppKitWidgets/Library/IconSourceActivation.h"
#include "OrvaneAppKitWidgets/Library/IconSourceRetry.h"
#include "OrvaneAppKitWidgets/Library/StyleAxesPane.h"
#include "OrvaneAppKitWidgets/Library/SymbolDragPayload.h"
#include "OrvaneAppKitWidgets/Library/SymbolGrid.h"
#include "OrvaneAppKitWidgets/Library/SymbolGridThumbnails.h"
#include "OrvaneAppKitWidgets/Library/SymbolImportController.h"
#include "OrvaneAppKitWidgets/Library/SymbolSessionDisplay.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace OrvaneAppKitWidgets {

class SymbolBrowserWindow final : public QWidget {
public:
    // The drag payload of an icon dragged out of the grid.
    static constexpr const char* dragMimeType = SymbolDragPayload::mimeType;
    static constexpr int thumbnailSide = SymbolGrid::thumbnailSide;
    // How long a Retry's progress shows at least before the answer replaces it.
    static constexpr qint64 retryProgressMilliseconds = IconSourceRetry::progressMilliseconds;

    // System-symbol thumbnails are drawn from the files `symbolFile` finds, the desktop's
    // symbolic icons when none is given.
    explicit SymbolBrowserWindow(IconSourceRegistry& registry, QWidget* parent = nullptr,
        std::shared_ptr<ProviderCallRunner> runner = ProviderCallRunner::background(),
        IconRenditionImage::SymbolFile symbolFile = {});
    ~SymbolBrowserWindow() override;

    // The window of the process over the shared registry, made on first use.
    static SymbolBrowserWindow& shared();
    // Whether the shared window has been made and is on screen.
    static bool isSharedVisible();
    // The window whose grid an icon is being dragged out of, while the drag lasts; none else.
    static SymbolBrowserWindow* dragSource();

    SymbolLibraryMode mode() const { return m_import->mode(); }
    void setMode(SymbolLibraryMode mode);
    void setImporter(std::shared_ptr<SymbolLibraryImporter> importer)
    {
        m_import->setImporter(std::move(importer));
    }
    // Shows the window with the button titled by the mode, reads the sources again and activates
    // the preferred one.
    void showWindow();
    // Makes the source the active one; the last activated is remembered for the next launch.
    void activate(const std::string& requestedID);
    // Chooses the category's row among the rows the sidebar shows (children of closed rows are
    // none) and shows its icons, the empty identifier naming all icons; false, with nothing
    // changed, when no shown row has it. What the interface scripting calls.
    bool selectCategory(const std::string& id);

    // Takes the icon out of the browser: fetches its artwork and hands it to the importer.
    void importEntry(const KQIconSourceContract::IconSummary& entry, SymbolLibraryMode mode)
    {
        m_import->importEntry(entry, mode);
    }
    // Fetches the artwork of an icon of the active source and hands it to `deliver` on the main
    // thread; errors are shown. False when no source is active, and nothing is fetched.
    bool fetchEntry(const KQIconSourceContract::IconSummary& entry,
        std::function<void(const KQIconSourceContract::IconImportResult&)> deliver)
    {
        return m_import->fetchEntry(entry, std::move(deliver));
    }
    // The grid's context menu for an icon.
    QMenu* makeContextMenu(const KQIconSourceContract::IconSummary& entry, bool canPlace)
    {
        return m_import->makeContextMenu(entry, canPlace, this);
    }
    // The JSON of an icon's drag payload, and the icon it names; none when it is not one.
    static QByteArray dragPayload(const KQIconSourceContract::IconSummary& entry)
    {
        return SymbolDragPayload::encode(entry);
    }
    static std::optional<KQIconSourceContract::IconSummary> iconFromDragPayload(const QByteArray& data)
    {
        return SymbolDragPayload::decode(data);
    }

    const SymbolLibrarySession& session() const { return m_session; }
    const std::shared_ptr<KQIconSourceContract::IconSourceProvider>& activeProvider() const
    {
        return m_sourceActivation.provider();
    }
    const std::optional<std::string>& activeSourceID() const { return m_sourceActivation.sourceID(); }
    std::optional<KQIconSourceContract::IconSummary> selectedEntry() const { return m_grid->selectedEntry(); }
    // How many thumbnails have been drawn into the grid.
    int thumbnailsShown() const { return m_grid->thumbnailsShown(); }

    QComboBox* sourcePopup() const { return m_sourcePopup; }
    QLineEdit* searchField() const { return m_search; }
    // The source's categories; a category's own subcategories are read the first time it is opened.
    CategoryOutlineViewController& sidebar() { return m_sidebar; }
    const CategoryOutlineViewController& sidebar() const { return m_sidebar; }
    QListWidget* grid() const { return m_grid; }
    IconDetailsPane* detailsPane() const { return m_details; }
    QWidget* stylePane() const { return m_styleAxes->view(); }
    QLabel* statusLabel() const { return m_status; }
    QPushButton* retryButton() const { return m_sourceRetry->button(); }
    QPushButton* importButton() const { return m_import->importButton(); }
    QCheckBox* inferStrokesCheckbox() const { return m_import->inferStrokesCheckbox(); }
    QCheckBox* importFamilyCheckbox() const { return m_import->importFamilyCheckbox(); }
    // Offers the import of a system symbol's family only where it applies: the in-process source,
    // a new document and a selected symbol whose family has variants or alternates.
    void updateImportFamilyButton() { m_import->updateImportFamilyButton(selectedEntry()); }
    QLabel* emptyLabel() const { return m_empty; }

protected:
    // Escape closes the window, as it does a panel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshSources();
    void selectionChanged();
    // Lets go of everything shown of the previous source as `sourceID`'s activation begins.
    void beginActivation(const std::string& sourceID);
    // Shows the source that has connected.
    void sourceConnected();

    IconSourceRegistry& m_registry;
    std::shared_ptr<ProviderCallRunner> m_runner;
    IconRenditionImage::SymbolFile m_symbolFile;
    SymbolLibrarySession m_session;
    IconSourceActivation m_sourceActivation;
    bool m_refreshing = false;
    // Set once the window has had its first place on the screen.
    bool m_placed = false;

    QComboBox* m_sourcePopup = nullptr;
    QLineEdit* m_search = nullptr;
    CategoryOutlineViewController m_sidebar;
    CategoryLoader m_categories;
    SymbolGrid* m_grid = nullptr;
    IconDetailsPane* m_details = nullptr;
    std::unique_ptr<IconDetailsFetch> m_detailsFetch;
    std::unique_ptr<StyleAxesPane> m_styleAxes;
    std::unique_ptr<SymbolGridThumbnails> m_thumbnails;
    QLabel* m_status = nullptr;
    // Made where their widgets join the window, which keeps the order Tab moves the focus in.
    std::unique_ptr<IconSourceRetry> m_sourceRetry;
    QLabel* m_empty = nullptr;
    std::unique_ptr<SymbolImportController> m_import;
    std::unique_ptr<SymbolSessionDisplay> m_sessionDisplay;
    int m_observer = -1;
};

} // namespace OrvaneAppKitWidgets
