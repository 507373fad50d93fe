#include "PathTestSupport.h"

#include "platform/foundation/DecodingError.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>

using namespace KQCanvasPaths;
using namespace KQCanvasPaths::pathtest;
using platform::JSONValue;

namespace {

std::set<std::string> keysOf(const JSONValue& object)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.insert(key);
    return keys;
}

PathGeometry fullySpecified()
{
    PathNode first {*UUID::fromString("11111111-2222-3333-4444-555555555555"), {1.5, -2}, Point {0, 0},
        Point {3, 4}, PathHandleMode::symmetric, 2.5, 0.75};
    PathNode second {*UUID::fromString("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"), {10, 0}, std::nullopt,
        Point {12, 1}, PathHandleMode::smooth, 0, std::nullopt};
    return PathGeometry {
        {PathSubpath {*UUID::fromString("01234567-89AB-CDEF-0123-456789ABCDEF"), {first, second}, true}}};
}

} // namespace

TEST(PathModelJSON, MinimalObjectsDecodeWithDefaultsAndGainThemOnWriting)
{
    const std::string text = R"({"subpaths": [{"nodes": [{"point": [0, 0]}, {"point": [10, 0]}]}]})";
    const PathGeometry decoded = decodeJSON(text);
    ASSERT_EQ(decoded.subpaths.size(), 1u);
    const PathSubpath& subpath = decoded.subpaths[0];
    EXPECT_FALSE(subpath.isClosed);
    ASSERT_EQ(subpath.nodes.size(), 2u);
    for (const PathNode& node : subpath.nodes) {
        EXPECT_EQ(node.handleMode, PathHandleMode::corner);
        EXPECT_EQ(node.cornerRadius, 0);
        EXPECT_TRUE(node.isSharpCorner());
        EXPECT_FALSE(node.minimumInnerRadius);
    }
    EXPECT_EQ(subpath.nodes[1].point, (Point {10, 0}));
    EXPECT_NE(subpath.nodes[0].id, subpath.nodes[1].id);
    EXPECT_NE(subpath.nodes[0].id, UUID {});

    // Fresh identifiers differ from one reading to the next; the values stay equal.
    const PathGeometry again = decodeJSON(text);
    EXPECT_NE(again.subpaths[0].id, subpath.id);
    EXPECT_NE(again.subpaths[0].nodes[0].id, subpath.nodes[0].id);
    EXPECT_EQ(again, decoded);

    const JSONValue written = JSONValue::parse(encodeJSON(decoded));
    EXPECT_EQ(keysOf(written), (std::set<std::string> {"subpaths"}));
    const JSONValue& writtenSubpath = written["subpaths"][0];
    EXPECT_EQ(keysOf(writtenSubpath), (std::set<std::string> {"id", "isClosed", "nodes"}));
    EXPECT_EQ(writtenSubpath["isClosed"], false);
    EXPECT_EQ(writtenSubpath["id"], subpath.id.uuidString());
    for (const JSONValue& node : writtenSubpath["nodes"]) {
        EXPECT_EQ(keysOf(node), (std::set<std::string> {"cornerRadius", "handleMode", "id", "point"}));
        EXPECT_EQ(node["handleMode"], "corner");
        EXPECT_EQ(node["cornerRadius"], 0);
    }
    EXPECT_EQ(writtenSubpath["nodes"][1]["point"], JSONValue::parse("[10, 0]"));
}

TEST(PathModelJSON, WritesEveryPresentMemberAndReadsItBackWithItsIdentifiers)
{
    const PathGeometry original = fullySpecified();
    const std::string text = encodeJSON(original);
    EXPECT_EQ(text,
        R"({"subpaths":[{"id":"01234567-89AB-CDEF-0123-456789ABCDEF","isClosed":true,"nodes":[)"
        R"({"controlIn":[0.0,0.0],"controlOut":[3.0,4.0],"cornerRadius":2.5,"handleMode":"symmetric",)"
        R"("id":"11111111-2222-3333-4444-555555555555","minimumInnerRadius":0.75,"point":[1.5,-2.0]},)"
        R"({"controlOut":[12.0,1.0],"cornerRadius":0.0,"handleMode":"smooth",)"
        R"("id":"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE","point":[10.0,0.0]}]}]})");

    const PathGeometry decoded = decodeJSON(text);
    EXPECT_EQ(decoded, original);
    EXPECT_EQ(nodeIDs(decoded), nodeIDs(original));
    EXPECT_EQ(decoded.subpaths[0].id, original.subpaths[0].id);
    EXPECT_EQ(encodeJSON(decoded), text);
}

