/*
 * A checkable tool button whose icon follows its checked state, using two icons that are drawn in
 * code and shared by all such buttons.
 */
#include "KQCanvasAppKit/LinkButton.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace KQCanvasAppKit {

namespace {

// Two interlocking rounded links at 13 points, made once; the unlinked one is struck through.
QPixmap linkImage(bool linked)
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.translate(8, 8);
    // Turned about the image's centre, which the translation has made the origin, so both links
    // can be laid out along a horizontal axis.
    painter.rotate(-45);
    painter.drawRoundedRect(QRectF(-6.5, -2.5, 7.5, 5), 2.5, 2.5);
    painter.drawRoundedRect(QRectF(-1, -2.5, 7.5, 5), 2.5, 2.5);
    if (!linked) {
        // Back to plain pixel coordinates, so that the stroke runs from corner to corner.
        painter.resetTransform();
        painter.setPen(QPen(Qt::black, 1.75, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(1.5, 1.5), QPointF(14.5, 14.5));
    }
    return image;
}

const QIcon& linkIcon(bool linked)
{
    // Built on the first call rather than at program start, because a QPixmap needs the
    // application object to exist.
    static const QIcon linkedIcon(linkImage(true));
    static const QIcon unlinkedIcon(linkImage(false));
    return linked ? linkedIcon : unlinkedIcon;
}

} // namespace

LinkButton::LinkButton(QWidget* parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAccessibleName(QStringLiteral("Link values"));
    setToolTip(QStringLiteral("Link values so they change together"));
    connect(this, &QToolButton::toggled, this, [this] { updateImage(); });
    updateImage();
}

void LinkButton::updateImage()
{
    const bool linked = isChecked();
    // The null test lets the constructor's call set an icon even when the flag already matches.
    if (linked == m_showsLinked && !icon().isNull())
        return;
    m_showsLinked = linked;
    setIcon(linkIcon(linked));
}

} // namespace KQCanvasAppKit
