/*
 * Reduces stroke outlines to values the tests can compare: element kinds, vertices per contour,
 * and areas estimated by counting grid points. The two area functions visit the same sample points
 * when given the same box and step, so an outline's filled area can be checked against the
 * distance-based area of its centreline.
 */
#include "OrvaneCore/Stroke/tests/StrokeTestSupport.h"

#include "OrvaneCore/Stroke/FixedSampleStroker.h"

#include <cmath>
#include <numbers>

namespace OrvaneCore::StrokeTestSupport {

std::vector<int> elementTypes(const platform::GraphicsPath& path)
{
    std::vector<int> types;
    for (const auto& element : path.elements())
        types.push_back(static_cast<int>(element.type));
    return types;
}

std::vector<int> contourVertexCounts(const platform::GraphicsPath& path)
{
    // A moveTo opens a new count at 0 and each later element except the close adds one, so move,
    // curve, curve, line, close gives 3. Anything before the first moveTo is not counted.
    std::vector<int> counts;
    for (const auto& element : path.elements()) {
        using Type = platform::PathElement::Type;
        if (element.type == Type::moveTo)
            counts.push_back(0);
        else if (element.type != Type::closeSubpath && !counts.empty())
            ++counts.back();
    }
    return counts;
}

double gridArea(const platform::GraphicsPath& path, platform::Rect box, double step)
{
    int inside = 0;
    // Samples sit at cell centres, half a step in from the box's edge, and each stands for step *
    // step of area. The step has to be positive, or the loops would not advance.
    for (double y = box.minY() + step / 2; y < box.maxY(); y += step) {
        for (double x = box.minX() + step / 2; x < box.maxX(); x += step) {
            if (path.contains({x, y}, platform::FillRule::nonZero))
                ++inside;
        }
    }
    return inside * step * step;
}

double gridAreaNearCentreline(const Path& centreline, double halfWidth, platform::Rect box, double step)
{
    std::vector<std::vector<Point>> polylines;
    for (const auto& subpath : centreline.subpaths) {
        std::vector<Point>& polyline = polylines.emplace_back();
        for (const auto& segment : subpath.segments) {
            auto points = segment.flattened(48);
            polyline.insert(polyline.end(), points.begin(), points.end());
        }
    }
    int inside = 0;
    for (double y = box.minY() + step / 2; y < box.maxY(); y += step) {
        for (double x = box.minX() + step / 2; x < box.maxX(); x += step) {
            for (const auto& polyline : polylines) {
                if (FixedSampleStroker::distance({x, y}, polyline) <= halfWidth) {
                    ++inside;
                    // Stops at the first polyline in reach, so a point near two subpaths counts
                    // once and the result is the area of the union, not the sum of the bands.
                    break;
                }
            }
        }
    }
    return inside * step * step;
}

} // namespace OrvaneCore::StrokeTestSupport
