/*
 * Turns the canvas's cursor kinds into Qt cursors, loading, drawing or borrowing each from the
 * system on first use. qtCursor() takes the name from cursorName() and passes it to one of three
 * makers, which look in a shared cache under that name before building anything. Changing the
 * resource directory empties the cache, so images are loaded again from the new place. The cursors
 * rest on QPixmap, so they need a running QGuiApplication and belong on the GUI thread.
 */
#include "KQCanvasAppKit/CanvasCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <functional>
#include <unordered_map>

namespace KQCanvasAppKit {

using KQCanvasCore::CursorType;
using KQCanvasCore::ResizeHandle;
using Kind = CursorType::Kind;

namespace {

QString& resourceDirectory()
{
    static QString directory = QStringLiteral(":/KQCanvasAppKit");
    return directory;
}

// The name alone is the key. Hot spot, scaling and shape are not part of it, so two cursors that
// differ in any of these need different names.
std::unordered_map<std::string, QCursor>& cache()
{
    static std::unordered_map<std::string, QCursor> cursors;
    return cursors;
}

// The rotation images are scaled to a common width and point at (7, 7); the move and resize
// images keep their size and point at their centre.
QCursor imageCursor(const std::string& name, bool scaledForRotation)
{
    if (auto found = cache().find(name); found != cache().end())
        return found->second;
    // The arrow stands in when the image can't be loaded. It is cached under the name like a real
    // image, so the file isn't tried again until the resource directory is set.
    QCursor cursor(Qt::ArrowCursor);
    QPixmap image(resourceDirectory() + QStringLiteral("/Cursors/") + QString::fromStdString(name)
        + QStringLiteral(".png"));
    if (!image.isNull()) {
        if (scaledForRotation) {
            // The height follows from the width, so the proportions hold although the aspect ratio
            // is ignored: a 64 × 48 image becomes 32 wide and 48 * 32 / 64 = 24 high.
            if (image.width() > 0)
                image = image.scaled(32, qRound(image.height() * 32.0 / image.width()), Qt::IgnoreAspectRatio,
                    Qt::SmoothTransformation);
            cursor = QCursor(image, 7, 7);
        } else {
            cursor = QCursor(image, image.width() / 2, image.height() / 2);
        }
    }
    cache().emplace(name, cursor);
    return cursor;
}

// A 24 × 24 image, y down from the top left, drawn once.
QCursor drawnCursor(const std::string& name, QPoint hotSpot, const std::function<void(QPainter&)>& draw)
{
    if (auto found = cache().find(name); found != cache().end())
        return found->second;
    QPixmap image(24, 24);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the cursor, so the
        // drawing is complete by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    QCursor cursor(image, hotSpot.x(), hotSpot.y());
    cache().emplace(name, cursor);
    return cursor;
}

QCursor systemCursor(const std::string& name, Qt::CursorShape shape)
{
    if (auto found = cache().find(name); found != cache().end())
        return found->second;
    QCursor cursor(shape);
    cache().emplace(name, cursor);
    return cursor;
}

// White under black, so that the figure reads on light and dark canvases.
void strokeTwice(
    QPainter& painter, const QPainterPath& path, double outer, double inner, Qt::PenJoinStyle join)
{
    painter.strokePath(path, QPen(Qt::white, outer, Qt::SolidLine, Qt::RoundCap, join));
    painter.strokePath(path, QPen(Qt::black, inner, Qt::SolidLine, Qt::RoundCap, join));
}

void drawTextInsert(QPainter& painter)
{
    QPainterPath path;
    path.moveTo(11, 3.5);
    path.lineTo(11, 20.5);
    path.moveTo(8.6, 3.5);
    path.lineTo(13.4, 3.5);
    path.moveTo(8.6, 20.5);
    path.lineTo(13.4, 20.5);
    // This bar crosses the stem at (11, 15), the hot spot qtCursor() passes for this figure.
    // Moving one means moving the other.
    path.moveTo(7, 15);
    path.lineTo(15, 15);
    strokeTwice(painter, path, 3.2, 1.2, Qt::RoundJoin);
}

// The tool figures are drawn tip at the origin pointing up, then turned and moved onto the hot
// spot.
QTransform toolTransform()
{
    QTransform transform;
    // Qt applies the later call first, so a point is turned about the origin and then shifted. The
    // tip (0, 0) lands on the hot spot (2, 2), and (0, 16) lands near (13.3, 13.3), so the tool
    // reaches down and to the right.
    transform.translate(2, 2);
    transform.rotate(-45);
    return transform;
}

void drawOutlinedFigure(QPainter& painter, const QPainterPath& outline, const QPainterPath& detail)
{
    const QTransform transform = toolTransform();
    const QPainterPath placed = transform.map(outline);
    // The order matters: the black fill covers the inner half of the 3 wide white stroke and
    // leaves a rim of 1.5, and the detail is drawn last so that it shows on the black.
    painter.strokePath(placed, QPen(Qt::white, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.fillPath(placed, Qt::black);
    painter.strokePath(transform.map(detail), QPen(Qt::white, 1.0));
}

void drawPen(QPainter& painter)
{
    QPainterPath nib;
    nib.moveTo(0, 0);
    nib.cubicTo(-1.6, 3.0, -4.0, 6.5, -4.6, 9.5);
    nib.cubicTo(-5.2, 13.5, -3.0, 16, 0, 16);
    nib.cubicTo(3.0, 16, 5.2, 13.5, 4.6, 9.5);
    nib.cubicTo(4.0, 6.5, 1.6, 3.0, 0, 0);
    nib.closeSubpath();
    QPainterPath slit;
    slit.moveTo(0, 1.5);
    slit.lineTo(0, 8.0);
    // The hole begins at y = 8, where the slit ends, so the two join into one line.
    slit.addEllipse(QRectF(-1.6, 8.0, 3.2, 3.2));
    drawOutlinedFigure(painter, nib, slit);
}

void drawPencil(QPainter& painter)
{
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(-3.2, 5.5);
    body.lineTo(-3.2, 17.5);
    body.lineTo(3.2, 17.5);
    body.lineTo(3.2, 5.5);
    body.closeSubpath();
    QPainterPath tipLine;
    tipLine.moveTo(-3.2, 5.5);
    tipLine.lineTo(3.2, 5.5);
    drawOutlinedFigure(painter, body, tipLine);
}

const char* rotationName(ResizeHandle position)
{
    switch (position) {
    case ResizeHandle::topLeft:
        return "rotateTopLeft";
    case ResizeHandle::top:
        return "rotateTop";
    case ResizeHandle::topRight:
        return "rotateTopRight";
    case ResizeHandle::left:
        return "rotateLeft";
    case ResizeHandle::right:
        return "rotateRight";
    case ResizeHandle::bottomLeft:
        return "rotateBottomLeft";
    case ResizeHandle::bottom:
        return "rotateBottom";
    case ResizeHandle::bottomRight:
        return "rotateBottomRight";
    }
    // The switch covers every handle, so this is reached only by a value outside the enumeration.
    return "rotateTopLeft";
}

} // namespace

// For rotation, move and resize kinds the result is also the image's file name without ".png", so
// such a name can change only together with its file. For the others it serves just as the cache
// key.
std::string cursorName(const CursorType& cursor)
{
    switch (cursor.kind) {
    case Kind::rotate:
        return rotationName(cursor.rotationPosition);
    case Kind::arrow:
        return "arrow";
    case Kind::move:
        return "moveCursor";
    case Kind::crosshair:
        return "crosshair";
    case Kind::resizeNorthSouth:
        return "northSouthResizeCursor";
    case Kind::resizeEastWest:
        return "eastWestResizeCursor";
    case Kind::resizeNorthEastSouthWest:
        return "northEastSouthWestResizeCursor";
    case Kind::resizeNorthWestSouthEast:
        return "northWestSouthEastResizeCursor";
    case Kind::operationNotAllowed:
        return "operationNotAllowed";
    case Kind::iBeam:
        return "iBeam";
    case Kind::textInsert:
        return "toolTextInsert";
    case Kind::pen:
        return "toolPen";
    case Kind::pencil:
        return "toolPencil";
    }
    return "arrow";
}

QCursor qtCursor(const CursorType& cursor)
{
    const std::string name = cursorName(cursor);
    switch (cursor.kind) {
    case Kind::rotate:
        return imageCursor(name, true);
    case Kind::move:
    case Kind::resizeNorthSouth:
    case Kind::resizeEastWest:
    case Kind::resizeNorthEastSouthWest:
    case Kind::resizeNorthWestSouthEast:
        return imageCursor(name, false);
    case Kind::arrow:
        return systemCursor(name, Qt::ArrowCursor);
    case Kind::crosshair:
        return systemCursor(name, Qt::CrossCursor);
    case Kind::operationNotAllowed:
        return systemCursor(name, Qt::ForbiddenCursor);
    case Kind::iBeam:
        return systemCursor(name, Qt::IBeamCursor);
    case Kind::textInsert:
        return drawnCursor(name, {11, 15}, drawTextInsert);
    // Both tools use (2, 2) because toolTransform() puts their tip there.
    case Kind::pen:
        return drawnCursor(name, {2, 2}, drawPen);
    case Kind::pencil:
        return drawnCursor(name, {2, 2}, drawPencil);
    }
    return QCursor(Qt::ArrowCursor);
}

void setCursorResourceDirectory(const QString& directory)
{
    resourceDirectory() = directory;
    // Drops drawn and system cursors too, which are simply built again on demand. Cursors already
    // handed out are copies and keep their old image.
    cache().clear();
}

} // namespace KQCanvasAppKit
