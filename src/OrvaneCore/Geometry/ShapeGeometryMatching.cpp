#include "OrvaneCore/Geometry/ShapeGeometryMatching.h"

#include <cmath>
#include <vector>

namespace OrvaneCore {

namespace {

bool within(double a, double b, double tolerance)
{
    return tolerance > std::abs(a - b);
}

std::vector<platform::Point> anchorPoints(const PathGeometry& path)
{
    std::vector<platform::Point> points;
    points.reserve(path.nodeCount());
    for (const auto& subpath : path.subpaths) {
        for (const auto& node : subpath.nodes)
            points.push_back(node.point);
    }
    return points;
}

} // namespace

bool matches(const ShapeGeometry& geometry, const ShapeGeometry& other, double tolerance)
{
    const auto* path = geometry.as<PathGeometry>();
    const auto* otherPath = other.as<PathGeometry>();
    if (path && otherPath) {
        const auto points = anchorPoints(*path);
        const auto otherPoints = anchorPoints(*otherPath);
        if (points.size() != otherPoints.size())
            return false;
        for (std::size_t index = 0; index < points.size(); ++index) {
            if (!within(points[index].x, otherPoints[index].x, tolerance)
                || !within(points[index].y, otherPoints[index].y, tolerance))
                return false;
        }
        return true;
    }
    const platform::Rect bounds = geometry.bounds(CornerStyle::circular);
    const platform::Rect otherBounds = other.bounds(CornerStyle::circular);
    return within(bounds.minX(), otherBounds.minX(), tolerance)
        && within(bounds.minY(), otherBounds.minY(), tolerance)
        && within(bounds.width(), otherBounds.width(), tolerance)
        && within(bounds.height(), otherBounds.height(), tolerance);
}

} // namespace OrvaneCore
