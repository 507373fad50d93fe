// The small predicates on a pair of segments that the boolean stages share: whether they coincide
// or share a straight stretch, and where a shared run would begin; with the pair tolerance
// (BooleanPairTolerance) they are measured by.
#pragma once

#include "KQCanvasCore/Geometry/BooleanPairTolerance.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// Whether both lists hold the same segments, each matched once, all four points within tolerance.
bool sameSegments(
    const std::vector<CubicSegment>& first, const std::vector<CubicSegment>& second, double tolerance);

// Whether an end of a, and a point an eighth of the way in from it, both lie within the tolerance
// of b: where a shared stretch of the two would begin.
bool endRunsAlong(const CubicSegment& a, const CubicSegment& b, double tolerance);
// The same with the box of b's control points at hand.
bool endRunsAlong(
    const CubicSegment& a, const CubicSegment& b, const SegmentBox& controlsOfB, double tolerance);

struct CollinearOverlap {
    platform::Point low;
    platform::Point high;
    bool sameDirection = true;
};

// The stretch that two straight segments on one line share, measured along a.
std::optional<CollinearOverlap> collinearOverlap(
    const CubicSegment& a, const CubicSegment& b, double tolerance);

// Whether the segments coincide: true when in the same direction, false when opposite. Straight
// pairs compare end points within the tolerance; others within the pair tolerance, and each one's
// midpoint must lie on the other: a short curve whose middle lies on a long detour between the same
// ends is no copy of it.
std::optional<bool> matchDirection(const CubicSegment& a, const CubicSegment& b, double tolerance);

} // namespace KQCanvasCore::PathBoolean
