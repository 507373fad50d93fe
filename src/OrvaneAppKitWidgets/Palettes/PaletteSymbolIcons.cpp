/*
 * Draws small one-colour icons from symbol names and keeps them as QIcons. A request goes from
 * icon() to its cache and, on a miss, through glyph() to a table of functions that each build one
 * path; the path is then painted at two resolutions. The flag a glyph carries decides whether its
 * path is outlined with a pen or filled with a brush. Paths are laid out in a 16 by 16 square with
 * y downwards, so a new symbol has to fit that square. Since icon() creates pixmaps and its cache
 * has no lock, it belongs on the GUI thread.
 */
#include "OrvaneAppKitWidgets/Palettes/PaletteSymbolIcons.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

namespace OrvaneAppKitWidgets::PaletteSymbolIcons {

namespace {

using SymbolPathMaker = std::function<Glyph()>;

// Corners run clockwise from straight up, because sine goes to x and the negated cosine to y. With
// centre (8, 8.5), radius 6.5 and rotation 0, the first corner is (8, 2). The rotation is in
// radians.
QPainterPath symbolPolygon(QPointF centre, double radius, int sides, double rotation)
{
    QPainterPath path;
    for (int index = 0; index < sides; ++index) {
        const double angle = rotation + 2 * std::numbers::pi * index / sides;
        const QPointF point(centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle));
        // The first corner has to be a moveTo: a lineTo on an empty path would draw a line from
        // (0, 0).
        index == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Five points make ten corners, 36 degrees apart, with even ones on the outer radius and odd ones
// on the inner. For centre (8, 8.5) and radii 6.5 and 3, the tip is at (8, 2) and the next corner,
// a notch, at about (9.8, 6.1).
QPainterPath symbolStar(QPointF centre, double outer, double inner)
{
    QPainterPath path;
    for (int index = 0; index < 10; ++index) {
        const double radius = index % 2 ? inner : outer;
        const double angle = std::numbers::pi * index / 5;
        const QPointF point(centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle));
        index == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

Glyph symbolStroked(QPainterPath path)
{
    return {std::move(path), true};
}

Glyph symbolFilled(QPainterPath path)
{
    return {std::move(path), false};
}

// Built on the first call and kept from then on. It holds functions rather than paths, so a symbol
// costs nothing to draw until it is asked for, and std::less<> lets a string_view be looked up
// without making a string.
const std::map<std::string, SymbolPathMaker, std::less<>>& symbolTable()
{
    static const std::map<std::string, SymbolPathMaker, std::less<>> table {
        {"square.stack.3d.up",
            [] {
                QPainterPath p;
                // addPolygon does not close the shape, so the first point is repeated at the end.
                // The two lower sheets show only their front edges, as the top one covers the
                // rest.
                p.addPolygon(QPolygonF({{8, 2}, {14, 5}, {8, 8}, {2, 5}, {8, 2}}));
                p.moveTo(2, 8);
                p.lineTo(8, 11);
                p.lineTo(14, 8);
                p.moveTo(2, 11);
                p.lineTo(8, 14);
                p.lineTo(14, 11);
                return symbolStroked(p);
            }},
        {"app.badge",
            [] {
                QPainterPath p;
                p.addRoundedRect(QRectF(2, 4, 10, 10), 2.5, 2.5);
                p.addEllipse(QRectF(10, 1, 5, 5));
                return symbolStroked(p);
            }},
        {"circle.slash",
            [] {
                QPainterPath p;
                // The slash ends about 5.7 from the centre of a circle of radius 6, near enough
                // for the 1.3 wide pen to join the two.
                p.addEllipse(QRectF(2, 2, 12, 12));
                p.moveTo(4, 12);
                p.lineTo(12, 4);
                return symbolStroked(p);
            }},
        {"circle.square",
            [] {
                QPainterPath p;
                p.addEllipse(QRectF(2, 2, 12, 12));
                p.addRect(QRectF(5.5, 5.5, 5, 5));
                return symbolStroked(p);
            }},
        {"folder",
            [] {
                QPainterPath p;
                p.moveTo(2, 4);
                p.lineTo(6, 4);
                p.lineTo(7.5, 5.5);
                p.lineTo(14, 5.5);
                p.lineTo(14, 13);
                p.lineTo(2, 13);
                p.closeSubpath();
                return symbolStroked(p);
            }},
        {"rectangle.on.rectangle",
            [] {
                QPainterPath p;
                p.addRect(QRectF(2, 5, 9, 8));
                // Only the visible part of the rear rectangle is drawn: it starts on the front
                // one's top edge and ends on its right edge, at (11, 10).
                p.moveTo(5, 5);
                p.lineTo(5, 2.5);
                p.lineTo(14, 2.5);
                p.lineTo(14, 10);
                p.lineTo(11, 10);
                return symbolStroked(p);
            }},
        {"rectangle.stack",
            [] {
                QPainterPath p;
                p.addRect(QRectF(2, 6, 12, 8));
                p.moveTo(3.5, 4);
                p.lineTo(12.5, 4);
                p.moveTo(5, 2);
                p.lineTo(11, 2);
                return symbolStroked(p);
            }},
        {"rectangle.dashed",
            [] {
                QPainterPath p;
                // Dashes of 1.5 start at x = 2, 5, 8 and 11, on the top and bottom edges in the
                // same pass. The strict comparison keeps one from starting at 14 and sticking out
                // past the corner.
                for (double x = 2; x < 14; x += 3) {
                    p.moveTo(x, 4);
                    p.lineTo(x + 1.5, 4);
                    p.moveTo(x, 12);
                    p.lineTo(x + 1.5, 12);
                }
                for (double y = 4; y < 12; y += 3) {
                    p.moveTo(2, y);
                    p.lineTo(2, y + 1.5);
                    p.moveTo(14, y);
                    p.lineTo(14, y + 1.5);
                }
                return symbolStroked(p);
            }},
        {"photo",
            [] {
                QPainterPath p;
                p.addRect(QRectF(2, 3, 12, 10));
                p.moveTo(2, 12);
                p.lineTo(6, 8);
                p.lineTo(9, 11);
                p.lineTo(11, 9);
                p.lineTo(14, 12);
                p.addEllipse(QRectF(10, 4.5, 2.5, 2.5));
                return symbolStroked(p);
            }},
        {"arrow.triangle.2.circlepath",
            [] {
                QPainterPath p;
                // Qt measures these angles in degrees, anticlockwise from three o'clock. One arc
                // runs from 30 to 180 over the top, the other from 210 to 360 underneath, leaving
                // two gaps of 30 degrees. Without arcMoveTo, arcTo would join the arcs with a
                // straight line.
                p.arcMoveTo(QRectF(3, 3, 10, 10), 30);
                p.arcTo(QRectF(3, 3, 10, 10), 30, 150);
                p.arcMoveTo(QRectF(3, 3, 10, 10), 210);
                p.arcTo(QRectF(3, 3, 10, 10), 210, 150);
                // Here the first point is not repeated, so each arrowhead stays an open chevron
                // with its tip at the middle point.
                p.addPolygon(QPolygonF({{11, 2}, {14, 4.5}, {10.5, 6}}));
                p.addPolygon(QPolygonF({{5, 14}, {2, 11.5}, {5.5, 10}}));
                return symbolStroked(p);
            }},
        {"point.topleft.down.curvedto.point.bottomright.up",
            [] {
                QPainterPath p;
                p.moveTo(3, 3);
                p.cubicTo(3, 14, 13, 2, 13, 13);
                // The squares are 3 wide and centred on the ends of the curve: 1.5 + 1.5 gives 3,
                // 11.5 + 1.5 gives 13.
                p.addRect(QRectF(1.5, 1.5, 3, 3));
                p.addRect(QRectF(11.5, 11.5, 3, 3));
                return symbolStroked(p);
            }},
        {"rectangle",
            [] {
                QPainterPath p;
                p.addRect(QRectF(2, 4, 12, 8));
                return symbolStroked(p);
            }},
        {"rectangle.roundedtop",
            [] {
                QPainterPath p;
                p.addRoundedRect(QRectF(2, 4, 12, 8), 3, 3);
                return symbolStroked(p);
            }},
        {"oval",
            [] {
                QPainterPath p;
                p.addEllipse(QRectF(2, 4, 12, 8));
                return symbolStroked(p);
            }},
        {"circle",
            [] {
                QPainterPath p;
                p.addEllipse(QRectF(2, 2, 12, 12));
                return symbolStroked(p);
            }},
        {"line.diagonal",
            [] {
                QPainterPath p;
                p.moveTo(3, 13);
                p.lineTo(13, 3);
                return symbolStroked(p);
            }},
        {"pentagon",
            [] {
                return symbolStroked(symbolPolygon({8, 8.5}, 6.5, 5, 0));
            }},
        {"hexagon",
            [] {
                // A twelfth of a turn puts corners 30 degrees either side of straight up, so the
                // hexagon has a flat top instead of a point.
                return symbolStroked(symbolPolygon({8, 8}, 6.5, 6, std::numbers::pi / 6));
            }},
        {"star",
            [] {
                return symbolStroked(symbolStar({8, 8.5}, 6.5, 3));
            }},
        {"textformat",
            [] {
                QPainterPath p;
                p.moveTo(2, 13);
                p.lineTo(5.5, 3);
                p.lineTo(9, 13);
                // At y = 9.5 the legs are at about x = 3.2 and 7.8, so the crossbar just meets
                // them. The oval beside them ends at y = 13, on the same baseline.
                p.moveTo(3.3, 9.5);
                p.lineTo(7.7, 9.5);
                p.addEllipse(QRectF(10, 8.5, 4, 4.5));
                return symbolStroked(p);
            }},
        {"scribble",
            [] {
                QPainterPath p;
                p.moveTo(2, 10);
                p.cubicTo(4, 2, 7, 2, 6, 9);
                p.cubicTo(5, 15, 10, 4, 14, 8);
                return symbolStroked(p);
            }},
        {"wave.3.right",
            [] {
                QPainterPath p;
                p.moveTo(2, 8);
                // The curve does not reach its control points: with both at y = 2 it peaks at 3.5.
                // The controls on either side of (8, 8) lie on one straight line through it, which
                // keeps the join smooth.
                p.cubicTo(4, 2, 6, 2, 8, 8);
                p.cubicTo(10, 14, 12, 14, 14, 8);
                return symbolStroked(p);
            }},
        {"alternatingcurrent",
            [] {
                QPainterPath p;
                p.moveTo(1, 8);
                p.cubicTo(3, 1, 5, 1, 8, 8);
                p.cubicTo(11, 15, 13, 15, 15, 8);
                return symbolStroked(p);
            }},
        {"square",
            [] {
                QPainterPath p;
                p.addRect(QRectF(3, 3, 10, 10));
                return symbolStroked(p);
            }},
        {"eye",
            [] {
                QPainterPath p;
                p.moveTo(1.5, 8);
                // A control point at y = 1 lifts the lid only to 4.5, and the one at 15 lowers the
                // other to 11.5, leaving room for the pupil between 6 and 10.
                p.quadTo(8, 1, 14.5, 8);
                p.quadTo(8, 15, 1.5, 8);
                p.addEllipse(QRectF(6, 6, 4, 4));
                return symbolStroked(p);
            }},
        {"lock.fill",
            [] {
                QPainterPath p;
                p.addRoundedRect(QRectF(3, 7, 10, 8), 1.5, 1.5);
                QPainterPath shackle;
                shackle.addRoundedRect(QRectF(5, 2, 6, 9), 3, 3);
                QPainterPath hole;
                hole.addRoundedRect(QRectF(6.5, 3.5, 3, 6), 1.5, 1.5);
                // The hole is cut from the shackle before the body is added. It reaches down to y
                // = 9.5 while the body starts at 7, so subtracting it last would bite into the
                // body.
                return symbolFilled(p.united(shackle.subtracted(hole)));
            }},
        {"lock.open.fill",
            [] {
                QPainterPath p;
                p.addRoundedRect(QRectF(2, 7, 9, 8), 1.5, 1.5);
                QPainterPath shackle;
                shackle.addRoundedRect(QRectF(8, 1, 6, 9), 3, 3);
                QPainterPath hole;
                hole.addRoundedRect(QRectF(9.5, 2.5, 3, 7), 1.5, 1.5);
                QPainterPath cut;
                // Cuts the shackle's left leg from y = 5 to 8. The body, united afterwards, covers
                // the part below 7, so the visible gap is 5 to 7; the right leg hangs free beyond
                // the body's edge at x = 11.
                cut.addRect(QRectF(8, 5, 3, 3));
                return symbolFilled(p.united(shackle.subtracted(hole).subtracted(cut)));
            }},
        {"plus",
            [] {
                QPainterPath p;
                p.moveTo(8, 3);
                p.lineTo(8, 13);
                p.moveTo(3, 8);
                p.lineTo(13, 8);
                return symbolStroked(p);
            }},
        {"trash",
            [] {
                QPainterPath p;
                p.moveTo(2.5, 4);
                p.lineTo(13.5, 4);
                p.moveTo(6, 4);
                p.lineTo(6.5, 2);
                p.lineTo(9.5, 2);
                p.lineTo(10, 4);
                p.moveTo(4, 4);
                p.lineTo(5, 14);
                p.lineTo(11, 14);
                p.lineTo(12, 4);
                return symbolStroked(p);
            }},
        {"arrow.up.left",
            [] {
                QPainterPath p;
                p.addPolygon(
                    QPolygonF({{3, 2}, {3, 13}, {6, 10}, {9, 15}, {11, 14}, {8, 9.5}, {12, 9.5}, {3, 2}}));
                return symbolFilled(p);
            }},
        {"pencil.tip",
            [] {
                QPainterPath p;
                p.addPolygon(QPolygonF({{8, 2}, {12, 12}, {8, 14}, {4, 12}, {8, 2}}));
                return symbolStroked(p);
            }},
        {"scissors",
            [] {
                QPainterPath p;
                p.addEllipse(QRectF(2, 10, 4, 4));
                p.addEllipse(QRectF(10, 10, 4, 4));
                p.moveTo(5.5, 10.5);
                p.lineTo(12, 2);
                p.moveTo(10.5, 10.5);
                p.lineTo(4, 2);
                return symbolStroked(p);
            }},
        {"exclamationmark.triangle.fill",
            [] {
                QPainterPath p;
                p.addPolygon(QPolygonF({{8, 1.5}, {15, 14}, {1, 14}, {8, 1.5}}));
                QPainterPath mark;
                mark.addRect(QRectF(7.2, 5.5, 1.6, 5));
                mark.addRect(QRectF(7.2, 11.2, 1.6, 1.6));
                // Bar and dot are cut out of the triangle, so whatever lies behind the icon shows
                // through them in place of a second colour.
                return symbolFilled(p.subtracted(mark));
            }},
    };
    return table;
}

} // namespace

// Tells a symbol with its own drawing from one that would get the fallback, which the result of
// glyph() does not reveal.
bool isKnown(std::string_view name)
{
    return symbolTable().contains(name);
}

// Builds the path anew on each call. A name not in the table gets the plain square, so the
// "square" entry must stay there.
Glyph glyph(std::string_view name)
{
    const auto& table = symbolTable();
    const auto found = table.find(name);
    return found != table.end() ? found->second() : table.find("square")->second();
}

QIcon icon(std::string_view name, const QColor& colour)
{
    // Rows repaint their icons all the time; each glyph is drawn once per colour.
    static std::map<std::pair<std::string, QRgb>, QIcon, std::less<>> cache;
    // The key includes alpha, so the same colour at another opacity is a separate icon. An unknown
    // name is stored under its own name, with the square as its picture.
    const auto key = std::pair {std::string(name), colour.rgba()};
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    const Glyph drawn = glyph(name);
    QIcon result;
    // The pixmaps are 16 and 32 pixels wide, but with ratios 1 and 2 both measure 16 logical
    // units. The same path therefore fits both, and the 1.3 pen covers 2.6 pixels in the larger.
    for (const int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap has undefined contents, so it is cleared before anything is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        if (drawn.stroked) {
            painter.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Without a brush, closed shapes such as the circle stay hollow.
            painter.setBrush(Qt::NoBrush);
        } else {
            // Without a pen, a filled shape keeps the exact size of its path.
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
        }
        painter.drawPath(drawn.path);
        // Painting has to be finished before the pixmap is handed to the icon; the painter would
        // otherwise still be active on it.
        painter.end();
        result.addPixmap(pixmap);
    }
    cache.emplace(key, result);
    return result;
}

} // namespace OrvaneAppKitWidgets::PaletteSymbolIcons
