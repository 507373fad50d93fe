#pragma once

// A top-level window's place and size as the two rectangles a desktop has for it: the client
// rectangle, the window's own area (the toolkit's geometry), and the frame around it, title bar and
// borders included, known before the window manager has framed the window (from the extents it
// announced or the last ones seen, QtFrameExtents.h). Placement reasons about frames; a window
// remembered between runs comes back by its client rectangle, which needs no guess of a frame.
// Rectangles are the toolkit's, top-left origin.

#include "platform/graphics/Rect.h"

#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

class QtWindowGeometry {
public:
    explicit QtWindowGeometry(QWidget& window);
    // Only to be read: the window's place is not set through it.
    explicit QtWindowGeometry(const QWidget& window);

    // The frame, title bar and borders included, also before the window manager has framed it.
    QRect frame() const;
    // The least size of the frame, title bar included.
    QSize leastFrameSize() const;

    // Places the window so that its frame takes that rectangle (the size kept within the window's
    // least and largest sizes). Where the frame's extents are only a guess yet, the place is set
    // right once, as soon as the window manager announces them, unless the user has moved the
    // window or holds a mouse button by then: a window never moves under a click.
    void setFrame(const QRect& frame);
    // Places the window's own area at that rectangle, as it was when it was left: the frame the
    // window manager puts around it lands where that frame was. Only where the window would
    // leave the screens does it move, as little as it takes (keepOnScreen).
    void setClient(const QRect& client);

    // Moves and shrinks the window as little as it takes for its frame to lie within the usable
    // area of the screen it overlaps most: a frame saved on a larger screen, or a first place
    // beside a window at the screen's edge, leaves no part of the window out of reach. Before the
    // window manager has announced the frame's extents, the window's own area is kept on the
    // screen, and the frame once they are announced. Nothing while a mouse button is held, as the
    // window may be the one clicked. Answers whether it moved.
    bool keepOnScreen();

    // The usable areas of the connected screens.
    static std::vector<Rect> visibleScreenAreas();
    // The usable area of the screen the frame overlaps most (the primary one when it overlaps none).
    static std::optional<QRect> availableAreaFor(const QRect& frame);

private:
    QWidget& placed() const;

    const QWidget& m_window;
    QWidget* m_placed = nullptr;
};

} // namespace platform
