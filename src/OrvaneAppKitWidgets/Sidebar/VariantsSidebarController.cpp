/*
 * Builds the sidebar's widgets, fills them from the view model's variants and alternates, and
 * turns selection and in-place name edits back into model changes. Model notifications lead to
 * applySnapshot, which replaces the section and item ids, configures the visible views again and
 * restores the selection from the view model. Two flags guard that path: m_syncingSelection stops
 * selection changes made by the code from being taken as the user's, and m_isRenaming holds
 * snapshots back while a name is being edited. Callbacks look variants and alternates up by id
 * when they run, so a model object that has since gone is simply not found.
 */
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"

#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlan.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/SidebarIcons.h"
#include "OrvaneAppKitWidgets/Sidebar/ThumbnailFraming.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantGalleryController.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantNameEditView.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantSectionHeaderView.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui-qt/QtAlertPresenter.h"
#include "platform/ui/Pasteboard.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

namespace {

using OrvaneCore::AlternateModel;
using OrvaneCore::VariantModel;

// Tells the sidebar when the application's appearance (its palette) changes.
class SidebarAppearanceWatcher final : public QObject {
public:
    explicit SidebarAppearanceWatcher(std::function<void()> changed)
        : m_changed(std::move(changed))
    {
        // A filter on the application object sees events on their way to every object of the main
        // thread, so the work done in eventFilter has to stay small.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Without the check on the receiver, a palette event on its way to another object could
        // run the callback as well.
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && m_changed)
            m_changed();
        // The base class returns false, so the event carries on to its receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

// Drops one leading dot, so ".fill" gives "fill" and "fill" stays as it is. An empty suffix comes
// back empty; testing for it first keeps front() from reading an empty string. configure puts its
// own dot between base name and suffix, which would otherwise be doubled.
QString variantSuffix(const VariantModel& variant)
{
    const auto& suffix = variant.nameSuffix();
    return QString::fromStdString(!suffix.empty() && suffix.front() == '.' ? suffix.substr(1) : suffix);
}

// Derived from the palette's text colour by lowering its opacity, so that it follows light and
// dark appearances without colours of its own.
QColor secondaryLabelColour(const QPalette& palette)
{
    QColor colour = palette.color(QPalette::WindowText);
    colour.setAlphaF(0.62f);
    return colour;
}

QColor quaternaryLabelColour(const QPalette& palette)
{
    QColor colour = palette.color(QPalette::WindowText);
    colour.setAlphaF(0.1f);
    return colour;
}

// Gives a pill for the two explicit directions and nothing for an unspecified one. sidebarPills
// dereferences the result unchecked for the two explicit directions, so both of these cases must
// go on returning a pill.
std::optional<AlternateItem::Pill> directionPill(OrvaneCore::AlternateDirection direction)
{
    switch (direction) {
    case OrvaneCore::AlternateDirection::leftToRight:
        return AlternateItem::Pill {
            QStringLiteral("LTR"), QStringLiteral("arrow.right"), CapsulePill::ImagePlacement::trailing, {}};
    case OrvaneCore::AlternateDirection::rightToLeft:
        return AlternateItem::Pill {
            QStringLiteral("RTL"), QStringLiteral("arrow.left"), CapsulePill::ImagePlacement::leading, {}};
    case OrvaneCore::AlternateDirection::unspecified:
        break;
    }
    return std::nullopt;
}

// With a single alternate, the only possible pill is the direction, read from the variant's
// setting. With several, the direction comes from the alternate itself, and only when the
// variant's setting is both; the locale pills follow it.
std::vector<AlternateItem::Pill> sidebarPills(const VariantModel& variant, const AlternateModel& alternate)
{
    std::vector<AlternateItem::Pill> pills;
    const auto setting = variant.directionSetting();
    if (!variant.hasMultipleAlternates()) {
        if (setting == OrvaneCore::VariantDirectionSetting::leftToRight)
            pills.push_back(*directionPill(OrvaneCore::AlternateDirection::leftToRight));
        else if (setting == OrvaneCore::VariantDirectionSetting::rightToLeft)
            pills.push_back(*directionPill(OrvaneCore::AlternateDirection::rightToLeft));
        return pills;
    }
    if (setting == OrvaneCore::VariantDirectionSetting::both) {
        if (auto pill = directionPill(alternate.direction()))
            pills.push_back(*pill);
    }
    const auto locales = alternate.localeSet();
    for (std::size_t index = 0; index < locales.size() && index < 3; ++index)
        pills.push_back(
            {QString::fromStdString(locales[index]), std::nullopt, CapsulePill::ImagePlacement::leading, {}});
    // Past three locales, one more pill counts the rest and carries the full list. Five locales
    // give three pills and "+2", whose extra text names all five, not just the two left out.
    if (locales.size() > 3) {
        QStringList all;
        for (const auto& locale : locales)
            all << QString::fromStdString(locale);
        pills.push_back({QStringLiteral("+%1").arg(locales.size() - 3), std::nullopt,
            CapsulePill::ImagePlacement::leading, all.join(QStringLiteral(", "))});
    }
    return pills;
}

} // namespace

// The order of the calls matters: m_context exists before the body runs because buildView ties the
// button connections to it and subscribe makes it the parent of the appearance watcher. The first
// thumbnails are requested last, once the widgets and subscriptions are in place.
VariantsSidebarController::VariantsSidebarController(
    const std::shared_ptr<OrvaneViewModel>& viewModel, std::shared_ptr<CompiledSymbolHost> compileHost)
    : m_viewModel(viewModel)
    , m_compileHost(compileHost)
    , m_context(std::make_unique<QObject>())
{
    // The opaque identity is cast straight back to a QWidget pointer, so whatever is passed as an
    // alert's identity must have started out as one.
    m_ownAlerts = std::make_unique<platform::QtAlertPresenter>(
        [](const void* identity) { return static_cast<QWidget*>(const_cast<void*>(identity)); });
    // The returned reference points into this controller, so it must not be kept beyond the
    // controller's life.
    alertPresenter = [this]() -> platform::AlertPresenter& { return *m_ownAlerts; };
    generalPasteboard = []() -> platform::Pasteboard& { return platform::Pasteboard::general(); };
    beep = [] { QApplication::beep(); };
    buildView();
    subscribe();
    refreshThumbnails();
}

// m_alive goes first, so that a callback which checks it finds the controller gone during the rest
// of the teardown. Background work and observers are cancelled next, and resetting m_context then
// deletes the appearance watcher and cuts the button connections, all before the view itself may
// be deleted.
VariantsSidebarController::~VariantsSidebarController()
{
    m_alive.reset();
    for (auto& [ticket, task] : m_landingTasks)
        task->cancel();
    if (m_thumbnailTask)
        m_thumbnailTask->cancel();
    m_compatibilityObserver.cancel();
    m_compiledSymbolObserver.cancel();
    m_cancellables.clear();
    m_context.reset();
    m_presentedGallery.reset();
    // A sidebar nobody took in goes with its controller; a hosted one belongs to its window.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

// The view is made without a parent and stays so until a host takes it in. The layouts added at
// the end give the collection and the bar their parent, so deleting the view deletes them too.
void VariantsSidebarController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VariantsSidebar"));
    m_collection = new RenameCommittingCollectionView;
    m_collection->sectionShapeProvider = [this](int section) { return sectionShape(section); };
    // An id whose alternate is no longer in the model leaves the item as it was.
    m_collection->itemProvider = [this](AlternateItem& item, const KQFile::ModelID& id) {
        if (const auto found = alternate(id))
            configure(item, *found);
    };
    m_collection->headerProvider = [this](VariantSectionHeaderView& header, int section) {
        if (const auto found = variant(section))
            configureHeader(header, *found);
    };
    m_collection->didSelect = [this](const SidebarIndexPath& path) { selectionChanged(path); };
    m_collection->onContextMenu
        = [this](const RenameCommittingCollectionView::ContextTarget& target) { return contextMenu(target); };
    m_collection->onDragHoverEnded = [this] { dragHoverEnded(); };
    // These are filled by position, so their order must match the order of the delegate's fields.
    m_collection->dragDelegate = {
        [this](const SidebarIndexPath& path) { return canDrag(path); },
        [this](const SidebarIndexPath& path) { return pasteboardWriter(path); },
        [this](const SidebarIndexPath& path) { dragWillBegin(path); },
        [this](const QString& payload, double y) { return validateDrop(payload, y); },
        [this](const QString& payload) { return acceptDrop(payload); },
        [this] { dragEnded(); },
    };

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("sidebarBottomBar"));
    bar->setFixedHeight(28);
    const QColor ink = m_view->palette().color(QPalette::WindowText);
    m_addButton = new QToolButton(bar);
    m_addButton->setObjectName(QStringLiteral("addVariantButton"));
    m_addButton->setIcon(SidebarIcons::named("plus", ink));
    m_addButton->setAccessibleName(QStringLiteral("New variant"));
    m_addButton->setToolTip(QStringLiteral("New variant"));
    m_addButton->setAutoRaise(true);
    m_addButton->setFixedWidth(24);
    m_deleteButton = new QToolButton(bar);
    m_deleteButton->setObjectName(QStringLiteral("deleteVariantButton"));
    m_deleteButton->setIcon(SidebarIcons::named("trash", ink));
    m_deleteButton->setAccessibleName(QStringLiteral("Delete variant"));
    m_deleteButton->setToolTip(QStringLiteral("Delete variant"));
    m_deleteButton->setAutoRaise(true);
    m_deleteButton->setFixedWidth(24);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 0, 8, 0);
    barLayout->setSpacing(4);
    barLayout->addWidget(m_addButton, 0, Qt::AlignVCenter);
    barLayout->addWidget(m_deleteButton, 0, Qt::AlignVCenter);
    barLayout->addStretch(1);
    // With m_context as the receiver, both connections end when the destructor resets it, even if
    // the host keeps the buttons alive longer.
    QObject::connect(m_addButton, &QToolButton::clicked, m_context.get(), [this] { addClicked(); });
    QObject::connect(m_deleteButton, &QToolButton::clicked, m_context.get(), [this] { deleteClicked(); });

    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The collection has the only stretch factor here, so it takes the height that the fixed bar
    // leaves.
    layout->addWidget(m_collection, 1);
    layout->addWidget(bar);
}

