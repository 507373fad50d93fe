// The arithmetic of zooming and of the rulers, apart from the widgets: zoom limits, wheel steps,
// fitting a rectangle into the visible area, and the tick positions of the guide rulers. Every
// magnification these give is finite and within the limits, whatever the input.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <optional>
#include <vector>

namespace KQCanvasAppKit::CanvasZoom {

inline constexpr double zoomStep = 1.25;

// Clamped to [minimum, maximum]; a value that is not a number keeps the fallback (itself
// clamped). Limits that are not positive and finite count as 0.0001 and 10,000.
double clamped(double magnification, double minimum, double maximum, double fallback);

// A rectangle narrower or lower than one point grows to be fitted: a point becomes a 2 × 2
// square, a horizontal line of length L ≥ 2 an L × L square.
platform::Rect widenedForFit(const platform::Rect& rect);

// e^(d × k): k is 0.0035 for precise (touchpad) deltas and 0.05 for wheel lines; d is negated
// when the device inverts the direction.
double wheelFactor(double deltaY, bool preciseDeltas, bool invertedFromDevice);

struct Insets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

struct Fit {
    double magnification = 1;
    // The view point at the top left of the clip area.
    platform::Point clipOrigin;
    friend bool operator==(const Fit&, const Fit&) = default;
};

// Fits view rectangle v into a clip area of the size, minus the insets, with the padding on each
// side (a fraction of the area), so that v's centre sits at the centre of what is left. None for
// an empty or non-finite rectangle, a padding outside [0, 0.5) or no area left.
std::optional<Fit> fit(const platform::Rect& viewRect, platform::Size clipSize, Insets insets, double padding,
    double minimum, double maximum);

// The fine tick values of a ruler between lo and hi: every value ending in 5 (…, 5, 15, 25, …)
// below hi, and hi itself when it falls on that sequence. Empty when hi ≤ lo.
std::vector<double> fineTickValues(double lo, double hi);
// A ruler coordinate on a pixel centre: rounded half away from zero, plus 0.5.
double pixelCentred(double coordinate);
// The distance in canvas points between labelled marks, so that labels stay at least 50 screen
// points apart: 1, 2, 5, 10, 20, 50, … times a power of ten.
double labelStep(double magnification);

} // namespace KQCanvasAppKit::CanvasZoom
