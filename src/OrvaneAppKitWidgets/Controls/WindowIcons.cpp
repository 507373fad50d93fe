/*
 * Makes icons that hold a way of drawing rather than finished pixels. named looks a glyph up in a
 * table of functions and wraps it in an engine that draws it on a grid of 20 by 20 units, while
 * paletteTinted wraps an existing image in an engine that recolours its coverage. Both engines
 * render through their pixmap method and ask inksFor for the palette's colours on each request.
 * The table is built once and outlives palette changes, which is why its drawings receive the inks
 * as an argument.
 */
#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace OrvaneAppKitWidgets::WindowIcons {

namespace {

// What an icon is drawn in: the ink of the palette's text and the paper of its windows, for the
// cut-out lines that separate shapes, so that icons stay legible on a light or a dark palette.
struct Inks {
    QColor ink;
    QColor paper;
};

using Drawing = std::function<void(QPainter&, const Inks&)>;

// Works on its own copy, so the caller's ink keeps its alpha.
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// Disabled picks the palette's disabled group and Selected the highlighted text colour; the other
// modes share the active window text. The paper is the window colour even for Selected.
Inks inksFor(QIcon::Mode mode)
{
    const QPalette palette = QGuiApplication::palette();
    const auto group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    const auto role = mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText;
    return {palette.color(group, role), palette.color(group, QPalette::Window)};
}

// Draws the icon whenever it is asked for one, in the palette of the moment: a palette change
// (a dark theme chosen while the editor runs) re-tints every icon at the next repaint.
class PaletteInkIconEngine final : public QIconEngine {
public:
    explicit PaletteInkIconEngine(Drawing draw)
        : m_draw(std::move(draw))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rect is in logical units. At a ratio of 2, a rect of 20 by 20 is rendered as 40 by
        // 40 pixels and then marked with that ratio, so it stays sharp. A painter without a device
        // counts as ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap pixmap(size);
        // A new pixmap has undefined content, which would otherwise show around the glyph.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Lets the drawings work in grid units: at 40 pixels one unit is 2 pixels. Width and
        // height scale separately, so a size that is not square stretches the glyph.
        painter.scale(size.width() / 20.0, size.height() / 20.0);
        m_draw(painter, inksFor(mode));
        // The painter has to let go of the pixmap before it is handed out.
        painter.end();
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The drawing is the engine's whole state, so a copy of it makes a full clone.
    QIconEngine* clone() const override { return new PaletteInkIconEngine(m_draw); }
    QString key() const override { return QStringLiteral("OrvaneWindowIcon"); }

private:
    Drawing m_draw;
};

// Draws the coverage of a one-colour image (a theme's symbolic icon, an image drawn in black) in
// the ink of the palette of the moment, as the engine above draws its own icons.
class TemplateTintIconEngine final : public QIconEngine {
public:
    explicit TemplateTintIconEngine(QIcon image)
        : m_image(std::move(image))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // Asked for at ratio 1, so that the size counts pixels, and in Normal mode, because the
        // look of the mode comes from the ink below. The premultiplied format gives the image the
        // alpha channel that the tinting works on.
        QImage tinted = m_image.pixmap(size, 1.0, QIcon::Normal, state)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (tinted.isNull())
            return {};
        // At ratio 1 the painter's units are the image's pixels, the same units as its rect. The
        // paint method sets the screen's ratio on the result later.
        tinted.setDevicePixelRatio(1.0);
        QPainter painter(&tinted);
        // SourceIn keeps the fill only where the image has coverage: a pixel with half alpha
        // becomes ink at half strength, and its former colour is dropped.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(tinted.rect(), inksFor(mode).ink);
        painter.end();
        return QPixmap::fromImage(std::move(tinted));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_image.actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new TemplateTintIconEngine(m_image); }
    QString key() const override { return QStringLiteral("OrvaneTemplateTint"); }

private:
    QIcon m_image;
};

QIcon drawn(const Drawing& draw)
{
    // The icon takes ownership of the engine, which holds its own copy of the drawing.
    return QIcon(new PaletteInkIconEngine(draw));
}

Drawing ring(double width)
{
    return [width](QPainter& painter, const Inks& inks) {
        painter.setPen(QPen(inks.ink, width));
        painter.setBrush(Qt::NoBrush);
        // The stroke is centred on the ellipse, so half its width is added to the inset. The outer
        // edge thus stays at radius 7 for each width and a heavier ring grows inwards: width 1
        // covers radius 6 to 7, width 5 covers 2 to 7.
        const double inset = 3 + width / 2;
        painter.drawEllipse(QRectF(inset, inset, 20 - 2 * inset, 20 - 2 * inset));
    };
}

// Concentric dots, largest first; a colour without a value is the ink, at the alpha given.
struct DotColour {
    std::optional<QColor> fixed;
    int inkAlpha = 255;
};

