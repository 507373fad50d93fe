/*
 * Assembles the document window and connects its parts, leaving most of the work to helper objects
 * that each look after one concern. Construction runs in two stages: the constructor prepares the
 * hooks and the drops, then buildWindow makes the widgets, the helpers, the observers and the
 * commands in an order that follows their dependencies. Later, changes of the canvas, the
 * presentation, the palettes and the preferences arrive through the observers and are passed on as
 * refreshes of the controls and displays. Many of these callbacks hold a bare pointer to the
 * controller, so teardown cuts the observers first, then the window, then the helpers.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"

#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasPaths/PenToolContext.h"
#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKit/Application/SendToLayerMenu.h"
#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/StructureCommands/StyleCommands.h"
#include "OrvaneAppKit/Sync/GuideItems.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/Sync/OnionSkin.h"
#include "OrvaneAppKit/ViewModel/EditSelectionTitle.h"
#include "OrvaneAppKit/ViewModel/OrvaneGuideRenderer.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/ViewModelGuideSource.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ActivityHUDs.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasDrops.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasOverlayLayout.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CompatibilityIndicator.h"
#include "OrvaneAppKitWidgets/DocumentWindow/EditorCanvasMenuProvider.h"
#include "OrvaneAppKitWidgets/DocumentWindow/GuideEditorPresenter.h"
#include "OrvaneAppKitWidgets/DocumentWindow/InsertGallerySheet.h"
#include "OrvaneAppKitWidgets/DocumentWindow/LinkHUD.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneStatusLabelProvider.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PaletteToggles.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PaneView.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PresentationControls.h"
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/StatusHUDs.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowEditingCommands.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowMenuValidation.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowPathCommands.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowStructureCommands.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowToolbar.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowViewCommands.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowWarnings.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ZoomReadout.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtAlertPresenter.h"
#include "platform/ui/PasteboardType.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

// Makes an owning string of a notification's name, as a string_view does not convert to
// std::string implicitly.
std::string name(std::string_view text)
{
    return std::string(text);
}

// Lays the heads-up displays out again whenever the canvas pane changes size.
class PaneResizeFilter final : public QObject {
public:
    PaneResizeFilter(std::function<void()> onResize, std::function<void()> onPaletteChange)
        : m_onResize(std::move(onResize))
        , m_onPaletteChange(std::move(onPaletteChange))
    {
    }

    // Returns false for each event, so the pane still handles its own resize, layout and palette
    // changes. A layout request counts like a resize because the pane's content can need new
    // places while its outer size stays the same.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            m_onResize();
        else if (event->type() == QEvent::PaletteChange)
            m_onPaletteChange();
        return false;
    }

private:
    std::function<void()> m_onResize;
    std::function<void()> m_onPaletteChange;
};

// The break for a cancelled drag leads to the return after the switch, which also catches a value
// outside the enumeration. An unexpected phase thus ends the drag as cancelled and not as a
// dropped guide.
RulerGuidePhase rulerGuidePhase(KQCanvasAppKit::GuideDragPhase phase)
{
    switch (phase) {
    case KQCanvasAppKit::GuideDragPhase::began:
        return RulerGuidePhase::began;
    case KQCanvasAppKit::GuideDragPhase::moved:
        return RulerGuidePhase::moved;
    case KQCanvasAppKit::GuideDragPhase::ended:
        return RulerGuidePhase::ended;
    case KQCanvasAppKit::GuideDragPhase::cancelled:
        break;
    }
    return RulerGuidePhase::cancelled;
}

} // namespace

// The text field comes first: with the keyboard in a field and a pen session under way the answer
// is still the document. Without the field, the session wins whenever it can be undone. Keeping
// the choice free of widgets allows it to be checked with two booleans.
OrvaneWindowController::UndoTarget OrvaneWindowController::undoTarget(
    bool textFieldHasKeyboard, bool penSessionUndoAvailable)
{
    if (textFieldHasKeyboard)
        return UndoTarget::document;
    return penSessionUndoAvailable ? UndoTarget::penSession : UndoTarget::document;
}

// The window is built here and not in the constructor because buildWindow hands out weak and
// shared pointers to the controller. Inside the constructor no shared_ptr owns it yet, so
// weak_from_this would be empty and shared_from_this would throw.
std::shared_ptr<OrvaneWindowController> OrvaneWindowController::make(
    std::shared_ptr<OrvaneViewModel> viewModel, Options options)
{
    auto controller = std::make_shared<OrvaneWindowController>(
        CreationToken {}, std::move(viewModel), std::move(options));
    controller->buildWindow();
    return controller;
}

// The drops are given the members, since the parameters have already been moved from. The icon
// hook is looked up at each drop, so it may be set after construction, and a drop without a hook
// is reported as not taken.
OrvaneWindowController::OrvaneWindowController(
    CreationToken, std::shared_ptr<OrvaneViewModel> viewModel, Options options)
    : m_viewModel(std::move(viewModel))
    , m_options(std::move(options))
    , m_drops(std::make_unique<CanvasDrops>(
          m_viewModel, m_options.dropTarget, [this](const SymbolLibraryDrop& icon, platform::Point at) {
              return placeDroppedLibraryIcon && placeDroppedLibraryIcon(icon, at);
          }))
{
    // These are the default hooks. Code that needs a pasteboard goes through them at the time of
    // use, so replacing one takes effect for commands that were registered earlier.
    generalPasteboard = []() -> platform::Pasteboard& { return platform::Pasteboard::general(); };
    stylePasteboard = []() -> platform::Pasteboard& { return StyleCommands::stylePasteboard(); };
}

OrvaneWindowController::~OrvaneWindowController()
{
    // No signal of the document reaches a concern from here on. The window and its widgets go
    // next, while every concern whose callbacks they hold is still here; the concerns, which only
    // point into the widgets, go after it, those that lean on others first.
    m_observers.clear();
    // The filter goes before the window does, so that events the pane receives while its widgets
    // are being destroyed no longer run the overlay layout. The tests cover a controller whose
    // window was never built.
    if (m_window && m_canvasPane && m_eventFilter)
        m_canvasPane->removeEventFilter(m_eventFilter.get());
    m_window.reset();
}

// Runs once, from make. The steps depend on one another: the canvas exists before the controls
// that take it, the controls before the toolbar that shows them, the overlays before the displays
// placed in them, and the helpers before the observers that call them.
void OrvaneWindowController::buildWindow()
{
    m_window = std::make_unique<QMainWindow>();
    m_warnings = std::make_unique<WindowWarnings>(*m_window);
    m_window->setWindowTitle(QStringLiteral("Orvane"));
    m_window->setObjectName(QStringLiteral("OrvaneMainWindow"));

    m_scrollView = new KQCanvasAppKit::CanvasScrollView;
    wireCanvas();

    m_presentationControls = std::make_unique<PresentationControls>(*m_viewModel, m_scrollView->canvasView());
    m_paletteToggles = std::make_unique<PaletteToggles>();

    QWidget* sidebar = m_options.sidebar;
    // The window's own variants sidebar is made only when the options bring none. With a supplied
    // sidebar m_variantsSidebar stays null, which is why it is tested again before it receives the
    // compatibility monitor.
    if (!sidebar) {
        m_variantsSidebar = std::make_unique<VariantsSidebarController>(m_viewModel, m_options.compileHost);
        sidebar = m_variantsSidebar->view();
    }
    m_canvasPane = new QWidget;
    auto* paneLayout = new QVBoxLayout(m_canvasPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(m_scrollView);
    m_splitView = new QSplitter(Qt::Horizontal);
    auto* left = new PaneView(sidebar, 180);
    auto* right = new PaneView(m_canvasPane, std::nullopt);
    right->setMinimumWidth(320);
    m_splitView->addWidget(left);
    m_splitView->addWidget(right);
    // The sidebar must stay collapsible, because its toolbar toggle hides it by setting its width
    // to 0. The canvas pane must not collapse, and with its stretch factor of 1 it takes the width
    // gained when the window grows.
    m_splitView->setCollapsible(0, true);
    m_splitView->setCollapsible(1, false);
    m_splitView->setStretchFactor(1, 1);
    // The two widths add up to the 1000 points the window is given below, and 220 is also the
    // width the sidebar returns to when the toggle opens it again.
    m_splitView->setSizes({220, 780});
    m_window->setCentralWidget(m_splitView);

    buildToolbar();
    m_window->resize(1000, 680);
    // Subtracts half the window's size, 500 by 340 for 1000 by 680, from the middle of the usable
    // screen area. Without a primary screen the placement is left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->move(screen->availableGeometry().center() - QPoint(500, 340));

    m_scrollView->setShowsRulers(true);
    std::weak_ptr<OrvaneViewModel> weakModel = m_viewModel;
    m_scopeBar = new ScopeBar(*m_viewModel);
    m_scrollView->setHorizontalRulerAccessoryView(m_scopeBar, 24);

    installOverlays(*m_canvasPane);
    m_linkHUD = std::make_unique<LinkHUD>(*m_viewModel, m_scrollView->canvasView(), m_canvasPane);
    // Made after the overlays, since its bubble is handed to them as the corner display just
    // below. Whenever the bubble changes, the overlays are laid out again to give it its place.
    m_compatibility = std::make_unique<CompatibilityIndicator>(*m_viewModel, *m_canvasPane,
        CompatibilityIndicator::Services {.compileHost = m_options.compileHost,
            .showWarnings = [this](const std::vector<OrvaneWarning>& warnings) { showWarnings(warnings); },
            .bubbleChanged = [this] { layoutOverlays(); }});
    m_overlays->setCornerDisplay(&m_compatibility->bubble());
    if (m_variantsSidebar)
        m_variantsSidebar->setCompatibilityMonitor(m_compatibility->monitor());
    // A changed palette, as when the desktop switches between light and dark, refreshes the
    // toggles and then applies the onion state to them again.
    m_eventFilter = std::make_unique<PaneResizeFilter>([this] { layoutOverlays(); },
        [this] {
            m_paletteToggles->refresh();
            m_paletteToggles->applyOnionState();
        });
    m_canvasPane->installEventFilter(m_eventFilter.get());
    // Comes after the compatibility indicator is made, because observe reads its monitor without a
    // null test and ends by refreshing it.
    observe();
    installCommands();
    m_insertGallery = std::make_unique<InsertGallerySheet>(m_viewModel, *m_window, weak_from_this());
    m_insertGallery->registerActions(actionAdder());
    m_guideEditor = std::make_unique<GuideEditorPresenter>(m_viewModel, m_scrollView->canvasView());
    addAction(
        "editGuidePosition:", [this](platform::UserInterfaceItem*) { m_guideEditor->editSelectedGuide(); });
    m_scrollView->canvasView().setFocus();
}

// Creates the command helpers and registers their actions. The order matters where one helper
// takes another by reference: the simplify controller precedes the path commands, and both the
// structure and the path commands precede the menu validation.
void OrvaneWindowController::installCommands()
{
    m_simplifyPath = std::make_unique<SimplifyPathController>(
        *m_viewModel, *m_window, m_scrollView->canvasView(), weak_from_this());
    const auto add = actionAdder();
    m_viewCommands = std::make_unique<WindowViewCommands>(m_viewModel);
    m_viewCommands->registerActions(add);
    m_editingCommands = std::make_unique<WindowEditingCommands>(*m_viewModel, pasteboards());
    m_editingCommands->registerActions(add);
    // The presenter finds the window for an alert by an opaque identity. The structure commands
    // pass this controller as the alert owner, so the function must compare with the same pointer;
    // any other identity gets no parent window.
    m_alertPresenter = std::make_unique<platform::QtAlertPresenter>(
        [this](const void* identity) -> QWidget* { return identity == this ? m_window.get() : nullptr; });
    alertPresenter = [this]() -> platform::AlertPresenter& { return *m_alertPresenter; };
    m_structureCommands = std::make_unique<WindowStructureCommands>(m_viewModel,
        WindowStructureCommands::Services {
            .alertPresenter = [this]() -> platform::AlertPresenter& { return alertPresenter(); },
            .alertOwner = this,
            .owner = weak_from_this()});
    m_pathCommands = std::make_unique<WindowPathCommands>(*m_viewModel, *m_simplifyPath);
    m_pathCommands->registerActions(add);
    m_structureCommands->registerActions(add);
    // Made last, as it keeps company with the structure and path commands it was given. The
    // question about the keyboard focus is a function because the answer changes from one
    // validation to the next.
    m_menuValidation
        = std::make_unique<WindowMenuValidation>(*m_viewModel, *m_structureCommands, *m_pathCommands,
            WindowMenuValidation::Services {.pasteboards = pasteboards(),
                .textFieldHasKeyboard = [this] { return textFieldHasKeyboard(); }});
}

WindowPasteboards OrvaneWindowController::pasteboards()
{
    // Asked through the window's own hooks each time, so that a replacement reaches every command.
    return {.general = [this]() -> platform::Pasteboard& { return generalPasteboard(); },
        .style = [this]() -> platform::Pasteboard& { return stylePasteboard(); }};
}

EditorCommandState OrvaneWindowController::commandState() const
{
    return m_menuValidation->commandState();
}

bool OrvaneWindowController::validateMenuItem(platform::MenuItem& item)
{
    return m_menuValidation->validateMenuItem(item);
}

bool OrvaneWindowController::validateUserInterfaceItem(platform::UserInterfaceItem& item)
{
    return m_menuValidation->validateUserInterfaceItem(item);
}

platform::Point OrvaneWindowController::viewportCentre() const
{
    return WindowEditingCommands::viewportCentre(*m_viewModel);
}

// The returned function holds a bare pointer to the controller, so it may be called only while the
// controller lives. It lets the helpers add actions without knowing the controller's type.
AddWindowAction OrvaneWindowController::actionAdder()
{
    return [this](std::string action, platform::Responder::Handler handler) {
        addAction(std::move(action), std::move(handler));
    };
}

// Connects the scroll view and its canvas to the document and the controller. It runs before most
// helpers exist, so a callback that may fire during construction has to cope with helpers that are
// still null, as refreshLinkHUD does.
void OrvaneWindowController::wireCanvas()
{
    m_scrollView->setEngine(m_viewModel->engine());
    m_scrollView->setSpacebarPanningEnabled(true);
    WindowViewCommands::applySnappingPreferences(*m_viewModel);
    auto renderer = std::make_shared<OrvaneGuideRenderer>();
    // The renderer keeps its source weakly; the window holds it.
    m_guideSource = std::make_shared<ViewModelGuideSource>(m_viewModel);
    renderer->setSource(m_guideSource);
    auto& canvas = m_scrollView->canvasView();
    canvas.setRenderer(renderer);
    // Onion ghosts' inked areas replace stand-ins already drawn where the areas lie; with a
    // thousand ghosts their frame's pixels would hold up the main thread for tens of milliseconds.
    canvas.drawsRefinementsInBackground(OnionSkin::inkArrivedReason());
    namespace Types = platform::PasteboardType;
    // Plain text is not dropped as content: a file manager's drag carries the files' paths as text
    // beside them, and the files are what the user dropped.
    canvas.acceptedDropTypes = {"com.orvane.symbol-library-icon", "com.orvane.canvas-items",
        KQCanvasAppKit::CanvasClipboard::svgType(), std::string(Types::pdf), std::string(Types::png),
        std::string(Types::tiff), std::string(Types::rtf)};
    // The canvas callbacks share this weak pointer. A shared one would form a cycle, as the
    // controller owns the window that owns the canvas, and the controller would never be
    // destroyed. Each callback locks it when it runs and does nothing, or reports the drop as not
    // taken, once the controller is gone.
    std::weak_ptr<OrvaneWindowController> weak = weak_from_this();
    canvas.onPasteboardDrop = [weak](platform::Pasteboard& pasteboard, platform::Point at) {
        auto self = weak.lock();
        return self && self->pasteDroppedPasteboard(pasteboard, at);
    };
    canvas.onFileDrop = [weak](const std::vector<std::filesystem::path>& files, platform::Point at) {
        auto self = weak.lock();
        return self && self->importDroppedFiles(files, at);
    };
    canvas.acceptsDroppedFiles
        = [](const std::vector<std::filesystem::path>& files) { return CanvasDropImport::canDropAny(files); };
    // Needs a shared_ptr that already owns the controller, otherwise this call throws
    // std::bad_weak_ptr; make sees to that.
    canvas.setContextMenuProvider(shared_from_this());
    // The canvas keeps its status-label provider weakly; the window owns it.
    m_statusLabels = std::make_shared<OrvaneStatusLabelProvider>();
    canvas.setStatusLabelProvider(m_statusLabels);
    // A guide pulled out of a ruler is a temporary line until it is dropped on the canvas.
    m_scrollView->setOnRulerGuideDrag([weak](KQCanvasAppKit::GuideDragOrientation orientation,
                                          platform::Point canvasPoint, KQCanvasAppKit::GuideDragPhase phase) {
        auto self = weak.lock();
        if (!self)
            return;
        // The handler is looked up for each step of the drag, so a replaced one is noticed. If it
        // is not an IncrementalSync, or has no guide items, the pointer is null and the drag has
        // no effect on the document.
        const auto sync = std::dynamic_pointer_cast<IncrementalSync>(self->m_viewModel->modelChangeHandler());
        if (auto* guides = sync ? sync->guideItems() : nullptr)
            guides->handleRulerGuideDrag(orientation == KQCanvasAppKit::GuideDragOrientation::horizontal
                    ? KQCanvasCore::GuideItem::Orientation::horizontal
                    : KQCanvasCore::GuideItem::Orientation::vertical,
                canvasPoint, rulerGuidePhase(phase));
    });
    m_scrollView->setRulerContextMenuProvider([](KQCanvasAppKit::GuideDragOrientation orientation,
                                                  double position) {
        return CanvasContextMenus::rulerMenu(orientation == KQCanvasAppKit::GuideDragOrientation::horizontal
                ? CanvasContextMenus::Ruler::horizontal
                : CanvasContextMenus::Ruler::vertical,
            position);
    });
    m_scrollView->setMaxZoomLevel(100);
    m_scrollView->setActualSizeMagnification(5.0);
    // A zoom changes both the number in the readout and the place of the selected object on
    // screen, so the link switch is moved along with it.
    m_scrollView->onMagnificationChanged = [weak](double magnification, bool live) {
        if (auto self = weak.lock()) {
            self->showZoomReadout(magnification, live);
            self->refreshLinkHUD();
        }
    };
    // The link switch keeps to its object however the part in view changes: a scroll, a zoom, or
    // a resize of the window that moves the drawing to keep it in view.
    m_scrollView->onVisibleAreaChanged = [weak] {
        if (auto self = weak.lock())
            self->refreshLinkHUD();
    };
    m_scrollView->onMagnifyGestureEnded = [weak] {
        if (auto self = weak.lock())
            self->hideZoomHUD();
    };
    // The preference is read at each question and not stored, so a change applies without
    // reopening the window. A missing value means that the wheel does not zoom by default.
    m_scrollView->wheelZoomsByDefault
        = [] { return platform::UserDefaults::standard().boolValue("ORVScrollWheelZooms").value_or(false); };
}

void OrvaneWindowController::buildToolbar()
{
    // Translates a toolbar identifier into the widget made for it. The strings must match the
    // labels in MainToolbarLayout, so an item added there needs a branch here too. Spaces,
    // separators and unknown identifiers give null.
    const auto viewFor = [this](std::string_view identifier) -> QWidget* {
        if (identifier == "orv.weight")
            return &m_presentationControls->weight();
        if (identifier == "orv.mode")
            return &m_presentationControls->mode();
        if (identifier == "orv.size")
            return &m_presentationControls->size();
        if (identifier == "orv.layers")
            return m_paletteToggles->layers();
        if (identifier == "orv.inspector")
            return m_paletteToggles->inspector();
        if (identifier == "orv.preview")
            return m_paletteToggles->preview();
        if (identifier == "orv.animation")
            return m_paletteToggles->animation();
        if (identifier == "orv.onion")
            return m_paletteToggles->onion();
        return nullptr;
    };
    m_toolbar = std::make_unique<WindowToolbar>(viewFor, [this] {
        auto sizes = m_splitView->sizes();
        // A width of 0 is the sole sign of a hidden sidebar; no separate flag is kept, so a
        // sidebar the user dragged shut counts as hidden too.
        const bool collapsed = sizes.value(0) == 0;
        // Sizes of 220 and 780 become 0 and 780, and the splitter then spreads the free width
        // itself. The former width is not remembered: a sidebar dragged to 300 comes back at 220.
        sizes[0] = collapsed ? 220 : 0;
        m_splitView->setSizes(sizes);
    });
    m_window->addToolBar(Qt::TopToolBarArea, m_toolbar->toolbar());
}

QToolBar* OrvaneWindowController::toolbar() const
{
    return m_toolbar->toolbar();
}

QWidget* OrvaneWindowController::toolbarItem(std::string_view identifier) const
{
    return m_toolbar->item(identifier);
}

// Creates the groups of floating displays and stacks them in a fixed order: the zoom readout, then
// the status displays, then those for activities. The first two report changes through
// refreshBottomHUDs, because they exclude each other, while the activity displays just ask for a
// new layout.
void OrvaneWindowController::installOverlays(QWidget& pane)
{
    m_overlays = std::make_unique<CanvasOverlayLayout>(pane);
    m_zoomReadout = std::make_unique<ZoomReadout>(*m_scrollView, [this] { refreshBottomHUDs(); });
    m_statusHUDs = std::make_unique<StatusHUDs>(*m_viewModel, [this] { refreshBottomHUDs(); });
    m_activityHUDs = std::make_unique<ActivityHUDs>([this] { layoutOverlays(); });
    m_overlays->addToStack(m_zoomReadout->display());
    for (QWidget* display : m_statusHUDs->displays())
        m_overlays->addToStack(display);
    for (QWidget* display : m_activityHUDs->displays())
        m_overlays->addToStack(display);
}

// Does nothing before installOverlays has made the layout, so the resize filter and the other
// callers need no test of their own.
void OrvaneWindowController::layoutOverlays()
{
    if (m_overlays)
        m_overlays->layout();
}

// Subscribes to what can change while the window is open. The callbacks capture the bare
// controller, so their tokens are kept in m_observers and dropped first in the destructor; a
// subscription whose token is not stored there would break that rule.
void OrvaneWindowController::observe()
{
    auto& centre = platform::NotificationCenter::defaultCenter();
    // Wraps a plain function as a notification handler and stores its token. The notification
    // itself is dropped, since the handlers registered through it read the current state for
    // themselves.
    const auto on
        = [this, &centre](std::string_view notification, const void* sender, std::function<void()> run) {
              m_observers.push_back(centre.addObserver(name(notification), sender,
                  [run = std::move(run)](const platform::Notification&) { run(); }));
          };
    on(OnionSkinPreferences::didChangeNotification, nullptr, [this] { m_paletteToggles->applyOnionState(); });
    // The process's palettes, installed before any document window is made.
    auto& palettes = WindowPalettes::shared();
    // The four signals lead to the same refresh, so whichever palette opens or closes, the toggles
    // are brought up to date together and need not know which signal fired.
    for (auto* signal : {&palettes.previewVisibilityDidChange(), &palettes.animationVisibilityDidChange(),
             &palettes.inspectorCountDidChange(), &palettes.layersVisibilityDidChange()})
        m_observers.push_back(signal->connect([this] { m_paletteToggles->refresh(); }));
    // A change in the engine can alter the selection as well as the geometry, so both the displays
    // at the bottom and the switch beside the object follow it.
    m_observers.push_back(m_viewModel->engine()->didChange().connect([this](const auto&) {
        refreshBottomHUDs();
        refreshLinkHUD();
    }));
    // A guide is selected by a double click without any change of the canvas.
    m_observers.push_back(m_viewModel->presentation().guideSelectionDidChange().connect([this] {
        refreshBottomHUDs();
        refreshLinkHUD();
    }));
    // The monitor can be null, in which case there is nothing to subscribe to and the indicator is
    // refreshed by the other signals below.
    if (const auto& monitor = m_compatibility->monitor())
        m_observers.push_back(monitor->didChange().connect([this] { refreshCompatibilityIndicator(); }));
    m_observers.push_back(
        m_viewModel->activeVariantDidChange().connect([this] { refreshCompatibilityIndicator(); }));
    on(OutputPreferences::didChange, nullptr, [this] {
        refreshCompatibilityIndicator();
        refreshSyncStatusDot();
    });
    // A switch of weight, mode or size made elsewhere, such as from a menu, comes back through
    // this signal, and the segmented controls are set to match it.
    m_observers.push_back(m_viewModel->presentation().presentationDidChange().connect([this] {
        refreshCompatibilityIndicator();
        m_presentationControls->select();
    }));
    m_observers.push_back(m_viewModel->warningsRaised().connect(
        [this](const std::vector<OrvaneWarning>& warnings) { showWarnings(warnings); }));
    // Sets the first state by hand, since no signal has fired yet and the indicator would
    // otherwise wait for the first change.
    refreshCompatibilityIndicator();
}

void OrvaneWindowController::syncControls()
{
    m_presentationControls->select();
}

SegmentedControl& OrvaneWindowController::weightControl() const
{
    return m_presentationControls->weight();
}

SegmentedControl& OrvaneWindowController::modeControl() const
{
    return m_presentationControls->mode();
}

SegmentedControl& OrvaneWindowController::sizeControl() const
{
    return m_presentationControls->size();
}

void OrvaneWindowController::weightChanged()
{
    m_presentationControls->weightChanged();
}

void OrvaneWindowController::modeChanged()
{
    m_presentationControls->modeChanged();
}

void OrvaneWindowController::sizeChanged()
{
    m_presentationControls->sizeChanged();
}

void OrvaneWindowController::clipSlotChanged()
{
    m_statusHUDs->clipSlotChanged();
}

QToolButton* OrvaneWindowController::layersToggle() const
{
    return m_paletteToggles->layers();
}

QToolButton* OrvaneWindowController::inspectorToggle() const
{
    return m_paletteToggles->inspector();
}

QToolButton* OrvaneWindowController::previewToggle() const
{
    return m_paletteToggles->preview();
}

QToolButton* OrvaneWindowController::animationToggle() const
{
    return m_paletteToggles->animation();
}

QToolButton* OrvaneWindowController::onionToggle() const
{
    return m_paletteToggles->onion();
}

void OrvaneWindowController::toggleLayersPalette()
{
    m_paletteToggles->toggleLayers();
}

void OrvaneWindowController::toggleInspectorButton()
{
    m_paletteToggles->toggleInspector();
}

void OrvaneWindowController::togglePreviewButton()
{
    m_paletteToggles->togglePreview();
}

void OrvaneWindowController::toggleAnimationButton()
{
    m_paletteToggles->toggleAnimation();
}

void OrvaneWindowController::toggleOnionButton()
{
    m_paletteToggles->toggleOnion();
}

// Shows the window, fits the drawing to it and makes its document the current one. The order
// counts: the window has to be shown and its pending events handled before the canvas has its real
// size, and a zoom computed earlier would fit the wrong area.
void OrvaneWindowController::present()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_scrollView->canvasView().setFocus();
    // The window takes its size from the window manager before the canvas is fitted to it. Keys
    // and clicks wait until it is presented: one that closed the document here (a Ctrl+Q the
    // X server repeats from a key still held down) would leave this call and every one above it
    // in the launch holding a document that is gone.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    layoutOverlays();
    const auto guides = m_viewModel->presentation().displayGuides();
    // The guides are used only if they enclose a positive width. Missing guides, or left and right
    // guides that coincide or are swapped, fall back to fitting the whole content.
    if (guides && guides->leftX < guides->rightX) {
        // The minimum and the absolute difference make the rectangle valid whichever of the two
        // lines has the larger y. With left 100, right 700, capline -500 and baseline 200 it
        // starts at 100, -500 and measures 600 by 700.
        m_scrollView->zoom(platform::Rect::make(guides->leftX, std::min(guides->capline, guides->baseline),
                               guides->rightX - guides->leftX, std::abs(guides->baseline - guides->capline)),
            0.1);
    } else {
        m_scrollView->zoomToFit();
    }
    // Comes after the opening zoom, so the change of magnification made above reaches the readout
    // while it is not yet armed.
    m_zoomReadout->arm();
    // The document becomes the current one before the palettes are restored. The toggles are
    // refreshed after that, so that they show whichever palettes were opened again.
    FrontmostDocumentTracker::shared().setCurrentViewModel(m_viewModel);
    WindowPalettes::shared().restorePalettesOnce(platform::UserDefaults::standard());
    m_paletteToggles->refresh();
    refreshSyncStatusDot();
}

WarningsPanel* OrvaneWindowController::warningsPanel() const
{
    return m_warnings->panel();
}

WarningsPanel& OrvaneWindowController::ensureWarningsPanel()
{
    return m_warnings->ensurePanel();
}

void OrvaneWindowController::showWarnings(const std::vector<OrvaneWarning>& warnings)
{
    m_warnings->show(warnings);
}

void OrvaneWindowController::refreshSyncStatusDot()
{
    if (!m_scopeBar)
        return;
    // The first operand tests that the hook is set, as calling an empty function would throw.
    // Without a hook the dot is hidden.
    const bool shows = m_options.needsAssetCatalogSync && m_options.needsAssetCatalogSync();
    m_scopeBar->syncDot()->setVisible(shows);
}

void OrvaneWindowController::beginActivity(bool syncing)
{
    m_activityHUDs->begin(syncing);
}

void OrvaneWindowController::setProgress(double fraction)
{
    m_activityHUDs->setProgress(fraction);
}

void OrvaneWindowController::setActivityCanceller(std::function<void()> cancel)
{
    m_activityHUDs->setCanceller(std::move(cancel));
}

void OrvaneWindowController::endActivity()
{
    m_activityHUDs->end();
}

void OrvaneWindowController::activityFinished(const std::string& message)
{
    m_activityHUDs->finished(message);
}

ProgressHUD& OrvaneWindowController::progressHUD() const
{
    return m_activityHUDs->progressHUD();
}

bool OrvaneWindowController::isProgressRevealPending() const
{
    return m_activityHUDs->isProgressRevealPending();
}

QLabel* OrvaneWindowController::finishedLabel() const
{
    return m_activityHUDs->finishedLabel();
}

// Reached from the canvas's drop callback as well as directly. The result says whether the drop
// was taken and goes back to the canvas unchanged.
bool OrvaneWindowController::pasteDroppedPasteboard(platform::Pasteboard& pasteboard, platform::Point at)
{
    return m_drops->dropPasteboard(pasteboard, at);
}

bool OrvaneWindowController::importDroppedFiles(
    const std::vector<std::filesystem::path>& files, platform::Point at)
{
    // The hook for opening documents is passed along at each drop instead of being stored in the
    // drops, so the one set at that moment is used.
    return m_drops->dropFiles(files, at, openDroppedDocuments, window());
}

void OrvaneWindowController::showZoomReadout(double magnification, bool live)
{
    m_zoomReadout->show(magnification, live);
}

void OrvaneWindowController::hideZoomHUD()
{
    m_zoomReadout->hide();
}

CanvasHUD& OrvaneWindowController::zoomHUD() const
{
    return *m_zoomReadout->display();
}

QLabel* OrvaneWindowController::zoomLabel() const
{
    return m_zoomReadout->label();
}

bool OrvaneWindowController::showsZoomHUD() const
{
    return m_zoomReadout->shown();
}

int OrvaneWindowController::zoomDismissInterval() const
{
    return m_zoomReadout->dismissInterval();
}

CanvasHUD& OrvaneWindowController::variableHUD() const
{
    return m_statusHUDs->variableHUD();
}

CanvasHUD& OrvaneWindowController::weightEditHUD() const
{
    return m_statusHUDs->weightEditHUD();
}

CanvasHUD& OrvaneWindowController::marginHUD() const
{
    return m_statusHUDs->marginHUD();
}

CanvasHUD& OrvaneWindowController::pathScopeHUD() const
{
    return m_statusHUDs->pathScopeHUD();
}

CanvasHUD& OrvaneWindowController::clipHUD() const
{
    return m_statusHUDs->clipHUD();
}

// Settles which displays stand at the bottom of the canvas. The zoom readout and the status
// displays both call it when they change, and so do the observers of the engine and of the guide
// selection, so it has to give the same result when it is run repeatedly.
void OrvaneWindowController::refreshBottomHUDs()
{
    // The readout is made in installOverlays, and a call that comes earlier finds nothing to
    // arrange.
    if (!m_zoomReadout)
        return;
    // The zoom readout stands alone while it shows.
    if (m_zoomReadout->shown()) {
        m_zoomReadout->display()->show();
        m_statusHUDs->hideAll();
    } else {
        m_zoomReadout->display()->hide();
        m_statusHUDs->refresh();
    }
    // Runs after the visibilities are settled, so that the layout works with the displays that are
    // to be on screen now.
    layoutOverlays();
}

std::vector<OrvaneWarning> OrvaneWindowController::compatibilityWarnings() const
{
    return m_compatibility->warnings();
}

// The null test matters for calls that arrive before buildWindow has made the indicator, such as
// one from outside during construction.
void OrvaneWindowController::refreshCompatibilityIndicator()
{
    if (m_compatibility)
        m_compatibility->refresh();
}

void OrvaneWindowController::compatibilityIndicatorClicked()
{
    m_compatibility->clicked();
}

CanvasHUD& OrvaneWindowController::compatibilityBubble() const
{
    return m_compatibility->bubble();
}

QToolButton* OrvaneWindowController::compatibilityIndicator() const
{
    return m_compatibility->button();
}

bool OrvaneWindowController::textFieldHasKeyboard() const
{
    const QWidget* focus = QApplication::focusWidget();
    // The focus widget is that of the whole application, so it must also belong to this window: a
    // field focused in a separate palette window does not count. While the window is being
    // destroyed m_window is already null and the answer is false.
    if (!focus || !m_window || focus->window() != m_window.get())
        return false;
    // The three classes are tested one by one because none of them derives from another. A focused
    // spin box or the canvas itself does not match.
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus)
        || qobject_cast<const QPlainTextEdit*>(focus);
}

// Picks the undo history that the undo command acts on at this moment. It must be asked again for
// each use, since the answer changes when a pen session starts or ends and when the focus enters
// or leaves a text field.
platform::UndoManager* OrvaneWindowController::undoManager() const
{
    platform::UndoManager* document = m_viewModel->controller()->undoManager();
    const auto* pen = m_viewModel->contextFactory()->penTool();
    platform::UndoManager* session = pen ? pen->sessionUndoManager() : nullptr;
    // The session is chosen only if it is not null, because undoTarget is told of a session just
    // when there is one. Without a pen tool, or with one that offers no session, the document's
    // history is returned.
    return undoTarget(textFieldHasKeyboard(), session != nullptr) == UndoTarget::penSession ? session
                                                                                            : document;
}

std::shared_ptr<platform::Menu> OrvaneWindowController::canvasContextMenu(platform::Point canvasPoint,
    const std::optional<KQCanvasCore::SelectionID>& hit, KQCanvasCore::BaseLayoutEngine& engine)
{
    return canvasMenus().canvasContextMenu(canvasPoint, hit, engine);
}

std::shared_ptr<platform::Menu> OrvaneWindowController::textEditingContextMenu(
    KQCanvasCore::BaseLayoutEngine& engine)
{
    return canvasMenus().textEditingContextMenu(engine);
}

CanvasHUD& OrvaneWindowController::linkHUD() const
{
    return m_linkHUD->display();
}

SegmentedControl& OrvaneWindowController::linkControl() const
{
    return m_linkHUD->control();
}

bool OrvaneWindowController::linkHUDShown() const
{
    return m_linkHUD && m_linkHUD->shown();
}

// The scroll view's callbacks are wired before the link display is made, so a change of the
// visible area during construction can arrive here while m_linkHUD is still null.
void OrvaneWindowController::refreshLinkHUD()
{
    if (m_linkHUD)
        m_linkHUD->refresh();
}

void OrvaneWindowController::linkToggleChanged()
{
    m_linkHUD->toggleChanged();
}

void OrvaneWindowController::beginSimplifyPath()
{
    m_simplifyPath->begin();
}

// Answers false before installCommands has made the controller, so the state of the window can be
// asked for at any stage of its construction.
bool OrvaneWindowController::simplifySessionRunning() const
{
    return m_simplifyPath && m_simplifyPath->running();
}

SimplifyPathPopover* OrvaneWindowController::simplifyPopover() const
{
    return m_simplifyPath ? m_simplifyPath->popover() : nullptr;
}

// The provider is made on the first request for a menu and kept afterwards. What it offers is not
// kept: the function given to it works out the current offers each time it is called.
EditorCanvasMenuProvider& OrvaneWindowController::canvasMenus()
{
    if (!m_canvasMenus) {
        // The controller owns the provider, so a shared pointer captured in its function would
        // keep the controller alive for good.
        std::weak_ptr<OrvaneWindowController> weakSelf = weak_from_this();
        m_canvasMenus = std::make_unique<EditorCanvasMenuProvider>(m_viewModel, [weakSelf] {
            CanvasMenuOffers offers;
            // With the controller gone, the offers go back empty and the menu is made without an
            // edit title or a layer submenu.
            if (auto self = weakSelf.lock()) {
                offers.editSelectionTitle = editSelectionTitle(*self->m_viewModel);
                offers.dynamicItems.sendToLayer = [weakSelf] {
                    return SendToLayerMenu::makeMenuItem([weakSelf] {
                        // Locked again here because this innermost function runs later than the
                        // one around it, when the layer menu asks for the alternate. If the
                        // controller has gone by then, it gets null.
                        const auto alive = weakSelf.lock();
                        return alive ? alive->m_viewModel->activeAlternate() : nullptr;
                    });
                };
            }
            return offers;
        });
    }
    return *m_canvasMenus;
}

} // namespace OrvaneAppKitWidgets
