// The tests the crossing search makes of one pair of pieces before halving it: pieces that run
// like lines meet once or not at all, pieces apart across a chord or beside a small box need no
// halving, and beside a joint contact only the larger piece is halved.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossingPieces.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace KQCanvasCore::CrossingSearch {

// What is known of where two pieces that run like lines meet: settled with a meeting where their
// chords cross at a clear angle (as parameters on each piece, from there by Newton's method on
// a(u) = b(v)), settled without one when their chords stay farther apart than the pieces stray
// from them plus the reach of the subdivision's smallest boxes. Unsettled otherwise (curves,
// shallow angles, crossings at the pieces' ends, an iteration that does not settle inside them),
// and the subdivision goes on. Unsettled pieces whose chords cross say so: such pieces are never
// apart across a chord (see knownNotApart).
struct StraightPiecesMeeting {
    bool settled = false;
    std::optional<std::pair<double, double>> meeting;
    bool chordsCross = false;
};

// The larger pieces that the test below was last turned down by on each segment of a search: the
// halvings from the piece it started at down to the first piece within the tolerance that touched
// the small box. The pieces of a search are all cut from its two segments by halving, so a piece is
// known by its segment and parameter range, and the same range always holds the same piece.
struct NearPieceChain {
    struct Link {
        double from = 0, to = 0;
        SegmentBox box = SegmentBox::of(platform::Rect {});
    };
    // At most one halving per step of the test.
    static constexpr int capacity = 25;
    std::array<Link, capacity> links;
    int length = 0;
};

// The chains of one search and the room the test works in, kept per thread with the search's
// other stacks.
struct NearPieceChains {
    NearPieceChain onA;
    NearPieceChain onB;

    struct Waiting {
        CubicSegment piece;
        double from, to;
        int depth;
    };
    std::array<Waiting, NearPieceChain::capacity + 1> stack;
    std::array<NearPieceChain::Link, NearPieceChain::capacity> path;
};

StraightPiecesMeeting meetingOfStraightPieces(const CubicSegment& a, const CubicSegment& b, double tolerance);

// Whether the piece runs along its chord within the tolerance and without turning back, as a line
// would. Inline, as the search asks it of most pairs it examines.
[[gnu::always_inline]] inline bool runsLikeALine(const CubicSegment& piece, double tolerance)
{
    using namespace PointMath;
    platform::Point d = minus(piece.end, piece.start);
    double squared = dot(d, d);
    if (!(squared > 0) || !std::isfinite(squared))
        return false;
    // Distances from the chord compared squared: |cross| ≤ tolerance · chord.
    double limit = tolerance * tolerance * squared;
    for (platform::Point control : {piece.control1, piece.control2}) {
        platform::Point offset = minus(control, piece.start);
        double along = dot(offset, d);
        double off = cross(offset, d);
        if (!(off * off <= limit) || !(along >= 0 && along <= squared))
            return false;
    }
    return true;
}

// Whether both pieces run like lines: the test above settles nothing for pieces that do not.
[[gnu::always_inline]] inline bool piecesRunLikeLines(
    const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    return runsLikeALine(a, tolerance) && runsLikeALine(b, tolerance);
}

// The largest magnitude among the coordinates of both segments' points, passing over any that
// is not a number.
double largestCoordinate(const CubicSegment& a, const CubicSegment& b);

// Whether the two pieces stay so far apart across a line that no piece cut out of them can yield a
// crossing. Each piece lies within its control points' hull, so within the band of the other's
// chord line that its control points span. A crossing is reported where the pieces meet exactly
// (their hulls then share a point) or for sub-pieces whose boxes, each no larger than the tolerance
// and no larger than its piece's box, overlap. Every corner of such a box has one coordinate of a
// point of its sub-piece and differs from that point in the other coordinate by at most the box's
// extent that way, so across a line of direction (cos φ, sin φ) the box sticks out of its piece's
// band by at most the smaller of its height times |cos φ| and its width times |sin φ|: when the two
// bands stay farther apart than the two boxes can stick out, no two such boxes touch. A hundredth
// of the tolerance leaves room for the rounding of the subdivision, as long as the coordinates are
// small enough for that rounding to stay far below it. Where the two pieces are halved together
// (`halvedTogether`: no piece is kept whole beside a joint contact), the smallest boxes are also
// no larger than the pieces' fastest motion along each axis over the share of them that the halving
// reaches before both boxes are within the tolerance, often half the tolerance or less: curves
// running side by side at a slant less than a tolerance apart are then told apart long before
// their pieces are that small.
bool apartAcrossAChord(const Pair& pair, double tolerance, bool smallCoordinates, bool halvedTogether);

// Whether the test above is known to say no without being asked, from what the straight pieces'
// test found: their chords cross, so each chord has the other's ends on both sides of its line
// (up to a rounding far below the hundredth of the tolerance that the test's reach never falls
// short of, for coordinates as small as it asks), and neither piece can lie beyond the other's
// band.
inline bool knownNotApart(const StraightPiecesMeeting& straight, double tolerance)
{
    return straight.chordsCross && tolerance > 0;
}

// Whether no pair below one of a piece within the tolerance and a larger one can yield a crossing.
// The small piece's sub-pieces all lie within its box, and the larger one is halved until its
// pieces are within the tolerance too, where the pair is compared as a leaf; a crossing below needs
// one of those pieces' boxes to touch the small box (pieces that meet exactly share a point of both
// boxes). Halving only the larger piece and keeping the halves near the small box finds those
// pieces in a few steps per halving, where the search would pair them with every piece of the small
// one. A margin of a fiftieth of the tolerance covers rounding, for small enough coordinates; a
// search that takes too many steps settles nothing.
//
// The answer depends on no order: the halves kept are those of pieces that touch the small box
// and are larger than the tolerance, and it is yes only when that tree holds no piece within the
// tolerance touching the small box and takes no more steps than the limit. So where the chain of a
// piece down to one within the tolerance that touches the small box is already known (the test was
// turned down by it on a larger piece, and the search halves toward the same small box), the
// answer is no as soon as every piece on the chain touches this small box, without halving again.
bool leavesMissTheSmallBox(const Pair& pair, double tolerance, NearPieceChains& chains, bool smallBoxes);

// Pushes the pairs of the one piece kept whole (a when keepA) with the halves of the other that its
// box overlaps, the later half last so that it is examined first.
void halveTheLarger(const Pair& pair, bool keepA, PairStack& stack);

void halveTheLarger(const Pair& pair, bool keepA, PairStack& stack);

} // namespace KQCanvasCore::CrossingSearch
