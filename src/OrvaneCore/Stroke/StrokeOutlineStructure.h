// The last step of the aligned route: the weights' stroke outlines brought to one structure, so
// that they interpolate.
#pragma once

#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"

#include <string>
#include <vector>

namespace OrvaneCore {

// The outlines unchanged when fewer than two weights are present or all have the same segment
// counts per subpath; else aligned to one structure; else Regular's outline (or the first present
// one) at every weight, with a warning naming the stroke.
OutlinesByWeight unifyStrokeOutlineStructure(
    const OutlinesByWeight& outlines, const std::string& name, std::vector<std::string>& warnings);

} // namespace OrvaneCore
