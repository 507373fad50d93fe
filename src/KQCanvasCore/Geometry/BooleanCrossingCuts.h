// Where the boolean stages cut segments: a crossing made safe to cut at beside segment ends, the
// cuts of straight segments at points along them, and the weld points that cut ends are moved onto
// so that the pieces chain up.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"

#include <optional>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// Whether a cut at the parameter lies inside the segment, away from its ends.
inline bool isInteriorCut(double t)
{
    return t > 1e-4 && t < 0.9999;
}

// A point that cut ends within the radius are moved onto, so that the pieces chain up.
struct WeldPoint {
    platform::Point point;
    double radius = 0;
};

// The point of the first weld within its radius of the point, or the point itself.
platform::Point weldedPoint(platform::Point point, const std::vector<WeldPoint>& welds);

// The segment with its ends moved onto welded points. A straight segment moved by a short weld
// stays straight: with its old controls it would bend and be taken for a curve, compared with
// others under a curve's far wider tolerance, so that two nearly collinear lines that part from
// one end would count as one. A longer move keeps the old controls, which hold the segment's middle
// where it was.
CubicSegment withWeldedEnds(const CubicSegment& segment, platform::Point start, platform::Point end);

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

// Cuts a straight segment at the projections of the points, ignoring cuts within the tolerance (in
// parameter) of its ends or of each other.
std::vector<CubicSegment> splitLine(
    const CubicSegment& segment, const std::vector<platform::Point>& points, double tolerance);
// The same pieces into the caller's list, with its list of parameters to work in: a caller cutting
// segment after segment allocates only while they grow.
void splitLine(const CubicSegment& segment, const std::vector<platform::Point>& points, double tolerance,
    std::vector<double>& parameters, std::vector<CubicSegment>& pieces);

// The straight pieces cut further at the points that lie farther than the weld from both of a
// piece's ends, however near those ends in parameter.
std::vector<CubicSegment> cutBesideEnds(
    std::vector<CubicSegment> pieces, const std::vector<platform::Point>& points);

} // namespace KQCanvasCore::PathBoolean
