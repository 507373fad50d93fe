// Where a single cubic loops and crosses itself, for the cuts of a boundary at its self-crossings.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"

#include <optional>

namespace KQCanvasCore::PathBoolean {

struct SelfCrossing {
    double t1 = 0;
    double t2 = 0;
    platform::Point point;
};

// Where a looping cubic crosses itself.
std::optional<SelfCrossing> selfCrossing(const CubicSegment& segment);

} // namespace KQCanvasCore::PathBoolean