TEST(PathModelJSON, ReadsLowerCaseIdentifiersNullOptionalsAndUnknownKeys)
{
    const PathGeometry decoded = decodeJSON(R"({"subpaths": [{"id": "01234567-89ab-cdef-0123-456789abcdef",
        "isClosed": null, "extra": 1, "nodes": [{"id": "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee", "point": [1, 2],
        "controlIn": null, "controlOut": null, "handleMode": null, "cornerRadius": null,
        "minimumInnerRadius": null, "future": {"x": 1}}]}], "version": 3})");
    const PathSubpath& subpath = decoded.subpaths.at(0);
    EXPECT_EQ(subpath.id.uuidString(), "01234567-89AB-CDEF-0123-456789ABCDEF");
    EXPECT_FALSE(subpath.isClosed);
    const PathNode& node = subpath.nodes.at(0);
    EXPECT_EQ(node.id.uuidString(), "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
    EXPECT_TRUE(node.isSharpCorner());
    EXPECT_EQ(node.handleMode, PathHandleMode::corner);
    EXPECT_EQ(node.cornerRadius, 0);
    EXPECT_FALSE(node.minimumInnerRadius);

    EXPECT_TRUE(decodeJSON(R"({"subpaths": []})").subpaths.empty());
}

TEST(PathModelJSON, MalformedValuesFailTheWholeGeometry)
{
    using Kind = platform::DecodingError::Kind;
    struct Case {
        const char* name;
        Kind kind;
        std::string text;
    };
    auto withNode = [](std::string node) { return R"({"subpaths": [{"nodes": [)" + node + "]}]}"; };
    const std::vector<Case> cases {
        {"empty object", Kind::keyNotFound, "{}"},
        {"null subpaths", Kind::valueNotFound, R"({"subpaths": null})"},
        {"subpaths not an array", Kind::typeMismatch, R"({"subpaths": {}})"},
        {"missing nodes", Kind::keyNotFound, R"({"subpaths": [{"isClosed": true}]})"},
        {"null nodes", Kind::valueNotFound, R"({"subpaths": [{"nodes": null}]})"},
        {"missing point", Kind::keyNotFound, withNode(R"({"handleMode": "corner"})")},
        {"null point", Kind::valueNotFound, withNode(R"({"point": null})")},
        {"point as object", Kind::typeMismatch, withNode(R"({"point": {"x": 1, "y": 2}})")},
        {"point of one number", Kind::valueNotFound, withNode(R"({"point": [1]})")},
        {"point of three numbers", Kind::dataCorrupted, withNode(R"({"point": [1, 2, 3]})")},
        {"point of strings", Kind::typeMismatch, withNode(R"({"point": ["1", "2"]})")},
        {"handle of one number", Kind::valueNotFound, withNode(R"({"point": [1, 2], "controlIn": [1]})")},
        {"unknown handle mode", Kind::dataCorrupted, withNode(R"({"point": [0, 0], "handleMode": "auto"})")},
        {"invalid identifier", Kind::dataCorrupted, withNode(R"({"point": [0, 0], "id": "node-1"})")},
        {"radius as text", Kind::typeMismatch, withNode(R"({"point": [0, 0], "cornerRadius": "2"})")},
        {"closed flag as number", Kind::typeMismatch, R"({"subpaths": [{"nodes": [], "isClosed": 1}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            decodeJSON(c.text);
            ADD_FAILURE() << "decoded " << c.text;
        } catch (const platform::DecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.debugDescription();
        }
    }
}

