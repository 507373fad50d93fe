// The subpath rewinding of an outline, remembered by the outline: a unit's merge rewinds the same
// pieces on every recompile, and the analysis searches every pair of their segments for crossings.
#pragma once

#include "platform/graphics/GraphicsPath.h"

#include <optional>
#include <vector>

namespace OrvaneCore {

// subpathContainment of the outline's subpaths, read under the non-zero rule.
std::optional<std::vector<bool>> cachedSubpathContainment(const platform::GraphicsPath& outline);

// Forgets the remembered rewindings of every thread, so that a benchmark can time a cold compile.
void clearCachedContainments();

} // namespace OrvaneCore
