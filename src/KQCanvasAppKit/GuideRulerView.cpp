/*
 * Paints a ruler beside the canvas, turns mouse pulls on it into guide drag reports and passes on
 * context menu requests. Three coordinates are in play: ruler positions in widget pixels, view
 * coordinates from the scroll host's clip origin and magnification, and the printed values, which
 * are view coordinates minus originOffset. Painting converts between them here, while pointer
 * positions are mapped by the canvas view itself. A pull begins on a left press and ends once,
 * through endPull, whether by release, Escape, or loss of focus, grab, visibility or activation.
 */
#include "KQCanvasAppKit/GuideRulerView.h"

#include "KQCanvasAppKit/CanvasScrollHost.h"
#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasAppKit/CanvasZoom.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace KQCanvasAppKit {

using platform::Point;

GuideRulerView::GuideRulerView(
    QWidget& parent, CanvasScrollHost& scrollView, GuideDragOrientation orientation)
    : QWidget(&parent)
    , m_scrollView(scrollView)
    , m_orientation(orientation)
{
    // A pull takes the focus, which is what lets focusOutEvent notice its loss.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(false);
}

CanvasView* GuideRulerView::canvasView() const
{
    return m_canvasView;
}

void GuideRulerView::setCanvasView(CanvasView* view)
{
    m_canvasView = view;
}

int GuideRulerView::requiredThickness() const
{
    // Rounded up so that a fractional accessory is not cut off: 12.5 gives 20 + 13 = 33.
    return ruleThickness + static_cast<int>(std::ceil(accessoryThickness()));
}

void GuideRulerView::setAccessoryView(QWidget* view, double thickness)
{
    // The outgoing view is hidden but stays a child of the ruler; one that has since been given
    // another parent is left alone.
    if (m_accessoryView && m_accessoryView != view && m_accessoryView->parent() == this)
        m_accessoryView->hide();
    // Only the top ruler takes an accessory; on the left one the view is ignored and the thickness
    // stays 0.
    m_accessoryView = m_orientation == GuideDragOrientation::horizontal ? view : nullptr;
    m_accessoryThickness = m_accessoryView ? std::max(0.0, thickness) : 0;
    if (m_accessoryView) {
        m_accessoryView->setParent(this);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        m_accessoryView->show();
    }
    layoutAccessory();
}

void GuideRulerView::layoutAccessory()
{
    if (!m_accessoryView)
        return;
    const QRect wanted(0, 0, width(), static_cast<int>(std::ceil(m_accessoryThickness)));
    if (m_accessoryView->geometry() != wanted)
        m_accessoryView->setGeometry(wanted);
}

void GuideRulerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutAccessory();
}

double GuideRulerView::rulerCoordinate(double view) const
{
    const Point origin = m_scrollView.clipOrigin();
    const double start = m_orientation == GuideDragOrientation::horizontal ? origin.x : origin.y;
    // With the clip starting at 100 and magnification 2, view 130 is at ruler 60; viewCoordinate
    // turns 60 back into 130.
    return (view - start) * m_scrollView.magnification();
}

double GuideRulerView::viewCoordinate(double ruler) const
{
    const Point origin = m_scrollView.clipOrigin();
    const double start = m_orientation == GuideDragOrientation::horizontal ? origin.x : origin.y;
    return ruler / m_scrollView.magnification() + start;
}

std::vector<double> GuideRulerView::fineTickPositions() const
{
    std::vector<double> positions;
    if (!m_canvasView)
        return positions;
    const double reference = m_scrollView.actualSizeMagnification();
    // The small tolerance keeps the ticks when a zoom to actual size lands a rounding error below
    // it.
    if (m_scrollView.magnification() < 0.999 * reference)
        return positions;
    const double length = m_orientation == GuideDragOrientation::horizontal ? width() : height();
    const double base = originOffset;
    // Widened by one point at both ends so that ticks on the very edge are not lost.
    const double lo = viewCoordinate(0) - base - 1;
    const double hi = viewCoordinate(length) - base + 1;
    for (const double value : CanvasZoom::fineTickValues(lo, hi))
        positions.push_back(CanvasZoom::pixelCentred(rulerCoordinate(value + base)));
    return positions;
}

void GuideRulerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool horizontal = m_orientation == GuideDragOrientation::horizontal;
    const double accessory = accessoryThickness();
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QColor markColor = palette().color(QPalette::WindowText);
    painter.setPen(QPen(markColor, 1));
    const double length = horizontal ? width() : height();
    // Half a pixel in, so that the one-pixel line fills a single pixel row or column.
    const double far = horizontal ? height() - 0.5 : width() - 0.5;
    // The edge next to the canvas.
    if (horizontal)
        painter.drawLine(QPointF(0, far), QPointF(length, far));
    else
        painter.drawLine(QPointF(far, 0), QPointF(far, length));

    const double magnification = m_scrollView.magnification();
    const double step = CanvasZoom::labelStep(magnification);
    // Ten divisions per label where they stand at least 5 pixels apart, otherwise two: a step of
    // 100 gives marks every 10 at magnification 1, but every 50 at 0.4, where tenths would be 4
    // pixels apart.
    const double minor = step / 10 * magnification >= 5 ? step / 10 : step / 2;
    // Rounded down to a multiple of the spacing, so that marks stay on round values while
    // scrolling and the first lies at or before the edge.
    const double first = std::floor((viewCoordinate(0) - originOffset) / minor) * minor;
    const double last = viewCoordinate(length) - originOffset;
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    QPainterPath marks;
    // Counted rather than accumulated, so that far from the origin the marks still end.
    const double count
        = std::isfinite(first) && std::isfinite(last) ? std::floor((last - first) / minor) + 1 : 0;
    // Runs one mark beyond the end: from 30 to 95 by 10 the count is 7, and index 7 gives 100. The
    // cap bounds the work for an extreme range.
    for (double index = 0; index <= std::min(count, 10000.0); ++index) {
        const double value = first + index * minor;
        const double at = CanvasZoom::pixelCentred(rulerCoordinate(value + originOffset));
        const double ratio = value / step;
        // Compared with a tolerance because the values are computed in floating point. With a step
        // of 100, 200 is major and labelled, 150 is medium and 130 is small.
        const bool major = std::abs(ratio - std::round(ratio)) < 1e-6;
        const double half = value / (step / 2);
        const bool medium = std::abs(half - std::round(half)) < 1e-6;
        const double size = major ? ruleThickness : medium ? 8 : 4;
        if (horizontal) {
            marks.moveTo(at, far - size);
            marks.lineTo(at, far);
        } else {
            marks.moveTo(far - size, at);
            marks.lineTo(far, at);
        }
        if (!major)
            continue;
        // A major mark this close to zero is zero with a rounding error, which would otherwise be
        // printed as a tiny number.
        const double rounded = std::abs(value) < step / 2 ? 0 : value;
        const QString label = QString::number(rounded, 'g', 10);
        if (horizontal) {
            painter.drawText(QPointF(at + 3, accessory + 9), label);
        } else {
            // Labels on the left ruler are turned to read downwards; the saved state keeps the
            // rotation from adding up over the labels.
            painter.save();
            painter.translate(9, at + 3);
            painter.rotate(90);
            painter.drawText(QPointF(0, 0), label);
            painter.restore();
        }
    }
    painter.drawPath(marks);

    QPainterPath fine;
    for (const double at : fineTickPositions()) {
        if (horizontal) {
            fine.moveTo(at, accessory + 5.5);
            fine.lineTo(at, accessory + 9.0);
        } else {
            // No accessory offset here, since the left ruler never has an accessory.
            fine.moveTo(5.5, at);
            fine.lineTo(9.0, at);
        }
    }
    QColor tertiary = markColor;
    tertiary.setAlphaF(0.3f);
    painter.strokePath(fine, QPen(tertiary, 1.0));
}

