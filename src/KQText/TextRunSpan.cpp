#include "KQText/TextRunSpan.h"

#include <algorithm>

namespace KQText {

std::optional<std::pair<double, double>> runSpan(
    const platform::TextLine& line, const platform::GlyphRun& run, std::size_t start, std::size_t end)
{
    start = std::max(start, run.range.location);
    end = std::min(end, run.range.end());
    if (start >= end)
        return std::nullopt;
    const double from = line.caretPosition(start);
    // The run's end is the next run's start, which lies at this run's far edge in text order.
    const double to
        = end == run.range.end() ? (run.isRightToLeft ? run.x : run.x + run.width) : line.caretPosition(end);
    return std::pair {std::min(from, to), std::max(from, to)};
}

} // namespace KQText
