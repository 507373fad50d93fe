// The widget in which a layout engine is shown and edited. It converts between widget, view and
// canvas coordinates, hands every pointer and key event to the engine in canvas points, draws
// each frame through its renderer into a Cairo bitmap shared with the image it paints (at the
// window's device pixel ratio, only the rectangles that need it), shows status labels, keeps the
// hover cursor up to date, bridges the input method to the text being edited, runs space-bar
// panning, opens the corner-radius popover, accepts drops and asks for context menus.
//
// Coordinates: canvas points are the engine's; view points are canvas points minus the origin of
// the engine's canvasBounds; widget points (screen points) are view points minus the visible
// origin, times the magnification. The enclosing scroll view sets the visible origin and the
// magnification; a view on its own shows view point (0, 0) at its top left at magnification 1.
#pragma once

#include "KQCanvasAppKit/CanvasContextMenuProvider.h"
#include "KQCanvasAppKit/CanvasStatusLabelController.h"
#include "KQCanvasAppKit/CanvasTextInputController.h"
#include "KQCanvasAppKit/CanvasTextInputHost.h"
#include "KQCanvasAppKit/SpacebarPanController.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/CursorType.h"
#include "KQCanvasRenderer/BandRasterizer.h"
#include "KQCanvasRenderer/CanvasRenderPass.h"
#include "KQCanvasRenderer/CanvasRenderer.h"
#include "KQCanvasRenderer/DisplayList.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/ScheduledWork.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Rect.h"
#include "platform/ui/ClickCounter.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pasteboard.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

class QMimeData;

namespace KQCanvasAppKit {

class CanvasScrollHost;

class CanvasView : public QWidget, public CanvasTextInputHost {
public:
    explicit CanvasView(QWidget* parent = nullptr);
    ~CanvasView() override;

    const std::shared_ptr<KQCanvasCore::BaseLayoutEngine>& engine() const override { return m_engine; }
    void setEngine(std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine);
    const std::shared_ptr<KQCanvasRenderer::CanvasRenderer>& renderer() const override { return m_renderer; }
    void setRenderer(std::shared_ptr<KQCanvasRenderer::CanvasRenderer> renderer);

    std::shared_ptr<CanvasStatusLabelProviding> statusLabelProvider() const
    {
        return m_statusLabelProvider.lock();
    }
    void setStatusLabelProvider(const std::shared_ptr<CanvasStatusLabelProviding>& provider);
    const CanvasStatusLabelController& statusLabelController() const { return m_statusLabelController; }

    const KQCanvasCore::CursorType& hoverCursor() const { return m_hoverCursor; }
    const std::optional<platform::Point>& lastHoverCanvasPoint() const { return m_lastHoverCanvasPoint; }

    bool isSpacebarPanningEnabled() const { return m_isSpacebarPanningEnabled; }
    void setSpacebarPanningEnabled(bool enabled) { m_isSpacebarPanningEnabled = enabled; }
    const SpacebarPanController& spacePan() const { return m_spacePan; }

    // Replaceable sources of the pressed mouse buttons, of the pointer's global position and of
    // the modifier keys held now.
    std::function<Qt::MouseButtons()> pressedMouseButtons;
    std::function<QPoint()> pointerLocation;
    std::function<Qt::KeyboardModifiers()> heldModifiers;

    CanvasTextInputController& textInput();

    // Drops: files and pasteboard data of the accepted types, offered to the pasteboard callback
    // first and to the file callback when the first declines; each answers whether it took them.
    std::function<bool(const std::vector<std::filesystem::path>&, platform::Point)> onFileDrop;
    // Whether a drag of these files could make anything; none takes any files. A drag of files
    // that cannot is refused as it enters, rather than promising a copy that places nothing.
    std::function<bool(const std::vector<std::filesystem::path>&)> acceptsDroppedFiles;
    std::vector<std::string> acceptedDropTypes;
    std::function<bool(platform::Pasteboard&, platform::Point)> onPasteboardDrop;

    std::shared_ptr<CanvasContextMenuProvider> contextMenuProvider() const
    {
        return m_contextMenuProvider.lock();
    }
    void setContextMenuProvider(const std::shared_ptr<CanvasContextMenuProvider>& provider)
    {
        m_contextMenuProvider = provider;
    }
    // Shows a context menu at a global position (the window wires it to its menu bridge).
    std::function<void(const std::shared_ptr<platform::Menu>&, QPoint)> menuPresenter;

    // The last corner-radius popover shown, until the next replaces it.
    QWidget* cornerRadiusPopover() const { return m_cornerRadiusPopover; }

