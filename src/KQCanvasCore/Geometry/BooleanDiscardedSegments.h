// Which boundary segments of one operand an operation is bound to drop: those lying well clear of
// the other operand's boundary, on the side of it whose edges the operation does not keep. Their
// crossings with each other cannot change the result, so the preparation need not search for them.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/FillRule.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <vector>

namespace KQCanvasCore {
struct Path;
}

namespace KQCanvasCore::PathBoolean {

// For each segment, 1 when its bounds, grown by twice the widest pair tolerance an edge of it can
// be matched with, hold no point of the other path's boundary (open subpaths closed) and lie inside
// the other path when `keptInside` is false, or outside it when true; otherwise 0. Every piece of a
// marked segment is then classified the same way, is never split by or matched with an edge of the
// other operand, and is dropped.
std::vector<char> discardedSegments(const std::vector<CubicSegment>& segments, const Path& other,
    const platform::PathContainmentIndex& otherContainment, bool keptInside);

// At most how many segments discardedSegments marks, from one containment question per segment: a
// marked segment lies wholly on the dropped side of the other path, its start point with it. Costs a
// small share of the search, so that an operation can tell beforehand that it would save nothing.
std::size_t mostDiscardedSegments(const std::vector<CubicSegment>& segments, const Path& other,
    const platform::PathContainmentIndex& otherContainment, bool keptInside);

} // namespace KQCanvasCore::PathBoolean
