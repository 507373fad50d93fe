/*
 * Builds the symbol library window and wires its parts together. A chosen source goes to
 * `m_sourceActivation`, whose callbacks empty the parts in `beginActivation` and fill them again
 * in `sourceConnected`. Search text, category and style choices all go to `m_session`, while the
 * icon chosen in the grid goes to the details fetch and the import controller. Most of the wiring
 * captures `this`, so the destructor takes it down before the members go.
 */
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"

#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"

#include "OrvaneAppKit/SymbolLibrary/IconRenditionImage.h"
#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui-qt/QtWindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <utility>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

namespace {

// Gives the pointer itself by reference, so that `shared` can fill it and the destructor can clear
// it.
SymbolBrowserWindow*& sharedWindow()
{
    static SymbolBrowserWindow* window = nullptr;
    return window;
}

// The desktop's symbolic icons, which draw the system symbols' thumbnails.
std::optional<std::filesystem::path> desktopSymbolFile(const std::string& name)
{
    // Loaded at the first lookup and kept for the rest of the run.
    static const auto icons = SFSymbolsSource::FreedesktopSymbolicIcons::load();
    return icons.file(name);
}

// The window an icon is being dragged out of, while the drag lasts.
SymbolBrowserWindow* symbolBrowserDragSource = nullptr;

} // namespace

// The runner is shared by the session, the categories, the thumbnails, the details and the import,
// so it is copied rather than moved. An empty `symbolFile` is replaced by the lookup among the
// desktop's icons.
SymbolBrowserWindow::SymbolBrowserWindow(IconSourceRegistry& registry, QWidget* parent,
    std::shared_ptr<ProviderCallRunner> runner, IconRenditionImage::SymbolFile symbolFile)
    : QWidget(parent, Qt::Window)
    , m_registry(registry)
    , m_runner(runner)
    , m_symbolFile(symbolFile ? std::move(symbolFile) : IconRenditionImage::SymbolFile(desktopSymbolFile))
    , m_session(0.25, 120, 30, runner)
    , m_sourceActivation(registry)
    , m_categories(m_sidebar, runner)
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
    m_styleAxes = std::make_unique<StyleAxesPane>(column);
    m_grid = new SymbolGrid(column);
    m_thumbnails = std::make_unique<SymbolGridThumbnails>(*m_grid, m_runner, m_symbolFile);
    m_status = new QLabel(column);
    m_status->setObjectName("statusOverlay");
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_sourceRetry = std::make_unique<IconSourceRetry>(column, *m_status);
    m_details = new IconDetailsPane(column);
    m_detailsFetch = std::make_unique<IconDetailsFetch>(*m_details, m_runner);
    m_empty = new QLabel("No icon sources are available.", column);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    columnLayout->addWidget(m_styleAxes->view());
    columnLayout->addWidget(m_grid, 1);
    columnLayout->addWidget(m_status);
    columnLayout->addWidget(m_sourceRetry->button(), 0, Qt::AlignHCenter);
    // This label and the grid have the same stretch, and `refreshSources` shows one of them at a
    // time, so whichever is shown takes the free height.
    columnLayout->addWidget(m_empty, 1);
    columnLayout->addWidget(m_details);
    split->addWidget(column);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 620});
    layout->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    options->setSpacing(4);
    m_import = std::make_unique<SymbolImportController>(this, runner);
    options->addWidget(m_import->inferStrokesCheckbox());
    options->addWidget(m_import->importFamilyCheckbox());
    buttons->addLayout(options);
    buttons->addStretch(1);
    buttons->addWidget(m_import->importButton());
    layout->addLayout(buttons);
    m_status->hide();
    // Made after the grid, the status label, the Retry and the import button, because the context
    // dereferences the pointers to them.
    m_sessionDisplay = std::make_unique<SymbolSessionDisplay>(SymbolSessionDisplay::Context {
        m_session, m_sourceActivation, *m_grid, *m_status, *m_sourceRetry, *m_import->importButton()});

    // `activated` is sent for the user's picks only, so the `setCurrentIndex` calls in
    // `refreshSources` and `beginActivation` do not start an activation.
    connect(m_sourcePopup, &QComboBox::activated, this, [this](int index) {
        if (m_refreshing || index < 0)
            return;
        // Choosing the source already shown keeps its grid as it is.
        const std::string id = m_sourcePopup->itemData(index).toString().toStdString();
        // Before the first activation the optional is empty and differs from every id, so the
        // first pick goes through.
        if (id != m_sourceActivation.sourceID())
            activate(id);
    });
    connect(m_search, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_session.setSearchText(text.toStdString()); });
    m_sidebar.onSelect
        = [this](const std::optional<IconCategoryID>& category) { m_session.setCategory(category); };
    connect(m_grid, &QListWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    m_grid->onChoose = [this] {
        if (auto entry = selectedEntry())
            m_import->importEntry(*entry, mode());
    };
    m_grid->onDragging = [this](bool dragging) { symbolBrowserDragSource = dragging ? this : nullptr; };
    m_grid->onContextMenu = [this](const IconSummary& entry, const QPoint& where) {
        auto* menu = makeContextMenu(entry, m_import->importer() && m_import->importer()->canPlace());
        // `popup` returns while the menu is still open, so the menu has to delete itself once it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(where);
    };
    m_grid->onScroll = [this](int lastVisibleRow) {
        if (m_session.shouldPrefetch(lastVisibleRow))
            m_session.loadNextPage();
    };
    m_grid->onCellShown = [this](int row, const IconID& id) { m_thumbnails->request(row, id); };
    connect(m_import->importButton(), &QPushButton::clicked, this, [this] {
        if (auto entry = selectedEntry())
            m_import->importEntry(*entry, mode());
    });
    m_import->onError = [this](const std::string& message) { m_sessionDisplay->showError(message); };
    m_styleAxes->onChange = [this](std::map<std::string, std::string> selections) {
        // Picking the option already set also sends `activated`. If the session holds `weight` as
        // `regular` and the user picks `regular` again, the maps are equal and the grid is not
        // loaded afresh.
        if (selections == m_session.styleSelections())
            return;
        m_session.setStyleSelections(std::move(selections));
        m_session.reload();
    };
    m_sourceRetry->onRetry = [this](const std::optional<std::string>& failed) {
        if (failed)
            activate(*failed);
        else
            m_session.reload();
    };

    m_sourceActivation.onBegin = [this](const std::string& sourceID) { beginActivation(sourceID); };
    m_sourceActivation.onConnect = [this] { sourceConnected(); };
    m_sourceActivation.onFailure = [this](const std::string& sourceID, const std::string& message) {
        m_sourceRetry->sourceFailed(sourceID, QString::fromStdString(message));
    };

    m_observer = m_registry.observeSources([this] { refreshSources(); });
    // Fills the pop-up with the sources known now, without waiting for the registry to report a
    // change.
    refreshSources();
}