    // Canvas points to view points and back.
    platform::AffineTransform canvasToViewTransform() const;
    platform::AffineTransform viewToCanvasTransform() const;
    platform::Point canvasPoint(platform::Point viewPoint) const override;
    platform::Point viewPoint(platform::Point canvasPoint) const override;
    // View points to widget points and back.
    platform::Point widgetPoint(platform::Point viewPoint) const override;
    platform::Point viewPointFromWidget(platform::Point widgetPoint) const override;
    double magnification() const { return m_magnification; }
    const platform::Point& visibleOrigin() const { return m_visibleOrigin; }
    // The view point at the top left and the magnification; set by the scroll view.
    void setVisibleArea(platform::Point origin, double magnification);
    // The visible part of the view, in view points.
    platform::Rect visibleViewRect() const;

    // Drops, as the drag handlers decide them on the drag pasteboard and its file paths.
    bool hasAcceptedPasteboardType(const platform::Pasteboard& pasteboard) const;
    bool acceptsDrop(
        const platform::Pasteboard& pasteboard, const std::vector<std::filesystem::path>& files) const;
    bool performDrop(platform::Pasteboard& pasteboard, const std::vector<std::filesystem::path>& files,
        platform::Point canvasPoint);

    // Selects what is under the point, unless it is already selected, and asks the provider.
    virtual std::shared_ptr<platform::Menu> contextMenu(platform::Point canvasPoint,
        CanvasContextMenuProvider& provider, KQCanvasCore::BaseLayoutEngine& engine);
    // 8 screen points in canvas points, the scale floored at 0.0001.
    static double contextMenuHitTolerance(double viewScale);
    // The menu for a menu request at a widget point: a right click, or a control-click (a left
    // press with Control held) unless the tool takes Control at press time.
    std::shared_ptr<platform::Menu> menuForEvent(const platform::InputEvent& event);

    void feedInkSample(const platform::InputEvent& event, platform::Point canvasPoint);
    bool showCornerRadiusPopover(platform::Point canvasPoint, platform::Point viewPoint);
    void restoreArrowCursor();
    bool isPointerOverView(QPoint globalPoint) const;
    void panBy(platform::Point windowDelta);
    void updateHoverCursor(platform::Point canvasPoint);
    void refreshHoverCursorAtPointer();

    // The zoom actions of the enclosing canvas scroll view; nothing without one.
    void zoomIn();
    void zoomOut();
    void zoomToActualSize();
    void zoomToFit();
    // Select All while text is edited; false (pass it on) otherwise.
    bool selectAll();
    bool respondsToSelectAll() const;

    // The platform's events, in widget points: the Qt handlers translate and call these.
    void mouseDown(const platform::InputEvent& event);
    void mouseDragged(const platform::InputEvent& event);
    void mouseUp(const platform::InputEvent& event);
    void mouseMoved(const platform::InputEvent& event);
    void mouseExited();
    // False when the view leaves the event to the platform (no engine).
    bool flagsChanged(const platform::InputEvent& event);
    bool keyUp(const platform::InputEvent& event);

    // For the text input controller: the input method drops or refreshes what it shows.
    void discardMarkedInput() override;
    void invalidateCharacterCoordinates() override;
    QWidget& textInputWidget() override { return *this; }

