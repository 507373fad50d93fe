#include "platform/ui-qt/QtWindowPlacement.h"

#include "platform/ui-qt/QtFrameExtents.h"
#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui-qt/QtWindowStacking.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstddef>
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

// Whether the corner sits on another frame's, or as near to it as to hide its title bar with its own.
bool cornerTaken(QPoint corner, const std::vector<QRect>& others, int step)
{
    return std::any_of(others.begin(), others.end(), [&](const QRect& other) {
        return std::abs(other.left() - corner.x()) < step / 2
            && std::abs(other.top() - corner.y()) < step / 2;
    });
}

// How wide the widest part of the bar is that none of the frames reaches into. A frame that reaches
// into the bar at all hides it from top to bottom there: what it leaves is too thin to take hold of.
int longestUncovered(const QRect& bar, const std::vector<const QRect*>& over)
{
    std::vector<std::pair<int, int>> hidden;
    for (const QRect* frame : over)
        if (frame->intersects(bar))
            hidden.emplace_back(std::max(frame->left(), bar.left()), std::min(frame->right(), bar.right()));
    std::sort(hidden.begin(), hidden.end());
    int longest = 0;
    int from = bar.left();
    for (const auto& [left, right] : hidden) {
        longest = std::max(longest, left - from);
        from = std::max(from, right + 1);
    }
    return std::max(longest, bar.right() + 1 - from);
}

// The corners a new frame is tried at, in order: the wanted one, kept on the visible area; steps
// down and to the right of it; then runs of steps down and to the right from the visible area's
// top-left corner, each run a step further right than the last.
std::vector<QPoint> cascadeCorners(
    const QRect& wanted, const std::optional<QRect>& visible, int step, std::size_t others)
{
    // Without a visible area to end it, the run from the wanted corner is as long as there are
    // others to step off.
    const int unbounded = static_cast<int>(others) + 1;
    const auto fits = [&](QPoint corner, int steps) {
        return visible ? visible->contains(QRect(corner, wanted.size())) : steps <= unbounded;
    };
    QPoint origin = wanted.topLeft();
    if (visible) {
        origin.setX(std::max(visible->left(), std::min(origin.x(), visible->right() + 1 - wanted.width())));
        origin.setY(std::max(visible->top(), std::min(origin.y(), visible->bottom() + 1 - wanted.height())));
    }
    // A screen many times the frame's size has thousands of places; far fewer are ever needed.
    constexpr std::size_t enough = 4096;
    std::vector<QPoint> corners {origin};
    for (int k = 1; fits(origin + QPoint(step, step) * k, k) && corners.size() < enough; ++k)
        corners.push_back(origin + QPoint(step, step) * k);
    if (visible)
        for (int run = 0; fits(visible->topLeft() + QPoint(step * run, 0), 0) && corners.size() < enough;
             ++run)
            for (int k = 0;
                 fits(visible->topLeft() + QPoint(step * (run + k), step * k), 0) && corners.size() < enough;
                 ++k)
                corners.push_back(visible->topLeft() + QPoint(step * (run + k), step * k));
    return corners;
}

} // namespace

void centreOnActiveScreen(QWidget& window)
{
    const QWidget* active = QApplication::activeWindow();
    QRect frame(QPoint(), QtWindowGeometry(window).frame().size());
    if (const auto area = QtWindowGeometry::availableAreaFor(
            active && active != &window ? QtWindowGeometry(*active).frame() : frame)) {
        frame.moveCenter(area->center());
        QtWindowGeometry(window).setFrame(frame);
    }
}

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