// Cuts the callbacks that lead back into this window before any member is destroyed.
SymbolBrowserWindow::~SymbolBrowserWindow()
{
    m_sourceActivation.onBegin = nullptr;
    m_sourceActivation.onConnect = nullptr;
    m_sourceActivation.onFailure = nullptr;
    // The registry is only referenced and does not go with the window, so an observer left in it
    // would call a destroyed object.
    m_registry.removeObserver(m_observer);
    // The display stops following the session before the grid and the buttons it tells go.
    m_sessionDisplay.reset();
    // The grid and the buttons go after the objects they tell: nothing of theirs reaches those now.
    m_grid->onScroll = nullptr;
    m_grid->onCellShown = nullptr;
    m_grid->onChoose = nullptr;
    m_grid->onContextMenu = nullptr;
    // Child widgets are deleted by the `QWidget` base destructor, after this class's members but
    // while connections to this object still stand. A selection change at that point would run
    // `selectionChanged` on members already gone.
    m_grid->disconnect(this);
    m_styleAxes->onChange = nullptr;
    m_sourceRetry->onRetry = nullptr;
    m_import->onError = nullptr;
    // A window made directly through the constructor leaves the shared one alone. Once the shared
    // one is cleared, the next call of `shared` makes a new one.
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
    // Reads the pointer instead of calling `shared`, so that asking does not create the window.
    return sharedWindow() && sharedWindow()->isVisible();
}

void SymbolBrowserWindow::setMode(SymbolLibraryMode mode)
{
    m_import->setMode(mode);
    updateImportFamilyButton();
}

void SymbolBrowserWindow::showWindow()
{
    // Passing the current mode back in brings the import controller and the import-family button
    // up to date each time the window is shown.
    setMode(mode());
    // First in the middle of the screen the user works on, title bar and all; whole on the screen
    // each time it comes back.
    if (!std::exchange(m_placed, true))
        platform::centreOnActiveScreen(*this);
    show();
    platform::QtWindowGeometry(*this).keepOnScreen();
    raise();
    activateWindow();
    m_registry.restartDiscovery();
    // A source that is active and still in the registry is kept, along with what the grid shows.
    // Otherwise the preferred one is activated, if there is one.
    if (!m_sourceActivation.sourceID() || !m_registry.source(*m_sourceActivation.sourceID()))
        if (const auto preferred = m_registry.preferredSource())
            activate(preferred->id);
}

