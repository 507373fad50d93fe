/*
 * Creates three palettes lazily and drives them from two directions: show and hide requests coming
 * in through the setters or the shared WindowPalettes state, and notices from the tracker when
 * another document comes to the front. A change of front document leads through frontmostChanged
 * to bind, which drops the old view model's subscriptions and makes new ones whose callbacks
 * refresh the panels. Placement and the arrangements compute in coordinates with y pointing up and
 * convert at the edges with screenFrame and toolkitFrame. The setters and showPanels call
 * makePanelsIfNeeded before they touch a panel, while the remaining paths test the pointers, since
 * a panel may not exist yet.
 */
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Palettes/AlignPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/ToolsPanel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui-qt/QtWindowPlacement.h"
#include "platform/ui-qt/QtWindowState.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

// One slot shared by the constructor, the destructor and current(). It is returned by reference so
// that the first two can write it.
OrvanePanelController*& panelControllerInstance()
{
    static OrvanePanelController* instance = nullptr;
    return instance;
}

// The y, in toolkit coordinates, of the line where the flipped y axis has its zero. Both
// conversions subtract from it, so they undo each other as long as the primary screen does not
// change in between. Without a primary screen it is 0.
double panelPrimaryBottom()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().top() + primary->geometry().height() : 0;
}

} // namespace

platform::Rect screenFrame(const QRect& frame)
{
    // The origin of the flipped rectangle is its lower edge, hence y plus height. On a primary
    // screen with top 0 and height 1080, a frame at y 50 and 300 high gets the origin 1080 - 350 =
    // 730. QRect::bottom() would be one less than that sum.
    return platform::Rect::make(
        frame.x(), panelPrimaryBottom() - (frame.y() + frame.height()), frame.width(), frame.height());
}

QRect toolkitFrame(const platform::Rect& frame)
{
    // The upper edge becomes the toolkit's y: with the primary bottom at 1080, an origin of 730
    // and a height of 300 give maxY 1030 and so y 50. Position and size are rounded separately, to
    // the nearest whole pixel.
    return QRect(static_cast<int>(std::lround(frame.minX())),
        static_cast<int>(std::lround(panelPrimaryBottom() - frame.maxY())),
        static_cast<int>(std::lround(frame.width())), static_cast<int>(std::lround(frame.height())));
}

