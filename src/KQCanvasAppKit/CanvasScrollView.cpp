/*
 * Holds a clip origin in view points and a magnification, and derives the scroll bars, the canvas
 * view's area and the engine's visible rectangle from them. Scrolls and zooms both end in
 * scrollClipTo, which limits the origin and passes it on. A zoom stores its magnification first,
 * because those limits depend on it, and calls magnificationDidChange afterwards if the value
 * differs. Canvas coordinates may start anywhere, while view points start at 0, so rectangles are
 * shifted by the origin of the canvas bounds on their way to and from the engine.
 */
#include "KQCanvasAppKit/CanvasScrollView.h"

#include "KQCanvasAppKit/CanvasResizeKeeping.h"
#include "KQCanvasAppKit/CanvasZoom.h"
#include "platform/ui-qt/QtEventTranslation.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <optional>
#include <utility>

namespace KQCanvasAppKit {

using platform::Point;
using platform::Rect;
using platform::Size;

CanvasScrollView::CanvasScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , wheelZoomsByDefault([] { return false; })
    , m_canvasView(new CanvasView(viewport()))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No layout manages the canvas view, so its geometry is set by hand here and again on each
    // viewport resize.
    m_canvasView->setGeometry(viewport()->rect());
}

CanvasScrollView::~CanvasScrollView() = default;

void CanvasScrollView::setEngine(std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine)
{
    m_canvasView->setEngine(std::move(engine));
    // Read back from the canvas view, since the argument has been moved from. A new engine has not
    // heard the current scale yet.
    if (const auto& current = m_canvasView->engine()) {
        current->setViewScale(m_magnification);
        if (m_showsRulers)
            configureRulers();
    }
    // The new canvas may be smaller than the old one, so the old origin is limited again; without
    // an engine it becomes 0, 0.
    scrollClipTo(m_clipOrigin);
    updateVisibleCanvasRect();
}

void CanvasScrollView::setMinZoomLevel(double level)
{
    // Zero, negative and non-finite levels are ignored and the old limit stays. The current
    // magnification is not touched until the next zoom.
    if (std::isfinite(level) && level > 0)
        m_minZoomLevel = level;
}

void CanvasScrollView::setMaxZoomLevel(double level)
{
    if (std::isfinite(level) && level > 0)
        m_maxZoomLevel = level;
}

void CanvasScrollView::setActualSizeMagnification(double magnification)
{
    if (std::isfinite(magnification) && magnification > 0)
        m_actualSizeMagnification = magnification;
}

void CanvasScrollView::setZoomLevel(double level)
{
    setMagnification(level);
}

Size CanvasScrollView::clipSize() const
{
    return {double(viewport()->width()), double(viewport()->height())};
}

Size CanvasScrollView::documentSize() const
{
    if (const auto& engine = m_canvasView->engine())
        return {engine->canvasBounds().width(), engine->canvasBounds().height()};
    return {};
}

// The clip covers its pixel size divided by the magnification: a canvas 1000 wide in a clip of 400
// pixels at magnification 2 shows 200 points, so x may run from 0 to 800. A canvas smaller than
// the clip stays at 0, and so does a coordinate that is not finite.
Point CanvasScrollView::constrained(Point origin) const
{
    const Size document = documentSize();
    const Size clip = clipSize();
    const double maxX = std::max(0.0, document.width - clip.width / m_magnification);
    const double maxY = std::max(0.0, document.height - clip.height / m_magnification);
    const auto keep
        = [](double value, double high) { return std::isfinite(value) ? std::clamp(value, 0.0, high) : 0.0; };
    return {keep(origin.x, maxX), keep(origin.y, maxY)};
}

void CanvasScrollView::syncScrollBars()
{
    // Setting a range or value makes Qt call scrollContentsBy. The flag stops that call from
    // replacing the exact origin with one rounded to whole pixels.
    m_syncingScrollBars = true;
    const Size document = documentSize();
    const Size clip = clipSize();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    // The bars count pixels, not view points: 1000 points at magnification 2 in a clip of 400 give
    // a range of 0 to 1600. Rounding up keeps the last fraction of a pixel reachable.
    horizontal->setRange(
        0, std::max(0, static_cast<int>(std::ceil(document.width * m_magnification - clip.width))));
    vertical->setRange(
        0, std::max(0, static_cast<int>(std::ceil(document.height * m_magnification - clip.height))));
    horizontal->setPageStep(std::max(1, static_cast<int>(clip.width)));
    vertical->setPageStep(std::max(1, static_cast<int>(clip.height)));
    horizontal->setSingleStep(20);
    vertical->setSingleStep(20);
    horizontal->setValue(static_cast<int>(std::lround(m_clipOrigin.x * m_magnification)));
    vertical->setValue(static_cast<int>(std::lround(m_clipOrigin.y * m_magnification)));
    m_syncingScrollBars = false;
}

