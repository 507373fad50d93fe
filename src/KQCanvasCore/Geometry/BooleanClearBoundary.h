// Whether an operand's boundary meets itself nowhere but at the joints of its contours, shown ahead
// of the search of its segments against each other and mostly without any of that search's tests:
// most outlines are drawn clean, and for them the search only confirms, pair by pair, that every
// segment touches its neighbours at their joints and keeps clear of the rest.
#pragma once

#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"

#include <cstddef>
#include <functional>

namespace KQCanvasCore::PathBoolean {

// How much of the search of the whole boundary against itself (boundaryCuts, nothing discarded)
// is known to find nothing to cut: its first `steps` steps (see BoundaryCuts::clearSteps), and
// whether that is all of them. Shown step by step in the search's own order: no segment loops, and
// every pair of segments whose grown boxes meet is settled by pairIsSettledClear or else by the
// search's own tests of it, until the first step that may find something. Each pair counts one on
// the work budget, as the search's visit does.
struct ClearBoundary {
    bool whole = false;
    std::size_t steps = 0;
    // The pairs among them that came to the search's own tests, neither settled at once nor shown
    // to meet only at their joint (see clearJoint): the costly part of the showing.
    std::size_t searchedPairs = 0;

    bool operator==(const ClearBoundary&) const = default;
};
ClearBoundary clearBoundary(const BoundarySegments& boundary);

// Whether a pair of segments whose grown boxes meet (the earlier first) is shown at once to give
// the search nothing to cut, without any of its tests: two that do not follow each other keep
// apart, by more than the pair tolerance, across a chord or an end leg of one of them, or else
// each half of one from each half of the other (two arcs of a ring); two neighbours lie in boxes
// of their control points that share only their joint. False proves nothing. Two that keep apart
// only half by half are settled so only where no work budget is current on this thread, as the
// search would spend on them what a budget counts (the overload decides for another thread's).
bool pairIsSettledClear(const BoundarySegments& boundary, std::size_t i, std::size_t j);
bool pairIsSettledClear(const BoundarySegments& boundary, std::size_t i, std::size_t j, bool byHalves);

} // namespace KQCanvasCore::PathBoolean

template<> struct std::hash<KQCanvasCore::PathBoolean::ClearBoundary> {
    std::size_t operator()(const KQCanvasCore::PathBoolean::ClearBoundary& clear) const noexcept;
};
