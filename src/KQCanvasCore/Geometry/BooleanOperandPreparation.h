// The first stage of a boolean operation: each operand becomes a flat list of closed boundary
// segments carrying the filled region on their left, self-intersections cut and resolved. Also the
// small predicates the later stages share (pair tolerance, coincidence, collinear overlap).
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/FillRule.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <optional>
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

// Cuts the segments at their self-crossings and keeps the pieces that separate filled from
// unfilled area, each oriented. Nothing when no crossing, coincidence or overlap was found.
std::optional<std::vector<CubicSegment>> resolvedBoundary(
    const Path& path, const std::vector<CubicSegment>& segments, FillRule fillRule);

// The same, leaving out the crossings between segments both marked in `discarded` (one flag per
// segment): an operation that drops every piece of them has no use for their cuts. When nothing else
// is found, the whole boundary is searched, so that the choice between resolving and normalising
// stays that of the full search. The pieces' sides are told by the path's containment index, built
// here unless the caller already holds one. Without a work budget, the pieces of discarded segments
// that no other piece comes near are left out untested (all but one, when none tested is kept):
// the operation drops them whatever their side.
std::optional<std::vector<CubicSegment>> resolvedBoundary(const Path& path,
    const std::vector<CubicSegment>& segments, FillRule fillRule, const std::vector<char>& discarded,
    const platform::PathContainmentIndex* containment = nullptr);

// The prepared list of an operand: the resolved boundary, else the normalised contours.
std::vector<CubicSegment> preparedOperand(const Path& path, FillRule fillRule);
// The same with the path's containment index at hand, which an operand keeps anyway.
std::vector<CubicSegment> preparedOperand(
    const Path& path, FillRule fillRule, const platform::PathContainmentIndex& containment);
// The same from the path's closed segments, with the crossings among discarded ones left out.
std::vector<CubicSegment> preparedOperand(const Path& path, const std::vector<CubicSegment>& segments,
    FillRule fillRule, const std::vector<char>& discarded, const platform::PathContainmentIndex& containment);

// Σ cross(p_i, p_i+1) over 8 flattened points per segment, not halved; ≥ 0 is counter-clockwise
// with y up.
double signedArea(const std::vector<CubicSegment>& contour);

// Whether both lists hold the same segments, each matched once, all four points within tolerance.
bool sameSegments(
    const std::vector<CubicSegment>& first, const std::vector<CubicSegment>& second, double tolerance);

// 0.002 times the largest side of the two segments' bounds, at least 0.001.
double pairTolerance(const CubicSegment& a, const CubicSegment& b);
// The same from the segments' bounds, for callers that keep them.
double pairTolerance(const platform::Rect& boundsA, const platform::Rect& boundsB);

// Whether an end of a, and a point an eighth of the way in from it, both lie within the tolerance
// of b: where a shared stretch of the two would begin.
bool endRunsAlong(const CubicSegment& a, const CubicSegment& b, double tolerance);

struct CollinearOverlap {
    platform::Point low;
    platform::Point high;
    bool sameDirection = true;
};

// The stretch that two straight segments on one line share, measured along a.
std::optional<CollinearOverlap> collinearOverlap(
    const CubicSegment& a, const CubicSegment& b, double tolerance);

// Whether the segments coincide: true when in the same direction, false when opposite. Straight
// pairs compare end points within the tolerance; others within the pair tolerance, midpoint too.
std::optional<bool> matchDirection(const CubicSegment& a, const CubicSegment& b, double tolerance);

// Cuts a straight segment at the projections of the points, ignoring cuts within the tolerance (in
// parameter) of its ends or of each other.
std::vector<CubicSegment> splitLine(
    const CubicSegment& segment, const std::vector<platform::Point>& points, double tolerance);

// The straight pieces cut further at the points that lie farther than the weld from both of a
// piece's ends, however near those ends in parameter.
std::vector<CubicSegment> cutBesideEnds(
    std::vector<CubicSegment> pieces, const std::vector<platform::Point>& points);

struct SelfCrossing {
    double t1 = 0;
    double t2 = 0;
    platform::Point point;
};

// Where a looping cubic crosses itself.
std::optional<SelfCrossing> selfCrossing(const CubicSegment& segment);

// On which side of the segment the path is filled: false for the left, true for the right, nothing
// when both or neither side is.
std::optional<bool> sideOfFill(const CubicSegment& segment, const platform::GraphicsPath& graphicsPath,
    FillRule fillRule, double offset);
// The same against a path's containment index, for many segments of one path.
std::optional<bool> sideOfFill(const CubicSegment& segment,
    const platform::PathContainmentIndex& graphicsPath, FillRule fillRule, double offset);

// A point that cut ends within the radius are moved onto, so that the pieces chain up.
struct WeldPoint {
    platform::Point point;
    double radius = 0;
};

// The point of the first weld within its radius of the point, or the point itself.
platform::Point weldedPoint(platform::Point point, const std::vector<WeldPoint>& welds);

// Whether a cut of the segment at this crossing would be dropped as lying on one of its ends: by the
// cubic parameter (within 1e-4 of 0 or 1) for curves, by the position along the chord for straight
// segments, as splitLine measures it.
bool cutFallsOnEnd(const CubicSegment& segment, double t, platform::Point at);

struct CrossingCut {
    double t1 = 0;
    double t2 = 0;
    platform::Point point;
    // Where the cut ends of the other segment must be welded to, when the crossing was moved.
    std::optional<WeldPoint> weld;
    // Whether the cuts are to be made even within the usual margin of the ends (see below), on the
    // segments whose end lies farther than the weld from the cut.
    bool besideEnds = false;
};

// A crossing of a (at t1) and b (at t2) made safe to cut at. When the cut would fall on an end of
// one segment only, that segment is not cut while the other would be cut at the crossing, which on
// a long segment lies farther from the end point than the chaining weld reaches (1e-4 of parameter
// is about 3e-4 of its length); the contour would then not close. The crossing is therefore moved
// onto that end point, within the pair tolerance, with a weld for the other segment's cut ends.
// When it would fall on an end of both, the segments touch at a joint, and need no cut, only if
// those ends meet; two contours that cross just beside corners a few thousandths apart (copies of
// a corner rounded differently) would keep pieces that end on either side of the crossing, and
// the boundary would not close. The ends are then told by the weld instead: a segment whose end
// lies within it of the crossing is not cut, the other one is, beside its end.
CrossingCut crossingCut(
    const CubicSegment& a, double t1, const CubicSegment& b, double t2, platform::Point point);

// The Bézier midpoint, B(0.5).
platform::Point bezierMidpoint(const CubicSegment& segment);

// Whether the platform path holds the point under the rule.
bool pathContains(const platform::GraphicsPath& graphicsPath, FillRule fillRule, platform::Point point);
bool pathContains(
    const platform::PathContainmentIndex& graphicsPath, FillRule fillRule, platform::Point point);

} // namespace KQCanvasCore::PathBoolean
