// The second stage of a boolean operation: the two prepared outlines are cut into edges wherever
// they meet (crossings, straight overlaps, shared curved runs), shared runs are marked, and the cut
// ends at the runs' bounds are welded onto common points so that the pieces chain up later.
#pragma once

#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/Path.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace KQCanvasCore::PathBoolean {

struct PieceOutside {
    double from = 0;
    double to = 1;
    CubicSegment piece;
};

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

// True when two consecutive samples of a lie within the tolerance of b.
bool runsAlong(
    const CubicSegment& a, const CubicSegment& b, std::span<const double> samples, double tolerance);

// Whether the point lies farther than the reach from the convex hull of the segment's four
// points, and so from every point of the segment.
bool fartherThanFromHull(platform::Point p, const CubicSegment& segment, double reach);

// The measured runs along which a and b follow each other: stretches of a within the pair tolerance
// of b around at least four samples within the core share of it.
std::vector<Path::CurvedOverlap> curvedOverlaps(
    const CubicSegment& a, const CubicSegment& b, double core = 0.25);

// Snaps a parameter on a to one of b's end points within the tolerance: (parameter on a, 0 or 1).
std::optional<std::pair<double, double>> snapToEndpoint(
    const CubicSegment& a, const CubicSegment& b, double at, double tolerance);

// The parts of the segment outside the given parameter ranges.
std::vector<PieceOutside> piecesOutside(const CubicSegment& segment, std::vector<ParameterRange> ranges);

std::vector<double> sortedDistinct(std::vector<double> values, double tolerance);

std::vector<Path::Edge> weldEdges(std::vector<Path::Edge> edges, const std::vector<WeldPoint>& welds);

} // namespace KQCanvasCore::PathBoolean