bool placePalette(QWidget& panel, std::string_view autosaveName, PalettePlacement placement,
    platform::UserDefaults& defaults, QWidget* documentWindow, std::vector<QRect> taken)
{
    // A restored frame is final: it is not compared with the taken frames or the document, and the
    // answer is false, so no document window is asked to give up room for it.
    if (platform::autosaveWindowFrame(panel, std::string(autosaveName), defaults))
        return false;
    if (!documentWindow)
        return false;
    const auto document = screenFrame(platform::QtWindowGeometry(*documentWindow).frame());
    const QSize size = platform::QtWindowGeometry(panel).frame().size();
    auto topLeft = paletteTopLeft(document, size.width(), placement);
    std::optional<platform::Rect> visible;
    if (const QScreen* screen = documentWindow->screen())
        visible = screenFrame(screen->availableGeometry());
    topLeft = clampTopLeft(
        topLeft, {static_cast<double>(size.width()), static_cast<double>(size.height())}, visible);
    // The top edge is measured upwards here, so it is subtracted from the primary bottom: with
    // 1080, a top of 1000 becomes toolkit y 80. From here on the function works in toolkit
    // coordinates.
    const QRect wanted(QPoint(static_cast<int>(std::lround(topLeft.x)),
                           static_cast<int>(std::lround(panelPrimaryBottom() - topLeft.y))),
        size);
    // Beside the document window it may land on another palette or on the document itself (a
    // short screen, a window at its edge): then the place the palettes' one rule finds, off the
    // document and the others. Where none is as wide as the palette's least size, the document
    // window gives up the room beside it, where the palette asked to be, rather than the palette
    // being squeezed past use or laid over the canvas.
    const auto shown = platform::visibleToolWindowFrames(&panel);
    // The caller's frames cover palettes that have been placed but not yet shown, which a list of
    // shown windows cannot supply.
    taken.insert(taken.end(), shown.begin(), shown.end());
    const int gap = static_cast<int>(PaletteArranger::gap);
    const QRect documentFrame = platform::QtWindowGeometry(*documentWindow).frame();
    const auto room = platform::QtWindowGeometry::availableAreaFor(wanted);
    const QSize least = platform::QtWindowGeometry(panel).leastFrameSize();
    const auto clearOf = [&](const QRect& frame) {
        return std::none_of(
            taken.begin(), taken.end(), [&](const QRect& other) { return other.intersects(frame); });
    };
    // The first attempt passes no least size for the document. The second, further down, passes
    // it, and is reached when this result still overlaps the document or a taken frame.
    QRect frame = platform::paletteFrame(wanted, taken, documentFrame, std::nullopt, room, gap, least);
    if (frame.intersects(documentFrame) || !clearOf(frame)) {
        const QSize documentLeast = platform::QtWindowGeometry(*documentWindow).leastFrameSize();
        // The wanted place is kept if it meets no taken frame, lies inside the available area
        // (where one is known) and the document can be cleared from it given its least size.
        // Otherwise the place is searched for again, with that least size passed along.
        frame = clearOf(wanted) && (!room || room->contains(wanted))
                && platform::frameClearOf(documentFrame, wanted, documentLeast, gap)
            ? wanted
            : platform::paletteFrame(wanted, taken, documentFrame, documentLeast, room, gap, least);
    }
    platform::QtWindowGeometry(panel).setFrame(frame);
    // The document frame is widened by the gap on each side, so a palette that stands too close
    // counts as well as one that overlaps. If the gap were 10, a document covering columns 100 to
    // 499 would be widened to 90 to 509: a palette starting at 509 answers true, one starting at
    // 510 false.
    return frame.intersects(documentFrame.adjusted(-gap, -gap, gap, gap));
}

OrvanePanelController::OrvanePanelController(Services services)
    : m_services(std::move(services))
{
    // Without defaults the members keep their initial values, which match the fallbacks here:
    // layers shown, align hidden.
    if (m_services.defaults) {
        m_layersVisible = m_services.defaults->boolValue(layersShownKey).value_or(true);
        m_alignVisible = m_services.defaults->boolValue(alignShownKey).value_or(false);
    }
    // Published before the subscription below is made, so this controller does not hear its own
    // initial announcement.
    WindowPalettes::shared().setLayersVisible(m_layersVisible);
    auto& center = platform::NotificationCenter::defaultCenter();
    m_frontmostObservation = center.addObserver(FrontmostDocumentTracker::didChange, m_services.tracker,
        [this](const platform::Notification&) { frontmostChanged(); });
    // The document windows' layers toggles set the shown state there; the palette follows it.
    m_layersVisibilityObservation = WindowPalettes::shared().layersVisibilityDidChange().connect(
        [this] { layersVisibilityAnnounced(); });
    // The controller constructed last is the one current() answers.
    panelControllerInstance() = this;
}

OrvanePanelController::~OrvanePanelController()
{
    // The slot is cleared only if it still holds this controller, so destroying an older one
    // leaves a newer one registered.
    if (panelControllerInstance() == this)
        panelControllerInstance() = nullptr;
    // The view model's callbacks reach into the panels, so they are dropped before the panels go.
    // The panel pointers are QPointers: one whose widget is already gone reads as null, and
    // deleting null does nothing.
    m_viewModelObservations.clear();
    m_modelChanges.reset();
    delete m_tools.data();
    delete m_layers.data();
    delete m_align.data();
}

ToolsPanel* OrvanePanelController::toolsPanel() const
{
    return m_tools;
}

LayersPanel* OrvanePanelController::layersPanel() const
{
    return m_layers;
}

AlignPanel* OrvanePanelController::alignPanel() const
{
    return m_align;
}

OrvanePanelController* OrvanePanelController::current()
{
    return panelControllerInstance();
}

std::shared_ptr<OrvaneViewModel> OrvanePanelController::currentViewModel() const
{
    return m_services.tracker ? m_services.tracker->currentViewModel() : nullptr;
}

