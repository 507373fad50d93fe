#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"

#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"
#include "SFSymbolsSource/SFSymbolsProvider.h"

#include "OrvaneAppKit/Import/SFSymbolFamilyImporter.h"
#include "OrvaneAppKit/SymbolLibrary/IconRenditionImage.h"
#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryDragPayload.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui-qt/QtWindowPlacement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

namespace {

SymbolBrowserWindow*& sharedWindow()
{
    static SymbolBrowserWindow* window = nullptr;
    return window;
}

constexpr int entryRole = Qt::UserRole;
constexpr int titleRole = Qt::UserRole + 1;
// The icon's usage warning, when the source gives one.
constexpr int warningRole = Qt::UserRole + 2;

// A cell as the list draws it, with a yellow warning triangle in its top right corner when the
// icon comes with a usage warning.
class SymbolGridCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QRectF badgeRect(const QRect& cell)
    {
        return QRectF(cell.right() - 4 - 13, cell.top() + 4, 13, 12);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.data(warningRole).toString().isEmpty())
            return;
        const QRectF badge = badgeRect(option.rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath triangle;
        triangle.moveTo(badge.center().x(), badge.top());
        triangle.lineTo(badge.right(), badge.bottom());
        triangle.lineTo(badge.left(), badge.bottom());
        triangle.closeSubpath();
        painter->fillPath(triangle, QColor(255, 204, 0));
        painter->setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
        const qreal x = badge.center().x();
        painter->drawLine(QPointF(x, badge.top() + 4), QPointF(x, badge.bottom() - 4.5));
        painter->drawPoint(QPointF(x, badge.bottom() - 2));
        painter->restore();
    }
};
// Set once the cell's thumbnail has been asked for.
constexpr int thumbnailAskedRole = Qt::UserRole + 4;

// The desktop's symbolic icons, which draw the system symbols' thumbnails.
std::optional<std::filesystem::path> desktopSymbolFile(const std::string& name)
{
    static const auto icons = SFSymbolsSource::FreedesktopSymbolicIcons::load();
    return icons.file(name);
}

QImage imageOf(const platform::Image& image)
{
    const auto bytes = image.premultipliedARGB32();
    return QImage(
        bytes.data(), image.width(), image.height(), int(image.stride()), QImage::Format_ARGB32_Premultiplied)
        .copy();
}

std::string messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "The icon source failed.";
    }
}

bool isCancellation(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The window an icon is being dragged out of, while the drag lasts.
SymbolBrowserWindow* symbolBrowserDragSource = nullptr;

// The grid: icons in rows, Return chooses like a double-click, and a drag carries the icon.
class SymbolGrid final : public QListWidget {
public:
    std::function<void(QListWidgetItem*)> onChoose;
    // Told when a drag out of the grid begins (true) and when it is over (false).
    std::function<void(bool)> onDragging;
    // Told when the visible part of the grid may show other cells.
    std::function<void()> onViewportChange;

    explicit SymbolGrid(QWidget* parent)
        : QListWidget(parent)
    {
        setObjectName("symbolGrid");
        setViewMode(QListView::IconMode);
        setResizeMode(QListView::Adjust);
        setMovement(QListView::Static);
        setUniformItemSizes(true);
        setIconSize({SymbolBrowserWindow::thumbnailSide, SymbolBrowserWindow::thumbnailSide});
        setGridSize({96, 84});
        setWordWrap(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setContextMenuPolicy(Qt::CustomContextMenu);
        setItemDelegate(new SymbolGridCellDelegate(this));
        connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            if (onChoose)
                onChoose(item);
        });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QListWidget::resizeEvent(event);
        if (onViewportChange)
            onViewportChange();
    }

    // The drop lands while the drag runs, inside this call.
    void startDrag(Qt::DropActions actions) override
    {
        if (onDragging)
            onDragging(true);
        QListWidget::startDrag(actions);
        if (onDragging)
            onDragging(false);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            if (onChoose)
                onChoose(currentItem());
            return;
        }
        QListWidget::keyPressEvent(event);
    }

    QStringList mimeTypes() const override { return {SymbolBrowserWindow::dragMimeType}; }

    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        const IconSummary entry {{items.first()->data(entryRole).toString().toStdString()},
            items.first()->data(titleRole).toString().toStdString(), std::nullopt};
        data->setData(SymbolBrowserWindow::dragMimeType, SymbolBrowserWindow::dragPayload(entry));
        data->setText(QString::fromStdString(entry.id.rawValue));
        return data;
    }
};

} // namespace