// Does nothing when the view model has already gone. The returned handles are kept in
// m_cancellables, and the destructor cancels them by clearing it.
void VariantsSidebarController::subscribe()
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    const auto& controller = *viewModel->controller();
    const std::weak_ptr<bool> alive = m_alive;
    // Changes to variants or alternates may alter the framing side shared by the thumbnails, so
    // they go through modelCollectionChanged rather than straight to applySnapshot.
    m_cancellables.push_back(controller.variants()->changePublisher().subscribe([this, alive](const auto&) {
        if (alive.lock())
            modelCollectionChanged();
    }));
    m_cancellables.push_back(controller.alternates()->changePublisher().subscribe([this, alive](const auto&) {
        if (alive.lock())
            modelCollectionChanged();
    }));
    // The document supplies the base name shown in items and headers, so applying the snapshot
    // again is enough; the framing side is not computed here.
    m_cancellables.push_back(controller.documents()->changePublisher().subscribe([this, alive](const auto&) {
        if (alive.lock())
            applySnapshot(false);
    }));
    m_cancellables.push_back(
        viewModel->activeVariantDidChange().connect([this] { syncSelectionFromViewModel(); }));
    // A new presentation changes how the thumbnails are drawn but not which sections exist, so no
    // snapshot is applied.
    m_cancellables.push_back(
        viewModel->presentation().presentationDidChange().connect([this] { refreshThumbnails(); }));
    // The watcher belongs to the sidebar's context and goes with it.
    (new SidebarAppearanceWatcher([this] { refreshThumbnails(); }))->setParent(m_context.get());
}

