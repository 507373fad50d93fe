// Tolerant matching of two geometries: anchor points for two paths, reference bounds otherwise.

#include "OrvaneCore/Geometry/ShapeGeometryMatching.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;

PathNode node(double x, double y, std::optional<platform::Point> controlOut = std::nullopt)
{
    PathNode made;
    made.id = platform::UUID::random();
    made.point = {x, y};
    made.controlOut = controlOut;
    return made;
}

ShapeGeometry path(std::vector<std::vector<PathNode>> subpaths, bool closed = true)
{
    PathGeometry geometry;
    for (auto& nodes : subpaths)
        geometry.subpaths.push_back(PathSubpath {platform::UUID::random(), std::move(nodes), closed});
    return ShapeGeometry::path(std::move(geometry));
}

ShapeGeometry rect(double x, double y, double width, double height)
{
    return ShapeGeometry::rectangle(platform::Rect::make(x, y, width, height));
}

ShapeGeometry text(std::string string, platform::Point baseline, double fontSize)
{
    TextGeometry geometry;
    geometry.string = std::move(string);
    geometry.baseline = baseline;
    geometry.fontSize = fontSize;
    return ShapeGeometry::text(std::move(geometry));
}

TEST(ShapeGeometryMatching, MatchesWithinTheToleranceStrictly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ShapeGeometry square = path({{node(0, 0), node(10, 0), node(10, 10), node(0, 10)}});
    const ShapeGeometry split = path({{node(0, 0), node(10, 0)}, {node(10, 10), node(0, 10)}}, false);
    const ShapeGeometry curved
        = path({{node(0, 0, platform::Point {3, 3}), node(10, 0), node(10, 10), node(0, 10.0005)}});
    const ShapeGeometry five = path({{node(0, 0), node(10, 0), node(10, 10), node(0, 10), node(0, 5)}});
    const ShapeGeometry empty = ShapeGeometry::path(PathGeometry {});
    struct Case {
        std::string name;
        ShapeGeometry a;
        ShapeGeometry b;
        double tolerance;
        bool expected;
    };
    const std::vector<Case> cases {
        {"subpaths split differently", square, split, 0.001, true},
        {"control points and closedness ignored", square, curved, 0.001, true},
        {"a node more", square, five, 1e9, false},
        {"width 0.005 apart, tolerance 0.01", rect(0, 0, 10, 10), rect(0, 0, 10.005, 10), 0.01, true},
        {"width 0.005 apart, tolerance 0.001", rect(0, 0, 10, 10), rect(0, 0, 10.005, 10), 0.001, false},
        {"difference equal to the tolerance", rect(0, 0, 10, 10), rect(0.5, 0, 10, 10), 0.5, false},
        {"rectangle and ellipse of one frame", rect(1, 2, 3, 4),
            ShapeGeometry::ellipse(platform::Rect::make(1, 2, 3, 4)), 0.001, true},
        {"path and rectangle of one box", square, rect(0, 0, 10, 10), 0.001, true},
        {"texts of one baseline and size", text("Hello", {10, 20}, 12), text("Bye", {10, 20}, 12), 0.001,
            true},
        {"texts of other sizes", text("A", {10, 20}, 12), text("A", {10, 20}, 13), 0.5, false},
        {"text against its own square", text("A", {10, 20}, 12), rect(10, 8, 12, 12), 0.001, true},
        {"itself, tolerance 0", square, square, 0, false},
        {"itself, negative tolerance", rect(0, 0, 1, 1), rect(0, 0, 1, 1), -1, false},
        {"itself, NaN tolerance", rect(0, 0, 1, 1), rect(0, 0, 1, 1), nan, false},
        {"NaN point", path({{node(nan, 0)}}), path({{node(nan, 0)}}), 1, false},
        {"empty paths, tolerance 0", empty, empty, 0, true},
        {"empty path and zero rectangle", empty, rect(0, 0, 0, 0), 0.001, true},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(matches(each.a, each.b, each.tolerance), each.expected) << each.name;
        EXPECT_EQ(matches(each.b, each.a, each.tolerance), each.expected) << each.name << ", swapped";
    }
}

} // namespace
} // namespace OrvaneCore
