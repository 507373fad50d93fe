// The arc-length side of path alignment: polylines of subpaths, parameters at length fractions,
// restarting closed contours at their lowest point, and cutting a group of subpaths at the union
// of their segment boundaries so that all of them end with the same number of segments.
#pragma once

#include "KQCanvasCore/Geometry/PathAlignmentArcTable.h"

#include <cstddef>
#include <vector>

namespace KQCanvasCore::PathAlignment {

// The most cut positions the arc-length alignment splits at; beyond it the outlines are resampled
// into this many points. Merged positions lie more than 0.001 of the length apart, so in practice
// a group gets at most about a thousand of them.
inline constexpr int maxSamples = 8192;

// A segment boundary of a subpath as a fraction of its length, and whether the outline turns there.
struct BoundaryFraction {
    double fraction = 0;
    bool isCorner = false;

    bool operator==(const BoundaryFraction&) const = default;
};

// Whether the outline turns by more than about 9.94 degrees (cosine 0.985) between an incoming
// and an outgoing tangent; never for a zero tangent.
bool isCornerTurn(platform::Point incoming, platform::Point outgoing);

// Straight segments give their two end points, curves 17 points at parameters i/16; repeats
// within 1e-9 on both axes are dropped, and so is a last point that repeats the first.
std::vector<platform::Point> polyline(const Subpath& subpath);
// The same points written over `points`, for callers that measure polylines one after another
// and keep none of them.
void polyline(const Subpath& subpath, std::vector<platform::Point>& points);

// The parameter at which the given fraction of the segment's length (measured with `samples`
// chords) is reached: 0 at or below 0, 1 at or above 1.
double parameterAtLengthFraction(const CubicSegment& segment, double lengthFraction, int samples);

// The segment whose start point has the smallest y, then the smallest x, then comes first.
std::size_t lowestStartIndex(const std::vector<CubicSegment>& segments);
// A closed list of two or more segments restarted at its lowest start; others unchanged.
std::vector<CubicSegment> rotatedToLowestStart(const std::vector<CubicSegment>& segments, bool isClosed);

// The part of the segment between the parameters t0 and t1; out-of-range or empty spans give the
// segment itself.
CubicSegment subsegment(const CubicSegment& segment, double t0, double t1);

// One entry per segment start; the start of an open subpath always counts as a corner.
std::vector<BoundaryFraction> boundaryFractions(const ArcTable& table);

// The merged cut positions of a group: boundaries within 0.001 of each other become one
// position, which moves onto a later corner. The first position stays at fraction 0.
std::vector<BoundaryFraction> mergedCutPositions(const std::vector<ArcTable>& tables);

// The subpath of the table cut at the given fractions, each first snapped to the subpath's own
// nearby segment start: one piece for every fraction, taken from the segment that holds the middle
// of its stretch (a segment that lies wholly inside a stretch but not at its middle is left out).
Subpath splitAtFractions(const ArcTable& table, const std::vector<double>& fractions);

// The subpath rebuilt from its polyline as `count` evenly spaced points: a closed one starting at
// its lowest point with `count` straight segments, an open one with `count` - 1.
Subpath resampled(const Subpath& subpath, int count);

// Cuts every subpath at the merged cut positions of the group (or, beyond maxSamples positions,
// resamples every subpath), so that all of them have the same number of segments. A table without
// length leaves the whole group unchanged.
std::vector<Subpath> alignByArcLength(const std::vector<ArcTable>& tables);

} // namespace KQCanvasCore::PathAlignment

template<> struct std::hash<KQCanvasCore::PathAlignment::BoundaryFraction> {
    std::size_t operator()(const KQCanvasCore::PathAlignment::BoundaryFraction& boundary) const noexcept;
};
