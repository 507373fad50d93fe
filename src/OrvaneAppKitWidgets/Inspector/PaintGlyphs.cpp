/*
 * Paints the small pictures straight onto a caller's painter or into small images. One cached
 * eraser image feeds both the tinted copy and the erase swatch. The functions that change pen,
 * hints or brush on a caller's painter save and restore its state, so they can be called in
 * sequence. The border goes last, since the fills cover the whole rectangle.
 */
#include "OrvaneAppKitWidgets/Inspector/PaintGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace OrvaneAppKitWidgets::PaintGlyphs {

namespace {

QImage drawnEraserGlyph()
{
    // An eraser block tilted on a dashed line, in a 13-point square: the stand-in for the system's
    // "eraser.line.dashed.fill" symbol, which this platform does not have.
    QImage image(13, 13, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The block is drawn around the origin, so moving first and rotating second tilts it about its
    // own centre at (6.5, 5).
    painter.translate(6.5, 5);
    painter.rotate(-35);
    painter.drawRoundedRect(QRectF(-4.5, -2.6, 9, 5.2), 1.2, 1.2);
    // Without the reset the dashed line would be tilted and shifted too.
    painter.resetTransform();
    QPen dashes(Qt::black, 1.2, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths: 1.5 × 1.2 gives 1.8 drawn, then 1.2 × 1.2 gives 1.44
    // clear.
    dashes.setDashPattern({1.5, 1.2});
    painter.setPen(dashes);
    painter.drawLine(QPointF(0.5, 11.8), QPointF(12.5, 11.8));
    return image;
}

} // namespace

const QImage& eraserGlyphImage()
{
    static const QImage image = drawnEraserGlyph();
    return image;
}

QImage eraserTemplateImage(const QColor& colour)
{
    // The deep copy keeps the cached glyph black.
    QImage tinted = eraserGlyphImage().copy();
    QPainter painter(&tinted);
    // SourceAtop keeps the glyph's alpha, so clear pixels stay clear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(tinted.rect(), colour);
    return tinted;
}

void drawColourSwatch(QPainter& painter, const QColor& colour, const QRectF& rect)
{
    painter.fillRect(rect, colour);
}

void drawNoPaintSlash(QPainter& painter, const QRectF& rect, double inset, double lineWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Qt::red), lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(rect.left() + inset, rect.bottom() - inset),
        QPointF(rect.right() - inset, rect.top() + inset));
    painter.restore();
}

void drawNoPaintSwatch(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(rect, Qt::white);
    drawNoPaintSlash(painter, rect, 2, 2);
}

QRectF centredSquare(const QRectF& rect, double side)
{
    return {rect.center().x() - side / 2, rect.center().y() - side / 2, side, side};
}

void drawEraserSwatch(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(rect, Qt::white);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // For a height of 16 the side is 11.52, so the 13-point glyph is scaled down, hence the smooth
    // transform.
    painter.drawImage(centredSquare(rect, 0.72 * rect.height()), eraserGlyphImage());
    painter.restore();
}

QColor separatorColour(const QPalette& palette)
{
    return palette.color(QPalette::Mid);
}

void drawSwatchBorder(QPainter& painter, const QRectF& rect, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(separatorColour(palette), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace OrvaneAppKitWidgets::PaintGlyphs