// Each panel is made once and stays hidden here; the callers decide on showing it. The order
// matters: layers is placed clear of the tools frame, and align clear of both, so each step relies
// on the panels before it existing.
void OrvanePanelController::makePanelsIfNeeded()
{
    // The panels get a function rather than a view model, so each call looks up the document that
    // is in front at that moment and no panel keeps a document alive through it.
    const auto viewModel = [this] { return currentViewModel(); };
    QWidget* document = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    // Saved window frames fall back to the standard defaults, whereas store() writes nothing when
    // no defaults were supplied.
    platform::UserDefaults& defaults
        = m_services.defaults ? *m_services.defaults : platform::UserDefaults::standard();
    if (!m_tools) {
        PaintWellsControl::Services wells;
        wells.proxy = m_services.proxy;
        wells.currentViewModel = viewModel;
        wells.styleCommandTarget = m_services.currentWindowController;
        wells.refreshAllKeys = m_services.refreshAllProxyKeys;
        wells.applyPaint = m_services.applyPaint;
        m_tools = new ToolsPanel(viewModel, std::move(wells));
        // Placement reads the panel's frame size, so the panel has to take its natural size first.
        m_tools->adjustSize();
        if (placePalette(*m_tools, "Orvane.ToolsPalette", PalettePlacement::leftTop, defaults, document))
            m_roomTakenOnShow.emplace_back(m_tools.data());
        // The panel is entered in m_roomTakenOnShow and given its filter while still hidden, so
        // its first Show event finds the entry.
        m_tools->installEventFilter(this);
    }
    if (!m_layers) {
        LayersPanel::Services layers;
        layers.currentViewModel = viewModel;
        layers.windowResponder = m_services.currentWindowController;
        layers.alerts = m_services.alerts;
        m_layers = new LayersPanel(std::move(layers));
        if (placePalette(*m_layers, "Orvane.LayersPalette", PalettePlacement::rightTop, defaults, document,
                {platform::QtWindowGeometry(*m_tools).frame()}))
            m_roomTakenOnShow.emplace_back(m_layers.data());
        m_layers->installEventFilter(this);
    }
    if (!m_align) {
        m_align = new AlignPanel(viewModel);
        m_align->adjustSize();
        if (placePalette(*m_align, "Orvane.AlignPalette", PalettePlacement::rightMiddle, defaults, document,
                {platform::QtWindowGeometry(*m_tools).frame(),
                    platform::QtWindowGeometry(*m_layers).frame()}))
            m_roomTakenOnShow.emplace_back(m_align.data());
        m_align->installEventFilter(this);
    }
}

void OrvanePanelController::showPanels()
{
    makePanelsIfNeeded();
    // While hide-all is active the panels are made and bound but left hidden, and the wanted flags
    // stay as they are. A service function that is not set counts as inactive.
    if (!(m_services.isHideAllActive && m_services.isHideAllActive())) {
        // Palettes never take the keyboard from the document by appearing.
        QWidget* active = QApplication::activeWindow();
        m_tools->setVisible(m_toolsVisible);
        m_layers->setVisible(m_layersVisible);
        m_align->setVisible(m_alignVisible);
        // Showing a window may move activation to it on some platforms, so the window that was
        // active before is activated again if that happened.
        if (active && QApplication::activeWindow() != active)
            active->activateWindow();
    }
    frontmostChanged();
}

void OrvanePanelController::refresh()
{
    if (m_layers)
        m_layers->refreshOutline();
}

// Prepares a visibility change. Hide-all is ended only when something is to be shown, but the
// panels are made in both cases, because the setters dereference their panel straight afterwards,
// even to hide it.
void OrvanePanelController::abandonHideAllIfShowing(bool visible)
{
    if (visible && m_services.abandonHideAll)
        m_services.abandonHideAll();
    makePanelsIfNeeded();
}

void OrvanePanelController::store(const char* key, bool value)
{
    // Closing a palette stores false, so without the termination check the windows closed during
    // quit would overwrite the shown state meant for the next launch.
    if (m_services.defaults && !(m_services.isTerminating && m_services.isTerminating()))
        m_services.defaults->set(key, value);
}

