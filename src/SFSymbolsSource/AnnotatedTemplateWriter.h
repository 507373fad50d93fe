// The text of the annotated symbol template of a system symbol: small-scale guides, one group of
// outlines per master weight, the rotation anchors and the style block with the layer names and
// the template's style properties. Byte for byte what the symbol-template importer reads.
#pragma once

#include "SFSymbolsSource/WeightMaster.h"

#include <string>
#include <vector>

namespace SFSymbolsSource::AnnotatedTemplateWriter {

inline constexpr double baselineY = 696;

// The masters in order (Ultralight, Regular, Black).
std::string annotatedTemplateText(const std::vector<WeightMaster>& masters);

// Rounded to four decimals; whole numbers without a point, "-0" as "0".
std::string coordinateText(double value);
// Four decimals, trailing zeros and a trailing point removed; locale-free.
std::string decimalText(double value);

} // namespace SFSymbolsSource::AnnotatedTemplateWriter
