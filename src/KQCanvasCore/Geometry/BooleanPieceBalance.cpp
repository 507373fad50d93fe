#include "KQCanvasCore/Geometry/BooleanPieceBalance.h"

#include "KQCanvasCore/Geometry/BooleanCutPieces.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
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

void turnUnbalancedPieces(std::vector<CubicSegment>& pieces, const CutPieces& cut)
{
    if (pieces.size() < 2 || endsMeetExactly(pieces))
        return;
    // The points that as many pieces leave as reach add nothing to the balance of the vertex they
    // lie in: only the others are gathered, with what each adds, and they are few.
    struct EndTally {
        std::uint64_t hash;
        int reached;
        Point point;
    };
    std::vector<EndTally> points;
    points.reserve(2 * pieces.size());
    for (const CubicSegment& piece : pieces) {
        points.push_back({pointHash(piece.start), -1, piece.start});
        points.push_back({pointHash(piece.end), 1, piece.end});
    }
    std::ranges::sort(points, {}, &EndTally::hash);
    std::vector<EndTally> unbalanced;
    for (std::size_t k = 0; k < points.size();) {
        std::size_t next = k;
        int reached = 0;
        for (; next < points.size() && points[next].hash == points[k].hash; ++next)
            reached += points[next].reached;
        if (reached != 0)
            unbalanced.push_back({points[k].hash, reached, points[k].point});
        k = next;
    }
    // The pieces that reach the vertex at the point less those that leave it.
    const auto balance = [&](Point point) {
        int reached = 0;
        for (const EndTally& other : unbalanced) {
            if (withinDistance(other.point, point, GeometryTolerance::weld))
                reached += other.reached;
        }
        return reached;
    };
    // Each piece asks about each point found unbalanced, and they are few but for hostile input,
    // which the work budget stops.
    if (!BooleanWorkBudget::spendCurrent(1
            + static_cast<std::int64_t>(pieces.size()) * static_cast<std::int64_t>(unbalanced.size())
                / cheapComparisonsPerPair))
        return;
    // The ends of pieces cut from discarded segments, which may have been left out untested: the
    // vertices there may be unbalanced by those alone.
    std::vector<Point> uncertain;
    for (std::size_t k = 0; k < cut.pieces.size(); ++k) {
        if (k < cut.discarded.size() && cut.discarded[k]) {
            uncertain.push_back(cut.pieces[k].start);
            uncertain.push_back(cut.pieces[k].end);
        }
    }
    const auto certain = [&](Point point) {
        return std::ranges::none_of(
            uncertain, [&](Point end) { return withinDistance(end, point, GeometryTolerance::weld); });
    };
    for (CubicSegment& piece : pieces) {
        if (balance(piece.start) <= -2 && balance(piece.end) >= 2 && certain(piece.start)
            && certain(piece.end)) {
            piece = piece.reversed();
            // The turned piece now reaches its old start and leaves its old end.
            unbalanced.push_back({0, 2, piece.end});
            unbalanced.push_back({0, -2, piece.start});
        }
    }
}

} // namespace KQCanvasCore::PathBoolean