SymbolBrowserWindow::SymbolBrowserWindow(IconSourceRegistry& registry, QWidget* parent,
    std::shared_ptr<ProviderCallRunner> runner, IconRenditionImage::SymbolFile symbolFile)
    : QWidget(parent, Qt::Window)
    , m_registry(registry)
    , m_runner(runner)
    , m_symbolFile(symbolFile ? std::move(symbolFile) : IconRenditionImage::SymbolFile(desktopSymbolFile))
    , m_session(0.25, 120, 30, runner)
    , m_self(std::make_shared<SymbolBrowserWindow*>(this))
{
    setWindowTitle("Symbol Library");
    setObjectName("SymbolLibrary");
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    m_sourcePopup = new QComboBox(this);
    m_sourcePopup->setObjectName("sourcePopup");
    m_sourcePopup->setMinimumWidth(180);
    m_search = new QLineEdit(this);
    m_search->setObjectName("searchField");
    m_search->setPlaceholderText("Search");
    m_search->setClearButtonEnabled(true);
    bar->addWidget(m_sourcePopup);
    bar->addWidget(m_search, 1);
    layout->addLayout(bar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_sidebar.symbolFile = m_symbolFile;
    split->addWidget(m_sidebar.view());
    auto* column = new QWidget(split);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    m_stylePane = new QWidget(column);
    m_stylePane->setObjectName("stylePane");
    m_styleLayout = new QHBoxLayout(m_stylePane);
    m_styleLayout->setContentsMargins(14, 6, 14, 6);
    m_styleLayout->setSpacing(10);
    m_stylePane->hide();
    auto* grid = new SymbolGrid(column);
    m_grid = grid;
    grid->onDragging = [this](bool dragging) { symbolBrowserDragSource = dragging ? this : nullptr; };
    m_status = new QLabel(column);
    m_status->setObjectName("statusOverlay");
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_retry = new QPushButton("Retry", column);
    m_retry->setObjectName("retryButton");
    m_details = new IconDetailsPane(column);
    m_empty = new QLabel("No icon sources are available.", column);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    columnLayout->addWidget(m_stylePane);
    columnLayout->addWidget(m_grid, 1);
    columnLayout->addWidget(m_status);
    columnLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    columnLayout->addWidget(m_empty, 1);
    columnLayout->addWidget(m_details);
    split->addWidget(column);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 620});
    layout->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    options->setSpacing(4);
    m_inferStrokes = new QCheckBox("Infer converting paths back to strokes", this);
    m_inferStrokes->setObjectName("inferStrokesCheckbox");
    m_inferStrokes->setToolTip(
        "Where a symbol\u2019s filled outlines are recognisably flattened strokes, import them as "
        "editable stroked circles, lines and paths instead. Shapes that can\u2019t be verified "
        "pixel-for-pixel stay as filled paths. Applies to SF Symbols imports.");
    m_inferStrokes->setChecked(
        platform::UserDefaults::standard().boolValue("ORVSymbolBrowserInferStrokes").value_or(false));
    m_importFamily = new QCheckBox("Import variants", this);
    m_importFamily->setObjectName("importFamilyCheckbox");
    m_importFamily->setToolTip(
        "Also import the symbol\u2019s variants (every symbol whose name extends it with a dot) "
        "and the right-to-left and localized alternates Apple ships for each. Applies to SF "
        "Symbols imports.");
    m_importFamily->setChecked(
        platform::UserDefaults::standard().boolValue("ORVSymbolBrowserImportFamily").value_or(true));
    m_importFamily->hide();
    options->addWidget(m_inferStrokes);
    options->addWidget(m_importFamily);
    buttons->addLayout(options);
    buttons->addStretch(1);
    connect(m_inferStrokes, &QCheckBox::toggled, this,
        [](bool on) { platform::UserDefaults::standard().set("ORVSymbolBrowserInferStrokes", on); });
    connect(m_importFamily, &QCheckBox::toggled, this,
        [](bool on) { platform::UserDefaults::standard().set("ORVSymbolBrowserImportFamily", on); });
    m_importButton = new QPushButton("Import", this);
    m_importButton->setObjectName("importButton");
    m_importButton->setEnabled(false);
    buttons->addWidget(m_importButton);
    layout->addLayout(buttons);
    m_status->hide();
    m_retry->hide();

    connect(m_sourcePopup, &QComboBox::activated, this, [this](int index) {
        if (m_refreshing || index < 0)
            return;
        // Choosing the source already shown keeps its grid as it is.
        const std::string id = m_sourcePopup->itemData(index).toString().toStdString();
        if (id != m_activeSourceID)
            activate(id);
    });
    connect(m_search, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_session.setSearchText(text.toStdString()); });
    m_sidebar.onSelect
        = [this](const std::optional<IconCategoryID>& category) { m_session.setCategory(category); };
    connect(m_grid, &QListWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    grid->onChoose = [this](QListWidgetItem*) {
        if (auto entry = selectedEntry())
            importEntry(*entry, m_mode);
    };
    connect(m_grid, &QListWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        auto* item = m_grid->itemAt(point);
        if (!item)
            return;
        item->setSelected(true);
        const IconSummary entry {{item->data(entryRole).toString().toStdString()},
            item->data(titleRole).toString().toStdString(), std::nullopt};
        auto* menu = makeContextMenu(entry, m_importer && m_importer->canPlace());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_grid->viewport()->mapToGlobal(point));
    });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        prefetchIfNeeded();
        scheduleVisibleThumbnails();
    });
    grid->onViewportChange = [this] { scheduleVisibleThumbnails(); };
    connect(m_importButton, &QPushButton::clicked, this, [this] {
        if (auto entry = selectedEntry())
            importEntry(*entry, m_mode);
    });
    connect(m_retry, &QPushButton::clicked, this, [this] {
        m_retrying.emplace();
        m_retrying->start();
        m_retry->hide();
        m_status->setText("Trying again\u2026");
        m_status->show();
        // A copy: activating clears the failed source it would otherwise read from.
        if (const auto failed = m_failedSourceID)
            activate(*failed);
        else
            m_session.reload();
    });

    m_session.onReplace = [this] { rebuildGrid(); };
    m_session.onAppend
        = [this](std::pair<std::size_t, std::size_t> range) { appendToGrid(range.first, range.second); };
    m_session.onStatusChange = [this] { showStatus(); };

    m_observer = m_registry.observeSources([this] { refreshSources(); });
    refreshSources();
}

