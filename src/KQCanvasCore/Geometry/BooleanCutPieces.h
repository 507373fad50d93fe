// An operand's boundary segments cut into pieces at the cuts found, with which pieces come from
// discarded segments and which piece's side test answers for each.
#pragma once

#include "KQCanvasCore/Geometry/BooleanBoundaryCuts.h"

#include <cstddef>
#include <vector>

namespace KQCanvasCore::PathBoolean {

// The segments cut at their crossings, in order, with which pieces were cut from discarded
// segments, and per piece the largest piece of its contour when that contour meets nothing else.
//
// Such a contour (no segment cut, touched, looping or running along another, none discarded, so
// that every pair with one of its segments was searched) has no other boundary on it, so just
// beside it on either side lies a strip that no boundary enters, along the whole contour. The fill
// is the same throughout each strip, and every side test's probes reach their strip without
// crossing a boundary (they stay closer to their piece than any other piece comes): one test
// answers for all the contour's pieces.
//
// The same holds for a run of consecutive segments of a contour that does meet others, where no
// segment but its neighbours around the contour even comes near one of them (their grown boxes
// meet no other's, so no crossing search could have missed one) and none is discarded: each is
// one piece, no boundary comes onto the run, and strips beside it run from its first piece to its
// last. The largest piece of the run answers for the others: a short piece at a joint may lie
// back along its neighbour closer than the search tells apart, where its own test is not to be
// trusted. A work budget counts every test made, so under one only whole contours share their
// answers, as they always have.
struct CutPieces {
    std::vector<CubicSegment> pieces;
    std::vector<char> discarded;
    std::vector<std::size_t> sideOf;
};
CutPieces cutPieces(const BoundarySegments& boundary, const BoundaryCuts& cuts);

} // namespace KQCanvasCore::PathBoolean
