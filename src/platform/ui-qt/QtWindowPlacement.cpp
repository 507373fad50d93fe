#include "platform/ui-qt/QtWindowPlacement.h"

#include "platform/ui-qt/QtWindowState.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <utility>

namespace platform {

namespace {

long coveredArea(const QRect& frame, const std::vector<QRect>& others)
{
    long area = 0;
    for (const QRect& other : others) {
        const QRect common = other.intersected(frame);
        area += common.isEmpty() ? 0 : long(common.width()) * common.height();
    }
    return area;
}

long distance(const QRect& frame, const QRect& wanted)
{
    return std::labs(long(frame.left()) - wanted.left()) + std::labs(long(frame.top()) - wanted.top());
}

// The places worth trying for the wanted frame line up with the edges of the frames in the way, a
// gap away, and with the visible area's; only those inside the visible area.
std::vector<QRect> candidatePlaces(
    const QRect& wanted, const std::vector<QRect>& inTheWay, const std::optional<QRect>& visible, int gap)
{
    std::vector<int> lefts {wanted.left()};
    std::vector<int> tops {wanted.top()};
    for (const QRect& other : inTheWay) {
        lefts.push_back(other.left() - gap - wanted.width());
        lefts.push_back(other.right() + 1 + gap);
        tops.push_back(other.top() - gap - wanted.height());
        tops.push_back(other.bottom() + 1 + gap);
    }
    if (visible) {
        lefts.push_back(visible->left());
        lefts.push_back(visible->right() + 1 - wanted.width());
        tops.push_back(visible->top());
        tops.push_back(visible->bottom() + 1 - wanted.height());
    }
    std::vector<QRect> places;
    for (const int left : lefts)
        for (const int top : tops) {
            const QRect frame(QPoint(left, top), wanted.size());
            if (!visible || visible->contains(frame))
                places.push_back(frame);
        }
    return places;
}

} // namespace

QPoint freeTopLeft(
    const QRect& wanted, const std::vector<QRect>& others, const std::optional<QRect>& visible, int gap)
{
    if ((!visible || visible->contains(wanted)) && coveredArea(wanted, others) == 0)
        return wanted.topLeft();
    // A free place nearest to the one wanted; without one, the place that covers least.
    std::optional<QPoint> best;
    std::pair<long, long> bestScore {std::numeric_limits<long>::max(), std::numeric_limits<long>::max()};
    for (const QRect& frame : candidatePlaces(wanted, others, visible, gap)) {
        const std::pair<long, long> score {coveredArea(frame, others), distance(frame, wanted)};
        if (score < bestScore) {
            best = frame.topLeft();
            bestScore = score;
        }
    }
    return best.value_or(wanted.topLeft());
}

std::optional<QRect> freeFrame(const QRect& wanted, const std::vector<QRect>& others,
    const std::optional<QRect>& visible, int gap, const QSize& least)
{
    // The sizes worth trying fill the room between the visible area's edges and the others', a gap
    // away from them; larger ones first, as a palette shrunk shows less.
    std::vector<int> widths {wanted.width()};
    std::vector<int> heights {wanted.height()};
    if (visible)
        for (const QRect& other : others) {
            widths.push_back(visible->right() - other.right() - gap);
            widths.push_back(other.left() - gap - visible->left());
            heights.push_back(visible->bottom() - other.bottom() - gap);
            heights.push_back(other.top() - gap - visible->top());
        }
    std::vector<QSize> sizes;
    for (const int width : widths)
        for (const int height : heights)
            if (width >= least.width() && width <= wanted.width() && height >= least.height()
                && height <= wanted.height())
                sizes.emplace_back(width, height);
    std::stable_sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
        return long(a.width()) * a.height() > long(b.width()) * b.height();
    });
    for (const QSize& size : sizes) {
        const QRect frame(wanted.topLeft(), size);
        const QRect there(freeTopLeft(frame, others, visible, gap), size);
        if ((!visible || visible->contains(there)) && coveredArea(there, others) == 0)
            return there;
    }
    return std::nullopt;
}