void CanvasScrollView::scrollClipTo(Point origin)
{
    // The order matters: the bars and the canvas view take the limited origin, the engine's
    // rectangle is then read from the canvas view, and the listener comes last so that it finds
    // everything up to date.
    m_clipOrigin = constrained(origin);
    syncScrollBars();
    m_canvasView->setVisibleArea(m_clipOrigin, m_magnification);
    updateVisibleCanvasRect();
    if (m_horizontalRuler)
        m_horizontalRuler->update();
    if (m_verticalRuler)
        m_verticalRuler->update();
    if (onVisibleAreaChanged)
        onVisibleAreaChanged();
}

void CanvasScrollView::scrollContentsBy(int, int)
{
    if (m_syncingScrollBars)
        return;
    // The deltas are not used; the bars' values give the whole position, turned from pixels into
    // view points.
    const Point fromBars {
        horizontalScrollBar()->value() / m_magnification, verticalScrollBar()->value() / m_magnification};
    scrollClipTo(fromBars);
}

void CanvasScrollView::setMagnification(double magnification, std::optional<Point> anchor)
{
    const double next = CanvasZoom::clamped(magnification, m_minZoomLevel, m_maxZoomLevel, m_magnification);
    const Size clip = clipSize();
    const Point at = anchor.value_or(Point {clip.width / 2, clip.height / 2});
    // The view point under the anchor is found at the old magnification and placed under it again
    // at the new one. With origin 100, anchor 50 and a zoom from 1 to 2, that point is 150 and the
    // new origin 150 - 25 = 125. Near the canvas's edges the limits in scrollClipTo win and the
    // point may shift.
    const Point underAnchor {
        at.x / m_magnification + m_clipOrigin.x, at.y / m_magnification + m_clipOrigin.y};
    const bool changed = next != m_magnification;
    m_magnification = next;
    scrollClipTo({underAnchor.x - at.x / next, underAnchor.y - at.y / next});
    if (changed)
        magnificationDidChange();
}

// Called once the new magnification and origin are both in place, so onVisibleAreaChanged has
// already run when onMagnificationChanged does.
void CanvasScrollView::magnificationDidChange()
{
    if (const auto& engine = m_canvasView->engine())
        engine->setViewScale(m_magnification);
    updateVisibleCanvasRect();
    m_canvasView->update();
    if (onMagnificationChanged)
        onMagnificationChanged(m_magnification, m_isLiveMagnifyGesture);
}

void CanvasScrollView::updateVisibleCanvasRect()
{
    const auto& engine = m_canvasView->engine();
    if (!engine)
        return;
    const Size document = documentSize();
    const Rect visible
        = m_canvasView->visibleViewRect().intersection(Rect::make(0, 0, document.width, document.height));
    // With nothing of the canvas in view, as while the viewport has no size, the engine gets an
    // unbounded rectangle instead of an empty one.
    if (visible.isNull() || visible.isEmpty()) {
        engine->setVisibleCanvasRect(Rect::infinite());
        return;
    }
    const Point origin = engine->canvasBounds().origin;
    engine->setVisibleCanvasRect(visible.offsetBy(origin.x, origin.y));
}

void CanvasScrollView::canvasBoundsDidChange()
{
    // The rulers' offset comes from the origin of the canvas bounds, which may have moved along
    // with the size.
    if (m_showsRulers)
        configureRulers();
    scrollClipTo(m_clipOrigin);
    updateVisibleCanvasRect();
}

void CanvasScrollView::setShowsRulers(bool shows)
{
    // Existing rulers are deleted even when they are to be shown again. The QPointers turn null
    // with that, so layoutChildren reserves no room for a ruler that is gone.
    delete m_horizontalRuler;
    delete m_verticalRuler;
    m_showsRulers = shows;
    if (shows) {
        m_horizontalRuler = new GuideRulerView(*this, *this, GuideDragOrientation::horizontal);
        m_verticalRuler = new GuideRulerView(*this, *this, GuideDragOrientation::vertical);
        configureRulers();
        // Qt leaves a child hidden when it is created after its parent was shown, so both need an
        // explicit show.
        m_horizontalRuler->show();
        m_verticalRuler->show();
    }
    layoutChildren();
}

void CanvasScrollView::setOnRulerGuideDrag(GuideDragHandler handler)
{
    m_onRulerGuideDrag = std::move(handler);
    configureRulers();
}

void CanvasScrollView::setRulerContextMenuProvider(RulerContextMenuProvider provider)
{
    m_rulerContextMenuProvider = std::move(provider);
    configureRulers();
}

