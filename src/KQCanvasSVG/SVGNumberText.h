// The text of every number in written SVG artwork: "0" for zero, plain integer digits for whole
// values below 1e15, otherwise six decimals with trailing zeros and point removed. Path data is
// written with the shortest text that reads back as the same double instead, so that writing and
// reading a path gives it back unchanged.
#pragma once

#include <string>

namespace KQCanvasSVG {

// Locale-free. A value that is not finite has no SVG text; the writers leave such values out
// before they get here, and this function writes "0" rather than "nan" or "inf" should one slip
// through, so that no file ever holds a number SVG cannot read.
std::string numberText(double value);

// "0" for zero (and anything not finite), integer digits for whole values below 1e15, otherwise
// the shortest text, in fixed or exponent notation, that reads back as exactly this value.
std::string exactNumberText(double value);

} // namespace KQCanvasSVG
