// An operand's contours as closed lists of boundary segments: each subpath closed, its orientation
// measured, and for paths without self-intersections the contour-level clean-up that keeps the
// contours bounding the fill, turned to carry it on their left.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/FillRule.h"

#include <cstddef>
#include <vector>

namespace KQCanvasCore {
struct Path;
}

namespace KQCanvasCore::PathBoolean {

// Every segment of the path, open subpaths closed by a line. A closed subpath whose last segment
// stops short of its start gets the same closing line, because its implied edge bounds the fill.
// A straight segment that runs back over part of its chord comes as its chord: the stretches it
// covers twice enclose nothing.
std::vector<CubicSegment> closedSegments(const Path& path);

// Contour-level clean-up for paths without self-intersections: contours that do not bound the fill
// are dropped, the rest oriented with the fill on their left.
std::vector<CubicSegment> normalizedContours(const Path& path, FillRule fillRule);
// The same, given the path's closedSegments.
std::vector<CubicSegment> normalizedContours(
    const Path& path, const std::vector<CubicSegment>& closed, FillRule fillRule);

// Σ cross(p_i, p_i+1) over 8 flattened points per segment, not halved; ≥ 0 is counter-clockwise
// with y up.
double signedArea(const std::vector<CubicSegment>& contour);

// For each segment, the index of the segment that follows it around its contour. The contours are
// those of the path, closed as closedSegments closes them; a list that does not come from the path
// is taken as one contour per run of segments that meet end to start.
std::vector<std::size_t> contourSuccessors(const Path& path, const std::vector<CubicSegment>& segments);

} // namespace KQCanvasCore::PathBoolean
