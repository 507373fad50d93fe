// Whether samples of one segment run along another, told with the other's bounds at hand: the
// cheap tests of bounds and hull settle most pairs the sweep brings before any closest-point search;
// and segments that lie apart across a chord, which run along nothing of each other.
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

// Whether the two segments lie farther than the reach apart across the chord line of either: the
// band along that line which one's control points span, and so its hull and every point of it,
// stays clear of the other's band by more than the reach. Then no point worked out on one comes
// within the reach of a point worked out on the other (a margin of a trillionth of the largest
// coordinate covers their rounding, and that of the bands), and neither runs along the other.
// Not numbers, and coordinates too large for the margin, are never apart.
bool apartAcrossEitherChord(const CubicSegment& a, const CubicSegment& b, double reach);

} // namespace KQCanvasCore::PathBoolean
