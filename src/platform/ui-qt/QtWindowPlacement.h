#pragma once

// Where a new top-level window goes among those already on screen: a palette takes the place it
// asks for unless that covers another palette, and a document window steps down and to the right of
// one it would otherwise hide exactly. Frames are the toolkit's, top-left origin.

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

// For a frame that finds no free place: the corner where it stays clear of the document window's
// middle, then covers the least of the palettes, then the least of the document window, nearest to
// the wanted one; among the places lined up with their edges a gap away, inside the visible area.
// The wanted corner when no place fits the visible area.
QPoint leastCoveringTopLeft(const QRect& wanted, const std::vector<QRect>& palettes, const QRect& document,
    const std::optional<QRect>& visible, int gap);

// The frames of the application's visible palettes (titled floating windows of their own), but the
// one given.
std::vector<QRect> visibleToolWindowFrames(const QWidget* except);

// The corner a new window of that frame takes so that it does not sit exactly on one of the others:
// a step down and to the right each time, back to the visible area's top-left corner when the step
// would take it past the bottom or the right edge.
QPoint cascadedTopLeft(
    const QRect& wanted, const std::vector<QRect>& others, const std::optional<QRect>& visible, int step);

// Moves and shrinks the window as little as it takes for its frame to lie within the usable area
// of the screen it overlaps most: a frame saved on a larger screen, or a first place beside a window
// at the screen's edge, leaves no part of the window out of reach. Answers whether it moved.
bool keepOnScreen(QWidget& window);

// Moves the window, not yet shown, to its cascaded corner among the visible others (by their
// geometry, as the window's own is set before it has a frame), on the screen it is on.
void cascade(QWidget& window, const std::vector<const QWidget*>& others, int step);

} // namespace platform
