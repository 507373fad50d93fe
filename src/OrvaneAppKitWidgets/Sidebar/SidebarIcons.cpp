/*
 * Turns a symbol name and a tint into a small icon without image files. A lookup maps the name to
 * a drawing function, and the public function runs that function once for each bitmap size it puts
 * into the icon. Drawings share one 20 by 20 coordinate space with y down, whatever the pixel
 * size, so a new one has to keep its strokes inside that square. They hold no state between calls.
 */
#include "OrvaneAppKitWidgets/Sidebar/SidebarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace OrvaneAppKitWidgets::SidebarIcons {

namespace {

using SidebarIconDrawing = std::function<void(QPainter&, const QColor&)>;

SidebarIconDrawing sidebarIconDrawing(std::string_view name)
{
    if (name == "plus") {
        return [](QPainter& painter, const QColor& tint) {
            painter.setPen(QPen(tint, 1.8, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(10, 4), QPointF(10, 16));
            painter.drawLine(QPointF(4, 10), QPointF(16, 10));
        };
    }
    if (name == "trash") {
        return [](QPainter& painter, const QColor& tint) {
            painter.setPen(QPen(tint, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(QPointF(4, 5.5), QPointF(16, 5.5));
            painter.drawLine(QPointF(8, 5.5), QPointF(8.5, 3.5));
            painter.drawLine(QPointF(8.5, 3.5), QPointF(11.5, 3.5));
            painter.drawLine(QPointF(11.5, 3.5), QPointF(12, 5.5));
            QPainterPath can;
            can.moveTo(5.5, 5.5);
            can.lineTo(6.5, 16.5);
            can.lineTo(13.5, 16.5);
            can.lineTo(14.5, 5.5);
            painter.drawPath(can);
            painter.drawLine(QPointF(8.5, 8), QPointF(8.8, 14));
            painter.drawLine(QPointF(11.5, 8), QPointF(11.2, 14));
        };
    }
    if (name == "arrow.right" || name == "arrow.left") {
        const bool right = name == "arrow.right";
        return [right](QPainter& painter, const QColor& tint) {
            // The left arrow is the right one mirrored. Translating by 20 and then flipping x
            // sends x to 20 - x, so the tip at 16 lands at 4 and the tail at 3 lands at 17.
            if (!right) {
                painter.translate(20, 0);
                painter.scale(-1, 1);
            }
            painter.setPen(QPen(tint, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(QPointF(3, 10), QPointF(16, 10));
            painter.drawLine(QPointF(11, 5), QPointF(16, 10));
            painter.drawLine(QPointF(11, 15), QPointF(16, 10));
        };
    }
    if (name == "exclamationmark.triangle.fill") {
        return [](QPainter& painter, const QColor& tint) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(tint);
            QPolygonF triangle;
            triangle << QPointF(10, 2) << QPointF(18.5, 17.5) << QPointF(1.5, 17.5);
            painter.drawPolygon(triangle);
            // The mark keeps a fixed dark colour, so it stands out from the tinted triangle only
            // while the tint is lighter.
            painter.setBrush(QColor(30, 30, 30));
            painter.drawRect(QRectF(9.1, 7, 1.8, 5.5));
            painter.drawEllipse(QPointF(10, 14.8), 1.1, 1.1);
        };
    }
    return {};
}

} // namespace

QIcon named(std::string_view name, const QColor& tint)
{
    const auto draw = sidebarIconDrawing(name);
    // An unknown name comes back as an empty function; calling it would throw
    // std::bad_function_call.
    if (!draw)
        return {};
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(20 * scale, 20 * scale);
        // Set before the painter opens, so that 20 logical units span the bitmap: at scale 2, x =
        // 10 falls on pixel 20 of 40.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, tint);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace OrvaneAppKitWidgets::SidebarIcons
