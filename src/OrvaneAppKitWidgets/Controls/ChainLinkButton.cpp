/*
 * Paints the toggle's icon in code and keeps the icon and the accessible description in step with
 * the checked state. The constructor and both state hooks end in showState(), which rebuilds the
 * two from isChecked() and the current palette.
 */
#include "OrvaneAppKitWidgets/Controls/ChainLinkButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace OrvaneAppKitWidgets {

namespace {

QIcon linkIcon(bool crossed, const QColor& colour, const QColor& crossColour)
{
    QIcon icon;
    for (qreal ratio : {1.0, 2.0}) {
        // Makes a 16 by 16 and a 32 by 32 pixmap. Setting the device pixel ratio lets the same
        // 16-unit coordinates below serve both.
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(colour, 1.6);
        painter.setPen(pen);
        // Two rounded links at 45 degrees, overlapping in the middle.
        painter.translate(8, 8);
        painter.rotate(-45);
        painter.drawRoundedRect(QRectF(-7, -2.5, 8, 5), 2.5, 2.5);
        painter.drawRoundedRect(QRectF(-1, -2.5, 8, 5), 2.5, 2.5);
        // Drops the shift and rotation so that the stroke is placed from the icon's own corner;
        // the pixel ratio scaling stays in force.
        painter.resetTransform();
        if (crossed) {
            painter.setPen(QPen(crossColour, 1.5));
            // From the bottom-left to the top-right corner, inset by 2.
            painter.drawLine(QPointF(2, 14), QPointF(14, 2));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

ChainLinkButton::ChainLinkButton(QWidget* parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
    setToolTip(QStringLiteral("Link these fields proportionally"));
    showState();
}

void ChainLinkButton::checkStateSet()
{
    QToolButton::checkStateSet();
    showState();
}

// Qt holds back checkStateSet() while a click toggles the button, so this hook is needed for the
// icon to follow clicks.
void ChainLinkButton::nextCheckState()
{
    QToolButton::nextCheckState();
    showState();
}

QString ChainLinkButton::imageDescription() const
{
    return isChecked() ? QStringLiteral("Linked") : QStringLiteral("Not linked");
}

void ChainLinkButton::showState()
{
    const QColor text = palette().color(QPalette::WindowText);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    setIcon(linkIcon(!isChecked(), text, secondary));
    setAccessibleDescription(imageDescription());
}

} // namespace OrvaneAppKitWidgets
