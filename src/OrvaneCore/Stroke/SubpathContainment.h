// The winding analysis behind every concatenation of outlines in the compile: which subpaths to traverse
// backwards so that a path covers under the non-zero rule exactly what it covers as drawn with no region
// winding negatively, which subpaths are an outer contour followed by its hole, and whether plain
// concatenation of several paths already is their union. Everything is decided on coverage samples beside the
// curves and around their crossings, never by a boolean operation.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/Subpath.h"
#include "OrvaneCore/Geometry/SegmentCrossings.h"
#include "platform/graphics/Point.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace OrvaneCore {

// What one subpath contributes to the winding at one coverage sample.
struct SubpathHit {
    std::size_t subpath = 0;
    int contribution = 0;

    bool operator==(const SubpathHit&) const = default;
};

// One flag per subpath, true where the subpath is to be traversed backwards so that every covered region
// winds positively and the coverage is unchanged; empty for no subpaths; none when no rewinding keeps the
// coverage (a figure-eight whose lobes wind oppositely, or overlapping subpaths of opposite direction whose
// overlap shows as a hole).
std::optional<std::vector<bool>> subpathContainment(const std::vector<KQCanvasCore::Subpath>& subpaths);

// Consecutive subpaths grouped as [outer, hole] where the second has the opposite area sign and lies wholly
// inside the first (filled by the non-zero rule), otherwise one subpath per group; every index occurs once,
// in order.
std::vector<std::vector<std::size_t>> oppositeWindingNesting(
    const std::vector<KQCanvasCore::Subpath>& subpaths);

// Flags that make every subpath wind +1 when it lies inside an even number of the others and −1 inside an odd
// number.
std::vector<bool> depthParityReversals(const std::vector<KQCanvasCore::Subpath>& subpaths);

// The winding at each sample with the flagged subpaths' contributions negated.
std::vector<int> windingSums(
    const std::vector<bool>& reversing, const std::vector<std::vector<SubpathHit>>& samples);

// Points just either side of the curves and around every crossing. Without crossings and without dense
// sampling, only the longest-chord segment of each subpath is sampled, at its middle.
std::vector<platform::Point> coverageSamples(const std::vector<KQCanvasCore::Subpath>& subpaths,
    const std::vector<SegmentCrossing>& crossings, bool dense);

// Whether the paths, concatenated and filled with the non-zero rule, cover what their union covers.
bool combinedFillMatchesUnion(const std::vector<KQCanvasCore::Path>& paths);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::SubpathHit> {
    std::size_t operator()(const OrvaneCore::SubpathHit& hit) const noexcept;
};
