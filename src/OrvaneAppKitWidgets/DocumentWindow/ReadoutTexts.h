// The texts of the canvas's small readouts: the zoom percentage, the progress percentage with its
// clamped fraction, and the tooltip of the compatibility indicator.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets::ReadoutTexts {

// The magnification relative to actual size, as a whole percentage ("100%").
std::string zoomPercent(double magnification, double actualSizeMagnification);
// The fraction held within 0 to 1.
double clampedFraction(double fraction);
std::string progressPercent(double fraction);
// "<title> — click for details" for one warning, "<n> warnings — click for details" for more.
std::optional<std::string> compatibilityToolTip(const std::vector<OrvaneWarning>& warnings);

} // namespace OrvaneAppKitWidgets::ReadoutTexts