Point GuideRulerView::canvasPointAt(QPoint rulerPoint) const
{
    if (!m_canvasView)
        return {};
    // Ruler and canvas are separate widgets, so the point travels through global coordinates.
    // Points outside the canvas are mapped as well, which a pull starting on the ruler relies on.
    const QPoint local = m_canvasView->mapFromGlobal(mapToGlobal(rulerPoint));
    return m_canvasView->canvasPoint(
        m_canvasView->viewPointFromWidget({double(local.x()), double(local.y())}));
}

void GuideRulerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_canvasView || !onGuideDrag || !window()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pulling = true;
    setFocus(Qt::MouseFocusReason);
    // Brings Escape here for as long as the pull lasts; endPull releases it.
    grabKeyboard();
    m_lastPullPoint = canvasPointAt(event->position().toPoint());
    // Reported last, when the pull's state is complete.
    onGuideDrag(m_orientation, m_lastPullPoint, GuideDragPhase::began);
}

void GuideRulerView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pulling) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_lastPullPoint = canvasPointAt(event->position().toPoint());
    if (onGuideDrag)
        onGuideDrag(m_orientation, m_lastPullPoint, GuideDragPhase::moved);
}

void GuideRulerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pulling || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Ends at the release position itself, which may differ from the last move.
    endPull(GuideDragPhase::ended, canvasPointAt(event->position().toPoint()));
}

void GuideRulerView::keyPressEvent(QKeyEvent* event)
{
    if (m_pulling) {
        if (event->key() == Qt::Key_Escape)
            endPull(GuideDragPhase::cancelled, m_lastPullPoint);
        // Other keys are swallowed during a pull.
        return;
    }
    QWidget::keyPressEvent(event);
}

void GuideRulerView::endPull(GuideDragPhase phase, Point canvasPoint)
{
    if (!m_pulling)
        return;
    // Cleared before the keyboard is released and the handler runs, since either may lead back
    // here through a focus, grab or hide event. The test above then returns, and the handler hears
    // a single end per pull.
    m_pulling = false;
    releaseKeyboard();
    if (onGuideDrag)
        onGuideDrag(m_orientation, canvasPoint, phase);
}

// A pull whose events stop coming (the grab or the focus is lost, the window goes away) is
// cancelled, so the guide drag always ends.
void GuideRulerView::focusOutEvent(QFocusEvent* event)
{
    endPull(GuideDragPhase::cancelled, m_lastPullPoint);
    QWidget::focusOutEvent(event);
}

void GuideRulerView::hideEvent(QHideEvent* event)
{
    endPull(GuideDragPhase::cancelled, m_lastPullPoint);
    QWidget::hideEvent(event);
}

void GuideRulerView::changeEvent(QEvent* event)
{
    // The event also arrives when the window becomes active, which must not cancel anything.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        endPull(GuideDragPhase::cancelled, m_lastPullPoint);
    QWidget::changeEvent(event);
}

bool GuideRulerView::event(QEvent* event)
{
    // These two have no handler of their own in QWidget. One loss may raise several of the
    // cancelling events; the first one reports it.
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate)
        endPull(GuideDragPhase::cancelled, m_lastPullPoint);
    return QWidget::event(event);
}

std::shared_ptr<platform::Menu> GuideRulerView::menuAt(QPoint rulerPoint) const
{
    if (!m_canvasView || !contextMenuProvider)
        return nullptr;
    const Point point = canvasPointAt(rulerPoint);
    // The top ruler passes the position along x and the left one along y, in canvas points.
    return contextMenuProvider(
        m_orientation, m_orientation == GuideDragOrientation::horizontal ? point.x : point.y);
}

void GuideRulerView::contextMenuEvent(QContextMenuEvent* event)
{
    const std::shared_ptr<platform::Menu> menu = menuAt(event->pos());
    if (!menu || !m_canvasView || !m_canvasView->menuPresenter) {
        // An ignored request goes on to the parent widget, which may offer a menu of its own.
        event->ignore();
        return;
    }
    m_canvasView->menuPresenter(menu, event->globalPos());
    event->accept();
}

} // namespace KQCanvasAppKit