void CanvasScrollView::setHorizontalRulerAccessoryView(QWidget* view, double thickness)
{
    m_horizontalRulerAccessoryView = view;
    // Without a view the thickness is 0 whatever was passed. The layout runs again because the
    // ruler's required thickness may depend on it.
    m_horizontalRulerAccessoryThickness = view ? std::max(0.0, thickness) : 0;
    configureRulers();
    layoutChildren();
}

// Hands the rulers all their settings afresh, so each setter can store its value and call this,
// with or without rulers present. Canvas bounds starting at x = -200 give an offset of 200.
void CanvasScrollView::configureRulers()
{
    Point origin;
    if (const auto& engine = m_canvasView->engine())
        origin = engine->canvasBounds().origin;
    if (m_horizontalRuler) {
        m_horizontalRuler->setCanvasView(m_canvasView);
        m_horizontalRuler->originOffset = -origin.x;
        m_horizontalRuler->setAccessoryView(
            m_horizontalRulerAccessoryView, m_horizontalRulerAccessoryThickness);
        m_horizontalRuler->onGuideDrag = m_onRulerGuideDrag;
        m_horizontalRuler->contextMenuProvider = m_rulerContextMenuProvider;
        m_horizontalRuler->update();
    }
    if (m_verticalRuler) {
        m_verticalRuler->setCanvasView(m_canvasView);
        m_verticalRuler->originOffset = -origin.y;
        m_verticalRuler->onGuideDrag = m_onRulerGuideDrag;
        m_verticalRuler->contextMenuProvider = m_rulerContextMenuProvider;
        m_verticalRuler->update();
    }
}

void CanvasScrollView::layoutChildren()
{
    const int top = m_horizontalRuler ? m_horizontalRuler->requiredThickness() : 0;
    const int left = m_verticalRuler ? m_verticalRuler->requiredThickness() : 0;
    // The margins move and resize the viewport, so its geometry is read only after they are set.
    // The rulers then fill the margins: with a thickness of 20 the horizontal one starts 20 pixels
    // above the viewport.
    setViewportMargins(left, top, 0, 0);
    const QRect area = viewport()->geometry();
    if (m_horizontalRuler)
        m_horizontalRuler->setGeometry(area.x(), area.y() - top, area.width(), top);
    if (m_verticalRuler)
        m_verticalRuler->setGeometry(area.x() - left, area.y(), left, area.height());
    m_canvasView->setGeometry(viewport()->rect());
    scrollClipTo(m_clipOrigin);
}

void CanvasScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutChildren();
}

bool CanvasScrollView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        m_canvasView->setGeometry(viewport()->rect());
        // Runs before the base class passes the event on to resizeEvent, whose layoutChildren
        // would otherwise limit the old origin before the drawing in view was worked out.
        viewportResized();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CanvasScrollView::viewportResized()
{
    // Takes the old size and records the new one in one step. At the first resize the old size is
    // still 0, so there is nothing to keep and the origin is only limited.
    const Size before = std::exchange(m_keptClipSize, clipSize());
    const auto& engine = m_canvasView->engine();
    if (!engine || before.width <= 0 || before.height <= 0) {
        scrollClipTo(m_clipOrigin);
        return;
    }
    // The part of the drawing in view before the resize, in view points.
    std::optional<Rect> shownDrawing;
    if (const std::optional<Rect> content = engine->contentBounds()) {
        const Point origin = engine->canvasBounds().origin;
        // The magnification and origin are still those from before the resize here, so together
        // with the old size they give the area that was seen.
        const Rect shown = content->offsetBy(-origin.x, -origin.y)
                               .intersection(Rect::make(m_clipOrigin.x, m_clipOrigin.y,
                                   before.width / m_magnification, before.height / m_magnification));
        if (!shown.isNull() && !shown.isEmpty())
            shownDrawing = shown;
    }
    const auto kept = CanvasResizeKeeping::afterResize(
        {m_magnification, m_clipOrigin}, before, clipSize(), shownDrawing, m_minZoomLevel);
    const bool changed = kept.magnification != m_magnification;
    // Set directly and not through setMagnification, which would work out an origin of its own
    // about an anchor.
    m_magnification = kept.magnification;
    scrollClipTo(kept.clipOrigin);
    if (changed)
        magnificationDidChange();
}

void CanvasScrollView::zoomIn()
{
    // Zooming in multiplies by the step that zooming out divides by, so one undoes the other
    // unless a limit cut it short.
    setMagnification(m_magnification * CanvasZoom::zoomStep);
}

void CanvasScrollView::zoomOut()
{
    setMagnification(m_magnification / CanvasZoom::zoomStep);
}

void CanvasScrollView::zoomToActualSize()
{
    setMagnification(m_actualSizeMagnification);
}

void CanvasScrollView::zoomToFit()
{
    const auto& engine = m_canvasView->engine();
    if (!engine)
        return;
    // Content is fitted with padding; a canvas without any is fitted whole, with none.
    if (const std::optional<Rect> content = engine->contentBounds()) {
        zoom(CanvasZoom::widenedForFit(*content), 0.1);
        return;
    }
    const Rect canvas = engine->canvasBounds();
    zoom(Rect::make(canvas.minX(), canvas.minY(), canvas.width(), canvas.height()), 0);
}

bool CanvasScrollView::canZoomToSelection() const
{
    const auto& engine = m_canvasView->engine();
    // The same condition under which zoomToSelection does something.
    return engine && engine->selectionBounds();
}

void CanvasScrollView::zoomToSelection()
{
    const auto& engine = m_canvasView->engine();
    if (!engine)
        return;
    if (const std::optional<Rect> selection = engine->selectionBounds())
        zoom(CanvasZoom::widenedForFit(*selection), 0.1);
}

void CanvasScrollView::zoom(const Rect& canvasRect, double padding)
{
    Point origin;
    if (const auto& engine = m_canvasView->engine())
        origin = engine->canvasBounds().origin;
    // The rulers sit outside the viewport, so the clip area has no insets of its own.
    const std::optional<CanvasZoom::Fit> fit = CanvasZoom::fit(
        canvasRect.offsetBy(-origin.x, -origin.y), clipSize(), {}, padding, m_minZoomLevel, m_maxZoomLevel);
    // Without a fit, the magnification and origin stay as they are.
    if (!fit)
        return;
    const bool changed = fit->magnification != m_magnification;
    m_magnification = fit->magnification;
    scrollClipTo(fit->clipOrigin);
    if (changed)
        magnificationDidChange();
}

bool CanvasScrollView::handleWheel(const platform::InputEvent& event, bool invertedFromDevice)
{
    using platform::EventPhase;
    using platform::ModifierFlags;
    // A notched wheel reports neither phase; a trackpad scroll reports one, so it does not zoom
    // without a modifier.
    const bool discrete = event.phase == EventPhase::none && event.momentumPhase == EventPhase::none;
    const bool zoomModifier = platform::contains(event.modifierFlags, ModifierFlags::command)
        || platform::contains(event.modifierFlags, ModifierFlags::option);
    const bool byDefault = wheelZoomsByDefault && wheelZoomsByDefault();
    // The modifier reverses what the wheel does by itself. With zooming by default, a plain notch
    // zooms and one with Command or Option scrolls; otherwise only the modifier zooms.
    if ((byDefault && discrete) == zoomModifier)
        return false;
    // Momentum is swallowed, so that the zoom does not run on after the fingers lift, nor turn
    // into a scroll.
    if (event.momentumPhase != EventPhase::none)
        return true;
    double delta = event.scrollingDeltaY;
    // The toolkit turns an Option (Alt) wheel into a horizontal one.
    if (delta == 0 && platform::contains(event.modifierFlags, ModifierFlags::option))
        delta = event.scrollingDeltaX;
    if (delta == 0 || !std::isfinite(delta))
        return true;
    const double factor = CanvasZoom::wheelFactor(delta, event.hasPreciseScrollingDeltas, invertedFromDevice);
    setMagnification(m_magnification * factor, event.location);
    return true;
}

void CanvasScrollView::wheelEvent(QWheelEvent* event)
{
    const platform::InputEvent translated = platform::inputEventFromQt(*event);
    if (handleWheel(translated, event->inverted())) {
        event->accept();
        return;
    }
    // The base class moves the scroll bars, which leads back here through scrollContentsBy.
    QAbstractScrollArea::wheelEvent(event);
}

void CanvasScrollView::magnify(platform::EventPhase phase, double delta, Point anchor)
{
    using platform::EventPhase;
    // Raised before the zoom so that onMagnificationChanged reports the first step as live too.
    // The last step is still live, as the flag falls only after it and before
    // onMagnifyGestureEnded.
    if (phase == EventPhase::began || phase == EventPhase::changed)
        m_isLiveMagnifyGesture = true;
    // A delta of 0.1 at magnification 2 asks for 2.2.
    if (std::isfinite(delta) && delta != 0)
        setMagnification(m_magnification * (1 + delta), anchor);
    if (phase == EventPhase::ended || phase == EventPhase::cancelled) {
        m_isLiveMagnifyGesture = false;
        if (onMagnifyGestureEnded)
            onMagnifyGestureEnded();
    }
}

} // namespace KQCanvasAppKit