QPoint leastCoveringTopLeft(const QRect& wanted, const std::vector<QRect>& palettes, const QRect& document,
    const std::optional<QRect>& visible, int gap)
{
    auto inTheWay = palettes;
    inTheWay.push_back(document);
    // The middle of the document window is where its drawing is; a palette there hides what the
    // user works on, where one over an edge hides a margin, a ruler or the sidebar.
    const QPoint middle = document.center();
    std::optional<QPoint> best;
    std::tuple<bool, long, long, long> bestScore {true, std::numeric_limits<long>::max(),
        std::numeric_limits<long>::max(), std::numeric_limits<long>::max()};
    for (const QRect& frame : candidatePlaces(wanted, inTheWay, visible, gap)) {
        const std::tuple<bool, long, long, long> score {frame.contains(middle), coveredArea(frame, palettes),
            coveredArea(frame, {document}), distance(frame, wanted)};
        if (!best || score < bestScore) {
            best = frame.topLeft();
            bestScore = score;
        }
    }
    return best.value_or(wanted.topLeft());
}

std::vector<QRect> visibleToolWindowFrames(const QWidget* except)
{
    std::vector<QRect> frames;
    // Palettes only: not the frameless pop-ups and drawers, nor the panels a window keeps for itself.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != except && window->isVisible() && window->windowType() == Qt::Tool
            && !window->parentWidget() && !(window->windowFlags() & Qt::FramelessWindowHint))
            frames.push_back(window->frameGeometry());
    return frames;
}

QPoint cascadedTopLeft(
    const QRect& wanted, const std::vector<QRect>& others, const std::optional<QRect>& visible, int step)
{
    const auto taken = [&](QPoint corner) {
        return std::any_of(others.begin(), others.end(), [&](const QRect& other) {
            return std::abs(other.left() - corner.x()) < step / 2
                && std::abs(other.top() - corner.y()) < step / 2;
        });
    };
    QPoint corner = wanted.topLeft();
    // Each other window can push it one step at most.
    for (std::size_t tries = 0; tries <= others.size() && taken(corner); ++tries) {
        corner += QPoint(step, step);
        if (visible
            && (corner.x() + wanted.width() > visible->right() + 1
                || corner.y() + wanted.height() > visible->bottom() + 1))
            corner = visible->topLeft();
    }
    return corner;
}

bool keepOnScreen(QWidget& window)
{
    const auto screens = visibleScreenAreas();
    if (screens.empty())
        return false;
    // The frame with its title bar and borders once the window has them; before, the window alone.
    const QRect geometry = window.geometry();
    const QRect frame = window.testAttribute(Qt::WA_WState_Created) ? window.frameGeometry() : geometry;
    const QMargins border(geometry.left() - frame.left(), geometry.top() - frame.top(),
        frame.right() - geometry.right(), frame.bottom() - geometry.bottom());
    const Rect fitted = WindowFrameAutosave::constrained(
        Rect::make(frame.x(), frame.y(), frame.width(), frame.height()), screens);
    const QRect wanted = QRect(static_cast<int>(fitted.minX()), static_cast<int>(fitted.minY()),
        static_cast<int>(fitted.width()), static_cast<int>(fitted.height()))
                             .marginsRemoved(border);
    if (wanted == geometry)
        return false;
    // A window that may not shrink that far keeps its least size, from the fitted corner.
    const QSize size = wanted.size().expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
    window.setGeometry(QRect(wanted.topLeft(), size));
    return true;
}

void cascade(QWidget& window, const std::vector<const QWidget*>& others, int step)
{
    std::vector<QRect> frames;
    for (const QWidget* other : others)
        if (other && other != &window && other->isVisible())
            frames.push_back(other->geometry());
    if (frames.empty())
        return;
    std::optional<QRect> visible;
    if (const QScreen* screen = window.screen())
        visible = screen->availableGeometry();
    const QRect wanted = window.geometry();
    const QPoint corner = cascadedTopLeft(wanted, frames, visible, step);
    if (corner != wanted.topLeft())
        window.setGeometry(QRect(corner, wanted.size()));
}

} // namespace platform
