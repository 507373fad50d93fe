// Where an operand's boundary is cut against itself: every pair of segments whose boxes meet is
// searched for crossings (side by side when there are many), coincident curves and shared
// stretches are cut at their ends, loops at their self-crossings, with the welds of the cut ends.
#pragma once

#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"
#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// Where the crossing search cuts each segment (points and parameters, in the order found), the
// points the cut ends are welded to, and whether the boundary needs resolving at all; which
// segments meet another one anywhere but at the joints with their neighbours (crossed, touched,
// looping, running along it); with the discarded segments and pairs of them it passed over.
struct BoundaryCuts {
    std::vector<std::vector<platform::Point>> splitPoints;
    std::vector<std::vector<double>> splitParameters;
    // The cuts to make even within the usual margin of the segment's ends, where they lie farther
    // than the weld from them (see crossingCut).
    std::vector<std::vector<platform::Point>> besideEndPoints;
    std::vector<std::vector<double>> besideEndParameters;
    std::vector<WeldPoint> welds;
    std::vector<char> meetsOthers;
    // Which segments have another one near them (their grown boxes meet) besides their neighbours
    // around the contour, whether or not the two were searched.
    std::vector<char> nearOthers;
    bool found = false;
    std::vector<std::size_t> skippedLoops;
    std::vector<std::pair<std::size_t, std::size_t>> skippedPairs;
    // Where each of those comes in the scan's steps: each segment's loop, then its pairs.
    std::vector<std::size_t> skippedLoopSteps;
    std::vector<std::size_t> skippedPairSteps;
    // The steps at the scan's start that were searched and found nothing: a later scan of the same
    // segments knows them, whatever it discards.
    std::size_t clearSteps = 0;
    // The pairs of curves taken as one.
    std::vector<std::pair<std::size_t, std::size_t>> coincident;
    // The welds of their ends, each with the end it moves (see weldCoincidentEnds).
    std::vector<std::pair<std::size_t, platform::Point>> coincidentEndWelds;
};

// The pairs are visited in the order of a full scan: cut parameters and welds are kept in the
// order they are found. Asked only whether anything is found (`untilFound`), the scan stops at the
// first segment or pair that finds something, and the cuts are incomplete. The first `clearBefore`
// steps are known to find nothing (an earlier scan's clearSteps) and are not searched again.
BoundaryCuts boundaryCuts(
    const BoundarySegments& boundary, bool untilFound = false, std::size_t clearBefore = 0);

// The cuts a full scan of the boundary finds, once a scan that passed over the pairs of segments
// both marked in `passedOver` (one flag per segment) and their loops found nothing anywhere else:
// only those are searched again, every other pair being known to add nothing but its nearness.
// The cuts, welds and their order are those of the full scan.
BoundaryCuts boundaryCutsOfPassedOver(
    const BoundarySegments& boundary, const std::vector<char>& passedOver, std::size_t clearBefore = 0);

// Curves taken as one are not searched against each other, so a cut that a third curve makes on
// one of them (where a stretch they share with it begins) is missing on the other: of two copies
// drawn three times, one would be cut where the third parts from it and its twin elsewhere, and the
// side tests could keep overlapping pieces of both, which no duplicate check recognises. Each cut
// is therefore carried over to the nearest point of every curve taken as one with its own, until
// none is new.
void shareCutsOfCoincidentCurves(const BoundarySegments& boundary, BoundaryCuts& cuts);

// Whether a search that found nothing would have found something among the discarded segments
// and pairs it passed over: whether the boundary needs resolving at all may hang on them.
bool passedOverFindSomething(
    const BoundarySegments& boundary, const BoundaryCuts& cuts, std::size_t clearBefore = 0);

} // namespace KQCanvasCore::PathBoolean
