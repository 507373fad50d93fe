// How two segments meet at a shared end point: only there (settled without a search), leaving it
// the same way (a contact measured once along both), or parting from it (kept as a crossing from
// the start).
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/CurveCrossingPieces.h"

#include <optional>

namespace KQCanvasCore::CrossingSearch {

// A joint the two segments share and leave the same way, as a sliver of a line does that doubles
// back along the end of a curve (rounded icon coordinates leave many): near it the two stay within
// a few tolerances of each other over a stretch far longer than the tolerance, where the
// subdivision would report a crossing every few tolerances, or run to its budget, for what is one
// meeting at the joint. The stretch is measured once, as the parameter range from the joint over
// which each segment stays within the contact distance of the other; pairs of pieces that lie
// within both ranges meet only there. The contact distance is well inside a vertex touch, within
// which the booleans take two places for one anyway.
struct JointContact {
    double t1 = 0;
    double t2 = 0;
    platform::Point joint;
    // How far from the joint, in parameter, the contact runs on each segment.
    double reach1 = 0;
    double reach2 = 0;

    bool holds(const Pair& pair) const
    {
        bool onFirst = t1 == 0 ? pair.a1 <= reach1 : pair.a0 >= 1 - reach1;
        bool onSecond = t2 == 0 ? pair.b1 <= reach2 : pair.b0 >= 1 - reach2;
        return onFirst && onSecond;
    }
};

// Where two segments share an end point and their cones from it lie on either side of a line
// through it, clear of it by a margin, they meet there and nowhere else, not even within the
// tolerance beyond the cluster that the search keeps one crossing of there: a point of one and a
// point of the other are at least the margin's sine times their distances from the joint apart.
// This settles most neighbours on a contour (smooth joints and corners) without a search.
std::optional<CurveCrossing> meetingOnlyAtAJoint(const CubicSegment& a, const CubicSegment& b);

// The contact at a joint both segments leave within a small angle of each other, if any.
std::optional<JointContact> jointContact(const CubicSegment& a, const CubicSegment& b, double tolerance);

// The one point at which the two segments' ends meet, where they leave it at more than the angle of
// a joint contact, as a crossing at those ends. Nothing for a segment against itself, for two
// segments whose ends meet at two points (closed or coincident ones), or for segments leaving their
// joint together (a contact, or a coincident run), which the search reports as it always has.
std::optional<CurveCrossing> partingAtTheirOnlyJoint(const CubicSegment& a, const CubicSegment& b);

// Both of the above from one walk over the four pairs of ends, as the crossing search asks them
// of every pair it examines.
struct JointMeetings {
    std::optional<JointContact> contact;
    std::optional<CurveCrossing> parting;
};
JointMeetings jointMeetings(const CubicSegment& a, const CubicSegment& b, double tolerance);

} // namespace KQCanvasCore::CrossingSearch
