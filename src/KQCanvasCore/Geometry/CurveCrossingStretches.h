// The runs of crossings a search keeps along a shallow crossing or a coincident stretch: the
// stretch measured along both segments, the pairs inside it skipped, and each run reported by its
// middle or its bounds.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/CurveCrossingPieces.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace KQCanvasCore::CrossingSearch {

// A stretch along which the two segments of a search stay within the reach of its smallest boxes,
// measured once the search has followed it for a few crossings: the parameter ranges it covers on
// each. Every pair of pieces inside both ranges yields only crossings along the stretch, which the
// search reports by its bounds (or, inside both segments, by its middle), so such pairs are
// skipped: followed pair by pair, a stretch costs the search a few dozen pairs per merging radius
// of its length, and one along most of two long copies of a curve runs to the budget twice.
struct CoincidentStretch {
    double a0 = 0, a1 = 0, b0 = 0, b1 = 0;

    bool holds(const Pair& pair) const
    {
        return pair.a0 >= a0 && pair.a1 <= a1 && pair.b0 >= b0 && pair.b1 <= b1;
    }
};

// A measured stretch and its bounds as crossings: before the run's first crossing (that crossing
// itself where only the way on was measured) and after its last.
struct MeasuredStretch {
    CoincidentStretch stretch;
    CurveCrossing before;
    CurveCrossing after;
};

// Whether the crossing lies clear of the ends of both segments.
bool insideBoth(const CurveCrossing& crossing);

// Replaces each run of three or more crossings (consecutive kept crossings with the same run) by
// its middle one, where the run lies inside both segments, and a run whose stretch was measured
// both ways by the middle of that stretch. A run reaching an end of either is a stretch along
// which the two coincide. A search that skips merged pairs reports it by its bounds, its first and
// last crossings (the search follows a stretch from one end to the other): the booleans cut both
// segments there and take the pieces between as one shared edge. The full search, whose partial
// answer along a segment against itself the booleans expect, reports its crossings as they come.
void collapseShallowRuns(std::vector<CurveCrossing>& kept, const std::vector<std::size_t>& runOf,
    bool stretchesByBounds, const std::vector<std::pair<std::size_t, CurveCrossing>>& middles);

// The parameter in [low, high] of the segment's point nearest to p: the nearest of evenly spaced
// samples, refined by halving the step around it. Looked for only on the part of the segment a
// stretch runs along, so that a segment doubling back along itself gives the point on the arm
// being followed. `points`, where given, counts the points of the segment evaluated.
double nearestParameterWithin(
    const CubicSegment& segment, platform::Point p, double low, double high, std::int64_t* points = nullptr);

// Whether the point nearestParameterWithin finds lies within `reach` of p, decided without
// finishing the search where the answer is already known: a point outside the segment's control
// box by more than the reach is out of reach, and once the search comes that near, its answer
// would come at least as near. Against a line, its chord's distance answers but where it lies
// within the search's own imprecision of the reach. The search looks first near `hint` (not a
// number for nowhere), which becomes the parameter of the point the search finds within reach.
bool nearestWithinReach(const CubicSegment& segment, platform::Point p, double low, double high, double reach,
    double& hint, std::int64_t* points = nullptr);

// Measures the stretch that a run of crossings from `first` to `last` follows: from the last one
// on along the receiver, in the run's direction, as far as the receiver stays within the reach of
// the other segment (and, both ways, from the first one back the other way as well), found by
// doubling steps (the run's own length first) and bisection and checked at evenly spaced points in
// between. The other segment's nearest point is looked for only on the part of it the walk heads
// for, so that the part it has come from neither lengthens nor cuts the stretch. Nothing for a run
// that does not move along the receiver. `points`, where given, counts the points of the other
// segment evaluated.
std::optional<MeasuredStretch> measureStretch(const CubicSegment& self, const CubicSegment& other,
    const CurveCrossing& first, const CurveCrossing& last, double tolerance, bool bothWays,
    std::int64_t* points = nullptr);

// Where two segments pass through each other along a stretch measured both ways: its middle on
// the receiver, and the other's nearest point there within the stretch. Their distance grows
// alike both ways from where they cross at a shallow angle or touch.
CurveCrossing middleOfStretch(const CubicSegment& self, const CubicSegment& other,
    const MeasuredStretch& measured, std::int64_t* points = nullptr);

} // namespace KQCanvasCore::CrossingSearch