SymbolBrowserWindow::~SymbolBrowserWindow()
{
    if (m_connecting)
        m_connecting->cancel();
    m_registry.removeObserver(m_observer);
    m_session.onReplace = nullptr;
    m_session.onAppend = nullptr;
    m_session.onStatusChange = nullptr;
    if (sharedWindow() == this)
        sharedWindow() = nullptr;
    if (symbolBrowserDragSource == this)
        symbolBrowserDragSource = nullptr;
}

SymbolBrowserWindow* SymbolBrowserWindow::dragSource()
{
    return symbolBrowserDragSource;
}

SymbolBrowserWindow& SymbolBrowserWindow::shared()
{
    if (!sharedWindow())
        sharedWindow() = new SymbolBrowserWindow(IconSourceRegistry::shared());
    return *sharedWindow();
}

bool SymbolBrowserWindow::isSharedVisible()
{
    return sharedWindow() && sharedWindow()->isVisible();
}

void SymbolBrowserWindow::setMode(SymbolLibraryMode mode)
{
    m_mode = mode;
    m_importButton->setText(mode == SymbolLibraryMode::newDocument ? "Import" : "Place");
    updateImportFamilyButton();
}

void SymbolBrowserWindow::updateImportFamilyButton()
{
    std::optional<std::string> title;
    const auto* symbols = dynamic_cast<SFSymbolsSource::SFSymbolsProvider*>(m_activeProvider.get());
    const auto entry = selectedEntry();
    if (symbols && m_mode == SymbolLibraryMode::newDocument && entry) {
        if (const auto family = symbols->catalog().family(entry->id.rawValue))
            title = SFSymbolFamilyImporter::familyImportTitle(*family);
    }
    m_importFamily->setVisible(title.has_value());
    if (title)
        m_importFamily->setText(QString::fromStdString(*title));
}

void SymbolBrowserWindow::showWindow()
{
    setMode(m_mode);
    // First in the middle of the screen the user works on, title bar and all; whole on the screen
    // each time it comes back.
    if (!std::exchange(m_placed, true))
        platform::centreOnActiveScreen(*this);
    show();
    platform::QtWindowGeometry(*this).keepOnScreen();
    raise();
    activateWindow();
    m_registry.restartDiscovery();
    if (!m_activeSourceID || !m_registry.source(*m_activeSourceID))
        if (const auto preferred = m_registry.preferredSource())
            activate(preferred->id);
}