void OrvanePanelController::setToolsVisible(bool visible)
{
    abandonHideAllIfShowing(visible);
    // Kept in memory only: unlike layers and align, the tools' state is not stored, so a new
    // controller starts with it true.
    m_toolsVisible = visible;
    m_tools->setVisible(visible);
}

void OrvanePanelController::setLayersVisible(bool visible)
{
    abandonHideAllIfShowing(visible);
    m_layersVisible = visible;
    m_layers->setVisible(visible);
    store(layersShownKey, visible);
    // Setting the shared state can call back into layersVisibilityAnnounced. The flag makes that
    // call return at once, so the change is not applied a second time.
    m_announcingLayers = true;
    WindowPalettes::shared().setLayersVisible(visible);
    m_announcingLayers = false;
}

void OrvanePanelController::setAlignVisible(bool visible)
{
    abandonHideAllIfShowing(visible);
    m_alignVisible = visible;
    m_align->setVisible(visible);
    store(alignShownKey, visible);
}

void OrvanePanelController::layersVisibilityAnnounced()
{
    if (m_announcingLayers)
        return;
    const bool wanted = WindowPalettes::shared().isLayersVisible();
    // The panel's real visibility is compared too, because it can differ from the flag. With the
    // flag true but the panel hidden, an announcement of true still goes through setLayersVisible,
    // which ends hide-all and shows the panel. If the flags agree and no panel exists, nothing is
    // made.
    if (wanted != m_layersVisible || (m_layers && m_layers->isVisible() != wanted))
        setLayersVisible(wanted);
}

// Returns the panels made so far, hidden ones included, in the order tools, layers, align.
std::vector<QWidget*> OrvanePanelController::paletteWindows() const
{
    std::vector<QWidget*> windows;
    for (QWidget* panel : {static_cast<QWidget*>(m_tools.data()), static_cast<QWidget*>(m_layers.data()),
             static_cast<QWidget*>(m_align.data())})
        if (panel)
            windows.push_back(panel);
    return windows;
}

std::optional<platform::Rect> OrvanePanelController::visibleScreen(QWidget* window) const
{
    if (window && window->screen())
        return screenFrame(window->screen()->availableGeometry());
    return std::nullopt;
}

std::optional<platform::Rect> OrvanePanelController::visibleScreenOrPrimary(QWidget* window) const
{
    if (auto visible = visibleScreen(window))
        return visible;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screenFrame(screen->availableGeometry());
    return std::nullopt;
}

// Places a new inspector under the layers palette when that is meant to be on screen, otherwise to
// the right of the document with the tops level. It answers nothing when there is no document
// window.
std::optional<QPoint> OrvanePanelController::inspectorTopLeft(QSize size) const
{
    QWidget* document = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    if (!document)
        return std::nullopt;
    platform::Point topLeft;
    const bool hideAll = m_services.isHideAllActive && m_services.isHideAllActive();
    if (m_layersVisible && m_layers && !hideAll) {
        const auto layers = screenFrame(platform::QtWindowGeometry(*m_layers).frame());
        // With y pointing up, below means subtracting. For a primary bottom of 1080 and a layers
        // palette at toolkit y 60, 400 high, minY is 620 and the top becomes 608, which converts
        // back to 472: 60 + 400 + 12.
        topLeft = {layers.minX(), layers.minY() - 12};
    } else {
        const auto frame = screenFrame(platform::QtWindowGeometry(*document).frame());
        topLeft = {frame.maxX() + 12, frame.maxY()};
    }
    topLeft = clampTopLeft(topLeft, {static_cast<double>(size.width()), static_cast<double>(size.height())},
        visibleScreen(document));
    return QPoint(static_cast<int>(std::lround(topLeft.x)),
        static_cast<int>(std::lround(panelPrimaryBottom() - topLeft.y)));
}