TEST(PathModelValue, EqualityAndHashingIgnoreIdentifiersOnly)
{
    const PathGeometry original = fullySpecified();
    PathGeometry renamed = original;
    renamed.subpaths[0].id = UUID::random();
    for (PathNode& node : renamed.subpaths[0].nodes)
        node.id = UUID::random();
    EXPECT_EQ(renamed, original);
    EXPECT_EQ(std::hash<PathGeometry> {}(renamed), std::hash<PathGeometry> {}(original));

    const std::vector<std::pair<const char*, std::function<void(PathGeometry&)>>> changes {
        {"point x", [](PathGeometry& g) { g.subpaths[0].nodes[0].point.x += 1; }},
        {"controlIn removed", [](PathGeometry& g) { g.subpaths[0].nodes[0].controlIn.reset(); }},
        {"controlIn moved",
            [](PathGeometry& g) {
                g.subpaths[0].nodes[0].controlIn = Point {0, 1};
            }},
        {"controlIn added",
            [](PathGeometry& g) {
                g.subpaths[0].nodes[1].controlIn = Point {9, 0};
            }},
        {"controlOut moved", [](PathGeometry& g) { g.subpaths[0].nodes[1].controlOut->y = 2; }},
        {"mode", [](PathGeometry& g) { g.subpaths[0].nodes[0].handleMode = PathHandleMode::smooth; }},
        {"corner radius", [](PathGeometry& g) { g.subpaths[0].nodes[0].cornerRadius = 3; }},
        {"minimum removed", [](PathGeometry& g) { g.subpaths[0].nodes[0].minimumInnerRadius.reset(); }},
        {"minimum changed", [](PathGeometry& g) { g.subpaths[0].nodes[0].minimumInnerRadius = 1; }},
        {"open", [](PathGeometry& g) { g.subpaths[0].isClosed = false; }},
        {"node dropped", [](PathGeometry& g) { g.subpaths[0].nodes.pop_back(); }},
        {"subpath added", [](PathGeometry& g) { g.subpaths.push_back(openSubpath({})); }},
        // Handles swapped between sides are a different curve.
        {"handles exchanged",
            [](PathGeometry& g) {
                PathNode& node = g.subpaths[0].nodes[0];
                std::swap(node.controlIn, node.controlOut);
            }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        PathGeometry changed = original;
        change(changed);
        EXPECT_NE(changed, original);
        EXPECT_NE(std::hash<PathGeometry> {}(changed), std::hash<PathGeometry> {}(original));
    }
}

TEST(PathModelValue, NumbersCompareAsDoubles)
{
    PathGeometry positive = geometry({openSubpath({sharp(0, 1)})});
    PathGeometry negative = positive;
    negative.subpaths[0].nodes[0].point.x = -0.0;
    negative.subpaths[0].nodes[0].id = UUID::random();
    EXPECT_EQ(negative, positive);
    EXPECT_EQ(std::hash<PathGeometry> {}(negative), std::hash<PathGeometry> {}(positive));

    PathGeometry notANumber = positive;
    notANumber.subpaths[0].nodes[0].cornerRadius = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(notANumber, notANumber);
}

TEST(PathModelSegments, CountsFollowTheNodesAndTheClosedFlag)
{
    EXPECT_TRUE(closedSubpath({sharp(0, 0)}).cubicSegments().empty());
    EXPECT_TRUE(closedSubpath({}).cubicSegments().empty());
    EXPECT_EQ(openSubpath({sharp(0, 0), sharp(10, 0), sharp(10, 10)}).cubicSegments().size(), 2u);

    const auto there = closedSubpath({sharp(0, 0), sharp(10, 0)}).cubicSegments();
    ASSERT_EQ(there.size(), 2u);
    EXPECT_EQ(there[0], KQCanvasCore::CubicSegment::line({0, 0}, {10, 0}));
    EXPECT_EQ(there[1], KQCanvasCore::CubicSegment::line({10, 0}, {0, 0}));

    // One node with handles, closed, is a curve from the node back to itself; open, it is a point.
    const PathNode teardrop = curved({12, 20}, Point {22, 4}, Point {2, 4}, PathHandleMode::corner);
    const auto loop = closedSubpath({teardrop}).cubicSegments();
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(loop[0], (KQCanvasCore::CubicSegment {{12, 20}, {2, 4}, {22, 4}, {12, 20}}));
    EXPECT_TRUE(openSubpath({teardrop}).cubicSegments().empty());
}

TEST(PathModelSegments, HandlesWithinAHundredthOfTheChordActAsRetracted)
{
    struct Case {
        double chord;
        double handleDistance;
        bool used;
    };
    // The tolerance is a hundredth of the chord, never below 0.0001.
    for (const Case& c : {Case {100, 0.5, false}, Case {100, 1.5, true}, Case {100, 1.0, false},
             Case {0.001, 0.00005, false}, Case {0.001, 0.00015, true}}) {
        SCOPED_TRACE(::testing::Message() << c.chord << " " << c.handleDistance);
        PathNode from = curved({0, 0}, std::nullopt, Point {0, c.handleDistance});
        PathNode to = curved({c.chord, 0}, Point {c.chord, -c.handleDistance}, std::nullopt);
        const KQCanvasCore::CubicSegment segment = cubicSegment(from, to);
        EXPECT_EQ(segment.start, from.point);
        EXPECT_EQ(segment.end, to.point);
        EXPECT_EQ(segment.control1, c.used ? *from.controlOut : from.point);
        EXPECT_EQ(segment.control2, c.used ? *to.controlIn : to.point);
    }
}

TEST(PathModelValue, ApplyingMapsAnchorAndPresentHandlesButNotRadii)
{
    PathNode node {UUID::random(), {1, 2}, Point {0, 2}, std::nullopt, PathHandleMode::smooth, 4, 1.5};
    const PathNode scaled = node.applying(platform::AffineTransform::scale(2, 2).translatedBy(1, 0));
    EXPECT_EQ(scaled.id, node.id);
    EXPECT_EQ(scaled.point, (Point {4, 4}));
    EXPECT_EQ(scaled.controlIn, (Point {2, 4}));
    EXPECT_FALSE(scaled.controlOut);
    EXPECT_EQ(platform::distance(*scaled.controlIn, scaled.point),
        2 * platform::distance(*node.controlIn, node.point));
    EXPECT_EQ(scaled.handleMode, PathHandleMode::smooth);
    EXPECT_EQ(scaled.cornerRadius, 4);
    EXPECT_EQ(scaled.minimumInnerRadius, 1.5);
}

TEST(PathModelValue, ReversedTracesTheSameCurveBackwards)
{
    PathNode a = curved({0, 0}, std::nullopt, Point {3, 5});
    PathNode b = curved({10, 0}, Point {8, 4}, Point {12, -3}, PathHandleMode::symmetric);
    PathNode c = sharp(20, 5);
    c.cornerRadius = 2;
    const PathSubpath forward = openSubpath({a, b, c});
    const PathSubpath backward = forward.reversed();

    EXPECT_EQ(backward.id, forward.id);
    ASSERT_EQ(backward.nodes.size(), 3u);
    EXPECT_EQ(backward.nodes[2].id, a.id);
    EXPECT_EQ(backward.nodes[2].controlIn, (Point {3, 5}));
    EXPECT_FALSE(backward.nodes[2].controlOut);
    EXPECT_EQ(backward.nodes[1].handleMode, PathHandleMode::symmetric);
    EXPECT_EQ(backward.nodes[0].cornerRadius, 2);

    const auto forwardSegments = forward.cubicSegments();
    const auto backwardSegments = backward.cubicSegments();
    ASSERT_EQ(backwardSegments.size(), forwardSegments.size());
    for (std::size_t k = 0; k < forwardSegments.size(); ++k)
        EXPECT_EQ(backwardSegments[k], forwardSegments[forwardSegments.size() - 1 - k].reversed());

    const PathSubpath twice = backward.reversed();
    EXPECT_EQ(twice, forward);
    EXPECT_EQ(nodeIDs(PathGeometry {{twice}}), nodeIDs(PathGeometry {{forward}}));

    const PathSubpath closedForward = closedSubpath({a, b, c});
    const auto closedBackward = closedForward.reversed();
    EXPECT_TRUE(closedBackward.isClosed);
    EXPECT_EQ(closedBackward.reversed(), closedForward);
}

TEST(PathModelValue, NodeCountSumsAllSubpaths)
{
    EXPECT_EQ(PathGeometry {}.nodeCount(), 0u);
    EXPECT_EQ(
        geometry({openSubpath({sharp(0, 0), sharp(1, 0)}), closedSubpath({}), closedSubpath({sharp(2, 2)})})
            .nodeCount(),
        3u);
}