    // Draws one rectangle (widget points) of the frame into the bitmap; public for the benchmarks.
    void renderFrameRect(const QRect& rect);
    // The frame as last drawn, once the pixels of one still being drawn off the main thread are in.
    const QImage& frameImage() const;
    // The list the frames are recorded into; none before the first paint.
    const KQCanvasRenderer::DisplayList* frameList() const { return m_frameList.get(); }
    // Whether the last frame's pixels are still being drawn off the main thread.
    bool isDrawingFrameInBackground() const { return m_backgroundRaster.joinable(); }
    // The frame that ends a drag shows the drag's last picture until its own pixels are drawn off
    // the main thread, when it holds at least this many drawing operations: the drop of a large
    // selection draws every moved shape afresh, which would otherwise hold up the mouse-up.
    static constexpr std::size_t defaultBackgroundRasterOperations = 4096;
    void setBackgroundRasterOperations(std::size_t count) { m_backgroundRasterOperations = count; }
    // Changes of this reason only refine what the canvas already shows (an area worked out in the
    // background replacing its stand-in): their frame, when nothing else changed, is drawn like
    // the drop's, its pixels off the main thread while the last frame stands in.
    void drawsRefinementsInBackground(KQCanvasCore::LayoutChangeReason reason)
    {
        m_refinementReasons.insert(std::move(reason));
    }
    // Readies the first step of a move for the view and the canvas as they are (the order in which
    // the engine's dependents follow a move, and the renderer's pictures): the view calls it after
    // a press on the canvas, once the press's frame is drawn and unless the drag has begun by then;
    // public for the tests and the benchmarks.
    void prepareForMove();
    // The canvas view's enclosing canvas scroll view, if any.
    CanvasScrollHost* scrollView() const;
    // The input method's questions about the text being edited.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void layoutEngineDidChange(const KQCanvasCore::LayoutContext& context);
    // Redraws the whole view, with the status labels brought up to date first.
    void setNeedsDisplay();
    void updateStatusLabels();
    void ensureFrameBitmap();
    // Records one rectangle (widget points) of the frame into the list; returns its pixel rows.
    std::pair<int, int> recordFrameRect(const QRect& rect);
    void rasteriseFrameRows(std::pair<int, int> rows);
    // Draws the rows recorded into the list on a thread of their own; the list, the bands and the
    // image are left to it until finishBackgroundRaster.
    void startBackgroundRaster(std::pair<int, int> rows, const QRect& widgetRect);
    void finishBackgroundRaster() const;
    // The frame's transform from widget points to its pixels, and from view points to widget
    // points, as every frame sets them up.
    void enterWidgetSpace(KQCanvasRenderer::DisplayList& context) const;
    void enterViewSpace(KQCanvasRenderer::DisplayList& context) const;
    // The pass of a frame of the area (widget points) into the context, in view space.
    KQCanvasRenderer::CanvasRenderPass framePass(
        KQCanvasRenderer::DisplayList& context, const platform::Rect& area) const;
    void scheduleMovePreparation();
    void backgroundRasterArrived(std::uint64_t generation, const QRect& widgetRect);
    platform::Point canvasPointOfEvent(const platform::InputEvent& event) const;
    void setHandCursor();
    bool spaceKeyDown(const platform::InputEvent& event);
    void textKeyDown(QKeyEvent& event);
    void keyDownEvent(QKeyEvent& event);
    void routeMouse(const platform::InputEvent& event);
    void resetSpacePan();
    // The keyboard's events go elsewhere while the view lacks the focus: the menu bar takes the
    // release of a lone Alt, and a window manager may take a click with Alt held. Whatever shows
    // what a modifier key does is set again from the keys held as the focus goes and comes back.
    void followHeldModifiers();
    std::vector<std::filesystem::path> fileURLs(const QMimeData& mimeData) const;

    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> m_engine;
    std::shared_ptr<KQCanvasRenderer::CanvasRenderer> m_renderer;
    platform::Cancellable m_engineConnection;
    std::weak_ptr<CanvasStatusLabelProviding> m_statusLabelProvider;
    CanvasStatusLabelController m_statusLabelController;
    KQCanvasCore::CursorType m_hoverCursor;
    std::optional<platform::Point> m_lastHoverCanvasPoint;
    bool m_isSpacebarPanningEnabled = false;
    SpacebarPanController m_spacePan;
    std::unique_ptr<CanvasTextInputController> m_textInput;
    std::weak_ptr<CanvasContextMenuProvider> m_contextMenuProvider;
    QPointer<QWidget> m_cornerRadiusPopover;
    platform::ClickCounter m_clicks;
    platform::Point m_visibleOrigin;
    double m_magnification = 1;
    // The frame is recorded into the list, then drawn by the bands into the image they keep in
    // step with.
    std::unique_ptr<KQCanvasRenderer::BandRasterizer> m_frameBands;
    std::unique_ptr<KQCanvasRenderer::DisplayList> m_frameList;
    QImage m_frameImage;
    double m_frameScale = 0;
    // Whether the last frame was drawn during a drag: the next one without a drag ends it.
    bool m_framedDuringDrag = false;
    std::size_t m_backgroundRasterOperations = defaultBackgroundRasterOperations;
    mutable std::thread m_backgroundRaster;
    std::uint64_t m_backgroundRasterGeneration = 0;
    // Set by every request for a new frame: pixels drawn in the background for an older one then
    // only stand in until that frame is drawn.
    bool m_changedSinceBackgroundRaster = false;
    // The next paint shows the pixels drawn in the background as they are.
    bool m_showsBackgroundRaster = false;
    std::unordered_set<KQCanvasCore::LayoutChangeReason> m_refinementReasons;
    // What the frame asked for since the last paint needs: nothing, a refinement only, or more.
    enum class PendingFrame { none, refinement, full };
    PendingFrame m_pendingFrame = PendingFrame::none;
    platform::ScheduledWork m_movePreparation;
    // Lets what the background thread hands back find out whether the view is still there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // A tablet pen's press, drags and release arrive as tablet events; the mouse events Qt makes
    // of them afterwards are dropped.
    bool m_tabletStroke = false;
};

} // namespace KQCanvasAppKit