Drawing dots(std::vector<DotColour> colours)
{
    return [colours](QPainter& painter, const Inks& inks) {
        painter.setPen(Qt::NoPen);
        // The dots shrink by equal steps from 14 units: two colours give sizes 14 and 7, three
        // give 14, about 9.3 and about 4.7. Each is painted over the one before, so the order of
        // the colours runs from the outside in.
        const double step = 14.0 / static_cast<double>(colours.size());
        for (std::size_t index = 0; index < colours.size(); ++index) {
            const auto& colour = colours[index];
            painter.setBrush(colour.fixed ? *colour.fixed : withAlpha(inks.ink, colour.inkAlpha));
            const double size = 14 - step * static_cast<double>(index);
            painter.drawEllipse(QRectF(10 - size / 2, 10 - size / 2, size, size));
        }
    };
}

Drawing letter(const char* text)
{
    // The function keeps the pointer, not the characters, so the text must live as long as the
    // drawing does, as a string literal does.
    return [text](QPainter& painter, const Inks& inks) {
        painter.setPen(QPen(inks.ink, 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(3, 3, 14, 14), 3, 3);
        QFont font;
        // A pixel here is a grid unit, since the painter is scaled, so the letter grows with the
        // icon and does not depend on the desktop's font size.
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(3, 3, 14, 14), Qt::AlignCenter, QString::fromLatin1(text));
    };
}