void SymbolBrowserWindow::refreshSources()
{
    m_refreshing = true;
    m_sourcePopup->clear();
    for (const auto& source : m_registry.sources())
        m_sourcePopup->addItem(QString::fromStdString(source.displayName), QString::fromStdString(source.id));
    const bool none = m_registry.sources().empty();
    m_empty->setVisible(none);
    m_grid->setVisible(!none);
    if (m_activeSourceID) {
        const int index = m_sourcePopup->findData(QString::fromStdString(*m_activeSourceID));
        if (index >= 0)
            m_sourcePopup->setCurrentIndex(index);
    }
    m_refreshing = false;
}

bool SymbolBrowserWindow::selectCategory(const std::string& id)
{
    const auto category = id.empty() ? std::nullopt : std::optional(IconCategoryID {id});
    // The sidebar does not report a choice made for the scripting; its icons are asked for here.
    if (!m_sidebar.selectCategory(category))
        return false;
    m_session.setCategory(category);
    return true;
}

void SymbolBrowserWindow::activate(const std::string& requestedID)
{
    const std::string sourceID = requestedID;
    const auto source = m_registry.source(sourceID);
    if (!source)
        return;
    // Everything of the previous source goes first, so that none of its late answers can land in
    // the new one's grid, also when this activation fails.
    const std::uint64_t activation = ++m_activation;
    if (m_connecting)
        m_connecting->cancel();
    m_connecting.emplace();
    ++m_detailsGeneration;
    if (m_activeSourceID && *m_activeSourceID != sourceID)
        m_registry.dropConnection(*m_activeSourceID);
    m_activeProvider.reset();
    m_activeDescriptor.reset();
    m_thumbnails.reset();
    m_failedSourceID.reset();
    m_session.setProvider(nullptr, IconSourceLatency::instantLocal, {});
    // The old source's categories go at once, and none of its late lists can land.
    m_sidebar.loadChildren = nullptr;
    m_sidebar.reload();
    m_details->showDetails(std::nullopt);
    setStyleAxes({});
    m_activeSourceID = sourceID;
    platform::UserDefaults::standard().set(IconSourceRegistry::lastSourceDefaultsKey, sourceID);
    const int index = m_sourcePopup->findData(QString::fromStdString(sourceID));
    if (index >= 0)
        m_sourcePopup->setCurrentIndex(index);
    m_status->setText("Connecting\u2026");
    m_status->show();
    m_retry->hide();

    std::weak_ptr<SymbolBrowserWindow*> self = m_self;
    m_registry.provider(
        *source,
        [self, sourceID] {
            // The program ended: activate it again while it is still the one shown; the registry
            // waits longer each time and gives up on one that keeps ending.
            auto window = self.lock();
            if (window && (*window)->m_activeSourceID == sourceID)
                (*window)->activate(sourceID);
        },
        [self, activation, sourceID](IconSourceRegistry::ProviderResult result) {
            auto window = self.lock();
            if (!window || (*window)->m_activation != activation)
                return;
            SymbolBrowserWindow& browser = **window;
            if (!result) {
                browser.m_failedSourceID = sourceID;
                browser.showFailure(QString::fromStdString(messageOf(result.error())));
                return;
            }
            browser.m_activeProvider = result->provider;
            browser.m_activeDescriptor = result->descriptor;
            browser.m_thumbnails = std::make_unique<ThumbnailStore>(result->provider, browser.m_runner);
            browser.setStyleAxes(result->descriptor.styleAxes);
            std::map<std::string, std::string> selections;
            for (const auto& axis : result->descriptor.styleAxes)
                selections.emplace(axis.id, axis.defaultOptionID);
            browser.m_search->blockSignals(true);
            browser.m_search->clear();
            browser.m_search->blockSignals(false);
            browser.m_search->setEnabled(result->descriptor.capabilities.supportsTextSearch);
            browser.m_session.setProvider(
                result->provider, result->descriptor.latency, std::move(selections));
            browser.loadCategories();
        },
        m_connecting->token());
}

