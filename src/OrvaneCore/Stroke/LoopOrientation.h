// Which way a loop runs and what area it bounds: a subpath reversed, the flattened shoelace sum of
// a path, and which way an outline's largest loop winds.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/Subpath.h"
#include "platform/graphics/GraphicsPath.h"

#include <vector>

namespace OrvaneCore {

// The segments in reverse order, each reversed.
KQCanvasCore::Subpath reversedSubpath(const std::vector<KQCanvasCore::CubicSegment>& segments, bool isClosed);

// Twice the signed area of every subpath flattened into 8 pieces a segment, summed; only compared.
double flattenedShoelaceSum(const KQCanvasCore::Path& path);

// Whether the subpath of the largest coarse area winds clockwise (y up); false for an empty path.
bool largestLoopHasNegativeArea(const platform::GraphicsPath& outline);

} // namespace OrvaneCore