const std::map<std::string, Drawing, std::less<>>& drawings()
{
    // Filled at the first call and kept from then on. The transparent comparator std::less<> lets
    // named search with a string_view without building a string.
    static const std::map<std::string, Drawing, std::less<>> table {
        {"weight.ultralight", ring(1)},
        {"weight.regular", ring(2.5)},
        {"weight.black", ring(5)},
        {"color.monochrome", dots({{}})},
        {"color.hierarchical", dots({{std::nullopt, 90}, {}})},
        {"color.palette", dots({{QColor(0, 122, 255)}, {}})},
        {"color.multicolor", dots({{QColor(255, 59, 48)}, {QColor(255, 204, 0)}, {QColor(52, 199, 89)}})},
        {"s.square", letter("S")},
        {"m.square", letter("M")},
        {"l.square", letter("L")},
        {"square.stack.3d.up.fill",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.paper, 1));
                // Drawn from the back: the lowest face starts at y 12, the next at 8 and the top
                // one at 4. Each face overlaps the one below by 2 units, so the reverse order
                // would hide the front of the stack.
                for (int index = 2; index >= 0; --index) {
                    painter.setBrush(index == 0 ? inks.ink : withAlpha(inks.ink, 140));
                    QPolygonF face;
                    const double y = 4.0 + 4 * index;
                    face << QPointF(10, y) << QPointF(17, y + 3) << QPointF(10, y + 6) << QPointF(3, y + 3);
                    painter.drawPolygon(face);
                }
            }},
        {"square.stack.3d.up.slash",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.ink, 1));
                // Without a fill, the edges of all three faces show through one another.
                painter.setBrush(Qt::NoBrush);
                for (int index = 2; index >= 0; --index) {
                    QPolygonF face;
                    const double y = 4.0 + 4 * index;
                    face << QPointF(10, y) << QPointF(17, y + 3) << QPointF(10, y + 6) << QPointF(3, y + 3);
                    painter.drawPolygon(face);
                }
                // The slash comes last and heavier than the outlines, so that it crosses them
                // visibly.
                painter.setPen(QPen(inks.ink, 1.6));
                painter.drawLine(QPointF(3, 3), QPointF(17, 17));
            }},
        {"slider.horizontal.3",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.ink, 1.4));
                for (int row = 0; row < 3; ++row) {
                    const double y = 5.0 + 5 * row;
                    painter.drawLine(QPointF(3, y), QPointF(17, y));
                    // The knob is filled with paper to cover the line drawn just before it. The
                    // middle knob sits at x 12, the others at 7.
                    painter.setBrush(inks.paper);
                    painter.drawEllipse(QPointF(row == 1 ? 12 : 7, y), 2, 2);
                }
            }},
        {"eye",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.ink, 1.4));
                QPainterPath lid;
                lid.moveTo(2, 10);
                // A quadratic curve goes only halfway to its control point: aimed at y 2 from ends
                // at y 10, the upper lid peaks at y 6, and the lower one reaches y 14.
                lid.quadTo(10, 2, 18, 10);
                lid.quadTo(10, 18, 2, 10);
                painter.drawPath(lid);
                // Set only after the lid is drawn. The painter starts without a brush, which
                // leaves the lid an outline; filled with ink it would swallow the pupil.
                painter.setBrush(inks.ink);
                painter.drawEllipse(QPointF(10, 10), 2.5, 2.5);
            }},
        {"play.circle",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.ink, 1.4));
                painter.drawEllipse(QRectF(3, 3, 14, 14));
                // Set after the circle for the same reason as in the eye: a circle filled with ink
                // would hide the triangle.
                painter.setBrush(inks.ink);
                QPolygonF play;
                play << QPointF(8.5, 7) << QPointF(13.5, 10) << QPointF(8.5, 13);
                painter.drawPolygon(play);
            }},
        {"onion",
            [](QPainter& painter, const Inks& inks) {
                // Drawn on an 18 by 17 grid with y up, centred in the icon.
                painter.translate(1, 18.5);
                // A grid point is flipped first and moved afterwards, so (9, 16), the tip of the
                // middle shoot, lands at (10, 2.5). Swapping the two calls would push the drawing
                // out of the icon. Nothing has to be undone, as each rendering has its own
                // painter.
                painter.scale(1, -1);
                QPainterPath bulb;
                // Four curves run from the neck at (9, 12) down the left side and back up the
                // right, mirrored about x 9.
                bulb.moveTo(9, 12);
                bulb.cubicTo(8, 11.5, 2.5, 9, 2.5, 6);
                bulb.cubicTo(2.5, 2.5, 4.5, 1, 9, 1);
                bulb.cubicTo(13.5, 1, 15.5, 2.5, 15.5, 6);
                bulb.cubicTo(15.5, 9, 10, 11.5, 9, 12);
                QPen pen(inks.ink, 1.3);
                pen.setJoinStyle(Qt::RoundJoin);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(bulb);
                QPen thin(inks.ink, 1);
                thin.setCapStyle(Qt::RoundCap);
                painter.setPen(thin);
                QPainterPath layers;
                layers.moveTo(8.4, 10.6);
                layers.cubicTo(5, 8, 5, 5, 8.4, 2.4);
                // Starts a second, separate curve, the mirror image of the first about x 9.
                layers.moveTo(9.6, 10.6);
                layers.cubicTo(13, 8, 13, 5, 9.6, 2.4);
                painter.drawPath(layers);
                painter.drawLine(QPointF(9, 12), QPointF(9, 16));
                painter.drawLine(QPointF(9, 12), QPointF(6.6, 15.2));
                painter.drawLine(QPointF(9, 12), QPointF(11.4, 15.2));
            }},
        {"exclamationmark.triangle.fill",
            [](QPainter& painter, const Inks&) {
                painter.setPen(Qt::NoPen);
                // Fixed colours instead of the inks, so the sign looks alike in each palette and
                // mode, the disabled one included.
                painter.setBrush(QColor(255, 204, 0));
                QPolygonF triangle;
                triangle << QPointF(10, 2.5) << QPointF(18, 17) << QPointF(2, 17);
                painter.drawPolygon(triangle);
                painter.setBrush(QColor(30, 30, 30));
                painter.drawRect(QRectF(9.2, 7, 1.6, 5.5));
                painter.drawEllipse(QPointF(10, 14.5), 1, 1);
            }},
        {"sidebar.left",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.ink, 1.3));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(QRectF(2.5, 4.5, 15, 11), 2, 2);
                // Splits the frame, 15 units wide, into a bar of 5 and a body of 10.
                painter.drawLine(QPointF(7.5, 4.5), QPointF(7.5, 15.5));
            }},
        {"square.3.layers.3d",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.ink, 1.2));
                // Each square is shifted 2 units right and down, from 4 to 13 for the first up to
                // 8 to 17 for the last. With no brush set, the hidden edges stay visible.
                for (int index = 0; index < 3; ++index)
                    painter.drawRect(QRectF(4.0 + 2 * index, 4.0 + 2 * index, 9, 9));
            }},
        {"folder",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.ink, 1.2));
                QPainterPath shape;
                shape.moveTo(3, 6);
                shape.lineTo(8, 6);
                // The tab ends in a slope of 1.5 units down to the top edge of the body.
                shape.lineTo(9.5, 7.5);
                shape.lineTo(17, 7.5);
                shape.lineTo(17, 15);
                shape.lineTo(3, 15);
                shape.closeSubpath();
                painter.drawPath(shape);
            }},
        {"cursorarrow",
            [](QPainter& painter, const Inks& inks) {
                painter.setPen(QPen(inks.paper, 1));
                painter.setBrush(inks.ink);
                QPolygonF arrow;
                arrow << QPointF(6, 3) << QPointF(15, 12) << QPointF(10.5, 12.3) << QPointF(12.5, 17)
                      << QPointF(10.8, 17.6) << QPointF(8.8, 13) << QPointF(6, 16);
                painter.drawPolygon(arrow);
            }},
    };
    return table;
}

} // namespace

QIcon named(std::string_view name)
{
    const auto& table = drawings();
    const auto found = table.find(name);
    if (found == table.end())
        return {};
    return drawn(found->second);
}

QIcon paletteTinted(const QIcon& image)
{
    // Without this test a null image would yield an icon that is not null yet draws nothing.
    if (image.isNull())
        return {};
    return QIcon(new TemplateTintIconEngine(image));
}

} // namespace OrvaneAppKitWidgets::WindowIcons