// Updates the list first, then starts a full thumbnail refresh only if the framing side has
// changed. Two empty sides count as equal, an empty and a filled one as different. The side is
// computed even while a rename holds the snapshot back.
void VariantsSidebarController::modelCollectionChanged()
{
    applySnapshot(false);
    // With the view model gone, allAlternates would be empty and the framing side would be worked
    // out from nothing.
    if (m_viewModel.expired())
        return;
    m_modelFramingSide = ThumbnailFraming::thumbnailFramingSide(allAlternates());
    if (m_modelFramingSide != m_thumbnailFramingSide)
        refreshThumbnails();
}

// Returns an empty list once the view model has gone, so callers can loop without a check. The
// qualified call is needed because this member hides the free function of the same name.
std::vector<std::shared_ptr<VariantModel>> VariantsSidebarController::orderedVariants() const
{
    const auto viewModel = m_viewModel.lock();
    return viewModel ? OrvaneAppKit::orderedVariants(*viewModel->controller())
                     : std::vector<std::shared_ptr<VariantModel>> {};
}

std::vector<std::shared_ptr<AlternateModel>> VariantsSidebarController::allAlternates() const
{
    std::vector<std::shared_ptr<AlternateModel>> alternates;
    for (const auto& each : orderedVariants()) {
        for (auto& alternate : each->orderedAlternates())
            alternates.push_back(std::move(alternate));
    }
    return alternates;
}

