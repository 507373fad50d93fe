// Whether two neighbours around a contour meet only at their joint, as the search of the pair
// finds, shown without the search: most joints of an outline are plain corners or smooth turns,
// which the search settles at once with its test of joints, after asking whether the two coincide
// or share a stretch, and the search of a boundary against itself asks it of every one.
#pragma once

#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace KQCanvasCore::PathBoolean {

// Shown: the search of the pair (the earlier segment first) finds nothing to cut, meeting them
// only at their joint; and the work it counts on the budget for that, which the caller passing
// over it spends instead: one for the test of joints, none for two lines in their own form.
struct ClearJoint {
    bool shown = false;
    std::int64_t searchWork = 0;

    bool operator==(const ClearJoint&) const = default;
};

// For neighbours of a contour of more than two segments that leave their joint on either side of
// a line through it, clear of both by a margin (or two lines in their own form at an angle), with
// ends too far apart to be taken as one: the joint is the one the search's test of joints takes
// first, and that test (or, for two lines, their crossing) settles the pair there. Not shown
// otherwise, which proves nothing.
ClearJoint clearJoint(const BoundarySegments& boundary, std::size_t i, std::size_t j);

} // namespace KQCanvasCore::PathBoolean

template<> struct std::hash<KQCanvasCore::PathBoolean::ClearJoint> {
    std::size_t operator()(const KQCanvasCore::PathBoolean::ClearJoint& joint) const noexcept;
};
