// The pair tolerance of the boolean stages: how near two segments must come to be taken as
// meeting or running along each other, set by the larger of them.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"

namespace KQCanvasCore::PathBoolean {

// 0.002 times the largest side of the two segments' bounds, at least 0.001.
double pairTolerance(const CubicSegment& a, const CubicSegment& b);
// The same from the segments' bounds, for callers that keep them.
double pairTolerance(const platform::Rect& boundsA, const platform::Rect& boundsB);

} // namespace KQCanvasCore::PathBoolean
