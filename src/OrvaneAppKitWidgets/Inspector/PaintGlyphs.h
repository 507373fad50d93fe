// The small pictures of a paint choice shared by the inspector's controls and popovers: a plain
// colour swatch, the erase swatch, the no-paint swatch with its red slash, and the thin frame
// around every swatch. The eraser glyph is drawn in code once per process, black on clear, and
// tinted on use, so it follows the palette in force when it is drawn.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;
class QPalette;

namespace OrvaneAppKitWidgets::PaintGlyphs {

// The eraser on a clear ground, opaque black, 13 points square; the same image on every call.
const QImage& eraserGlyphImage();
// The eraser in the colour.
QImage eraserTemplateImage(const QColor& colour);

void drawColourSwatch(QPainter& painter, const QColor& colour, const QRectF& rect);
// White with the red slash at inset 2, 2 wide.
void drawNoPaintSwatch(QPainter& painter, const QRectF& rect);
// From the bottom-left corner to the top-right one, each moved in by the inset; butt caps.
void drawNoPaintSlash(QPainter& painter, const QRectF& rect, double inset, double lineWidth);
// White with the eraser in the centred square of 0.72 times the height.
void drawEraserSwatch(QPainter& painter, const QRectF& rect);
// The square of that side centred on the rectangle's centre.
QRectF centredSquare(const QRectF& rect, double side);
// The frame on top of drawn content: the rectangle inset by 0.5, 1 wide, in the separator colour.
void drawSwatchBorder(QPainter& painter, const QRectF& rect, const QPalette& palette);
QColor separatorColour(const QPalette& palette);

} // namespace OrvaneAppKitWidgets::PaintGlyphs
