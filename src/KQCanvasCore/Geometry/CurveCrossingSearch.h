// The subdivision search for the crossings of two segments: pairs of pieces halved until they are
// within the tolerance, crossings kept per cluster, with the skipping of pairs that only add to a
// cluster, a joint contact or a measured stretch.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/CurveCrossingLineAndCurve.h"
#include "KQCanvasCore/Geometry/CurveCrossingPieces.h"

#include <optional>
#include <vector>

namespace KQCanvasCore::CrossingSearch {

// How a search goes: whether it skips pairs whose crossings would merge into ones already kept
// (and then gives up after a few clusters, the sign of a coincident stretch), what it found and
// cost, and whether it ended before the pair budget or giving up.
struct Search {
    bool skipsMerged = true;
    std::vector<CurveCrossing> crossings;
    int spent = 0;
    bool finished = false;
    // Whether the search measured a contact at a joint or a coincident stretch along the segments:
    // dozens of closest-point searches, far more than its few pairs cost.
    bool measured = false;
};

// The subdivision search, of two segments whose boxes overlap. Only pairs whose boxes overlap are
// ever pushed, so a pair taken from the stacks needs no test of its own.
// The segments' boxes are the caller's, which has just compared them. `firstPairTested` tells that
// settledFirstPair has examined the first pair and left it unsettled: the search then halves it
// without testing it again. Where the segments' `nearness` is known (a line and a curve), the
// pairs it tells apart are passed over: nothing below them could yield a crossing.
void runSearch(const CubicSegment& self, const SegmentBox& selfBox, const CubicSegment& other,
    const SegmentBox& otherBox, double tolerance, Search& state, bool firstPairTested = false,
    const LineCurveNearness* nearness = nullptr);

// The crossing the search reports of a line and a curve whose nearness is one stretch holding a
// crossing, worked out by going down the pairs of pieces holding it, where every other pair whose
// boxes overlap lies apart: the search reports that crossing alone, from the first of those pairs
// that settles, and nothing from the others. Nothing where that does not hold all the way down (a
// pair beside them not apart, pieces small beside the tolerance), which the search is left to;
// the pairs gone down are counted in `spent`. The first pair must have been tested and left
// unsettled, by settledFirstPair.
std::optional<CurveCrossing> loneCrossing(const CubicSegment& self, const SegmentBox& selfBox,
    const CubicSegment& other, const SegmentBox& otherBox, double tolerance,
    const LineCurveNearness& nearness, int& spent);

// What the search's first pair settles on its own, for segments without a shared end whose boxes
// are both larger than the tolerance: there no meeting is known before the search, and where the
// first pair is settled (lines apart or crossing, pieces apart across a chord) the search ends
// with it, having spent one pair. Taken before the search, it spares the search's setting up.
struct SettledPair {
    bool settled = false;
    std::optional<CurveCrossing> crossing;
    // Unsettled after the tests the search makes of its first pair (not turned away before them).
    bool tested = false;
};

SettledPair settledFirstPair(const CubicSegment& self, const SegmentBox& selfBox, const CubicSegment& other,
    const SegmentBox& otherBox, double tolerance);

} // namespace KQCanvasCore::CrossingSearch
