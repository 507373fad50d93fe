/*
 * Reverses loops and measures their signed area. The coarse polygon area only picks an outline's
 * largest loop; the direction of that loop then comes from a separate sign test.
 */
#include "OrvaneCore/Stroke/LoopOrientation.h"

#include "OrvaneCore/Fillet/InnerCornerFillets.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <cmath>
#include <cstddef>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;
using platform::Point;

namespace {

using StrokeMath::cross;

} // namespace

Subpath reversedSubpath(const std::vector<CubicSegment>& segments, bool isClosed)
{
    Subpath result {{}, isClosed};
    result.segments.reserve(segments.size());
    // Each segment is flipped as well as reordered, or the end of one would no longer meet the
    // start of the next.
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        result.segments.push_back(it->reversed());
    return result;
}

double flattenedShoelaceSum(const Path& path)
{
    double total = 0;
    for (const Subpath& subpath : path.subpaths) {
        std::vector<Point> polygon;
        for (const CubicSegment& segment : subpath.segments) {
            const std::vector<Point> points = segment.flattened(8);
            // The last point is dropped because the next segment begins there.
            polygon.insert(polygon.end(), points.begin(), points.end() - 1);
        }
        if (polygon.size() < 3)
            continue;
        // The index wraps to close the polygon. A counterclockwise unit square gives 2, twice its
        // area.
        for (std::size_t k = 0; k < polygon.size(); ++k)
            total += cross(polygon[k], polygon[(k + 1) % polygon.size()]);
    }
    return total;
}

bool largestLoopHasNegativeArea(const GraphicsPath& outline)
{
    const Path path(outline, FillRule::nonZero);
    const Subpath* winner = nullptr;
    double largest = 0;
    for (const Subpath& subpath : path.subpaths) {
        const double size = std::abs(flattenedShoelaceSum(Path({subpath}, FillRule::nonZero)));
        // Ties keep the earlier loop, and the first loop wins even with zero area, so a non-empty
        // path has a winner.
        if (!winner || size > largest) {
            winner = &subpath;
            largest = size;
        }
    }
    return winner && InnerCornerFillets::signedAreaSign(*winner) < 0;
}

} // namespace OrvaneCore
