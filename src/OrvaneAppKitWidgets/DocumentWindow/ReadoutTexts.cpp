/*
 * Formats the zoom, progress and warning readouts as strings; both percentages share
 * wholePercent() for their rounding.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/ReadoutTexts.h"

#include <cmath>

namespace OrvaneAppKitWidgets::ReadoutTexts {

namespace {

std::string wholePercent(double value)
{
    // round() takes halves away from zero, so 12.5 gives "13%".
    std::string text = std::to_string(static_cast<long long>(std::round(value)));
    text += '%';
    return text;
}

} // namespace

std::string zoomPercent(double magnification, double actualSizeMagnification)
{
    // The negated comparison catches NaN along with zero and negative sizes, so none of them
    // becomes a divisor. Otherwise a magnification of 1.5 at an actual size of 2 gives "75%".
    if (!(actualSizeMagnification > 0))
        return wholePercent(magnification * 100);
    return wholePercent(magnification / actualSizeMagnification * 100);
}

double clampedFraction(double fraction)
{
    // NaN fails this comparison too and gives 0.
    if (!(fraction > 0))
        return 0;
    if (fraction > 1)
        return 1;
    return fraction;
}

std::string progressPercent(double fraction)
{
    return wholePercent(clampedFraction(fraction) * 100);
}

std::optional<std::string> compatibilityToolTip(const std::vector<OrvaneWarning>& warnings)
{
    if (warnings.empty())
        return std::nullopt;
    std::string tip;
    if (warnings.size() == 1) {
        tip = warnings.front().title;
    } else {
        tip = std::to_string(warnings.size());
        tip += " warnings";
    }
    tip += " — click for details";
    return tip;
}

} // namespace OrvaneAppKitWidgets::ReadoutTexts