// Sections follow the model's order unless a drag preview is set, which then decides both order
// and content. With A, B and C in the model and a preview of C, A, B, the sections come out as C,
// A, B. Preview ids no longer in the model are skipped, and variants the preview doesn't list are
// left out.
RenameCommittingCollectionView::Snapshot VariantsSidebarController::makeSnapshot() const
{
    auto variants = orderedVariants();
    if (m_dragPreviewOrder) {
        std::vector<std::shared_ptr<VariantModel>> previewed;
        for (const auto& id : *m_dragPreviewOrder) {
            const auto found = std::find_if(
                variants.begin(), variants.end(), [&](const auto& each) { return each->id() == id; });
            if (found != variants.end())
                previewed.push_back(*found);
        }
        variants = std::move(previewed);
    }
    RenameCommittingCollectionView::Snapshot snapshot;
    for (const auto& each : variants) {
        RenameCommittingCollectionView::Section section {each->id(), {}};
        for (const auto& alternate : each->orderedAlternates())
            section.items.push_back(alternate->id());
        snapshot.push_back(std::move(section));
    }
    return snapshot;
}

// The argument is ignored. Nothing happens while a name is being edited, since configuring the
// views again would disturb the open editor; commitRename clears the flag and applies the snapshot
// itself.
void VariantsSidebarController::applySnapshot(bool)
{
    if (!m_collection || m_isRenaming)
        return;
    // Applying a snapshot can move the collection's selection, and without the flag
    // selectionChanged could pass that on as the user's choice and switch the active alternate.
    m_syncingSelection = true;
    m_collection->apply(makeSnapshot());
    // A section's shape depends on more than the ids in the snapshot: a variant set to a fixed
    // direction changes shape while its ids stay the same.
    m_collection->invalidateLayout();
    // The snapshot holds only ids, so a changed name, pill, badge or thumbnail reaches the views
    // on screen through this call.
    refreshVisibleItems();
    m_syncingSelection = false;
    // Called after the flag is cleared, because it sets and clears the same flag itself.
    syncSelectionFromViewModel();
    // Needed although the sync also updates the buttons, because the sync returns early when there
    // is no active alternate or it isn't in the list.
    updateButtons();
}

// Touches only views that are on screen; the others are configured by the item and header
// providers. A path without an item or id is skipped.
void VariantsSidebarController::refreshVisibleItems()
{
    if (!m_collection)
        return;
    for (const auto& path : m_collection->indexPathsForVisibleItems()) {
        auto* item = m_collection->item(path);
        const auto id = m_collection->itemIdentifier(path);
        if (!item || !id)
            continue;
        if (const auto found = alternate(*id))
            configure(*item, *found);
    }
    for (const int section : m_collection->sectionsWithVisibleHeaders()) {
        auto* header = m_collection->header(section);
        if (const auto found = variant(section); header && found)
            configureHeader(*header, *found);
    }
}

// Leaves the selection alone when there is no active alternate or the collection has no item for
// it.
void VariantsSidebarController::syncSelectionFromViewModel()
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !m_collection)
        return;
    const auto active = viewModel->activeAlternate();
    if (!active)
        return;
    const auto path = m_collection->indexPath(active->id());
    if (!path)
        return;
    m_syncingSelection = true;
    m_collection->setSelectionIndexPaths({*path});
    m_syncingSelection = false;
    updateButtons();
}

// Handles the user's choices only. Choosing the alternate that is already active does nothing, and
// the sync that follows a real change runs with the flag set, so the two directions can't set each
// other off in a loop.
void VariantsSidebarController::selectionChanged(const SidebarIndexPath& path)
{
    if (m_syncingSelection || !m_collection)
        return;
    const auto viewModel = m_viewModel.lock();
    const auto id = m_collection->itemIdentifier(path);
    if (!viewModel || !id)
        return;
    const auto chosen = alternate(*id);
    if (chosen && chosen != viewModel->activeAlternate()) {
        viewModel->setActiveAlternate(chosen);
        updateButtons();
    }
}

// Deleting is offered only when there is an active alternate and deleteAction finds something to
// delete for it.
void VariantsSidebarController::updateButtons()
{
    if (!m_deleteButton)
        return;
    const auto viewModel = m_viewModel.lock();
    const auto active = viewModel ? viewModel->activeAlternate() : nullptr;
    m_deleteButton->setEnabled(active && deleteAction(*active).kind != SidebarDeleteAction::Kind::none);
}

