// The recorded crossings revisited once every pair of the two outlines has been examined: cuts that
// merge into a crossing moved onto an end are welded there too, and cuts that lie inside a shared
// run along a joint are taken back.
#pragma once

#include "KQCanvasCore/Geometry/BooleanEdgeCutRecords.h"

#include <vector>

namespace KQCanvasCore::PathBoolean {

// Welds onto the end a crossing was moved to also the cuts that other crossings make on the
// segment the moved one cuts, where they fall so near its cut as to be taken as that one cut. Their
// cuts on the segments they cross stay where they crossed, a few thousandths from that end on a
// short side beside the corner, farther than the moved crossing's weld reaches, and the pieces
// ending there would meet nothing of the cut segment, which now ends on the corner.
void weldCrossingsMergedIntoMovedOnes(const std::vector<RecordedCrossing>& crossings,
    const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    const std::vector<Accumulator>& onA, const std::vector<Accumulator>& onB, std::vector<WeldPoint>& welds);

// Takes back the crossing cuts that lie inside a run along a joint (see the source), on both
// segments: the run's bound already cuts the one at the joint, and the weld there moves the
// crosser's end onto it.
void takeBackCrossingsInsideRuns(const std::vector<RecordedCrossing>& crossings,
    const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    std::vector<Accumulator>& onA, std::vector<Accumulator>& onB);

} // namespace KQCanvasCore::PathBoolean