void SymbolBrowserWindow::loadCategories()
{
    // The sidebar drops what arrives for rows a later reload has taken away.
    m_sidebar.loadChildren
        = [runner = m_runner, provider = m_activeProvider](
              const std::optional<IconCategoryID>& parent, CategoryOutlineViewController::LoadDone done) {
              auto categories = std::make_shared<std::vector<IconCategory>>();
              runner->run(
                  {},
                  [provider, categories, parent](const platform::CancellationToken& token) {
                      *categories = provider->categories(parent, token);
                  },
                  [categories, done = std::move(done)](std::exception_ptr error) {
                      done(error ? std::nullopt : std::optional(std::move(*categories)));
                  });
          };
    m_sidebar.reload();
}

void SymbolBrowserWindow::setStyleAxes(const std::vector<IconStyleAxis>& axes)
{
    while (auto* child = m_styleLayout->takeAt(0)) {
        delete child->widget();
        delete child;
    }
    m_stylePopups.clear();
    for (const auto& axis : axes) {
        // A repeated axis id keeps its first pop-up: selections are keyed by id.
        if (m_stylePopups.contains(axis.id))
            continue;
        auto* label = new QLabel(QString::fromStdString(axis.title), m_stylePane);
        auto* popup = new QComboBox(m_stylePane);
        popup->setObjectName(QString::fromStdString("stylePopup." + axis.id));
        for (const auto& option : axis.options)
            popup->addItem(QString::fromStdString(option.title), QString::fromStdString(option.id));
        const int selected = popup->findData(QString::fromStdString(axis.defaultOptionID));
        popup->setCurrentIndex(selected >= 0 ? selected : 0);
        connect(popup, &QComboBox::activated, this, [this] {
            std::map<std::string, std::string> selections;
            for (const auto& [id, each] : m_stylePopups)
                if (each->currentIndex() >= 0)
                    selections[id] = each->currentData().toString().toStdString();
            if (selections == m_session.styleSelections())
                return;
            m_session.setStyleSelections(std::move(selections));
            m_session.reload();
        });
        m_stylePopups[axis.id] = popup;
        m_styleLayout->addWidget(label);
        m_styleLayout->addWidget(popup);
    }
    m_styleLayout->addStretch(1);
    m_stylePane->setVisible(!m_stylePopups.empty());
}

void SymbolBrowserWindow::showStatus()
{
    const auto& state = m_session.state();
    if (state.errorMessage) {
        showFailure(QString::fromStdString(*state.errorMessage));
        return;
    }
    if (!state.isLoadingFirstPage)
        m_retrying.reset();
    m_retry->setVisible(m_failedSourceID.has_value());
    // A local source answers at once: its old icons stay until the new page replaces them.
    const bool remote = m_session.latency() == KQIconSourceContract::IconSourceLatency::remote;
    if (state.isLoadingFirstPage && state.entries.empty() && (remote || !m_activeProvider)) {
        m_status->setText("Loading\u2026");
        m_status->show();
    } else if (!state.isLoadingFirstPage && state.entries.empty() && m_activeProvider) {
        const bool searches = m_activeDescriptor && m_activeDescriptor->capabilities.supportsTextSearch;
        m_status->setText(QString::fromStdString(m_session.emptyGridMessage(searches)));
        m_status->show();
    } else if (!m_failedSourceID) {
        m_status->hide();
    }
}

void SymbolBrowserWindow::showFailure(const QString& message)
{
    if (m_retrying && m_retrying->elapsed() < retryProgressMilliseconds) {
        const auto remaining = static_cast<int>(retryProgressMilliseconds - m_retrying->elapsed());
        QTimer::singleShot(remaining, this, [this, message, activation = m_activation] {
            if (activation == m_activation)
                showFailure(message);
        });
        return;
    }
    m_retrying.reset();
    m_status->setText(message);
    m_status->show();
    m_retry->show();
}

void SymbolBrowserWindow::rebuildGrid()
{
    m_grid->clear();
    m_importButton->setEnabled(false);
    appendToGrid(0, m_session.state().entries.size());
}

