#pragma once

// Where a top-level window goes among those already on screen, the one rule every window and
// palette follows: frames are whole frames, title bar and borders included (QtWindowGeometry.h),
// kept on the usable area of a screen; a palette takes the place it asks for unless that covers the
// document window or another palette, and a new document window steps down and to the right of the
// others so that every title bar keeps a part to click. Frames are the toolkit's, top-left origin.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// The wanted frame's top-left corner when the frame covers none of the others and stays inside the
// visible area; else the corner of the free place nearest to it, found beside or below the frames
// in the way with the gap between them; without a free place, the one that covers the others
// least; the wanted corner when no place fits the visible area.
QPoint freeTopLeft(
    const QRect& wanted, const std::vector<QRect>& others, const std::optional<QRect>& visible, int gap);

// The largest frame, no larger than the wanted one and no smaller than the least size, that has a
// free place inside the visible area, at its corner nearest to the wanted one; nothing when even the
// least size covers another frame everywhere.
std::optional<QRect> freeFrame(const QRect& wanted, const std::vector<QRect>& others,
    const std::optional<QRect>& visible, int gap, const QSize& least);

// For a frame that finds no free place: the frame, no larger than the wanted one and no smaller than
// the least size, that lies inside the visible area and off the document window and covers the least
// of the palettes, the larger and then the nearer to the wanted one first; nothing when the document
// leaves no room for even the least size.
std::optional<QRect> offDocumentFrame(const QRect& wanted, const std::vector<QRect>& palettes,
    const QRect& document, const QRect& visible, int gap, const QSize& least);

// For a frame that finds no free place: the corner where it stays clear of the document window's
// middle, then covers the least of the palettes, then the least of the document window, nearest to
// the wanted one; among the places lined up with their edges a gap away, inside the visible area.
// The wanted corner when no place fits the visible area.
QPoint leastCoveringTopLeft(const QRect& wanted, const std::vector<QRect>& palettes, const QRect& document,
    const std::optional<QRect>& visible, int gap);

// The largest part of the document window's frame that keeps a gap away from the palette's, cut off
// along one of the palette's edges and no smaller than the least size: where a palette finds no
// place off the document, the document window makes room for it. Nothing when no part is that large.
std::optional<QRect> frameClearOf(const QRect& document, const QRect& palette, const QSize& least, int gap);

// Where a palette goes, the one rule every palette follows: the wanted frame when it covers neither
// the document window nor another palette and lies inside the visible area; else the nearest place
// that does, shrunk towards the least size where it must be; else the place clear of the palettes
// and off the document's middle that covers the least of the document, where the document window
// may and can give up that part (its least frame given: no smaller than that, makeRoomFor); else off the
// document over the least of the palettes; else the place that covers the fewest palettes and the least of
// the document.
QRect paletteFrame(const QRect& wanted, const std::vector<QRect>& palettes,
    const std::optional<QRect>& document, const std::optional<QSize>& documentLeast,
    const std::optional<QRect>& visible, int gap, const QSize& least);

// Has the document window give up the part of its frame the palette's frame takes, a gap away, as
// far as its least size allows (frameClearOf).
void makeRoomFor(QWidget& document, const QRect& palette, int gap);

// The frames of the application's visible palettes (titled floating windows of their own), but the
// one given.
std::vector<QRect> visibleToolWindowFrames(const QWidget* except);

// The corner a new window of that frame takes among the others (given from the backmost to the
// frontmost), in front of them all: the wanted one (kept on the visible area) where it leaves each
// other window a grip of its title bar's label (title bars of that height), or as much as it had;
// else a step down and to the right of it at a time (the step no shorter than the title bar), and
// once a step would leave the visible area, back at its top-left corner along steps down and to
// the right, each such run starting a step further right. Never on another's corner; where no
// place leaves every grip, the one that takes least of them. A frame reaching into a title bar at
// all hides it from top to bottom there.
QPoint cascadedTopLeft(const QRect& wanted, const std::vector<QRect>& others,
    const std::optional<QRect>& visible, int leastStep, int titleHeight);

// The part of a frame's title bar, that tall, that a click takes hold of the window by: its label,
// between the window menu at its left end and the buttons at its right.
QRect titleBarLabel(const QRect& frame, int titleHeight);
// How wide a part of the label is enough to take hold of the window by.
int titleBarGrip(int titleHeight);

// Places the window's frame in the middle of the usable area of the screen the active window is on
// (the primary screen when no window is active): where a window that has no place of its own yet
// opens, the one the user works on.
void centreOnActiveScreen(QWidget& window);

// Moves the window, not yet shown, to its cascaded corner among the visible others, on the screen
// it is on, the step at least as tall as the title bars the window manager puts on them; where a
// step to the right would carry it onto a palette it steps down only, and where that still does,
// it shrinks to end where the windows it steps off end (or the screen does).
void cascade(QWidget& window, const std::vector<const QWidget*>& others, int step);

} // namespace platform