void OrvanePanelController::frontmostChanged()
{
    const auto viewModel = currentViewModel();
    // Colour editing is ended before bind runs, while m_bound and the subscriptions still belong
    // to the previous document.
    if (viewModel != m_bound.lock() || (!viewModel && !m_bound.expired())) {
        // A layer colour being picked belongs to the document that was in front.
        if (m_layers)
            m_layers->endColourEditing(true, true);
        bind(viewModel);
    }
    // These updates run even if the view model is the same, because showPanels also comes through
    // here, possibly with panels that were made a moment ago.
    if (m_layers)
        m_layers->refreshOutline();
    if (m_tools)
        m_tools->select(viewModel ? viewModel->tools().currentTool() : ToolKind::select);
    if (m_align)
        m_align->updateEnabling();
}

// Moves the subscriptions from one view model to another. The old ones go first, and m_revealed is
// emptied so that the new document's first selection notice counts as a change. A null view model
// leaves the controller unbound.
void OrvanePanelController::bind(const std::shared_ptr<OrvaneViewModel>& viewModel)
{
    m_viewModelObservations.clear();
    m_modelChanges.reset();
    m_revealed.reset();
    m_bound = viewModel;
    if (!viewModel)
        return;
    // Kept as a bare address for comparison: capturing the shared pointer in callbacks held by the
    // view model's own signals could keep it alive. A callback that arrives after another document
    // was bound fails the comparison and does nothing.
    const void* bound = viewModel.get();
    const auto isBound = [this, bound] { return m_bound.lock().get() == bound; };
    // The rows read again what the model changes since the last reading touched; a notice that
    // comes with no model change heard reads every row.
    const auto refreshOutline = [this, isBound](const OrvaneAppKit::ModelChangeBatch& changes) {
        if (isBound() && m_layers)
            m_layers->refreshOutline(changes);
    };
    const auto refreshOnNotice = [this, refreshOutline] {
        // Taking the collected changes lets a notice refresh the rows they touched. Until the
        // watch is created below, or after it is reset, an empty batch is passed instead.
        refreshOutline(m_modelChanges ? m_modelChanges->takeChanges() : OrvaneAppKit::ModelChangeBatch {});
    };
    m_viewModelObservations.push_back(viewModel->modelDidChange().connect(refreshOnNotice));
    m_viewModelObservations.push_back(viewModel->structureDidChange().connect(refreshOnNotice));
    // A row shows its object's name, colour, role and state after any change, also one that
    // neither notice reports: an inspector edit, a script's, an undo.
    m_modelChanges
        = std::make_unique<OrvaneAppKit::ModelChangeWatch>(*viewModel->controller(), refreshOutline);
    m_viewModelObservations.push_back(viewModel->canvasSelectionDidChange().connect([this, isBound] {
        if (!isBound())
            return;
        // The notice follows every change on the canvas: each step of a drag, a hover's
        // highlight, the drop's own changes after its write-back reloaded the outline (which
        // reveals the selection). The layers panel needs only a selection, a scope or an active
        // layer it has not been brought to; a step of a drag that leaves all that as it is needs
        // nothing of the align panel either (a move keeps what can be aligned), which catches up
        // at the drop.
        const auto bound = m_bound.lock();
        const auto& engine = *bound->engine();
        const auto activeLayer = bound->activeLayer();
        // Scope, host and editor are stored as addresses and merely compared, never dereferenced,
        // so it does not matter if the objects are gone by the next notice.
        RevealedState now {engine.selection().selectedSelectionIDs(),
            engine.scopes().currentEditingScope().get(), engine.selection().activeElementHost().get(),
            engine.textEditing().activeTextEditor().get(),
            activeLayer ? std::optional<KQFile::ModelID>(activeLayer->id()) : std::nullopt};
        const bool unchanged = m_revealed == now;
        m_revealed = std::move(now);
        if (m_layers && !unchanged)
            m_layers->revealSelection();
        // In a drag step that changes none of the compared state, both panels are skipped. At the
        // drop the state may still be unchanged, but no drag is active any more, so align is
        // updated while layers is left alone.
        if (m_align && !(unchanged && engine.hasActiveDrag()))
            m_align->updateEnabling();
    }));
    m_viewModelObservations.push_back(viewModel->tools().currentToolDidChange().connect([this, isBound] {
        const auto bound = m_bound.lock();
        if (isBound() && m_tools && bound)
            m_tools->select(bound->tools().currentTool());
    }));
}

