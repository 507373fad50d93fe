// The test of whether a geometry can be stored as text gives, for a path told from its members,
// what writing its text tells.

#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace OrvaneCore {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;

PathGeometry curvedPath()
{
    PathGeometry path;
    auto& subpath = path.subpaths.emplace_back();
    subpath.id = platform::UUID::random();
    subpath.isClosed = true;
    subpath.nodes = {PathNode {platform::UUID::random(), {0, 0}, platform::Point {-1, 2},
                         platform::Point {1, -2}, KQCanvasPaths::PathHandleMode::corner, 0, std::nullopt},
        PathNode {platform::UUID::random(), {10, 0}, std::nullopt, std::nullopt,
            KQCanvasPaths::PathHandleMode::smooth, 2, 0.5}};
    return path;
}

bool writesItsText(const ShapeGeometry& geometry)
{
    try {
        encodeValueJSON(geometry);
        return true;
    } catch (const platform::EncodingError&) {
        return false;
    }
}

TEST(ShapeGeometryJSONForm, APathHasAFormExactlyWhenItsTextCanBeWritten)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* label;
        std::function<void(PathGeometry&)> change;
        bool hasForm;
    };
    const std::vector<Case> cases {
        {"finite", [](PathGeometry&) {}, true},
        {"no subpaths", [](PathGeometry& p) { p.subpaths.clear(); }, true},
        {"a point not a number", [=](PathGeometry& p) { p.subpaths[0].nodes[1].point.y = nan; }, false},
        {"an infinite handle in", [=](PathGeometry& p) { p.subpaths[0].nodes[0].controlIn->x = infinity; },
            false},
        {"an infinite handle out", [=](PathGeometry& p) { p.subpaths[0].nodes[0].controlOut->y = -infinity; },
            false},
        {"an infinite corner radius",
            [=](PathGeometry& p) { p.subpaths[0].nodes[1].cornerRadius = infinity; }, false},
        {"an inner radius not a number",
            [=](PathGeometry& p) { p.subpaths[0].nodes[1].minimumInnerRadius = nan; }, false},
        {"an unknown handle mode",
            [](PathGeometry& p) {
                p.subpaths[0].nodes[0].handleMode = static_cast<KQCanvasPaths::PathHandleMode>(9);
            },
            false},
    };
    for (const Case& testCase : cases) {
        PathGeometry path = curvedPath();
        testCase.change(path);
        const ShapeGeometry geometry = ShapeGeometry::path(path);
        EXPECT_EQ(hasJSONForm(geometry), testCase.hasForm) << testCase.label;
        EXPECT_EQ(writesItsText(geometry), testCase.hasForm) << testCase.label;
    }
}

TEST(ShapeGeometryJSONForm, OtherKindsAreToldByWritingTheirText)
{
    EXPECT_TRUE(hasJSONForm(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 4, 4))));
    EXPECT_FALSE(hasJSONForm(ShapeGeometry::line({0, 0}, {std::numeric_limits<double>::infinity(), 1})));
}

} // namespace
} // namespace OrvaneCore
