#include "platform/ui-qt/QtWindowPlacement.h"

#include "platform/ui-qt/QtWindowGeometry.h"

#include <QApplication>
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

void cascade(QWidget& window, const std::vector<const QWidget*>& others, int step)
{
    std::vector<QRect> frames;
    for (const QWidget* other : others)
        if (other && other != &window && other->isVisible())
            frames.push_back(QtWindowGeometry(*other).frame());
    if (frames.empty())
        return;
    const QRect wanted = QtWindowGeometry(window).frame();
    const std::optional<QRect> visible = QtWindowGeometry::availableAreaFor(wanted);
    const QPoint corner = cascadedTopLeft(wanted, frames, visible, step);
    if (corner == wanted.topLeft())
        return;
    QRect frame(corner, wanted.size());
    // Where the step to the right carries it onto a palette it did not cover before, it steps down
    // only; where that still does, the windows stepped off end where the room for documents ends,
    // and the new one ends there too, as far as its least size allows.
    const auto palettes = visibleToolWindowFrames(&window);
    const auto ontoAPalette = [&](const QRect& stepped) {
        return std::any_of(palettes.begin(), palettes.end(),
            [&](const QRect& palette) { return palette.intersects(stepped) && !palette.intersects(wanted); });
    };
    if (ontoAPalette(frame) && corner.x() > wanted.x()) {
        QPoint down = wanted.topLeft();
        const auto taken = [&](QPoint at) {
            return std::any_of(frames.begin(), frames.end(), [&](const QRect& other) {
                return std::abs(other.left() - at.x()) < step / 2
                    && std::abs(other.top() - at.y()) < step / 2;
            });
        };
        for (std::size_t tries = 0; tries <= frames.size() && taken(down); ++tries)
            down.ry() += step;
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
