// Where two segments run along each other: nearness of a point to a segment (by the hull of its
// points and by its nearest point), whether samples of one lie along the other, and the measured
// runs that they share.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/Path.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// Whether the point lies within the reach of the segment, as its nearest point found by a sampled
// and refined search tells. The search stops refining at the first point within the reach, whose
// distance answers as the full search's would: the full one only comes nearer.
bool withinReachOf(platform::Point p, const CubicSegment& segment, double reach);

// True when two consecutive samples of a lie within the tolerance of b.
bool runsAlong(
    const CubicSegment& a, const CubicSegment& b, std::span<const double> samples, double tolerance);

// Whether the point lies farther than the reach from the convex hull of the segment's four points,
// which holds the curve (and so from every point of the segment): the hull is the union of the four
// triangles on them, and outside it the distance is the one to the nearest of the six lines between
// them.
bool fartherThanFromHull(platform::Point p, const CubicSegment& segment, double reach);

// The measured runs along which a and b follow each other: stretches of a within the pair tolerance
// of b around at least four samples within the core share of it.
std::vector<Path::CurvedOverlap> curvedOverlaps(
    const CubicSegment& a, const CubicSegment& b, double core = 0.25);

// Snaps a parameter on a to one of b's end points within the tolerance: (parameter on a, 0 or 1).
std::optional<std::pair<double, double>> snapToEndpoint(
    const CubicSegment& a, const CubicSegment& b, double at, double tolerance);

} // namespace KQCanvasCore::PathBoolean
