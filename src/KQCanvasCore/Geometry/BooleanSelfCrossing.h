// Where a single cubic loops and crosses itself, for the cuts of a boundary at its self-crossings.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"

#include <optional>

namespace KQCanvasCore::PathBoolean {

// Where a looping cubic crosses itself: its two parameters there, and the point.
std::optional<CurveCrossing> selfCrossing(const CubicSegment& segment);

} // namespace KQCanvasCore::PathBoolean
