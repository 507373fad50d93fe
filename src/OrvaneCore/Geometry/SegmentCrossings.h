// Where the segments of one outline cross each other: the crossing points with the directions of both
// segments there, whether two curves run along each other, and which subpaths cross themselves. The winding
// analysis places its coverage samples around these points.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/Subpath.h"
#include "platform/graphics/Point.h"

#include <cstddef>
#include <functional>
#include <set>
#include <vector>

namespace OrvaneCore {

struct SegmentCrossing {
    platform::Point point;
    // Unit directions of the two segments at the point; the zero vector where none can be formed.
    platform::Point directionA;
    platform::Point directionB;

    bool operator==(const SegmentCrossing&) const = default;
};

struct LineCurveCrossing {
    platform::Point point;
    // 0 at the line's start, 1 at its end.
    double lineParameter = 0;
    double curveParameter = 0;

    bool operator==(const LineCurveCrossing&) const = default;
};

struct CrossingSurvey {
    // In the order the sweep finds them.
    std::vector<SegmentCrossing> crossings;
    // Two curves that are not neighbours in one subpath run along each other.
    bool hasRunAlong = false;
    std::set<std::size_t> selfCrossingSubpaths;

    bool operator==(const CrossingSurvey&) const = default;
};

// Sweeps the segments of all subpaths by their boxes and tests every overlapping pair. The joint that two
// neighbouring segments of one subpath share is not a crossing; the first and the last segment of a subpath
// count as neighbours whether or not it is closed.
CrossingSurvey segmentCrossings(const std::vector<KQCanvasCore::Subpath>& subpaths);

// The crossings of a with b. Parallel straight segments never cross, and curves that run along each other
// (overlapping) are taken to have no crossing.
std::vector<SegmentCrossing> pairCrossings(
    const KQCanvasCore::CubicSegment& a, const KQCanvasCore::CubicSegment& b, bool overlapping);

// Where a straight segment, used through its end points, meets a cubic: the roots of the cubic's signed
// distance from the line, found on its monotone pieces, within the line's extent.
std::vector<LineCurveCrossing> lineCurveCrossings(
    const KQCanvasCore::CubicSegment& line, const KQCanvasCore::CubicSegment& curve);

// Whether at least three of nine points along a lie within 0.001 of b.
bool curveRunsAlong(const KQCanvasCore::CubicSegment& a, const KQCanvasCore::CubicSegment& b);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::SegmentCrossing> {
    std::size_t operator()(const OrvaneCore::SegmentCrossing& crossing) const noexcept;
};

template<> struct std::hash<OrvaneCore::LineCurveCrossing> {
    std::size_t operator()(const OrvaneCore::LineCurveCrossing& crossing) const noexcept;
};