void SymbolBrowserWindow::refreshSources()
{
    // Makes the pop-up's handler ignore anything it is sent while the list is being refilled.
    m_refreshing = true;
    m_sourcePopup->clear();
    for (const auto& source : m_registry.sources())
        m_sourcePopup->addItem(QString::fromStdString(source.displayName), QString::fromStdString(source.id));
    const bool none = m_registry.sources().empty();
    m_empty->setVisible(none);
    m_grid->setVisible(!none);
    // Refilling leaves the first entry chosen, so the active source is looked up again by its id.
    // With sources `a` and `b` and `b` active, the fill leaves index 0 and the lookup moves it to
    // 1.
    if (m_sourceActivation.sourceID()) {
        const int index = m_sourcePopup->findData(QString::fromStdString(*m_sourceActivation.sourceID()));
        if (index >= 0)
            m_sourcePopup->setCurrentIndex(index);
    }
    m_refreshing = false;
}

bool SymbolBrowserWindow::selectCategory(const std::string& id)
{
    // An empty id stands for no category and clears the choice. When the sidebar has no shown row
    // for the id, the session keeps its category.
    const auto category = id.empty() ? std::nullopt : std::optional(IconCategoryID {id});
    // The sidebar does not report a choice made for the scripting; its icons are asked for here.
    if (!m_sidebar.selectCategory(category))
        return false;
    m_session.setCategory(category);
    return true;
}

void SymbolBrowserWindow::activate(const std::string& requestedID)
{
    m_sourceActivation.activate(requestedID);
}

// Called through `onBegin`, when the activation has already let go of its provider. Each part that
// works from a provider is given none here, so nothing of the old source stays in use while the
// new one connects or if it fails.
void SymbolBrowserWindow::beginActivation(const std::string& sourceID)
{
    m_detailsFetch->clear();
    m_import->setSource(nullptr, std::nullopt);
    m_thumbnails->setProvider(nullptr);
    m_sourceRetry->sourceChanged();
    m_session.setProvider(nullptr, IconSourceLatency::instantLocal, {});
    // The old source's categories go at once, and none of its late lists can land.
    m_categories.setProvider(nullptr);
    m_styleAxes->setAxes({});
    // An activation can also come from Retry or from `showWindow`, so the pop-up is made to
    // follow. An id it does not list leaves it as it is.
    const int index = m_sourcePopup->findData(QString::fromStdString(sourceID));
    if (index >= 0)
        m_sourcePopup->setCurrentIndex(index);
    m_sessionDisplay->showConnecting();
}

// Called through `onConnect`, by which time the descriptor is set; dereferencing it at any other
// time could find it empty.
void SymbolBrowserWindow::sourceConnected()
{
    const auto& provider = m_sourceActivation.provider();
    const auto& descriptor = *m_sourceActivation.descriptor();
    m_import->setSource(provider, descriptor);
    m_thumbnails->setProvider(provider);
    m_styleAxes->setAxes(descriptor.styleAxes);
    // `setAxes` does not call `onChange`, so the defaults are gathered for the session here.
    // `emplace` keeps the first of a repeated axis id, as the pane does: two `weight` axes with
    // defaults `regular` and `bold` give `regular`.
    std::map<std::string, std::string> selections;
    for (const auto& axis : descriptor.styleAxes)
        selections.emplace(axis.id, axis.defaultOptionID);
    // Clearing sends `textChanged`, which would reach the session before it has the new provider.
    m_search->blockSignals(true);
    m_search->clear();
    m_search->blockSignals(false);
    m_search->setEnabled(descriptor.capabilities.supportsTextSearch);
    m_session.setProvider(provider, descriptor.latency, std::move(selections));
    // Comes after the session has its provider, because a category chosen by a sidebar reload is
    // passed on to the session through `onSelect`.
    m_categories.setProvider(provider);
}

void SymbolBrowserWindow::selectionChanged()
{
    const auto entry = selectedEntry();
    m_import->setChosen(entry);
    // With no icon chosen, or while no source is connected, this empties the details pane.
    m_detailsFetch->show(entry, m_sourceActivation.provider());
}

void SymbolBrowserWindow::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out and any other modifier counts: Shift with Escape does not
    // close the window and goes on to `QWidget`.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKitWidgets
