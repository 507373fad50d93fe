// Whether samples of one segment run along another, told with the other's bounds at hand: the
// cheap tests of bounds and hull settle most pairs the sweep brings before any closest-point search.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <span>

namespace KQCanvasCore::PathBoolean {

// runsAlong(a, b, samples, tolerance), the same answer: whether two consecutive samples of a lie
// within the tolerance of b. A sample farther than the tolerance from b's bounds, or from the hull
// of b's points, is farther from every point of b, which spares its closest-point search. Where
// `pointsTaken` is given, it is told how many of a's points were worked out.
bool runsAlongWithin(const CubicSegment& a, const CubicSegment& b, const SegmentBox& boundsB,
    std::span<const double> samples, double tolerance, int* pointsTaken = nullptr);

} // namespace KQCanvasCore::PathBoolean
