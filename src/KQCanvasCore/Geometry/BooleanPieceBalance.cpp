#include "KQCanvasCore/Geometry/BooleanPieceBalance.h"

#include "KQCanvasCore/Geometry/BooleanEndPointIndex.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cstddef>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

bool before(Point p, Point q)
{
    return p.x < q.x || (p.x == q.x && p.y < q.y);
}

// Whether every end is some piece's start, exactly and as often.
bool endsMeetExactly(const std::vector<CubicSegment>& pieces)
{
    std::vector<Point> starts;
    std::vector<Point> ends;
    starts.reserve(pieces.size());
    ends.reserve(pieces.size());
    for (const CubicSegment& piece : pieces) {
        starts.push_back(piece.start);
        ends.push_back(piece.end);
    }
    std::ranges::sort(starts, before);
    std::ranges::sort(ends, before);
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
