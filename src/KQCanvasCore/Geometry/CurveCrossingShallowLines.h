// Two nearly parallel lines where the end of one lies on the other: the stretch along which they
// stay within the tolerance of each other, measured from their lines instead of by subdivision.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"

#include <optional>
#include <vector>

namespace KQCanvasCore::CrossingSearch {

// For two segments in line form, nearly parallel, sharing no end, of which exactly one end lies
// within the tolerance of the other line, away from that line's ends, while the other three ends
// lie clear of it: the two bounds of the stretch where they run within the tolerance of each other,
// the end itself and the place where they part by the tolerance, each as a crossing (a's parameter,
// b's, the point on a). The subdivision reports the same two places, after halving the pieces all
// along the stretch and beyond, where their boxes overlap long after their lines have parted.
// Nothing for every other case, which stays the subdivision's.
std::optional<std::vector<CurveCrossing>> shallowLinesMeeting(
    const CubicSegment& a, const CubicSegment& b, double tolerance);

} // namespace KQCanvasCore::CrossingSearch
