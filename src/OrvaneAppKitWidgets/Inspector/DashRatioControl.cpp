/*
 * Draws a ratio as a split handle on a track and lets the user move it with the mouse or in steps
 * of 0.05. Bound values and user input both end in setRatio, which renews the accessible text and
 * schedules a repaint; only the user's paths go on to call onAction, so a value arriving from a
 * binding is not sent back. The stored ratio may lie outside 0…1, so drawing, percentages and
 * steps start from shownRatio instead.
 */
#include "OrvaneAppKitWidgets/Inspector/DashRatioControl.h"

#include "OrvaneAppKit/Inspection/InspectorValue.h"
#include "OrvaneAppKitWidgets/Inspector/ControlRegionAccessibility.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

// Leaves room for the caps: the 4 wide dash with a round or square cap reaches 2 past its ends.
constexpr double dashRatioTrackInset = 6;

// Any index but 0 and 2 draws round, so callers need not check the range.
Qt::PenCapStyle dashRatioCap(std::int64_t cap)
{
    return cap == 0 ? Qt::FlatCap : cap == 2 ? Qt::SquareCap : Qt::RoundCap;
}

} // namespace

DashRatioControl::DashRatioControl(QWidget* parent)
    : QWidget(parent)
{
    // Before anything asks for the control's accessible interface (naming it does).
    installControlRegionAccessibility();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Dash and Gap Ratio"));
    setAttribute(Qt::WA_Hover);
    // The member's initial 0.5 never passes through setRatio, so its description is set here.
    updateAccessibleText();
}

void DashRatioControl::setRatio(double ratio)
{
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    updateAccessibleText();
    update();
}

void DashRatioControl::setCapStyleIndex(std::int64_t cap)
{
    if (cap == m_capStyleIndex)
        return;
    m_capStyleIndex = cap;
    update();
}

void DashRatioControl::setBoundRatio(const InspectorValue& value)
{
    setRatio(value.isMarker() ? 0.5 : value.number().value_or(0.5));
}

void DashRatioControl::setBoundCapStyle(const InspectorValue& value)
{
    if (value.isMarker() || !value.isNumber()) {
        setCapStyleIndex(1);
        return;
    }
    const double number = *value.number();
    // Converting a double beyond the integer's range is undefined, hence the finite check and the
    // clamp before the cast. Fractions are cut off: 2.7 becomes 2, a square cap.
    setCapStyleIndex(std::isfinite(number) ? static_cast<std::int64_t>(std::clamp(number, -1e9, 1e9)) : 1);
}

QRectF DashRatioControl::track(QSizeF size)
{
    return {dashRatioTrackInset, 0, size.width() - 2 * dashRatioTrackInset, size.height()};
}

double DashRatioControl::shownRatio() const
{
    if (!std::isfinite(m_ratio))
        return 0.5;
    return std::clamp(m_ratio, 0.0, 1.0);
}

// The inverse of ratioAt: at width 160 the track runs from 6 to 154, so a ratio of 0.25 lands at 6
// + 148 * 0.25 = 43.
double DashRatioControl::splitPosition() const
{
    const QRectF bar = track(size());
    return bar.left() + bar.width() * shownRatio();
}

double DashRatioControl::ratioAt(double x, QSizeF size)
{
    const QRectF bar = track(size);
    if (bar.width() <= 0)
        return 0;
    return std::clamp((x - bar.left()) / bar.width(), 0.0, 1.0);
}

double DashRatioControl::labelLeft(double centre, double textWidth, double boundsWidth)
{
    return std::min(std::max(centre - textWidth / 2, 0.0), boundsWidth - textWidth);
}

int DashRatioControl::dashPercent() const
{
    return static_cast<int>(std::round(shownRatio() * 100));
}

QString DashRatioControl::accessibilityValue() const
{
    const int dash = dashPercent();
    // The gap is what the rounded dash leaves, so the two always add up to 100: 0.125 gives 13%
    // and 87%.
    return QStringLiteral("%1% dash, %2% gap").arg(dash).arg(100 - dash);
}

bool DashRatioControl::step(double delta)
{
    if (!isEnabled())
        return false;
    // At either end the ratio stays put, yet the action still runs and the step counts as done.
    setRatio(std::clamp(shownRatio() + delta, 0.0, 1.0));
    if (onAction)
        onAction(*this);
    return true;
}

bool DashRatioControl::accessibilityIncrement()
{
    return step(0.05);
}

bool DashRatioControl::accessibilityDecrement()
{
    return step(-0.05);
}

void DashRatioControl::updateAccessibleText()
{
    setAccessibleDescription(accessibilityValue());
}

void DashRatioControl::track(double x)
{
    setRatio(ratioAt(x, size()));
    if (onAction)
        onAction(*this);
}

void DashRatioControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    track(event->position().x());
}

void DashRatioControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    track(event->position().x());
}

void DashRatioControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The release only takes the labels away; it sends nothing.
    m_dragging = false;
    // The ratio does not change here, so setRatio would not repaint; this call does.
    update();
}

void DashRatioControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = track(size());
    const double middle = height() / 2.0;
    const double split = splitPosition();
    // Without this check a round or square cap would still leave a blob at a ratio of 0.
    if (split > bar.left() + 0.5) {
        QPen dash(palette().color(QPalette::WindowText), 4);
        dash.setCapStyle(dashRatioCap(m_capStyleIndex));
        painter.setPen(dash);
        painter.drawLine(QPointF(bar.left(), middle), QPointF(split, middle));
    }
    QColor red(Qt::red);
    red.setAlphaF(0.7);
    painter.setPen(QPen(red, 1, Qt::SolidLine, Qt::FlatCap));
    for (double x : {bar.left(), bar.right()})
        painter.drawLine(QPointF(x, 3), QPointF(x, height() - 3));
    painter.setPen(QPen(QColor(Qt::red), 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(split, 1), QPointF(split, height() - 1));
    if (!m_dragging)
        return;
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QFontMetricsF metrics(font);
    const auto label = [&](const QString& text, double centre) {
        const double textWidth = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(labelLeft(centre, textWidth, width()), metrics.ascent()), text);
    };
    const int dash = dashPercent();
    // Each label is centred on its share: with the track from 6 to 154 and the split at 43, at
    // 24.5 and 98.5.
    label(QStringLiteral("%1%").arg(dash), (bar.left() + split) / 2);
    label(QStringLiteral("%1%").arg(100 - dash), (split + bar.right()) / 2);
}

} // namespace OrvaneAppKitWidgets