void OrvanePanelController::commitPendingEdits()
{
    if (m_layers)
        m_layers->endColourEditing(true, true);
}

bool OrvanePanelController::eventFilter(QObject* watched, QEvent* event)
{
    // Handles a palette placed against the document window: at its first showing, the document in
    // front at that moment makes room.
    if (event->type() == QEvent::Show) {
        const auto room = std::find(m_roomTakenOnShow.begin(), m_roomTakenOnShow.end(), watched);
        if (room != m_roomTakenOnShow.end()) {
            // Removed before the document is resized, so this happens once per entry and later
            // showings leave the document window as the user has it.
            m_roomTakenOnShow.erase(room);
            if (QWidget* document
                = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr)
                platform::makeRoomFor(*document,
                    platform::QtWindowGeometry(*static_cast<QWidget*>(watched)).frame(),
                    static_cast<int>(PaletteArranger::gap));
        }
    }
    // A palette closed by its own window does not pass through the setters, so the flag, the
    // stored value and, for layers, the shared state are brought up to date here. Hiding a widget
    // sends no Close event, so the setters do not end up here as well.
    if (event->type() == QEvent::Close) {
        if (watched == m_layers.data()) {
            m_layersVisible = false;
            store(layersShownKey, false);
            m_announcingLayers = true;
            WindowPalettes::shared().setLayersVisible(false);
            m_announcingLayers = false;
        } else if (watched == m_align.data()) {
            m_alignVisible = false;
            store(alignShownKey, false);
        }
    }
    // The event is observed but not consumed, so the palette still handles it itself.
    return QObject::eventFilter(watched, event);
}

// Measures whole window frames, title bars included. A window that does not exist leaves its entry
// at the default of PaletteSizes, and of several inspectors the first one counts.
PaletteSizes OrvanePanelController::currentPaletteSizes() const
{
    PaletteSizes sizes;
    const auto sizeOf = [](const QWidget& window) {
        const QSize size = platform::QtWindowGeometry(window).frame().size();
        return platform::Size {static_cast<double>(size.width()), static_cast<double>(size.height())};
    };
    if (m_tools)
        sizes.tools = sizeOf(*m_tools);
    if (m_layers)
        sizes.layers = sizeOf(*m_layers);
    if (m_services.inspectorWindows)
        if (const auto inspectors = m_services.inspectorWindows(); !inspectors.empty() && inspectors.front())
            sizes.inspector = sizeOf(*inspectors.front());
    if (QWidget* preview = m_services.previewWindow ? m_services.previewWindow() : nullptr)
        sizes.preview = sizeOf(*preview);
    if (QWidget* animation
        = m_services.animationPreviewWindow ? m_services.animationPreviewWindow() : nullptr)
        sizes.animationPreview = sizeOf(*animation);
    return sizes;
}

// Moves tools, layers, the first inspector and the two preview windows; the align palette and the
// document window are not touched. Each frame is fitted to the visible area before it is converted
// to toolkit coordinates.
void OrvanePanelController::applyLayout(
    const PaletteLayout& layout, const platform::Rect& visible, bool shownOnly)
{
    const auto apply = [&](QWidget* window, const platform::Rect& frame) {
        if (!window || (shownOnly && !window->isVisible()))
            return;
        // The frame includes the title bar; the toolkit sizes the contents.
        platform::QtWindowGeometry(*window).setFrame(toolkitFrame(PaletteArranger::fit(frame, visible)));
    };
    apply(m_tools, layout.tools);
    apply(m_layers, layout.layers);
    if (m_services.inspectorWindows)
        if (const auto inspectors = m_services.inspectorWindows(); !inspectors.empty())
            apply(inspectors.front(), layout.inspector);
    if (m_services.previewWindow)
        apply(m_services.previewWindow(), layout.preview);
    if (m_services.animationPreviewWindow)
        apply(m_services.animationPreviewWindow(), layout.animationPreview);
}

