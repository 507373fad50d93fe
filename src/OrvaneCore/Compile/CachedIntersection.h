// The intersection of two outlines under the non-zero rule, remembered by its inputs: a compile
// clips the same shapes by the same masks at every weight, and every recompile does it again.
#pragma once

#include "platform/graphics/GraphicsPath.h"

namespace OrvaneCore {

// Path(shape).intersection(Path(mask)) as a platform path, both read under the non-zero rule.
platform::GraphicsPath cachedIntersection(
    const platform::GraphicsPath& shape, const platform::GraphicsPath& mask);

// Forgets the remembered intersections of every thread, so that a benchmark can time a cold compile.
void clearCachedIntersections();

} // namespace OrvaneCore
