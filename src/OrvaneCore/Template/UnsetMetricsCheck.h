// The metrics an export places the glyph by (baseline, capline, margins) are zero until the user
// sets them; exporting with them unset puts the glyph off its guides without failing, so the
// export warns instead of staying silent.
#pragma once

#include "OrvaneCore/Values/Weighted.h"

#include <optional>
#include <string>

namespace OrvaneCore {

// The warning for an alternate whose capline is not above its baseline (no cap height) or whose
// right margin is not right of its left margin at some weight; none when the metrics are usable.
// Editor y grows downwards.
std::optional<std::string> unsetMetricsWarning(
    double baseline, double capline, const Weighted<double>& leftMargin, const Weighted<double>& rightMargin);

} // namespace OrvaneCore
