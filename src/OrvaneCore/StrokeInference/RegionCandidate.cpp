/*
 * Formats a stroke's label and widths for display, and tests three widths against the ramp.
 */
#include "OrvaneCore/StrokeInference/RegionCandidate.h"

#include <fmt/format.h>

namespace OrvaneCore {

std::string RecoveredStroke::summary() const
{
    return fmt::format("{} w={:.2f}/{:.2f}/{:.2f}", label, width.ul, width.rg, width.bk);
}

bool passesWidthRamp(const MasterTriple<double>& width)
{
    // Widths 10/9.9/14 pass: 10 ≤ 10.098, 9.9 ≤ 14.28 and 14 ≥ 13.5.
    return width.ul > 0.4 && width.ul <= 1.02 * width.rg && width.rg <= 1.02 * width.bk
        && width.bk >= 1.35 * width.ul;
}

} // namespace OrvaneCore
