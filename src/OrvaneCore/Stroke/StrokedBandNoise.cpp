#include "OrvaneCore/Stroke/StrokedBandNoise.h"

#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

Path withoutSpecks(const Path& path, double reach)
{
    const auto isSpeck = [reach](const CubicSegment& segment) {
        return distance(segment.start, segment.control1) <= reach
            && distance(segment.start, segment.control2) <= reach
            && distance(segment.start, segment.end) <= reach;
    };
    if (std::ranges::none_of(path.subpaths,
            [&](const Subpath& subpath) { return std::ranges::any_of(subpath.segments, isSpeck); }))
        return path;
    Path cleaned = path;
    for (Subpath& subpath : cleaned.subpaths) {
        std::vector<CubicSegment>& segments = subpath.segments;
        if (std::ranges::all_of(segments, isSpeck))
            continue;
        for (std::size_t k = 0; k < segments.size();) {
            if (!isSpeck(segments[k])) {
                ++k;
                continue;
            }
            const Point start = segments[k].start;
            segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k));
            if (k < segments.size())
                segments[k].start = start;
            else if (subpath.isClosed)
                segments.front().start = start;
        }
    }
    return cleaned;
}

namespace {

using StrokeMath::cross;

// Whether every point of the subpath, control points too, lies within `reach` of the line through
// its start and the point farthest from it, which lies farther than `reach`: the subpath then bounds
// no area worth keeping. Where a band is wider than the part of the shape it runs inside, the
// stroker leaves the offset that collapses there as such a loop, a run of tiny pieces out along a
// line and back, and the clip spent most of its time cutting those pieces against each other.
bool isFlatLoop(const Subpath& subpath, double reach)
{
    if (subpath.segments.empty())
        return false;
    const Point origin = subpath.segments.front().start;
    Point farthest = origin;
    double farthestDistance = 0;
    for (const CubicSegment& segment : subpath.segments) {
        for (const Point point : {segment.control1, segment.control2, segment.end}) {
            if (const double d = distance(origin, point); d > farthestDistance) {
                farthestDistance = d;
                farthest = point;
            }
        }
    }
    if (!(farthestDistance > reach) || !std::isfinite(farthestDistance))
        return false;
    const Point direction = (farthest - origin) / farthestDistance;
    return std::ranges::all_of(subpath.segments, [&](const CubicSegment& segment) {
        return std::ranges::all_of(std::array {segment.control1, segment.control2, segment.end},
            [&](Point point) { return std::abs(cross(point - origin, direction)) <= reach; });
    });
}

} // namespace

// The path without its flat loops, unless nothing else is left.
Path withoutFlatLoops(const Path& path, double reach)
{
    const auto flat = [reach](const Subpath& subpath) { return isFlatLoop(subpath, reach); };
    if (std::ranges::none_of(path.subpaths, flat) || std::ranges::all_of(path.subpaths, flat))
        return path;
    Path kept = path;
    std::erase_if(kept.subpaths, flat);
    return kept;
}

} // namespace OrvaneCore