std::optional<QRect> offDocumentFrame(const QRect& wanted, const std::vector<QRect>& palettes,
    const QRect& document, const QRect& visible, int gap, const QSize& least)
{
    auto inTheWay = palettes;
    inTheWay.push_back(document);
    // The sizes that fill the room between the document's edges and the visible area's.
    std::vector<int> widths {wanted.width(), visible.right() - document.right() - gap,
        document.left() - gap - visible.left(), visible.width()};
    std::vector<int> heights {wanted.height(), visible.bottom() - document.bottom() - gap,
        document.top() - gap - visible.top(), visible.height()};
    std::optional<QRect> best;
    std::tuple<long, long, long> bestScore {};
    for (int width : widths)
        for (int height : heights) {
            width = std::min(width, wanted.width());
            height = std::min(height, wanted.height());
            if (width < least.width() || height < least.height())
                continue;
            const QRect sized(wanted.topLeft(), QSize(width, height));
            for (const QRect& frame : candidatePlaces(sized, inTheWay, visible, gap)) {
                if (frame.intersects(document))
                    continue;
                const std::tuple<long, long, long> score {
                    coveredArea(frame, palettes), -long(width) * height, distance(frame, wanted)};
                if (!best || score < bestScore) {
                    best = frame;
                    bestScore = score;
                }
            }
        }
    return best;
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

std::optional<QRect> frameClearOf(const QRect& document, const QRect& palette, const QSize& least, int gap)
{
    if (!document.intersects(palette.adjusted(-gap, -gap, gap, gap)))
        return document;
    QRect rightOf = document;
    rightOf.setLeft(palette.right() + 1 + gap);
    QRect leftOf = document;
    leftOf.setRight(palette.left() - 1 - gap);
    QRect below = document;
    below.setTop(palette.bottom() + 1 + gap);
    QRect above = document;
    above.setBottom(palette.top() - 1 - gap);
    std::optional<QRect> best;
    for (const QRect& part : {rightOf, leftOf, below, above})
        if (part.width() >= least.width() && part.height() >= least.height()
            && (!best || long(part.width()) * part.height() > long(best->width()) * best->height()))
            best = part;
    return best;
}

QRect paletteFrame(const QRect& wanted, const std::vector<QRect>& palettes,
    const std::optional<QRect>& document, const std::optional<QSize>& documentLeast,
    const std::optional<QRect>& visible, int gap, const QSize& least)
{
    auto others = palettes;
    if (document)
        others.push_back(*document);
    const QRect there(freeTopLeft(wanted, others, visible, gap), wanted.size());
    if ((!visible || visible->contains(there)) && coveredArea(there, others) == 0)
        return there;
    // A screen too small for it beside the others at its size: shrunk as far as it may be into a
    // free place, rather than over the document.
    if (visible)
        if (const auto shrunk = freeFrame(wanted, others, visible, gap, least))
            return *shrunk;
    if (!document)
        return QRect(freeTopLeft(wanted, palettes, visible, gap), wanted.size());
    const QRect covering(leastCoveringTopLeft(wanted, palettes, *document, visible, gap), wanted.size());
    if (documentLeast && coveredArea(covering, palettes) == 0
        && frameClearOf(*document, covering, *documentLeast, gap))
        return covering;
    // The document's content is the work: other palettes give way first.
    if (visible)
        if (const auto offDocument = offDocumentFrame(wanted, palettes, *document, *visible, gap, least))
            return *offDocument;
    return covering;
}

void makeRoomFor(QWidget& document, const QRect& palette, int gap)
{
    const QRect frame = QtWindowGeometry(document).frame();
    if (const auto clear = frameClearOf(frame, palette, QtWindowGeometry(document).leastFrameSize(), gap))
        if (*clear != frame)
            QtWindowGeometry(document).setFrame(*clear);
}

std::vector<QRect> visibleToolWindowFrames(const QWidget* except)
{
    std::vector<QRect> frames;
    // Palettes only: not the frameless pop-ups and drawers, nor the panels a window keeps for itself.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != except && window->isVisible() && window->windowType() == Qt::Tool
            && !window->parentWidget() && !(window->windowFlags() & Qt::FramelessWindowHint))
            frames.push_back(QtWindowGeometry(*window).frame());
    return frames;
}

QRect titleBarLabel(const QRect& frame, int titleHeight)
{
    // Window managers put the window menu at the left end and three buttons at the right, each
    // about as wide as the bar is tall.
    QRect label(frame.topLeft(), QSize(frame.width(), titleHeight));
    if (frame.width() > 6 * titleHeight)
        label.adjust(titleHeight, 0, -3 * titleHeight, 0);
    return label;
}

int titleBarGrip(int titleHeight)
{
    return 2 * titleHeight;
}

