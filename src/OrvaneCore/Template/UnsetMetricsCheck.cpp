/*
 * Builds the warning for metrics that give an export no cap height or no margin span, testing both
 * conditions first and then joining the causes that hold into one sentence.
 */
#include "OrvaneCore/Template/UnsetMetricsCheck.h"

#include "OrvaneCore/Values/Weight.h"

#include <algorithm>
#include <cmath>

namespace OrvaneCore {

std::optional<std::string> unsetMetricsWarning(
    double baseline, double capline, const Weighted<double>& leftMargin, const Weighted<double>& rightMargin)
{
    // Written as negations so that a value that is not a number counts as unset too.
    const bool noCapHeight = !(baseline - capline > 0);
    // One failing weight is enough: margins 10 and 90 pass at a weight, while 10 and 10 give a
    // span of 0 and count as unset.
    const bool noMarginSpan = std::ranges::any_of(allWeights,
        [&](Weight weight) { return !(rightMargin.value(weight) - leftMargin.value(weight) > 0); });
    if (!noCapHeight && !noMarginSpan)
        return std::nullopt;
    std::string what;
    if (noCapHeight)
        what = "the capline is not above the baseline";
    // The joining words appear only when the capline cause was written first, so either cause
    // alone still reads as a sentence.
    if (noMarginSpan)
        what
            += std::string(what.empty() ? "" : ", and ") + "the right margin is not right of the left margin";
    return "The symbol's metrics look unset (" + what
        + "); the template placed its guides and glyphs by them as they are, so the glyphs may sit off the "
          "guides. Set the "
          "baseline, capline and margins of the alternate before exporting.";
}

} // namespace OrvaneCore
