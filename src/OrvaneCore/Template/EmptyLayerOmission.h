// Layers that draw nothing at any weight (a shape its clip mask cuts away entirely, a stroke with
// no width) have no place in a written file: every writer leaves them out, and the export says so.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace OrvaneCore {

// Whether every outline of the layer (of each of its steps, for a composite) is missing or empty
// at every weight.
bool isEmptyAtEveryWeight(const CompiledSFLayer& layer);

// Removes the layers empty at every weight, keeping the order of the others, and adds one warning
// counting them when there were any. Returns how many were removed.
std::size_t omitEmptyLayers(std::vector<CompiledSFLayer>& layers, std::vector<std::string>& warnings);

} // namespace OrvaneCore
