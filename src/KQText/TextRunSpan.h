// Where part of a glyph run lies along its line, for selections and composing underlines.
#pragma once

#include "platform/text/TextLine.h"

#include <optional>
#include <utility>

namespace KQText {

// The left and right x (line space) of the characters [start, end) that the run sets, or none
// when the run sets none of them. A right-to-left run's characters run from its right edge.
std::optional<std::pair<double, double>> runSpan(
    const platform::TextLine& line, const platform::GlyphRun& run, std::size_t start, std::size_t end);

} // namespace KQText
