// The controller of one document window, built in code for the view model of one open document: a
// split view with the variants sidebar on the left and the canvas (its scroll view, rulers and scope
// bar) on the right, the main toolbar with the weight, mode and size controls and the palette
// toggles, and the heads-up displays over the canvas (zoom readout, status lines, clip-slot switch,
// background progress, compatibility indicator). It keeps those in step with the view model and
// the shared palettes, turns canvas drops into content, shows the document's warnings, chooses the
// undo manager the window's Undo talks to, and carries and validates the editor's menu commands.
// The controller itself builds the window and wires it to its concerns, each an object with its
// own state in a file of its own: the toolbar (WindowToolbar) with its presentation controls
// (PresentationControls) and palette toggles (PaletteToggles); the displays over the canvas, where
// they sit (CanvasOverlayLayout), the zoom readout (ZoomReadout), the status displays (StatusHUDs),
// background activity (ActivityHUDs), the compatibility indicator (CompatibilityIndicator) and the
// link switch (LinkHUD); the warnings panel (WindowWarnings); drops (CanvasDrops); Simplify Path
// (SimplifyPathController); the insert gallery (InsertGallerySheet); and the menu commands
// (WindowViewCommands, WindowEditingCommands, WindowStructureCommands, WindowPathCommands) with
// their validation (WindowMenuValidation).
// Main thread only; made through make() because its callbacks hold it weakly.
#pragma once

#include "KQCanvasAppKit/CanvasContextMenuProvider.h"
#include "KQCanvasAppKit/CanvasScrollView.h"
#include "KQCanvasAppKit/CanvasStatusLabelController.h"
#include "OrvaneAppKit/Document/DocumentWindow.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasDropImport.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"
#include "OrvaneAppKitWidgets/DocumentWindow/EditorCommandState.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ProgressHUD.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ScopeBar.h"
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathPopover.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowActions.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowPasteboards.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/UndoManager.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Responder.h"

#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace OrvaneAppKit {
class CompiledSymbolHost;
class GuideRendererSource;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ActivityHUDs;
class CanvasDrops;
class CanvasOverlayLayout;
class CompatibilityIndicator;
class EditorCanvasMenuProvider;
class GuideEditorPresenter;
class InsertGallerySheet;
class LinkHUD;
class PaletteToggles;
class PresentationControls;
class SimplifyPathController;
class StatusHUDs;
class WindowEditingCommands;
class WindowMenuValidation;
class WindowPathCommands;
class WindowStructureCommands;
class WindowToolbar;
class WindowViewCommands;
class WindowWarnings;
class VariantsSidebarController;
class ZoomReadout;

// What a document window is made with besides its view model.
struct OrvaneWindowOptions {
    // The document's compile side, for the compatibility indicator; without it only the
    // approximate-size notice can show.
    std::shared_ptr<CompiledSymbolHost> compileHost;
    // Where canvas drops go; none makes a target that places nothing yet.
    std::shared_ptr<CanvasDropTarget> dropTarget;
    // The left pane; none shows an empty sidebar.
    QWidget* sidebar = nullptr;
    // Whether the document is linked to an asset catalog and has unsynced changes.
    std::function<bool()> needsAssetCatalogSync;
};

