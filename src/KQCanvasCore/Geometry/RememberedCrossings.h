// The crossing search of two segments as CubicSegment::crossings and the booleans run it: the
// cheap answers first (two lines, a lone joint, boxes apart, a first pair that settles it), then the
// subdivision search, whose costly answers are remembered per thread by segments and tolerance.
#pragma once

#include "KQCanvasCore/Geometry/CurveCrossing.h"

#include <vector>

namespace KQCanvasCore {

struct CubicSegment;
struct SegmentBox;

// a.crossings(b, tolerance), for a caller that keeps both segments' boxes (SegmentBox::of their
// bounds) at hand: the search needs them, and they are not worked out again.
std::vector<CurveCrossing> crossingsWithBoxes(const CubicSegment& a, const SegmentBox& boxA,
    const CubicSegment& b, const SegmentBox& boxB, double tolerance);

// Crossing searches are remembered per thread by their segments and tolerance; this forgets them on
// every thread, so that a benchmark can time a first search.
void forgetRememberedCrossings();

} // namespace KQCanvasCore