void OrvanePanelController::arrangeAroundScreenEdge()
{
    QWidget* document = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    const auto visible = visibleScreenOrPrimary(document);
    if (!visible)
        return;
    applyLayout(PaletteArranger::edgeLayout(currentPaletteSizes(), *visible), *visible);
}

void OrvanePanelController::arrangeAroundFrontmostDocument()
{
    QWidget* document = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    if (!document)
        return;
    // The screen comes from the document window, so the palettes follow it to a secondary display.
    const auto visible = visibleScreenOrPrimary(document);
    if (!visible)
        return;
    applyLayout(PaletteArranger::layoutAround(
                    screenFrame(platform::QtWindowGeometry(*document).frame()), currentPaletteSizes()),
        *visible);
}

void OrvanePanelController::positionFrontmostDocumentAndPalettes()
{
    QWidget* document = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    if (!document)
        return;
    const auto visible = visibleScreenOrPrimary(document);
    if (!visible)
        return;
    // The early returns come before this point, so without a document or a screen neither hide-all
    // nor any window is changed.
    if (m_services.abandonHideAll)
        m_services.abandonHideAll();
    makePanelsIfNeeded();
    m_toolsVisible = true;
    m_tools->show();
    setLayersVisible(true);
    if (m_services.inspectorWindows && m_services.inspectorWindows().empty())
        WindowPalettes::shared().newInspector();
    if (m_services.showPreview)
        m_services.showPreview();
    // The sizes are read after the palettes, inspector and preview have been asked to open, so
    // that the layout can reckon with their real frames.
    const auto layout = PaletteArranger::edgeLayout(currentPaletteSizes(), *visible);
    applyLayout(layout, *visible);
    fitDocumentWindow(*document, layout.document, *visible);
}

void OrvanePanelController::arrangeForNewScreens()
{
    QWidget* document = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    if (!document)
        return;
    const auto visible = visibleScreenOrPrimary(document);
    if (!visible)
        return;
    // Only the palettes the user has out are moved; none is opened for the occasion.
    auto layout = PaletteArranger::edgeLayout(currentPaletteSizes(), *visible);
    applyLayout(layout, *visible, true);
    // The animation preview's column at the left reaches above the preview row: when it is out,
    // the document starts right of it rather than under it.
    // On a screen too short for both in the left column, the tools go to its right, at the top,
    // and the document right of them.
    if (QWidget* animation
        = m_services.animationPreviewWindow ? m_services.animationPreviewWindow() : nullptr)
        if (animation->isVisible()) {
            if (layout.animationPreview.intersects(layout.tools)) {
                // Only the tools' x changes. If the animation preview ended at 200 and the gap
                // were 10, the tools would start at 210. The layout is then applied a second time
                // to move them there.
                layout.tools = platform::Rect::make(layout.animationPreview.maxX() + PaletteArranger::gap,
                    layout.tools.minY(), layout.tools.width(), layout.tools.height());
                applyLayout(layout, *visible, true);
            }
            // Finds the document's new left edge while its right edge stays put. With a gap of 10,
            // an animation preview ending at 200 and tools from 210 to 260, both overlapping a
            // document from 60 to 1400, left becomes 210, then 270, and the width 1130. The lower
            // bound of 0 stops the width going negative when left passes the right edge.
            double left = layout.document.minX();
            if (layout.animationPreview.intersects(layout.document))
                left = layout.animationPreview.maxX() + PaletteArranger::gap;
            if (layout.tools.intersects(layout.document))
                left = std::max(left, layout.tools.maxX() + PaletteArranger::gap);
            layout.document = platform::Rect::make(left, layout.document.minY(),
                std::max(0.0, layout.document.maxX() - left), layout.document.height());
        }
    fitDocumentWindow(*document, layout.document, *visible);
}

void OrvanePanelController::fitDocumentWindow(
    QWidget& document, const platform::Rect& area, const platform::Rect& visible)
{
    platform::QtWindowGeometry(document).setFrame(toolkitFrame(PaletteArranger::fit(area, visible)));
}

} // namespace OrvaneAppKitWidgets