QPoint cascadedTopLeft(const QRect& wanted, const std::vector<QRect>& others,
    const std::optional<QRect>& visible, int leastStep, int titleHeight)
{
    // A step shorter than the title bar would have each window hide the bar of the one before.
    const int step = std::max(leastStep, titleHeight);
    // Each other window's title label and what the windows over it leave of it, as much as it needs.
    const int grip = titleBarGrip(titleHeight);
    std::vector<QRect> bars;
    std::vector<std::vector<const QRect*>> over(others.size());
    std::vector<int> needed;
    for (std::size_t index = 0; index < others.size(); ++index) {
        bars.push_back(titleBarLabel(others[index], titleHeight));
        for (std::size_t above = index + 1; above < others.size(); ++above)
            over[index].push_back(&others[above]);
        needed.push_back(titleHeight > 0 ? std::min(grip, longestUncovered(bars[index], over[index])) : 0);
    }
    // Lower is better: on another's corner, the labels it hides whole, the most it takes of one
    // grip, and of all of them.
    using Score = std::tuple<bool, int, int, int>;
    std::optional<QPoint> best;
    Score bestScore {};
    for (const QPoint corner : cascadeCorners(wanted, visible, step, others.size())) {
        const QRect frame(corner, wanted.size());
        int hidden = 0;
        int most = 0;
        int total = 0;
        for (std::size_t index = 0; index < others.size() && titleHeight > 0; ++index) {
            if (needed[index] == 0 || !frame.intersects(bars[index]))
                continue;
            auto covering = over[index];
            covering.push_back(&frame);
            const int left = longestUncovered(bars[index], covering);
            const int taken = needed[index] - std::min(needed[index], left);
            hidden += left == 0 ? 1 : 0;
            most = std::max(most, taken);
            total += taken;
        }
        const Score score {cornerTaken(corner, others, step), hidden, most, total};
        if (!best || score < bestScore) {
            best = corner;
            bestScore = score;
        }
        if (bestScore == Score {false, 0, 0, 0})
            break;
    }
    return best.value_or(wanted.topLeft());
}

namespace {

// How tall the title bars are that the window manager puts on the windows, their top border
// included: the tallest it announced for the others, else the best guess for the window's own
// (the last announced for its kind); nothing where neither is known.
std::optional<int> titleBarHeight(const QWidget& window, const std::vector<const QWidget*>& others)
{
    std::optional<int> tallest;
    for (const QWidget* other : others)
        if (const auto extents = announcedFrameExtents(*other))
            tallest = std::max(tallest.value_or(0), extents->top());
    if (tallest)
        return tallest;
    if (const int guessed = frameExtents(window).top(); guessed > 0)
        return guessed;
    return std::nullopt;
}

} // namespace

void cascade(QWidget& window, const std::vector<const QWidget*>& others, int step)
{
    std::vector<const QWidget*> shown;
    for (const QWidget* other : others)
        if (other && other != &window && other->isVisible())
            shown.push_back(other);
    if (shown.empty())
        return;
    // What each window keeps in sight depends on which lies over which.
    std::vector<QRect> frames;
    for (const QWidget* other : backToFront(shown))
        frames.push_back(QtWindowGeometry(*other).frame());
    // Where the bars are not known, one the step's height is the likely guess.
    const int titleHeight = titleBarHeight(window, shown).value_or(step);
    const QRect wanted = QtWindowGeometry(window).frame();
    const std::optional<QRect> visible = QtWindowGeometry::availableAreaFor(wanted);
    const auto palettes = visibleToolWindowFrames(&window);
    const QPoint corner = cascadedTopLeft(wanted, frames, visible, step, titleHeight);
    QRect frame(corner, wanted.size());
    const auto ontoAPalette = [&](const QRect& stepped) {
        return std::any_of(palettes.begin(), palettes.end(),
            [&](const QRect& palette) { return palette.intersects(stepped) && !palette.intersects(wanted); });
    };
    if (!ontoAPalette(frame)) {
        if (frame != wanted)
            QtWindowGeometry(window).setFrame(frame);
        return;
    }
    // Where the step to the right carries it onto a palette it did not cover before, it steps down
    // only; where that still does, the windows stepped off end where the room for documents ends,
    // and the new one ends there too, as far as its least size allows.
    if (corner.x() > wanted.x()) {
        QPoint down = wanted.topLeft();
        const int downStep = std::max(step, titleHeight);
        for (std::size_t tries = 0; tries <= frames.size() && cornerTaken(down, frames, downStep); ++tries)
            down.ry() += downStep;
        frame.moveTopLeft(down);
    }
    if (!ontoAPalette(frame)) {
        QtWindowGeometry(window).setFrame(frame);
        return;
    }
    int right = wanted.right();
    int bottom = wanted.bottom();
    for (const QRect& other : frames) {
        right = std::max(right, other.right());
        bottom = std::max(bottom, other.bottom());
    }
    if (visible) {
        right = std::min(right, visible->right());
        bottom = std::min(bottom, visible->bottom());
    }
    frame.setRight(std::min(frame.right(), right));
    frame.setBottom(std::min(frame.bottom(), bottom));
    // Where it may not shrink that far, it steps less.
    const QSize least = QtWindowGeometry(window).leastFrameSize();
    if (frame.width() < least.width())
        frame.setLeft(frame.right() + 1 - least.width());
    if (frame.height() < least.height())
        frame.setTop(frame.bottom() + 1 - least.height());
    QtWindowGeometry(window).setFrame(frame);
}

} // namespace platform
