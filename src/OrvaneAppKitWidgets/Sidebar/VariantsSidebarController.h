// The sidebar at the left of every document window: the document's variants as sections and each
// variant's alternates as items, each with a current thumbnail of its compiled symbol, a warning
// badge, its direction and locale pills and an in-place name. Choosing an item makes its alternate
// the one the canvas edits, and the selection follows the active alternate when it changes
// elsewhere. A bar under the list adds and deletes variants; context menus rename, duplicate,
// delete, insert proxies and copy symbol names; separate variants reorder by dragging their
// sections. Thumbnails render in the background and land only while they are still current.
// Main thread only.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/RenameCommittingCollectionView.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarDeleteAction.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarThumbnailLanding.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarThumbnailRendering.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/CancellationToken.h"

#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QMenu;
class QWidget;

namespace OrvaneCore {
class AlternateModel;
class VariantModel;
} // namespace OrvaneCore

namespace platform {
class AlertPresenter;
class Pasteboard;
} // namespace platform

namespace OrvaneAppKit {
class CompatibilityMonitor;
class CompiledSymbol;
class CompiledSymbolHost;
class CompiledSymbolStore;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class AlternateItem;
class VariantGalleryController;
class VariantSectionHeaderView;

class VariantsSidebarController {
public:
    using ThumbnailItem = SidebarThumbnailRendering::RenderItem;

    // The compile side the thumbnails come from; without it the sidebar uses the view model's
    // store while it has one, and shows no thumbnails otherwise.
    VariantsSidebarController(const std::shared_ptr<OrvaneViewModel>& viewModel,
        std::shared_ptr<CompiledSymbolHost> compileHost = {});
    ~VariantsSidebarController();
    VariantsSidebarController(const VariantsSidebarController&) = delete;
    VariantsSidebarController& operator=(const VariantsSidebarController&) = delete;

    // The sidebar; whoever hosts it owns it.
    QWidget* view() const { return m_view; }
    RenameCommittingCollectionView* collection() const { return m_collection; }
    QToolButton* addButton() const { return m_addButton; }
    QToolButton* deleteButton() const { return m_deleteButton; }

    const std::shared_ptr<CompatibilityMonitor>& compatibilityMonitor() const { return m_monitor; }
    // Moves the compatibility observer to the monitor and refreshes.
    void setCompatibilityMonitor(std::shared_ptr<CompatibilityMonitor> monitor);

    // Where questions are asked, the symbol name is copied to and refusals sound; replaceable by
    // tests.
    std::function<platform::AlertPresenter&()> alertPresenter;
    std::function<platform::Pasteboard&()> generalPasteboard;
    std::function<void()> beep;

    // Order and content.
    std::vector<std::shared_ptr<OrvaneCore::VariantModel>> orderedVariants() const;
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> allAlternates() const;
    RenameCommittingCollectionView::Snapshot makeSnapshot() const;
    void applySnapshot(bool animatingDifferences = false);
    void refreshVisibleItems();
    void syncSelectionFromViewModel();
    void updateButtons();
    std::shared_ptr<OrvaneCore::VariantModel> variant(int section) const;
    std::shared_ptr<OrvaneCore::AlternateModel> alternate(const KQFile::ModelID& id) const;
    SidebarLayout::SectionShape sectionShape(int section) const;
    bool isRenaming() const { return m_isRenaming; }

    // Item and header configuration, and renaming.
    void configure(AlternateItem& item, const OrvaneCore::AlternateModel& alternate);
    void configureHeader(VariantSectionHeaderView& header, const OrvaneCore::VariantModel& variant);
    void commitRename(const QString& text, const KQFile::ModelID& variantID);
    void beginRename(const OrvaneCore::VariantModel& variant);

    // Thumbnails.
    std::shared_ptr<CompiledSymbolStore> compiledSymbolStore() const;
    void refreshThumbnails();
    void compiledSymbolChanged(const KQFile::ModelID& alternateID);
    const std::unordered_map<KQFile::ModelID, QPixmap>& thumbnails() const { return m_thumbnails; }
    // The compile result each thumbnail was drawn from; held, so that its identity stays its own.
    const std::unordered_map<KQFile::ModelID, std::shared_ptr<const CompiledSymbol>>& thumbnailSources() const
    {
        return m_thumbnailSources;
    }
    std::int64_t thumbnailGeneration() const { return m_thumbnailGeneration; }
    const std::optional<double>& thumbnailFramingSide() const { return m_thumbnailFramingSide; }
    bool isRenderingThumbnails() const { return m_thumbnailTask != nullptr || !m_landingTasks.empty(); }
    std::size_t landingsInFlight() const { return m_landingTasks.size(); }
    // How many full renders and single landings have been started.
    std::int64_t fullRenderCount() const { return m_fullRenderCount; }
    std::int64_t landingCount() const { return m_landingTicket; }

