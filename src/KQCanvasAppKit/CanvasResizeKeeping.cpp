#include "KQCanvasAppKit/CanvasResizeKeeping.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasAppKit {

namespace {

// The room, in viewport pixels, that a drawing moved back into view keeps from the edges.
constexpr double resizeEdgeRoom = 12;

// The start of a span of `length` that holds [low, high], as near to `start` as it can, with the
// margin where it must move; centred on it when it is the longer.
double resizeKeptStart(double start, double length, double low, double high, double margin)
{
    if (high - low > length)
        return (low + high - length) / 2;
    if (low < start)
        return std::max(low - margin, (low + high - length) / 2);
    if (high > start + length)
        return std::min(high + margin - length, (low + high - length) / 2);
    return start;
}

} // namespace

CanvasResizeKeeping::View CanvasResizeKeeping::afterResize(const View& before, platform::Size oldClip,
    platform::Size newClip, std::optional<platform::Rect> shownDrawing, double minimumMagnification)
{
    const double magnification = before.magnification;
    if (!(magnification > 0) || !std::isfinite(magnification) || oldClip.width <= 0 || oldClip.height <= 0
        || newClip.width <= 0 || newClip.height <= 0)
        return before;
    View after {magnification, {}};
    const bool drawing = shownDrawing && !shownDrawing->isNull() && !shownDrawing->isEmpty();
    // A drawing brought back into view keeps a little room from the viewport's edges, where it had
    // to move at all.
    const double room = std::min({resizeEdgeRoom, newClip.width / 8, newClip.height / 8});
    if (drawing) {
        // Only as low as the shown drawing needs, never higher than before.
        double fits = magnification;
        if (shownDrawing->width() > 0 && shownDrawing->width() * magnification > newClip.width)
            fits = std::min(fits, (newClip.width - 2 * room) / shownDrawing->width());
        if (shownDrawing->height() > 0 && shownDrawing->height() * magnification > newClip.height)
            fits = std::min(fits, (newClip.height - 2 * room) / shownDrawing->height());
        after.magnification = std::max(fits, std::min(minimumMagnification, magnification));
    }
    const double width = newClip.width / after.magnification;
    const double height = newClip.height / after.magnification;
    // The top left stays where it was, as little moved as keeping the drawing in view allows; a
    // lower magnification keeps the middle instead, so that the drawing shrinks towards it.
    after.clipOrigin = before.clipOrigin;
    if (after.magnification != magnification) {
        const platform::Point middle {before.clipOrigin.x + oldClip.width / magnification / 2,
            before.clipOrigin.y + oldClip.height / magnification / 2};
        after.clipOrigin = {middle.x - width / 2, middle.y - height / 2};
    }
    if (drawing) {
        const double margin = room / after.magnification;
        after.clipOrigin.x
            = resizeKeptStart(after.clipOrigin.x, width, shownDrawing->minX(), shownDrawing->maxX(), margin);
        after.clipOrigin.y
            = resizeKeptStart(after.clipOrigin.y, height, shownDrawing->minY(), shownDrawing->maxY(), margin);
    }
    return after;
}

} // namespace KQCanvasAppKit