void SymbolBrowserWindow::appendToGrid(std::size_t from, std::size_t to)
{
    const auto& entries = m_session.state().entries;
    for (std::size_t index = from; index < to && index < entries.size(); ++index) {
        const auto& entry = entries[index];
        // Filled in before it joins the grid: a cell's data set while it is in the list is looked
        // up and announced to the view, once per field, which for a page of ten thousand cells
        // costs more than making them.
        auto* item = new QListWidgetItem;
        const QString title = QString::fromStdString(entry.title);
        const QString id = QString::fromStdString(entry.id.rawValue);
        item->setText(title);
        item->setData(entryRole, id);
        item->setData(titleRole, title);
        if (entry.usageWarning) {
            item->setData(warningRole, QString::fromStdString(*entry.usageWarning));
            item->setToolTip(QString::fromStdString(*entry.usageWarning));
        }
        item->setSizeHint({96, 84});
        m_grid->addItem(item);
    }
    // Thumbnails are asked for the cells on screen only: a source of ten thousand icons is not
    // asked for ten thousand drawings at once.
    scheduleVisibleThumbnails();
    showStatus();
}

void SymbolBrowserWindow::scheduleVisibleThumbnails()
{
    if (m_visibleThumbnailsScheduled)
        return;
    m_visibleThumbnailsScheduled = true;
    std::weak_ptr<SymbolBrowserWindow*> self = m_self;
    QTimer::singleShot(0, this, [self] {
        if (auto window = self.lock()) {
            (*window)->m_visibleThumbnailsScheduled = false;
            (*window)->requestVisibleThumbnails();
        }
    });
}

void SymbolBrowserWindow::requestVisibleThumbnails()
{
    const QRect visible = m_grid->viewport()->rect();
    if (visible.isEmpty())
        return;
    if (m_grid->count() == 0)
        return;
    // Cells not laid out yet have no place; the layout is done now rather than guessed.
    if (m_grid->visualItemRect(m_grid->item(0)).isEmpty())
        m_grid->doItemsLayout();
    const auto& entries = m_session.state().entries;
    for (int row = 0; row < m_grid->count(); ++row) {
        QListWidgetItem* item = m_grid->item(row);
        const QRect cell = m_grid->visualItemRect(item);
        // Rows run top to bottom: past the bottom edge nothing more is on screen.
        if (cell.top() > visible.bottom())
            break;
        if (!cell.intersects(visible) || item->data(thumbnailAskedRole).toBool())
            continue;
        if (static_cast<std::size_t>(row) >= entries.size())
            break;
        item->setData(thumbnailAskedRole, true);
        requestThumbnail(item, entries[static_cast<std::size_t>(row)]);
    }
}

void SymbolBrowserWindow::requestThumbnail(QListWidgetItem* item, const IconSummary& entry)
{
    if (!m_thumbnails)
        return;
    const double scale = devicePixelRatioF();
    const ThumbnailSpec spec {{double(thumbnailSide), double(thumbnailSide)}, scale >= 1 ? scale : 1};
    std::weak_ptr<SymbolBrowserWindow*> self = m_self;
    const std::uint64_t activation = m_activation;
    const QString id = QString::fromStdString(entry.id.rawValue);
    const int row = m_grid->row(item);
    m_thumbnails->thumbnail(
        entry.id, spec, [self, activation, id, row, spec](const std::optional<IconRendition>& rendition) {
            auto window = self.lock();
            if (!window || !rendition || (*window)->m_activation != activation)
                return;
            SymbolBrowserWindow& browser = **window;
            // The grid may have been rebuilt since: the icon is found again by its row and id.
            auto* target = browser.m_grid->item(row);
            if (!target || target->data(entryRole).toString() != id)
                return;
            const auto image = IconRenditionImage::make(
                *rendition, spec.pointSize.width, spec.pointSize.height, spec.scale, browser.m_symbolFile);
            if (!image)
                return;
            QImage picture = imageOf(*image);
            picture.setDevicePixelRatio(spec.scale);
            target->setIcon(QIcon(QPixmap::fromImage(picture)));
            ++browser.m_thumbnailsShown;
        });
}

std::optional<IconSummary> SymbolBrowserWindow::selectedEntry() const
{
    const auto items = m_grid->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    return IconSummary {{items.first()->data(entryRole).toString().toStdString()},
        items.first()->data(titleRole).toString().toStdString(), std::nullopt};
}

