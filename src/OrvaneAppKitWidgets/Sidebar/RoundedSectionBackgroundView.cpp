/*
 * Paints an antialiased rounded rectangle whose fill and border are the palette's text colour at
 * two opacities.
 */
#include "OrvaneAppKitWidgets/Sidebar/RoundedSectionBackgroundView.h"

#include <QPainter>

namespace OrvaneAppKitWidgets {

RoundedSectionBackgroundView::RoundedSectionBackgroundView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("variantGroupBackground"));
    // Mouse events pass through to the widget beneath, so presses on the background still reach
    // the list.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor RoundedSectionBackgroundView::fillColour() const
{
    QColor colour = palette().color(QPalette::WindowText);
    colour.setAlphaF(0.06f);
    return colour;
}

QColor RoundedSectionBackgroundView::borderColour() const
{
    QColor colour = palette().color(QPalette::WindowText);
    colour.setAlphaF(0.16f);
    return colour;
}

void RoundedSectionBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColour(), 1));
    painter.setBrush(fillColour());
    // The one-pixel pen is centred on the outline, so without the half-pixel inset its outer half
    // would be clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

} // namespace OrvaneAppKitWidgets
