// The pairs of segment boxes that overlap, found by one sweep along x, for the crossing search of a
// boundary against itself.
#pragma once

#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// For each box, the later boxes it intersects, ascending: box i's are
// partners[start[i], start[i + 1]). Nothing when there are too many to hold, as a path whose
// segments mostly overlap has, or when the sweep below would compare far more boxes than a grid
// looks at (long lines crossing a crowd of short ones along both axes); each box's are then looked
// up as they are needed.
struct OverlappingPairs {
    std::vector<std::size_t> start;
    std::vector<std::size_t> partners;
};

// Every intersecting pair by a sweep along x or y, whichever the boxes overlap less along, which
// costs one sort and a look at the boxes whose extents along it overlap, where asking a grid for each box's
// neighbours visits a long segment's cells again for every box near it; a short list has every pair compared
// instead, which costs less than sorting it. A box with an undefined coordinate intersects nothing.
std::optional<OverlappingPairs> overlappingPairs(const std::vector<SegmentBox>& boxes);

} // namespace KQCanvasCore::PathBoolean
