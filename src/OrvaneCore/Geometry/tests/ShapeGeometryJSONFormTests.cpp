// The test of whether a geometry can be stored as text gives, for a path told from its members,
// what writing its text tells; a path's text written from its members is the encoder's, byte for
// byte, and reads back as the path.

#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;

// Builds the closed two-node path that the cases start from. Node 0 has both handles and no inner
// radius, node 1 an inner radius of 0.5 and no handles, so each optional member occurs both
// present and absent. The identifiers are random on each call, so a test that compares them must
// keep the path it built, and one that compares fixed text must set its own.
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

// Finds the answer by encoding for real and dropping the text. Only platform::EncodingError counts
// as a no; any other exception passes through and fails the calling test.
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
        // Gets a fresh curvedPath(), so it may reach through node 0's handles, which are set
        // there. Node 1's handles are empty and have to be assigned whole.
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
                // The cast stores 9 without a check. The text holds a mode by its name, such as
                // "smooth", so a value that has no name cannot be written.
                p.subpaths[0].nodes[0].handleMode = static_cast<KQCanvasPaths::PathHandleMode>(9);
            },
            false},
    };
    for (const Case& testCase : cases) {
        PathGeometry path = curvedPath();
        testCase.change(path);
        const ShapeGeometry geometry = ShapeGeometry::path(path);
        // Both answers are held to the same expectation. If the encoder refused a member that
        // hasJSONForm overlooked, this line would fail while the next one passed.
        EXPECT_EQ(hasJSONForm(geometry), testCase.hasForm) << testCase.label;
        EXPECT_EQ(writesItsText(geometry), testCase.hasForm) << testCase.label;
    }
}

TEST(ShapeGeometryJSONForm, OtherKindsAreToldByWritingTheirText)
{
    EXPECT_TRUE(hasJSONForm(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 4, 4))));
    // One infinite coordinate, here the x of the line's end, is enough to leave the whole geometry
    // without a form.
    EXPECT_FALSE(hasJSONForm(ShapeGeometry::line({0, 0}, {std::numeric_limits<double>::infinity(), 1})));
}

TEST(ShapeGeometryJSONForm, APathsTextIsTheEncodersByteForByte)
{
    struct Case {
        const char* label;
        std::function<void(PathGeometry&)> change;
    };
    const std::vector<Case> cases {
        {"handles on one node, an inner radius on the other", [](PathGeometry&) {}},
        {"no subpaths", [](PathGeometry& p) { p.subpaths.clear(); }},
        {"a subpath without nodes", [](PathGeometry& p) { p.subpaths[0].nodes.clear(); }},
        {"open", [](PathGeometry& p) { p.subpaths[0].isClosed = false; }},
        {"a second subpath", [](PathGeometry& p) { p.subpaths.push_back(curvedPath().subpaths[0]); }},
        {"only a handle in", [](PathGeometry& p) { p.subpaths[0].nodes[0].controlOut.reset(); }},
        {"only a handle out", [](PathGeometry& p) { p.subpaths[0].nodes[0].controlIn.reset(); }},
        {"symmetric handles",
            [](PathGeometry& p) {
                p.subpaths[0].nodes[0].handleMode = KQCanvasPaths::PathHandleMode::symmetric;
            }},
        {"fractions, exponents and negative zero",
            [](PathGeometry& p) {
                // 0.1 + 0.2 is not the double nearest 0.3 and needs all its digits,
                // 0.30000000000000004, to read back the same. Negative zero compares equal to zero
                // as a double, so it is the comparison of texts that shows whether its sign was
                // kept.
                auto& node = p.subpaths[0].nodes[1];
                node.point = {0.1 + 0.2, -1e-9};
                node.controlIn = platform::Point {-0.0, 1e21};
                node.controlOut = platform::Point {123456789.125, -3};
                node.cornerRadius = 2.5e-300;
                node.minimumInnerRadius = 1e16;
            }},
    };
    for (const Case& testCase : cases) {
        PathGeometry path = curvedPath();
        testCase.change(path);
        const ShapeGeometry geometry = ShapeGeometry::path(path);
        const std::string text = pathShapeGeometryJSON(path);
        EXPECT_EQ(text, encodeValueJSON(geometry)) << testCase.label;
        // Read back, the path has every member again, identifiers included (equality ignores them).
        const auto read = decodeValueJSON<ShapeGeometry>(text);
        EXPECT_EQ(read, geometry) << testCase.label;
        // A wrong count has to end the test here, because the loop below uses the original's
        // indices on the path read back.
        ASSERT_EQ(read.as<PathGeometry>()->subpaths.size(), path.subpaths.size()) << testCase.label;
        for (std::size_t index = 0; index < path.subpaths.size(); ++index) {
            const auto& subpath = read.as<PathGeometry>()->subpaths[index];
            EXPECT_EQ(subpath.id, path.subpaths[index].id) << testCase.label;
            for (std::size_t node = 0; node < subpath.nodes.size(); ++node)
                EXPECT_EQ(subpath.nodes[node].id, path.subpaths[index].nodes[node].id) << testCase.label;
        }
    }
}

// The stored form of a representative path, as documents on disk hold it.
TEST(ShapeGeometryJSONForm, APathIsStoredInItsSortedKeyForm)
{
    // Fixed identifiers replace the random ones, since the expected text spells them out.
    PathGeometry path = curvedPath();
    path.subpaths[0].id = *platform::UUID::fromString("00000000-0000-0000-0000-0000000000A1");
    path.subpaths[0].nodes[0].id = *platform::UUID::fromString("00000000-0000-0000-0000-0000000000B1");
    path.subpaths[0].nodes[1].id = *platform::UUID::fromString("00000000-0000-0000-0000-0000000000B2");
    path.subpaths[0].nodes[1].point = {10.25, -0.0};
    // Keys stand in alphabetical order within each object, so "controlIn" comes before
    // "cornerRadius" and "point" comes last. An absent optional has no key at all: the first node
    // lacks "minimumInnerRadius", the second both handles. Points are arrays of x and y, whole
    // numbers keep their ".0", and negative zero keeps its sign.
    EXPECT_EQ(pathShapeGeometryJSON(path),
        "{\"path\":{\"_0\":{\"subpaths\":[{\"id\":\"00000000-0000-0000-0000-0000000000A1\",\"isClosed\":true,"
        "\"nodes\":[{\"controlIn\":[-1.0,2.0],\"controlOut\":[1.0,-2.0],\"cornerRadius\":0.0,"
        "\"handleMode\":\"corner\",\"id\":\"00000000-0000-0000-0000-0000000000B1\",\"point\":[0.0,0.0]},"
        "{\"cornerRadius\":2.0,\"handleMode\":\"smooth\",\"id\":\"00000000-0000-0000-0000-0000000000B2\","
        "\"minimumInnerRadius\":0.5,\"point\":[10.25,-0.0]}]}]}}}");
}

} // namespace
} // namespace OrvaneCore