class OrvaneWindowController final : public DocumentWindow,
                                     public platform::Responder,
                                     public KQCanvasAppKit::CanvasContextMenuProvider,
                                     public std::enable_shared_from_this<OrvaneWindowController> {
    struct CreationToken { };

public:
    using Options = OrvaneWindowOptions;

    enum class UndoTarget { document, penSession };
    // A text field with the keyboard edits its own text against the document's history; the pen
    // takes Undo back to remove its last node only while it draws.
    static UndoTarget undoTarget(bool textFieldHasKeyboard, bool penSessionUndoAvailable);

    static std::shared_ptr<OrvaneWindowController> make(
        std::shared_ptr<OrvaneViewModel> viewModel, Options options = {});
    OrvaneWindowController(CreationToken, std::shared_ptr<OrvaneViewModel> viewModel, Options options);
    ~OrvaneWindowController() override;
    OrvaneWindowController(const OrvaneWindowController&) = delete;
    OrvaneWindowController& operator=(const OrvaneWindowController&) = delete;

    const std::shared_ptr<OrvaneViewModel>& viewModel() const { return m_viewModel; }
    QMainWindow* window() const { return m_window.get(); }
    KQCanvasAppKit::CanvasScrollView& scrollView() const { return *m_scrollView; }
    QSplitter* splitView() const { return m_splitView; }
    // The variants sidebar, unless the options brought a left pane of their own.
    VariantsSidebarController* variantsSidebarController() const { return m_variantsSidebar.get(); }
    // Opens the guide editor popover on a double-click on a guide and from "Edit Position…".
    GuideEditorPresenter& guideEditor() const { return *m_guideEditor; }
    QToolBar* toolbar() const;
    // The toolbar item of an identifier; none for one the window does not make.
    QWidget* toolbarItem(std::string_view identifier) const;
    SegmentedControl& weightControl() const;
    SegmentedControl& modeControl() const;
    SegmentedControl& sizeControl() const;
    QToolButton* layersToggle() const;
    QToolButton* inspectorToggle() const;
    QToolButton* previewToggle() const;
    QToolButton* animationToggle() const;
    QToolButton* onionToggle() const;
    ScopeBar* scopeBar() const { return m_scopeBar; }
    ProgressHUD& progressHUD() const;
    bool isProgressRevealPending() const;
    // What the last activity said as it finished, shown for a moment.
    QLabel* finishedLabel() const;
    CanvasHUD& zoomHUD() const;
    QLabel* zoomLabel() const;
    bool showsZoomHUD() const;
    int zoomDismissInterval() const;
    CanvasHUD& variableHUD() const;
    // The link display beside the selected object: whether its geometry is one for all weights.
    CanvasHUD& linkHUD() const;
    SegmentedControl& linkControl() const;
    void refreshLinkHUD();
    void linkToggleChanged();
    // Whether the link display is meant to be on screen; it fades in and out over 0.15 s.
    bool linkHUDShown() const;
    CanvasHUD& weightEditHUD() const;
    CanvasHUD& marginHUD() const;
    CanvasHUD& pathScopeHUD() const;
    CanvasHUD& clipHUD() const;
    CanvasHUD& compatibilityBubble() const;
    QToolButton* compatibilityIndicator() const;
    WarningsPanel* warningsPanel() const;
    // The panel, made (not shown) when the window has none yet.
    WarningsPanel& ensureWarningsPanel();
    // Simplify Path: opens the popover beside the one simplifiable path; nothing while one runs.
    void beginSimplifyPath();
    bool simplifySessionRunning() const;
    SimplifyPathPopover* simplifyPopover() const;

    // DocumentWindow
    void present() override;
    void showWarnings(const std::vector<OrvaneWarning>& warnings) override;
    void syncControls() override;
    void refreshSyncStatusDot() override;
    void beginActivity(bool syncing) override;
    void setProgress(double fraction) override;
    void endActivity() override;
    void setActivityCanceller(std::function<void()> cancel) override;
    void activityFinished(const std::string& message) override;

    // The actions of the window's own controls.
    void weightChanged();
    void modeChanged();
    void sizeChanged();
    void clipSlotChanged();
    void toggleLayersPalette();
    void toggleInspectorButton();
    void togglePreviewButton();
    void toggleAnimationButton();
    void toggleOnionButton();
    void compatibilityIndicatorClicked();

    // Drops on the canvas, as its callbacks hand them over.
    bool pasteDroppedPasteboard(platform::Pasteboard& pasteboard, platform::Point at);
    bool importDroppedFiles(const std::vector<std::filesystem::path>& files, platform::Point at);
    // Opens documents dropped on the canvas, after the drop is over; none refuses them.
    std::function<void(const std::vector<std::filesystem::path>&)> openDroppedDocuments;
    // Places an icon dragged out of the symbol library at the canvas point, once its source has
    // delivered it; false when no source can. None refuses library icons.
    std::function<bool(const SymbolLibraryDrop&, platform::Point)> placeDroppedLibraryIcon;

    // Zoom readout and the displays at the bottom of the canvas.
    void showZoomReadout(double magnification, bool live);
    void hideZoomHUD();
    void refreshBottomHUDs();
    std::vector<OrvaneWarning> compatibilityWarnings() const;
    void refreshCompatibilityIndicator();

    // The undo manager the window's Undo and Redo talk to.
    platform::UndoManager* undoManager() const;

    // Menu commands: the state the validation reads, and the one validation entry point.
    EditorCommandState commandState() const;
    bool validateMenuItem(platform::MenuItem& item) override;
    bool validateUserInterfaceItem(platform::UserInterfaceItem& item) override;

    // CanvasContextMenuProvider: the canvas, selection and text-editing menus of the document.
    std::shared_ptr<platform::Menu> canvasContextMenu(platform::Point canvasPoint,
        const std::optional<KQCanvasCore::SelectionID>& hit, KQCanvasCore::BaseLayoutEngine& engine) override;
    std::shared_ptr<platform::Menu> textEditingContextMenu(KQCanvasCore::BaseLayoutEngine& engine) override;

    // The pasteboard of Copy Style and Paste Style.
    static constexpr std::string_view stylePasteboardName = "com.fernwick.orvane.style";
    // Where the general and the style pasteboards come from; replaceable by tests.
    std::function<platform::Pasteboard&()> generalPasteboard;
    std::function<platform::Pasteboard&()> stylePasteboard;
    // Where the window's questions are asked (the detach of a moved proxy); replaceable by tests.
    std::function<platform::AlertPresenter&()> alertPresenter;
    // The middle of the canvas's visible part, where a plain paste lands; the origin while the
    // canvas has not been laid out.
    platform::Point viewportCentre() const;

private:
    EditorCanvasMenuProvider& canvasMenus();
    void buildWindow();
    void buildToolbar();
    void wireCanvas();
    void installOverlays(QWidget& pane);
    void layoutOverlays();
    void observe();
    // How the concerns register the actions this window performs.
    AddWindowAction actionAdder();
    // The menu commands, each set registering its actions, and their validation.
    void installCommands();
    WindowPasteboards pasteboards();
    bool textFieldHasKeyboard() const;

    std::shared_ptr<OrvaneViewModel> m_viewModel;
    std::unique_ptr<EditorCanvasMenuProvider> m_canvasMenus;
    std::unique_ptr<platform::AlertPresenter> m_alertPresenter;
    Options m_options;
    std::unique_ptr<CanvasDrops> m_drops;
    std::unique_ptr<VariantsSidebarController> m_variantsSidebar;
    std::unique_ptr<InsertGallerySheet> m_insertGallery;
    std::unique_ptr<GuideEditorPresenter> m_guideEditor;
    std::unique_ptr<QMainWindow> m_window;
    KQCanvasAppKit::CanvasScrollView* m_scrollView = nullptr;
    QSplitter* m_splitView = nullptr;
    QWidget* m_canvasPane = nullptr;
    std::unique_ptr<PresentationControls> m_presentationControls;
    std::unique_ptr<PaletteToggles> m_paletteToggles;
    std::unique_ptr<WindowToolbar> m_toolbar;
    ScopeBar* m_scopeBar = nullptr;
    std::unique_ptr<LinkHUD> m_linkHUD;
    std::unique_ptr<WindowWarnings> m_warnings;
    std::unique_ptr<CanvasOverlayLayout> m_overlays;
    std::unique_ptr<ZoomReadout> m_zoomReadout;
    std::unique_ptr<StatusHUDs> m_statusHUDs;
    std::unique_ptr<ActivityHUDs> m_activityHUDs;
    std::unique_ptr<CompatibilityIndicator> m_compatibility;
    std::shared_ptr<GuideRendererSource> m_guideSource;
    std::shared_ptr<KQCanvasAppKit::CanvasStatusLabelProviding> m_statusLabels;
    std::vector<platform::Cancellable> m_observers;
    std::unique_ptr<QObject> m_eventFilter;
    // The command sets and their validation lean on Simplify Path and on each other: they come
    // after what they reach, so that they are destroyed before it.
    std::unique_ptr<SimplifyPathController> m_simplifyPath;
    std::unique_ptr<WindowViewCommands> m_viewCommands;
    std::unique_ptr<WindowEditingCommands> m_editingCommands;
    std::unique_ptr<WindowStructureCommands> m_structureCommands;
    std::unique_ptr<WindowPathCommands> m_pathCommands;
    std::unique_ptr<WindowMenuValidation> m_menuValidation;
};

} // namespace OrvaneAppKitWidgets
