/*
 * Computes magnifications, clip origins and ruler marks from plain numbers, keeping no state. fit
 * takes its limits from clamped and refuses rectangles without width or height, which
 * widenedForFit can enlarge beforehand.
 */
#include "KQCanvasAppKit/CanvasZoom.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasAppKit::CanvasZoom {

using platform::Rect;

double clamped(double magnification, double minimum, double maximum, double fallback)
{
    const double low = std::isfinite(minimum) && minimum > 0 ? minimum : 0.0001;
    // The upper limit never falls below the lower one, as std::clamp requires: a minimum of 4 with
    // a maximum of 2 gives 4 to 10,000.
    const double high = std::isfinite(maximum) && maximum >= low ? maximum : std::max(low, 10000.0);
    // Only NaN takes the fallback; an infinite value is clamped to the nearer limit.
    const double value = std::isnan(magnification) ? (std::isnan(fallback) ? low : fallback) : magnification;
    return std::clamp(value, low, high);
}

Rect widenedForFit(const Rect& rect)
{
    Rect result = rect.standardized();
    if (result.width() < 1) {
        const double grow = std::max(result.height() / 2, 1.0);
        result = Rect::make(result.minX() - grow, result.minY(), result.width() + 2 * grow, result.height());
    }
    // This sees the width already widened above: a point is 2 wide by now, so it grows by 1
    // upwards and downwards.
    if (result.height() < 1) {
        const double grow = std::max(result.width() / 2, 1.0);
        result = Rect::make(result.minX(), result.minY() - grow, result.width(), result.height() + 2 * grow);
    }
    return result;
}

double wheelFactor(double deltaY, bool preciseDeltas, bool invertedFromDevice)
{
    const double d = invertedFromDevice ? -deltaY : deltaY;
    // The exponential makes equal steps in opposite directions cancel out.
    return std::exp(d * (preciseDeltas ? 0.0035 : 0.05));
}

std::optional<Fit> fit(const Rect& viewRect, platform::Size clipSize, Insets insets, double padding,
    double minimum, double maximum)
{
    if (viewRect.isNull() || !std::isfinite(viewRect.width()) || !std::isfinite(viewRect.height())
        || !std::isfinite(viewRect.minX()) || !std::isfinite(viewRect.minY()))
        return std::nullopt;
    if (!(viewRect.width() > 0 && viewRect.height() > 0 && padding >= 0 && padding < 0.5))
        return std::nullopt;
    const double availableWidth = clipSize.width - insets.left - insets.right;
    const double availableHeight = clipSize.height - insets.top - insets.bottom;
    if (!(availableWidth > 0 && availableHeight > 0))
        return std::nullopt;
    const double scale = std::min(availableHeight / viewRect.height(), availableWidth / viewRect.width());
    const double magnification = clamped((1 - 2 * padding) * scale, minimum, maximum, minimum);
    // A 100 × 50 rectangle at the origin in a 200 × 200 clip, without insets or padding, gets
    // magnification 2 and the clip origin (0, -25).
    return Fit {magnification,
        {viewRect.midX() - (insets.left + availableWidth / 2) / magnification,
            viewRect.midY() - (insets.top + availableHeight / 2) / magnification}};
}

std::vector<double> fineTickValues(double lo, double hi)
{
    std::vector<double> values;
    // The span limit keeps the list to about 100,000 values.
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi) || hi - lo > 1e6)
        return values;
    // The first value ending in 5 at or above lo: 5 gives 5, and 6 gives 15.
    double t = std::ceil((lo - 5) / 10) * 10 + 5;
    for (; t < hi; t += 10)
        values.push_back(t);
    if (t == hi)
        values.push_back(t);
    return values;
}

double pixelCentred(double coordinate)
{
    return std::round(coordinate) + 0.5;
}

double labelStep(double magnification)
{
    const double m = std::isfinite(magnification) && magnification > 0 ? magnification : 1;
    for (double power = 1e-3; power < 1e7; power *= 10)
        for (const double factor : {1.0, 2.0, 5.0})
            if (factor * power * m >= 50)
                return factor * power;
    return 1e7;
}

} // namespace KQCanvasAppKit::CanvasZoom
