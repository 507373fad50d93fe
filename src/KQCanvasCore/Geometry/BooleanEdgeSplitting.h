// The second stage of a boolean operation: the two prepared outlines are cut into edges wherever
// they meet (crossings, straight overlaps, shared curved runs), shared runs are marked, and the cut
// ends at the runs' bounds are welded onto common points so that the pieces chain up later. Each
// pair is examined as BooleanPairExamination says, the crossings revisited as
// BooleanCrossingAdjustments says, and the edges cut as BooleanEdgePieces says.
#pragma once

#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanEdgePieces.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/Path.h"

#include <vector>

namespace KQCanvasCore::PathBoolean {

struct SplitEdges {
    std::vector<Path::Edge> a;
    std::vector<Path::Edge> b;
    // Where each edge's side is told, one point per edge: its midpoint before the weld.
    std::vector<platform::Point> middlesA;
    std::vector<platform::Point> middlesB;
};

// Cuts both prepared lists against each other. May note partialCurvedOverlapSkipped.
SplitEdges splitEdges(const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    Path::BooleanNotes& notes, Path::BoundsPretest pretest);
// The same into the caller's lists, replacing what they held: a caller splitting again and again
// keeps one set and allocates only while it grows.
void splitEdges(const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    Path::BooleanNotes& notes, Path::BoundsPretest pretest, SplitEdges& result);

} // namespace KQCanvasCore::PathBoolean
