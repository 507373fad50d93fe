#include "KQCanvasCore/Geometry/BooleanFillSide.h"

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <utility>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

Point bezierMidpoint(const CubicSegment& s)
{
    return {0.125 * s.start.x + 0.375 * s.control1.x + 0.375 * s.control2.x + 0.125 * s.end.x,
        0.125 * s.start.y + 0.375 * s.control1.y + 0.375 * s.control2.y + 0.125 * s.end.y};
}

std::optional<std::pair<Point, Point>> sideProbes(const CubicSegment& segment, double offset)
{
    Point middle = segment.point(0.5);
    Point tangent = minus(segment.point(0.5001), segment.point(0.4999));
    double tangentLength = length(tangent);
    if (!(tangentLength > 1e-12))
        return std::nullopt;
    Point normal = times(Point {-tangent.y, tangent.x}, offset / tangentLength);
    return std::pair {plus(middle, normal), minus(middle, normal)};
}

platform::PathContainmentIndex containmentIndexOf(const Path& path)
{
    // As Path::graphicsPath draws it: each contour with segments from its first segment's start,
    // each cubic from where the one before ended.
    platform::PathContainmentIndex::Outline outline;
    std::size_t segments = 0;
    for (const Subpath& subpath : path.subpaths)
        segments += subpath.segments.empty() ? 0 : subpath.segments.size() + 1;
    outline.reserve(segments);
    for (const Subpath& subpath : path.subpaths) {
        if (subpath.segments.empty())
            continue;
        outline.beginContour(subpath.segments.front().start);
        for (const CubicSegment& segment : subpath.segments)
            outline.cubicTo(segment.control1, segment.control2, segment.end);
    }
    return platform::PathContainmentIndex(std::move(outline));
}

bool pathContains(const platform::GraphicsPath& graphicsPath, FillRule fillRule, Point point)
{
    return graphicsPath.contains(point, graphicsPathFillRule(fillRule));
}

bool pathContains(const platform::PathContainmentIndex& graphicsPath, FillRule fillRule, Point point)
{
    // A question walks the segments of its row: each counts as a pair of segments examined. Once
    // the budget is spent the answers no longer matter (the result is discarded), so none is
    // worked out.
    // Counted and answered from one look-up of the point's row; an answer past the budget is
    // dropped as one not worked out.
    const auto answer = graphicsPath.containsCounted(point, graphicsPathFillRule(fillRule));
    if (!BooleanWorkBudget::spendCurrent(1 + static_cast<std::int64_t>(answer.met)))
        return false;
    return answer.inside;
}

std::optional<bool> sideOfFill(
    const CubicSegment& segment, const platform::GraphicsPath& graphicsPath, FillRule fillRule, double offset)
{
    return sideOfFill(segment, platform::PathContainmentIndex(graphicsPath), fillRule, offset);
}

std::optional<bool> sideOfFill(const CubicSegment& segment,
    const platform::PathContainmentIndex& graphicsPath, FillRule fillRule, double offset)
{
    const auto probes = sideProbes(segment, offset);
    if (!probes)
        return std::nullopt;
    bool left = pathContains(graphicsPath, fillRule, probes->first);
    bool right = pathContains(graphicsPath, fillRule, probes->second);
    if (left == right)
        return std::nullopt;
    return right;
}

} // namespace KQCanvasCore::PathBoolean