    // Commands.
    SidebarDeleteAction deleteAction(const OrvaneCore::AlternateModel& alternate) const;
    void addClicked();
    void deleteClicked();
    void confirmDeleteAlternate(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate);
    void confirmDeleteVariant(const std::shared_ptr<OrvaneCore::VariantModel>& variant, int alternateCount);
    std::unique_ptr<QMenu> makeAddMenu();
    std::unique_ptr<QMenu> makeItemMenu(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
        const std::shared_ptr<OrvaneCore::VariantModel>& variant);
    std::unique_ptr<QMenu> makeHeaderMenu(const std::shared_ptr<OrvaneCore::VariantModel>& variant);
    std::unique_ptr<QMenu> contextMenu(const RenameCommittingCollectionView::ContextTarget& target);
    // The badge (or enclosure) gallery as a sheet on the sidebar's window, held in this sidebar's
    // own slot until its sheet ends.
    void showGallery(bool enclosures);
    VariantGalleryController* presentedGallery() const { return m_presentedGallery.get(); }

    // Section dragging.
    bool canDrag(const SidebarIndexPath& path) const;
    std::optional<QString> pasteboardWriter(const SidebarIndexPath& path) const;
    void dragWillBegin(const SidebarIndexPath& path);
    bool validateDrop(const QString& payload, double y);
    bool acceptDrop(const QString& payload);
    void dragEnded();
    void dragHoverEnded();
    bool moveVariant(const KQFile::ModelID& variantID, std::int64_t position);
    platform::Rect sectionFrame(int section) const;
    std::optional<AlternateItem::DragImage> sectionDragImage(int section) const;
    void setSectionItemsHidden(bool hidden, int section);
    const std::optional<KQFile::ModelID>& draggingVariantID() const { return m_draggingVariantID; }
    const std::optional<std::vector<KQFile::ModelID>>& dragPreviewOrder() const { return m_dragPreviewOrder; }

private:
    void buildView();
    void subscribe();
    void selectionChanged(const SidebarIndexPath& path);
    void modelCollectionChanged();
    void present(const platform::Alert& alert, std::function<void(std::size_t)> response);
    void startFullRender(
        std::vector<ThumbnailItem> items, const OrvaneCore::PresentationContext& presentation);
    void landFullRender(std::int64_t generation, const std::weak_ptr<OrvaneViewModel>& viewModel,
        const std::vector<ThumbnailItem>& items, std::vector<std::optional<QPixmap>> pictures);
    void landSingle(std::int64_t ticket, std::int64_t generation,
        const std::weak_ptr<OrvaneViewModel>& viewModel, const ThumbnailItem& item,
        std::optional<QPixmap> picture);
    SidebarThumbnailLanding::LatestResult latestResult() const;
    std::string symbolName(const OrvaneCore::VariantModel& variant) const;
    std::vector<std::string> dependantNames(const OrvaneCore::VariantModel& variant) const;

    std::weak_ptr<OrvaneViewModel> m_viewModel;
    std::weak_ptr<CompiledSymbolHost> m_compileHost;
    QPointer<QWidget> m_view;
    QPointer<RenameCommittingCollectionView> m_collection;
    QPointer<QToolButton> m_addButton;
    QPointer<QToolButton> m_deleteButton;
    std::vector<platform::Cancellable> m_cancellables;
    platform::Cancellable m_compatibilityObserver;
    platform::Cancellable m_compiledSymbolObserver;
    const CompiledSymbolStore* m_observedStore = nullptr;
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<platform::AlertPresenter> m_ownAlerts;

    std::unordered_map<KQFile::ModelID, QPixmap> m_thumbnails;
    std::unordered_map<KQFile::ModelID, std::shared_ptr<const CompiledSymbol>> m_thumbnailSources;
    // The canvas window and presentation each thumbnail was drawn with.
    std::unordered_map<KQFile::ModelID, std::optional<CompiledSymbolImage::CanvasWindow>> m_thumbnailWindows;
    std::optional<OrvaneCore::PresentationContext> m_thumbnailPresentation;
    std::shared_ptr<platform::CancellationSource> m_thumbnailTask;
    std::int64_t m_thumbnailGeneration = 0;
    std::optional<double> m_thumbnailFramingSide;
    // The framing side of the model as it is now, computed again after every change of the
    // variants or alternates, so that each compile result need not walk every alternate.
    std::optional<double> m_modelFramingSide;
    std::map<std::int64_t, std::shared_ptr<platform::CancellationSource>> m_landingTasks;
    std::int64_t m_landingTicket = 0;
    std::int64_t m_fullRenderCount = 0;

    bool m_syncingSelection = false;
    bool m_isRenaming = false;
    std::optional<KQFile::ModelID> m_draggingVariantID;
    std::optional<std::vector<KQFile::ModelID>> m_dragPreviewOrder;
    std::shared_ptr<CompatibilityMonitor> m_monitor;
    std::unique_ptr<VariantGalleryController> m_presentedGallery;
    // Alive while the controller is; what deferred work checks before it runs.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace OrvaneAppKitWidgets
