#include "KQCanvasCore/Geometry/BooleanPieceBalance.h"

#include "KQCanvasCore/Geometry/BooleanEndPointIndex.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// A hash of a point's coordinates, bit for bit, spread over the word.
std::uint64_t pointHash(Point p)
{
    std::uint64_t h = std::bit_cast<std::uint64_t>(p.x) * 0x9e3779b97f4a7c15ull;
    h ^= std::rotl(std::bit_cast<std::uint64_t>(p.y) * 0xc2b2ae3d27d4eb4full, 29);
    h ^= h >> 31;
    return h * 0x94d049bb133111ebull;
}

// Whether every end is some piece's start, exactly and as often, as far as a sum of the points'
// hashes tells: one pass, where ordering the points would cost a good share of a preparation. Two
// lists of different points could sum alike only by a collision, and would then keep their pieces
// as the side tests turned them.
bool endsMeetExactly(const std::vector<CubicSegment>& pieces)
{
    std::uint64_t starts = 0;
    std::uint64_t ends = 0;
    for (const CubicSegment& piece : pieces) {
        starts += pointHash(piece.start);
        ends += pointHash(piece.end);
    }
    return starts == ends;
}

} // namespace

void turnUnbalancedPieces(std::vector<CubicSegment>& pieces)
{
    if (pieces.size() < 2 || endsMeetExactly(pieces))
        return;
    std::vector<Point> ends;
    ends.reserve(2 * pieces.size());
    for (const CubicSegment& piece : pieces) {
        ends.push_back(piece.start);
        ends.push_back(piece.end);
    }
    const EndPointIndex index(ends);
    std::vector<std::size_t> found;
    // The pieces that reach the point less those that leave it.
    const auto balance = [&](Point point) {
        index.near(point, GeometryTolerance::weld, found);
        int reached = 0;
        for (const std::size_t k : found) {
            if (withinDistance(pieces[k].end, point, GeometryTolerance::weld))
                ++reached;
            if (withinDistance(pieces[k].start, point, GeometryTolerance::weld))
                --reached;
        }
        return reached;
    };
    for (CubicSegment& piece : pieces) {
        if (balance(piece.start) <= -2 && balance(piece.end) >= 2)
            piece = piece.reversed();
    }
}

} // namespace KQCanvasCore::PathBoolean
