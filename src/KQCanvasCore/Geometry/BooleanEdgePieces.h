// Segments cut into the edges of a boolean operation at the cuts recorded on them, each edge marked
// with the shared run it lies in, and the edges' ends welded onto the weld points.
#pragma once

#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/BooleanEdgeCutRecords.h"
#include "KQCanvasCore/Geometry/Path.h"

#include <vector>

namespace KQCanvasCore::PathBoolean {

struct PieceOutside {
    double from = 0;
    double to = 1;
    CubicSegment piece;
};

// The edges of the segment, cut where its record says, each marked with the run it lies in. Cuts
// within 1e-4 of parameter of one another are made once, at the first of them; on a long segment
// the others lie farther from it than the chaining weld reaches (a segment crossing a bundle of
// lines a rounding apart), so a weld is added for each, onto the cut made, which brings the other
// segments' cut ends there too.
void appendEdges(const CubicSegment& segment, const Accumulator& accumulator, std::vector<Path::Edge>& edges,
    std::vector<WeldPoint>& welds);

// The parts of the segment outside the given parameter ranges.
std::vector<PieceOutside> piecesOutside(const CubicSegment& segment, std::vector<ParameterRange> ranges);

std::vector<double> sortedDistinct(std::vector<double> values, double tolerance);

std::vector<Path::Edge> weldEdges(std::vector<Path::Edge> edges, const std::vector<WeldPoint>& welds);

} // namespace KQCanvasCore::PathBoolean
