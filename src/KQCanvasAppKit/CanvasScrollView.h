// The scroll view around the canvas view: it owns zooming (limits, steps, wheel and pinch about
// the pointer, actual size, fit to content, to the selection or to any canvas rectangle), keeps
// the engine told of the view scale and of the visible part of the canvas, sizes the scrollable
// area to the engine's canvas bounds and shows the two guide rulers.
//
// The canvas view fills the viewport and draws at the magnification itself; the clip origin is the
// view point shown at the viewport's top left, kept within the canvas. A change of the viewport's
// size keeps what was in view in view (CanvasResizeKeeping).
#pragma once

#include "KQCanvasAppKit/CanvasScrollHost.h"
#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasAppKit/GuideRulerView.h"
#include "platform/ui/InputEvent.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <memory>

namespace KQCanvasAppKit {

class CanvasScrollView final : public QAbstractScrollArea, public CanvasScrollHost {
public:
    explicit CanvasScrollView(QWidget* parent = nullptr);
    ~CanvasScrollView() override;

    CanvasView& canvasView() { return *m_canvasView; }
    const std::shared_ptr<KQCanvasCore::BaseLayoutEngine>& engine() const { return m_canvasView->engine(); }
    void setEngine(std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine);
    bool isSpacebarPanningEnabled() const { return m_canvasView->isSpacebarPanningEnabled(); }
    void setSpacebarPanningEnabled(bool enabled) { m_canvasView->setSpacebarPanningEnabled(enabled); }

    double minZoomLevel() const { return m_minZoomLevel; }
    void setMinZoomLevel(double level);
    double maxZoomLevel() const { return m_maxZoomLevel; }
    void setMaxZoomLevel(double level);
    double actualSizeMagnification() const override { return m_actualSizeMagnification; }
    void setActualSizeMagnification(double magnification);
    double zoomLevel() const { return m_magnification; }
    void setZoomLevel(double level);
    double magnification() const override { return m_magnification; }
    // Clamped to the limits; the widget point under the anchor stays in place, else the centre.
    void setMagnification(double magnification, std::optional<platform::Point> anchor = std::nullopt);

    // Told after every change of magnification, with whether a pinch is in progress.
    std::function<void(double, bool)> onMagnificationChanged;
    // Told after every change of the part of the canvas in view (a scroll by the bars or by a
    // call, a zoom, a resize of the viewport), once the canvas view draws that part: overlays
    // placed over the drawing read their places from the view then.
    std::function<void()> onVisibleAreaChanged;
    std::function<void()> onMagnifyGestureEnded;
    // Asked on every wheel event: whether the plain wheel zooms.
    std::function<bool()> wheelZoomsByDefault;
    bool isLiveMagnifyGesture() const { return m_isLiveMagnifyGesture; }

    bool showsRulers() const { return m_showsRulers; }
    void setShowsRulers(bool shows);
    GuideRulerView* horizontalRuler() const { return m_horizontalRuler; }
    GuideRulerView* verticalRuler() const { return m_verticalRuler; }
    const GuideDragHandler& onRulerGuideDrag() const { return m_onRulerGuideDrag; }
    void setOnRulerGuideDrag(GuideDragHandler handler);
    const RulerContextMenuProvider& rulerContextMenuProvider() const { return m_rulerContextMenuProvider; }
    void setRulerContextMenuProvider(RulerContextMenuProvider provider);
    void setHorizontalRulerAccessoryView(QWidget* view, double thickness);

    // The view point at the viewport's top left; scrolling keeps it within the canvas.
    platform::Point clipOrigin() const override { return m_clipOrigin; }
    void scrollClipTo(platform::Point origin) override;
    platform::Size clipSize() const;

    void zoomIn() override;
    void zoomOut() override;
    void zoomToActualSize() override;
    void zoomToFit() override;
    void zoomToSelection();
    bool canZoomToSelection() const;
    void zoom(const platform::Rect& canvasRect, double padding);

    // A wheel event in viewport coordinates; true when it zoomed (or was dropped as a zoom), false
    // when it should scroll.
    bool handleWheel(const platform::InputEvent& event, bool invertedFromDevice);
    // A pinch step: the change of magnification as a fraction, about a viewport point.
    void magnify(platform::EventPhase phase, double delta, platform::Point anchor) override;
    QWidget* eventViewport() const override { return viewport(); }

    // After a change of the engine's canvas bounds.
    void canvasBoundsDidChange() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void magnificationDidChange();
    // Keeps what was in view in view as the viewport changes its size.
    void viewportResized();
    void updateVisibleCanvasRect();
    void configureRulers();
    void layoutChildren();
    void syncScrollBars();
    platform::Size documentSize() const;
    platform::Point constrained(platform::Point origin) const;

    CanvasView* m_canvasView;
    double m_minZoomLevel = 0.1;
    double m_maxZoomLevel = 4.0;
    double m_actualSizeMagnification = 1.0;
    double m_magnification = 1.0;
    platform::Point m_clipOrigin;
    // The viewport's size the view was last laid out for.
    platform::Size m_keptClipSize;
    bool m_isLiveMagnifyGesture = false;
    bool m_syncingScrollBars = false;
    bool m_showsRulers = false;
    QPointer<GuideRulerView> m_horizontalRuler;
    QPointer<GuideRulerView> m_verticalRuler;
    GuideDragHandler m_onRulerGuideDrag;
    RulerContextMenuProvider m_rulerContextMenuProvider;
    QPointer<QWidget> m_horizontalRulerAccessoryView;
    double m_horizontalRulerAccessoryThickness = 0;
};

} // namespace KQCanvasAppKit