// Goes from section number to id through the collection, not by indexing orderedVariants, because
// a drag preview may show the sections in another order than the model's.
std::shared_ptr<VariantModel> VariantsSidebarController::variant(int section) const
{
    if (!m_collection)
        return nullptr;
    const auto id = m_collection->sectionIdentifier(section);
    if (!id)
        return nullptr;
    for (const auto& each : orderedVariants()) {
        if (each->id() == *id)
            return each;
    }
    return nullptr;
}

std::shared_ptr<AlternateModel> VariantsSidebarController::alternate(const KQFile::ModelID& id) const
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return nullptr;
    return viewModel->controller()->alternates()->objectWithID(id);
}

// A section without a variant, or the one being dragged, gets the plain shape. The direction test
// must agree with sidebarPills, which shows a direction pill for a single alternate under the same
// two settings; otherwise the space and the pills no longer match.
SidebarLayout::SectionShape VariantsSidebarController::sectionShape(int section) const
{
    const auto found = variant(section);
    if (!found || (m_draggingVariantID && found->id() == *m_draggingVariantID))
        return SidebarLayout::sectionShape(false, false);
    const bool several = found->hasMultipleAlternates();
    const auto setting = found->directionSetting();
    const bool showsDirection = !several
        && (setting == OrvaneCore::VariantDirectionSetting::leftToRight
            || setting == OrvaneCore::VariantDirectionSetting::rightToLeft);
    return SidebarLayout::sectionShape(several, showsDirection);
}

// The old observer is cancelled before the monitor is replaced. A null monitor is allowed: nothing
// is observed, and the closing snapshot hides the badges on visible items.
void VariantsSidebarController::setCompatibilityMonitor(std::shared_ptr<CompatibilityMonitor> monitor)
{
    m_compatibilityObserver.cancel();
    m_monitor = std::move(monitor);
    if (m_monitor) {
        m_compatibilityObserver = m_monitor->didChange().connect([this] { applySnapshot(false); });
    }
    applySnapshot(false);
}

// Falls back to the bare suffix, with any leading dot kept, once the view model has gone.
std::string VariantsSidebarController::symbolName(const VariantModel& variant) const
{
    const auto viewModel = m_viewModel.lock();
    return viewModel ? viewModel->fullSymbolName(variant) : variant.nameSuffix();
}

// Writes the model's current state into an item. Each property is set in both its on and off
// state, so nothing from an earlier configuration remains. An alternate without a parent variant
// leaves the item untouched.
void VariantsSidebarController::configure(AlternateItem& item, const AlternateModel& alternate)
{
    const auto viewModel = m_viewModel.lock();
    const auto parent = alternate.parentVariant();
    if (!viewModel || !parent)
        return;
    const auto& variant = *parent;
    const auto document = viewModel->controller()->document();
    const QString baseName = QString::fromStdString(document ? document->symbolName() : std::string());
    const QString suffix = variantSuffix(variant);
    const bool isPrimary = variant.role() == OrvaneCore::VariantRole::primary;
    const bool several = variant.hasMultipleAlternates();

    // Hides the items of the section being dragged, and shows them again once the drag id is
    // cleared and the item is configured anew.
    item.setVisible(!(m_draggingVariantID && *m_draggingVariantID == variant.id()));
    std::vector<OrvaneWarning> warnings;
    // Warnings belong to the variant, so only its primary alternate shows them; otherwise each
    // alternate would repeat the same badge.
    if (m_monitor && variant.primaryAlternate().get() == &alternate)
        warnings = m_monitor->warnings(&variant);
    const auto pills = sidebarPills(variant, alternate);
    // A primary variant reads as the base name alone. With base name "star" and suffix "fill"
    // another variant reads "star.fill", and with several alternates the alternate's own name
    // follows after a comma.
    QString accessibleName = isPrimary ? baseName : baseName + QStringLiteral(".") + suffix;
    if (several)
        accessibleName += QStringLiteral(", ") + QString::fromStdString(alternateDisplayName(alternate));

    const auto thumbnail = m_thumbnails.find(alternate.id());
    // An empty pixmap clears the picture while no thumbnail exists for this alternate.
    item.setThumbnail(thumbnail == m_thumbnails.end() ? QPixmap() : thumbnail->second);
    item.warningBadge()->setVisible(!warnings.empty());
    QStringList titles;
    for (const auto& warning : warnings)
        titles << QString::fromStdString(warning.title);
    item.warningBadge()->setToolTip(titles.join(QChar(u'\n')));
    // With several alternates, the name is edited in the section header, so the item's own field
    // is hidden and its double-click does nothing.
    item.nameEdit()->setVisible(!several);
    item.nameEdit()->configure(baseName, suffix, isPrimary);
    item.setPillRowUnderThumb(several);
    item.setPills(pills, secondaryLabelColour(item.palette()), quaternaryLabelColour(item.palette()));
    item.setAccessibleName(accessibleName);
    item.applySelectionStyle();

    // These callbacks live in the item, which may outlast the controller when a host owns the
    // view, hence the check on m_alive. They hold the variant's id rather than a reference, since
    // the variant may be deleted before the edit is committed.
    const std::weak_ptr<bool> alive = m_alive;
    const auto variantID = variant.id();
    item.nameEdit()->onCommit = [this, alive, variantID](const QString& text) {
        if (alive.lock())
            commitRename(text, variantID);
    };
    item.nameEdit()->onEditingStateChanged = [this, alive](bool editing) {
        if (alive.lock())
            m_isRenaming = editing;
    };
    if (several) {
        item.onDoubleClick = nullptr;
    } else {
        // The item stores this closure, so it holds a guarded pointer that turns null if the item
        // is destroyed.
        QPointer<AlternateItem> weakItem(&item);
        item.onDoubleClick = [weakItem] {
            if (weakItem)
                weakItem->nameEdit()->beginEditing();
        };
    }
}