void SymbolBrowserWindow::selectionChanged()
{
    const auto entry = selectedEntry();
    m_importButton->setEnabled(entry.has_value() && m_activeProvider);
    updateImportFamilyButton();
    const std::uint64_t generation = ++m_detailsGeneration;
    if (!entry || !m_activeProvider) {
        m_details->showDetails(std::nullopt);
        return;
    }
    // The title shows at once; the attribution follows when the source has answered.
    IconDetails titleOnly;
    titleOnly.id = entry->id;
    titleOnly.title = entry->title;
    m_details->showDetails(titleOnly);
    auto provider = m_activeProvider;
    auto details = std::make_shared<IconDetails>();
    std::weak_ptr<SymbolBrowserWindow*> self = m_self;
    m_runner->run(
        {},
        [provider, details, id = entry->id](
            const platform::CancellationToken& token) { *details = provider->details(id, token); },
        [self, generation, details](std::exception_ptr error) {
            auto window = self.lock();
            if (!window || (*window)->m_detailsGeneration != generation || error)
                return;
            (*window)->m_details->showDetails(*details);
        });
}

void SymbolBrowserWindow::prefetchIfNeeded()
{
    const QModelIndex last = m_grid->indexAt(m_grid->viewport()->rect().bottomRight() - QPoint(4, 4));
    const int index = last.isValid() ? last.row() : m_grid->count() - 1;
    if (m_session.shouldPrefetch(index))
        m_session.loadNextPage();
}

void SymbolBrowserWindow::presentError(const std::string& message)
{
    m_status->setText(QString::fromStdString(message));
    m_status->show();
}

void SymbolBrowserWindow::importEntry(const IconSummary& entry, SymbolLibraryMode mode)
{
    if (!m_activeProvider)
        return;
    const std::string sourceName = m_activeDescriptor ? m_activeDescriptor->displayName : "Symbol Library";
    const bool inferStrokes = m_inferStrokes->isChecked();
    const bool inProcess
        = dynamic_cast<SFSymbolsSource::SFSymbolsProvider*>(m_activeProvider.get()) != nullptr;
    std::weak_ptr<SymbolBrowserWindow*> self = m_self;
    fetchEntry(entry, [self, mode, sourceName, inferStrokes, inProcess](const IconImportResult& result) {
        auto window = self.lock();
        if (!window)
            return;
        const bool importFamily = inProcess
            && platform::UserDefaults::standard().boolValue("ORVSymbolBrowserImportFamily").value_or(true);
        if ((*window)->m_importer)
            (*window)->m_importer->importIcon(result, {mode, sourceName, inferStrokes, importFamily});
    });
}

bool SymbolBrowserWindow::fetchEntry(
    const IconSummary& entry, std::function<void(const IconImportResult&)> deliver)
{
    if (!m_activeProvider)
        return false;
    auto provider = m_activeProvider;
    auto result = std::make_shared<IconImportResult>();
    std::weak_ptr<SymbolBrowserWindow*> self = m_self;
    m_runner->run(
        {},
        [provider, result, id = entry.id](
            const platform::CancellationToken& token) { *result = provider->importData(id, token); },
        [self, result, deliver = std::move(deliver)](std::exception_ptr error) {
            auto window = self.lock();
            if (!window)
                return;
            if (error) {
                if (!isCancellation(error))
                    (*window)->presentError("The icon couldn\u2019t be imported. " + messageOf(error));
                return;
            }
            deliver(*result);
        });
    return true;
}

QMenu* SymbolBrowserWindow::makeContextMenu(const IconSummary& entry, bool canPlace)
{
    auto* menu = new QMenu(this);
    menu->setObjectName("symbolGridMenu");
    menu->addAction("Import to New Document", this,
        [this, entry] { importEntry(entry, SymbolLibraryMode::newDocument); });
    auto* place = menu->addAction("Place in Current Document", this,
        [this, entry] { importEntry(entry, SymbolLibraryMode::placeIntoCurrentDocument); });
    place->setEnabled(canPlace);
    menu->addSeparator();
    menu->addAction("Copy Symbol Name", this,
        [entry] { QApplication::clipboard()->setText(QString::fromStdString(entry.id.rawValue)); });
    return menu;
}

QByteArray SymbolBrowserWindow::dragPayload(const IconSummary& entry)
{
    return QByteArray::fromStdString(SymbolLibraryDragPayload {entry.id.rawValue, entry.title}.json());
}

std::optional<IconSummary> SymbolBrowserWindow::iconFromDragPayload(const QByteArray& data)
{
    const auto payload = SymbolLibraryDragPayload::fromJSON(std::string_view(data.constData(), data.size()));
    if (!payload || payload->iconID.empty())
        return std::nullopt;
    return IconSummary {{payload->iconID}, payload->title, std::nullopt};
}

void SymbolBrowserWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKitWidgets
