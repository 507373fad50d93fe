#include "KQCanvasAppKit/CanvasView.h"

#include "KQCanvasAppKit/CanvasCursors.h"
#include "KQCanvasAppKit/CanvasScrollHost.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "platform/foundation/MainQueue.h"
#include "platform/graphics/Color.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <span>

namespace KQCanvasAppKit {

using namespace KQCanvasCore;
using platform::AffineTransform;
using platform::Point;
using platform::Rect;

CanvasView::CanvasView(QWidget* parent)
    : QWidget(parent)
    , pressedMouseButtons([] { return QGuiApplication::mouseButtons(); })
    , pointerLocation([] { return QCursor::pos(); })
    , heldModifiers([] { return QGuiApplication::queryKeyboardModifiers(); })
    , m_renderer(std::make_shared<KQCanvasRenderer::ImmediateModeRenderer>())
    , m_hoverCursor(CursorType::make(CursorType::Kind::arrow))
    , m_clicks(QApplication::doubleClickInterval() / 1000.0, QApplication::startDragDistance())
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TabletTracking);
}

CanvasView::~CanvasView()
{
    // Before any member goes: the engine may outlive the view, and the raster thread uses the
    // frame's list, bands and image.
    m_engineConnection.cancel();
    m_movePreparation.cancel();
    finishBackgroundRaster();
}

void CanvasView::setEngine(std::shared_ptr<BaseLayoutEngine> engine)
{
    m_engineConnection.cancel();
    m_engine = std::move(engine);
    if (m_engine)
        m_engineConnection = m_engine->didChange().connect(
            [this](const LayoutContext& context) { layoutEngineDidChange(context); });
    m_renderer->setEngine(m_engine);
    textInput().textEditingStateDidChange();
    setNeedsDisplay();
}

void CanvasView::setRenderer(std::shared_ptr<KQCanvasRenderer::CanvasRenderer> renderer)
{
    if (!renderer)
        return;
    m_renderer = std::move(renderer);
    m_renderer->setEngine(m_engine);
    setNeedsDisplay();
}

void CanvasView::setStatusLabelProvider(const std::shared_ptr<CanvasStatusLabelProviding>& provider)
{
    m_statusLabelProvider = provider;
    setNeedsDisplay();
}

CanvasTextInputController& CanvasView::textInput()
{
    if (!m_textInput)
        m_textInput = std::make_unique<CanvasTextInputController>(*this);
    return *m_textInput;
}

AffineTransform CanvasView::canvasToViewTransform() const
{
    if (!m_engine)
        return AffineTransform::identity();
    const Point origin = m_engine->canvasBounds().origin;
    return AffineTransform::translation(-origin.x, -origin.y);
}

AffineTransform CanvasView::viewToCanvasTransform() const
{
    return canvasToViewTransform().inverted();
}

Point CanvasView::canvasPoint(Point viewPoint) const
{
    return viewToCanvasTransform().apply(viewPoint);
}

Point CanvasView::viewPoint(Point canvasPoint) const
{
    return canvasToViewTransform().apply(canvasPoint);
}

Point CanvasView::widgetPoint(Point viewPoint) const
{
    return {(viewPoint.x - m_visibleOrigin.x) * m_magnification,
        (viewPoint.y - m_visibleOrigin.y) * m_magnification};
}

Point CanvasView::viewPointFromWidget(Point widgetPoint) const
{
    return {widgetPoint.x / m_magnification + m_visibleOrigin.x,
        widgetPoint.y / m_magnification + m_visibleOrigin.y};
}

void CanvasView::setVisibleArea(Point origin, double magnification)
{
    // The scroll view keeps the magnification within its limits; this only refuses what would
    // break the conversions.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(magnification)
        || magnification <= 0)
        return;
    if (origin == m_visibleOrigin && magnification == m_magnification)
        return;
    m_visibleOrigin = origin;
    m_magnification = magnification;
    setNeedsDisplay();
}

Rect CanvasView::visibleViewRect() const
{
    return Rect::make(
        m_visibleOrigin.x, m_visibleOrigin.y, width() / m_magnification, height() / m_magnification);
}

CanvasScrollHost* CanvasView::scrollView() const
{
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto* scroll = dynamic_cast<CanvasScrollHost*>(ancestor))
            return scroll;
    return nullptr;
}

void CanvasView::layoutEngineDidChange(const LayoutContext& context)
{
    if (context.editingScopeChanged)
        textInput().textEditingStateDidChange();
    if (context.cursorInvalidated && m_engine && !m_engine->hasActiveInteraction())
        refreshHoverCursorAtPointer();
    if (context.canvasBoundsChanged)
        if (CanvasScrollHost* scroll = scrollView())
            scroll->canvasBoundsDidChange();
    LayoutContext bare = context;
    bare.customReasons.clear();
    bare.origin.reset();
    const bool refinesOnly = bare == LayoutContext::empty && !context.customReasons.empty()
        && std::all_of(context.customReasons.begin(), context.customReasons.end(),
            [&](const LayoutChangeReason& reason) { return m_refinementReasons.contains(reason); });
    const PendingFrame pending = m_pendingFrame;
    setNeedsDisplay();
    if (refinesOnly && pending != PendingFrame::full)
        m_pendingFrame = PendingFrame::refinement;
}

void CanvasView::setNeedsDisplay()
{
    m_pendingFrame = PendingFrame::full;
    m_changedSinceBackgroundRaster = true;
    m_showsBackgroundRaster = false;
    updateStatusLabels();
    update();
}

void CanvasView::updateStatusLabels()
{
    std::vector<StatusLabel> labels;
    if (m_engine) {
        if (MouseEventContext* mouse = m_engine->currentMouseContext())
            labels = mouse->statusLabels(*m_engine);
        if (HoverEventContext* hover = m_engine->currentHoverContext()) {
            std::vector<StatusLabel> hoverLabels = hover->statusLabels(*m_engine);
            labels.insert(labels.end(), hoverLabels.begin(), hoverLabels.end());
        }
    }
    const std::shared_ptr<CanvasStatusLabelProviding> provider = statusLabelProvider();
    m_statusLabelController.update(labels, *this, provider.get(), *this,
        [this](platform::Point canvasPoint) { return widgetPoint(viewPoint(canvasPoint)); });
}

void CanvasView::ensureFrameBitmap()
{
    finishBackgroundRaster();
    const double scale = devicePixelRatioF();
    const int pixelWidth = std::max(1, static_cast<int>(std::ceil(width() * scale)));
    const int pixelHeight = std::max(1, static_cast<int>(std::ceil(height() * scale)));
    if (m_frameBands && m_frameScale == scale && m_frameBands->pixelWidth() == pixelWidth
        && m_frameBands->pixelHeight() == pixelHeight)
        return;
    m_frameScale = scale;
    m_frameBands = KQCanvasRenderer::BandRasterizer::create(
        pixelWidth, pixelHeight, KQCanvasRenderer::BandRasterizer::defaultBandCount());
    if (m_frameBands) {
        // Each frame starts by copying the window colour over its area, so a band whose part
        // of the frame is unchanged (away from what a drag moves) can keep its pixels.
        m_frameBands->setKeepsUnchangedBands(true);
        m_frameImage = QImage(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    }
    if (!m_frameBands || m_frameImage.isNull()) {
        m_frameBands.reset();
        m_frameList.reset();
        m_frameImage = QImage();
        return;
    }
    m_frameList = std::make_unique<KQCanvasRenderer::DisplayList>(pixelWidth, pixelHeight);
    m_frameImage.setDevicePixelRatio(scale);
    renderFrameRect(rect());
}

void CanvasView::renderFrameRect(const QRect& widgetRect)
{
    finishBackgroundRaster();
    if (!m_frameBands || !m_frameList)
        return;
    rasteriseFrameRows(recordFrameRect(widgetRect));
}

std::pair<int, int> CanvasView::recordFrameRect(const QRect& widgetRect)
{
    KQCanvasRenderer::DisplayList& context = *m_frameList;
    context.reset();
    const double scale = m_frameScale;
    const Rect area = Rect::make(widgetRect.x(), widgetRect.y(), widgetRect.width(), widgetRect.height());
    context.saveState();
    enterWidgetSpace(context);
    context.clipToRect(area);
    const QColor window = palette().color(QPalette::Window);
    context.setBlendMode(platform::BlendMode::copy);
    context.setFillColor(platform::Color::sRGB(window.redF(), window.greenF(), window.blueF()));
    context.fillRect(area);
    context.setBlendMode(platform::BlendMode::normal);
    enterViewSpace(context);
    m_renderer->render(framePass(context, area));
    context.restoreState();
    // The clip keeps the frame inside the area's pixel rows.
    return {
        static_cast<int>(std::floor(area.minY() * scale)), static_cast<int>(std::ceil(area.maxY() * scale))};
}

void CanvasView::enterWidgetSpace(KQCanvasRenderer::DisplayList& context) const
{
    // The bitmap's space is y up in pixels; the frame is drawn in widget points, y down.
    context.translate(0, context.pixelHeight());
    context.scale(m_frameScale, -m_frameScale);
}

void CanvasView::enterViewSpace(KQCanvasRenderer::DisplayList& context) const
{
    context.scale(m_magnification, m_magnification);
    context.translate(-m_visibleOrigin.x, -m_visibleOrigin.y);
}

KQCanvasRenderer::CanvasRenderPass CanvasView::framePass(
    KQCanvasRenderer::DisplayList& context, const Rect& area) const
{
    const Point topLeft = viewPointFromWidget({area.minX(), area.minY()});
    const Rect dirty
        = Rect::make(topLeft.x, topLeft.y, area.width() / m_magnification, area.height() / m_magnification);
    const Rect bounds = m_engine
        ? Rect::make(0, 0, m_engine->canvasBounds().width(), m_engine->canvasBounds().height())
        : visibleViewRect();
    return KQCanvasRenderer::CanvasRenderPass::make(
        context, dirty, bounds, canvasToViewTransform(), m_engine ? m_engine->viewScale() : 1.0);
}

void CanvasView::prepareForMove()
{
    if (!m_engine || m_engine->hasActiveDrag())
        return;
    m_engine->readyForDrag();
    if (!m_frameBands)
        return;
    // A list of the frame's size and transform, into which nothing is recorded: the renderer reads
    // from it where the frame puts the canvas.
    KQCanvasRenderer::DisplayList context(m_frameBands->pixelWidth(), m_frameBands->pixelHeight());
    enterWidgetSpace(context);
    enterViewSpace(context);
    m_renderer->prepareForMove(framePass(context, Rect::make(0, 0, width(), height())));
}

void CanvasView::scheduleMovePreparation()
{
    m_movePreparation.cancel();
    // Behind the press's own frame, which shows the user the press took.
    m_movePreparation = platform::MainQueue::shared()->after(0, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired())
            prepareForMove();
    });
}

void CanvasView::rasteriseFrameRows(std::pair<int, int> rows)
{
    m_frameBands->draw(*m_frameList, rows.first, rows.second,
        std::span<std::uint8_t>(m_frameImage.bits(), static_cast<std::size_t>(m_frameImage.sizeInBytes())),
        static_cast<std::size_t>(m_frameImage.bytesPerLine()));
}

void CanvasView::startBackgroundRaster(std::pair<int, int> rows, const QRect& widgetRect)
{
    m_changedSinceBackgroundRaster = false;
    const std::uint64_t generation = ++m_backgroundRasterGeneration;
    // Taken here, so that the image is made the view's own on this thread.
    const std::span<std::uint8_t> pixels(
        m_frameImage.bits(), static_cast<std::size_t>(m_frameImage.sizeInBytes()));
    const auto stride = static_cast<std::size_t>(m_frameImage.bytesPerLine());
    m_backgroundRaster = std::thread(
        [this, rows, pixels, stride, generation, widgetRect, alive = std::weak_ptr<bool>(m_alive)] {
            // A thread of its own rather than a task, so that a pool busy with compiles cannot hold
            // the frame back: the bands still spread over whatever of the pool is free.
            m_frameBands->draw(*m_frameList, rows.first, rows.second, pixels, stride);
            platform::MainQueue::shared()->async([this, generation, widgetRect, alive] {
                if (!alive.expired())
                    backgroundRasterArrived(generation, widgetRect);
            });
        });
}

void CanvasView::finishBackgroundRaster() const
{
    if (m_backgroundRaster.joinable())
        m_backgroundRaster.join();
}

void CanvasView::backgroundRasterArrived(std::uint64_t generation, const QRect& widgetRect)
{
    // A paint since has waited for these pixels, and drawn over them what it needed.
    if (generation != m_backgroundRasterGeneration || !m_backgroundRaster.joinable())
        return;
    finishBackgroundRaster();
    // A change since asked for a frame of its own, which draws as usual.
    if (m_changedSinceBackgroundRaster)
        return;
    m_showsBackgroundRaster = true;
    update(widgetRect);
}

const QImage& CanvasView::frameImage() const
{
    finishBackgroundRaster();
    return m_frameImage;
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    // The bands, the list and the image are the raster thread's until it is done.
    finishBackgroundRaster();
    const bool showsBackgroundRaster = std::exchange(m_showsBackgroundRaster, false);
    const bool fresh = !m_frameBands || m_frameScale != devicePixelRatioF();
    ensureFrameBitmap();
    const bool dragging = m_engine && m_engine->hasActiveDrag();
    // A drag's frames are small once its picture is laid: the full frame before its first step
    // is destroyed off the main thread, which that step would otherwise wait for.
    if (m_frameList)
        m_frameList->setDestroysLargeFramesElsewhere(dragging);
    const bool dragEnded = std::exchange(m_framedDuringDrag, dragging) && !dragging;
    const bool refinement = std::exchange(m_pendingFrame, PendingFrame::none) == PendingFrame::refinement;
    std::optional<std::pair<int, int>> background;
    if (!fresh && !showsBackgroundRaster && m_frameBands && m_frameList) {
        if ((dragEnded || refinement) && event->region().rectCount() == 1) {
            // Such a frame is most often drawn in the background, where its fills are drawn as
            // they are, rather than first made into pictures on this thread.
            m_frameList->setMakesFillPictures(false);
            const std::pair<int, int> rows = recordFrameRect(event->region().boundingRect());
            m_frameList->setMakesFillPictures(true);
            // The image still holds the drag's last frame (the selection where it was let go,
            // to within half a pixel) or one that a refinement only sharpens, which stands in
            // until the exact frame is drawn.
            if (m_frameList->operationCount() >= m_backgroundRasterOperations)
                background = rows;
            else
                rasteriseFrameRows(rows);
        } else {
            for (const QRect& dirty : event->region())
                renderFrameRect(dirty);
        }
    }
    if (m_frameImage.isNull())
        return;
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& dirty : event->region()) {
            const QRectF source(dirty.x() * m_frameScale, dirty.y() * m_frameScale,
                dirty.width() * m_frameScale, dirty.height() * m_frameScale);
            painter.drawImage(QRectF(dirty), m_frameImage, source);
        }
    }
    if (background)
        startBackgroundRaster(*background, event->region().boundingRect());
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    finishBackgroundRaster();
    QWidget::resizeEvent(event);
    m_frameBands.reset();
    m_frameList.reset();
    m_frameImage = QImage();
    setNeedsDisplay();
}

void CanvasView::updateHoverCursor(Point canvasPoint)
{
    if (!m_engine)
        return;
    std::optional<CursorType> cursor;
    if (const std::shared_ptr<EventContextFactory>& factory = m_engine->eventContextFactory())
        cursor = factory->cursor(canvasPoint, *m_engine);
    if (!cursor) {
        cursor = CursorType::make(CursorType::Kind::arrow);
        if (const std::optional<HandleHit> hit = m_engine->handleHit(canvasPoint); hit && hit->handle)
            cursor = hit->handle->cursor().value_or(CursorType::make(CursorType::Kind::arrow));
    }
    m_hoverCursor = *cursor;
    setCursor(qtCursor(m_hoverCursor));
}

void CanvasView::refreshHoverCursorAtPointer()
{
    if (m_spacePan.isEngaged() || !window() || !isVisible())
        return;
    const QPoint global = pointerLocation();
    if (!isPointerOverView(global))
        return;
    const QPoint local = mapFromGlobal(global);
    m_lastHoverCanvasPoint = canvasPoint(viewPointFromWidget({double(local.x()), double(local.y())}));
    updateHoverCursor(*m_lastHoverCanvasPoint);
}

void CanvasView::restoreArrowCursor()
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton || m_spacePan.isEngaged())
        return;
    // A cursor someone else set stays.
    if (!testAttribute(Qt::WA_SetCursor) || cursor() == qtCursor(m_hoverCursor))
        setCursor(Qt::ArrowCursor);
}

bool CanvasView::isPointerOverView(QPoint globalPoint) const
{
    if (!window() || !isVisible())
        return false;
    return rect().contains(mapFromGlobal(globalPoint));
}

void CanvasView::setHandCursor()
{
    switch (m_spacePan.state) {
    case SpacebarPanController::State::armed:
        setCursor(Qt::OpenHandCursor);
        break;
    case SpacebarPanController::State::panning:
        setCursor(Qt::ClosedHandCursor);
        break;
    case SpacebarPanController::State::inactive:
        setCursor(qtCursor(m_hoverCursor));
        break;
    }
}

void CanvasView::panBy(Point windowDelta)
{
    CanvasScrollHost* scroll = scrollView();
    if (!scroll)
        return;
    const double magnification = std::max(scroll->magnification(), 0.0001);
    // Widget y grows downwards like the view's, so the content follows the hand on both axes.
    const Point origin = scroll->clipOrigin();
    scroll->scrollClipTo(
        {origin.x - windowDelta.x / magnification, origin.y - windowDelta.y / magnification});
}

void CanvasView::zoomIn()
{
    if (CanvasScrollHost* scroll = scrollView())
        scroll->zoomIn();
}

void CanvasView::zoomOut()
{
    if (CanvasScrollHost* scroll = scrollView())
        scroll->zoomOut();
}

void CanvasView::zoomToActualSize()
{
    if (CanvasScrollHost* scroll = scrollView())
        scroll->zoomToActualSize();
}

void CanvasView::zoomToFit()
{
    if (CanvasScrollHost* scroll = scrollView())
        scroll->zoomToFit();
}

bool CanvasView::respondsToSelectAll() const
{
    return m_engine && m_engine->textEditing().activeTextEditor();
}

bool CanvasView::selectAll()
{
    if (!respondsToSelectAll())
        return false;
    textInput().selectAllText();
    return true;
}

void CanvasView::discardMarkedInput()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void CanvasView::invalidateCharacterCoordinates()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

} // namespace KQCanvasAppKit