// Does for a section's header what configure does for an item's name field. The callbacks are
// replaced on every call, so a header given to another section commits to that section's variant.
void VariantsSidebarController::configureHeader(VariantSectionHeaderView& header, const VariantModel& variant)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    const auto document = viewModel->controller()->document();
    header.nameEdit()->configure(QString::fromStdString(document ? document->symbolName() : std::string()),
        variantSuffix(variant), variant.role() == OrvaneCore::VariantRole::primary);
    const std::weak_ptr<bool> alive = m_alive;
    const auto variantID = variant.id();
    header.nameEdit()->onCommit = [this, alive, variantID](const QString& text) {
        if (alive.lock())
            commitRename(text, variantID);
    };
    header.nameEdit()->onEditingStateChanged = [this, alive](bool editing) {
        if (alive.lock())
            m_isRenaming = editing;
    };
}

// Ends every edit, accepted or refused, with a fresh snapshot, so that a refused name on screen is
// replaced by the model's. A variant deleted during the edit is skipped without a beep.
void VariantsSidebarController::commitRename(const QString& text, const KQFile::ModelID& variantID)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    // Must come before the snapshot, which applySnapshot would otherwise skip.
    m_isRenaming = false;
    if (const auto found = viewModel->controller()->variants()->objectWithID(variantID)) {
        const auto name = OrvaneViewModel::sanitisedNameText(text.toStdString());
        // Text that can't be made into a usable name is refused here, before the model is touched.
        if (!name) {
            beep();
        } else {
            const bool isPrimary = found->role() == OrvaneCore::VariantRole::primary;
            // The primary variant has no suffix to edit, so its name field renames the document's
            // base name, which the other variants show too. Any other variant changes only its own
            // name.
            const bool done
                = isPrimary ? viewModel->renameBaseName(*name) : viewModel->renameVariant(*found, *name);
            if (done && isPrimary)
                SelectionProxy::shared().refresh(SelectionProxy::allKeys());
            else if (!done)
                beep();
        }
    }
    applySnapshot(false);
}

// Opens the field that configure leaves visible: the header's with several alternates, the item's
// with one. If the collection has no view for that section or item, nothing happens.
void VariantsSidebarController::beginRename(const VariantModel& variant)
{
    if (!m_collection)
        return;
    if (variant.hasMultipleAlternates()) {
        for (int section = 0; section < m_collection->numberOfSections(); ++section) {
            // A section without an identifier gives an empty optional, which never equals an id,
            // so it is passed over.
            if (m_collection->sectionIdentifier(section) != variant.id())
                continue;
            if (auto* header = m_collection->header(section))
                header->nameEdit()->beginEditing();
            return;
        }
        return;
    }
    const auto primary = variant.primaryAlternate();
    const auto path = primary ? m_collection->indexPath(primary->id()) : std::nullopt;
    // A variant without a primary alternate, or one missing from the list, leaves the path empty,
    // and no item is looked up.
    if (auto* item = path ? m_collection->item(*path) : nullptr)
        item->nameEdit()->beginEditing();
}

} // namespace OrvaneAppKitWidgets
