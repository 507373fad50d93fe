// The removal of kept boundary pieces that repeat one kept before them, end points within the
// pair's tolerance.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// The pieces without those that repeat one kept before them, end points within tolerance;
// nothing once the budget is spent.
std::optional<std::vector<CubicSegment>> withoutDuplicates(const std::vector<CubicSegment>& oriented);

// How many pairs of pieces withoutDuplicates has compared on this thread, for the tests that hold
// its work down.
std::size_t duplicateComparisons();

} // namespace KQCanvasCore::PathBoolean
