// Conforming per-weight overrides to the Regular geometry's structure: the pairing of subpaths by
// area, by start node and by identifier, the fallbacks where they cannot be paired, pending node
// values, what is reported and logged, and the shared-topology test.

#include "ShapeTestSupport.h"

#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace OrvaneCore::ShapeTesting {
namespace {

using Differences = std::vector<TopologyConform>;

// A counter-clockwise (positive area) pentagon.
PathSubpath pentagon()
{
    // The shoelace sum is 80 + 129 + 79 = 288, so the area is +144. The sign matters: conforming
    // without identifiers compares directions by it.
    return polygon({{0, 0}, {10, 0}, {13, 8}, {5, 13}, {-3, 8}});
}

// The subpath's nodes from `start` on, identifiers and values kept.
PathSubpath startingAt(PathSubpath subpath, std::size_t start)
{
    std::vector<PathNode> nodes;
    // The modulo wraps past the last node: five nodes with `start` 2 come out as 2, 3, 4, 0, 1. An
    // empty subpath skips the loop, so there is no division by zero.
    for (std::size_t s = 0; s < subpath.nodes.size(); ++s)
        nodes.push_back(subpath.nodes[(s + start) % subpath.nodes.size()]);
    subpath.nodes = std::move(nodes);
    return subpath;
}

// Same points in reverse order under fresh identifiers: the outline runs the other way.
PathSubpath backwardsWithNewIDs(const PathSubpath& subpath)
{
    // Only the points are carried over; `polygon` gives each node a random identifier, so the
    // result cannot be paired with the source by identifier.
    std::vector<platform::Point> points;
    for (auto it = subpath.nodes.rbegin(); it != subpath.nodes.rend(); ++it)
        points.push_back(it->point);
    return polygon(points, subpath.isClosed);
}

// The geometry must be a path and must have a subpath at this index; neither is checked here.
std::vector<platform::Point> pointsOf(const ShapeGeometry& geometry, std::size_t subpathIndex = 0)
{
    std::vector<platform::Point> points;
    for (const auto& each : pathIn(geometry).subpaths[subpathIndex].nodes)
        points.push_back(each.point);
    return points;
}

// Kept apart from `pointsOf` because conforming may take the points from the override and the
// identifiers from Regular, and the tests check each side by itself.
std::vector<platform::UUID> idsOf(const ShapeGeometry& geometry, std::size_t subpathIndex = 0)
{
    std::vector<platform::UUID> ids;
    for (const auto& each : pathIn(geometry).subpaths[subpathIndex].nodes)
        ids.push_back(each.id);
    return ids;
}

// Each row conforms one override to one base and checks both the reported differences, in order,
// and the geometry that comes out.
TEST(ShapeTopology, ConformanceCaseTable)
{
    const PathSubpath base5 = pentagon();
    const PathSubpath triangle = polygon({{0, 0}, {10, 0}, {0, 10}});
    const PathSubpath open = polygon({{0, 0}, {10, 0}, {20, 5}}, false);
    // Identifiers travel with their nodes when the subpath is reversed. Raising y by 1 afterwards
    // makes the override's points distinguishable from the base's in the result.
    PathSubpath reversedOpen = open.reversed();
    for (auto& each : reversedOpen.nodes)
        each.point = each.point + platform::Point {0, 1};
    // All three points lie on one line, so the area is 0 and has no sign from which to tell a
    // direction.
    const PathSubpath flat = polygon({{0, 0}, {5, 0}, {10, 0}});
    // Regular's identifiers in Regular's order, points running the other way.
    PathSubpath mirrored = triangle;
    // Swapping the points of nodes 1 and 2 turns the area from +50 to -50 while the identifiers
    // keep their order. Pairing by identifier and pairing by area therefore give different answers
    // for this one subpath.
    mirrored.nodes[1].point = {0, 10};
    mirrored.nodes[2].point = {10, 0};
    PathSubpath square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The shift by (1, 1) shows whose points the result holds, and the cleared flag leaves
    // closedness as the only structural difference.
    PathSubpath openedSquare = offset(square, 1, 1);
    openedSquare.isClosed = false;
    TextGeometry text;
    WaveGeometry wave;

    // `byIdentity` is true for the pairing used when storing, which may match nodes by identifier,
    // and false for the pairing used when reading, which goes by area and position.
    struct Case {
        const char* name;
        ShapeGeometry override;
        ShapeGeometry base;
        bool byIdentity;
        Differences expected;
        std::function<void(
            const ShapeGeometry& result, const ShapeGeometry& override, const ShapeGeometry& base)>
            check;
    };
    // This also serves rows whose override has the base's points in another order: once paired
    // correctly they land on the base's nodes, and the result equals the base without any
    // fallback.
    const auto isBase = [](const ShapeGeometry& result, const ShapeGeometry&, const ShapeGeometry& base) {
        EXPECT_EQ(result, base);
        EXPECT_EQ(idsOf(result), idsOf(base));
    };
    const auto isOverride = [](const ShapeGeometry& result, const ShapeGeometry& override,
                                const ShapeGeometry&) { EXPECT_EQ(result, override); };
    // Starting at node 2 gives the order 2, 3, 4, 0, 1, where base node 0 sits at index 3, hence
    // `rotatedPairing(0, 3)`. The triangle (10,0), (0,0), (0,10) is first reversed to (0,10),
    // (0,0), (10,0); the base's first point is then at index 1, hence a rotation by 1.
    const std::vector<Case> cases {
        {"equal paths", pathOf({base5}), pathOf({base5}), false, {}, isBase},
        {"rotated start, read time: copied by position", pathOf({startingAt(base5, 2)}), pathOf({base5}),
            false, {},
            [](const ShapeGeometry& result, const ShapeGeometry& override, const ShapeGeometry& base) {
                // Both outlines run the same way, so nothing is turned and the rotated start goes
                // unreported. The points stay in the override's order under the base's
                // identifiers.
                EXPECT_EQ(pointsOf(result), pointsOf(override));
                EXPECT_EQ(idsOf(result), idsOf(base));
            }},
        {"rotated start, store time: paired by identifier", pathOf({startingAt(base5, 2)}), pathOf({base5}),
            true, {TopologyConform::rotatedPairing(0, 3)}, isBase},
        {"reversed triangle", pathOf({polygon({{0, 10}, {10, 0}, {0, 0}})}), pathOf({triangle}), false,
            {TopologyConform::reversedSubpath(0)}, isBase},
        {"reversed triangle with another start", pathOf({polygon({{10, 0}, {0, 0}, {0, 10}})}),
            pathOf({triangle}), false,
            {TopologyConform::reversedSubpath(0), TopologyConform::rotatedPairing(0, 1)}, isBase},
        {"open subpath with identifiers reversed, store time", pathOf({reversedOpen}), pathOf({open}), true,
            {TopologyConform::reversedSubpath(0)},
            [&open](const ShapeGeometry& result, const ShapeGeometry&, const ShapeGeometry&) {
                // The identifiers show that the nodes run backwards, so they are turned round. The
                // y values of 1, 1 and 6 prove that the points are still the override's.
                EXPECT_EQ(pointsOf(result), (std::vector<platform::Point> {{0, 1}, {10, 1}, {20, 6}}));
                EXPECT_EQ(idsOf(result), idsOf(pathOf({open})));
            }},
        {"open subpath with identifiers reversed, read time", pathOf({reversedOpen}), pathOf({open}), false,
            {},
            [](const ShapeGeometry& result, const ShapeGeometry& override, const ShapeGeometry&) {
                // Without identifiers, the direction of an open subpath is not judged: the points
                // are copied by position and nothing is reported.
                EXPECT_EQ(pointsOf(result), pointsOf(override));
            }},
        {"degenerate area", pathOf({backwardsWithNewIDs(flat)}), pathOf({flat}), false, {},
            [](const ShapeGeometry& result, const ShapeGeometry& override, const ShapeGeometry&) {
                // With an area of 0 neither direction counts as reversed, so the points stay as
                // given although they do run backwards.
                EXPECT_EQ(pointsOf(result), pointsOf(override));
            }},
        {"identity pairing before area", pathOf({mirrored}), pathOf({triangle}), true, {}, isOverride},
        {"reversed by area without identity pairing", pathOf({mirrored}), pathOf({triangle}), false,
            {TopologyConform::reversedSubpath(0), TopologyConform::rotatedPairing(0, 2)},
            [](const ShapeGeometry& result, const ShapeGeometry&, const ShapeGeometry& base) {
                // Reversing gives (10,0), (0,10), (0,0), whose third point matches the base's
                // first, hence the rotation by 2. The points then equal the base's, whereas
                // pairing by identifier left the same override alone.
                EXPECT_EQ(pointsOf(result), pointsOf(base));
            }},
        {"one subpath more", pathOf({square, base5}), pathOf({square}), false,
            {TopologyConform::subpathCountMismatch(1, 2)}, isBase},
        {"node count", pathOf({square, polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}})}),
            pathOf({square, polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}), false,
            {TopologyConform::nodeCountMismatch(1, 4, 5)},
            [](const ShapeGeometry& result, const ShapeGeometry& override, const ShapeGeometry& base) {
                // A node count mismatch costs only the subpath it occurs in: subpath 1 falls back
                // to the base's, subpath 0 keeps the override's points. A differing subpath count,
                // as in the row "one subpath more", replaces the whole geometry.
                EXPECT_EQ(pathIn(result).subpaths[1], pathIn(base).subpaths[1]);
                EXPECT_EQ(pointsOf(result, 0), pointsOf(override, 0));
            }},
        {"closedness", pathOf({openedSquare}), pathOf({square}), false,
            {TopologyConform::closednessMismatch(0)},
            [](const ShapeGeometry& result, const ShapeGeometry& override, const ShapeGeometry&) {
                // Only the flag is taken from the base here; the node counts agree, so the shifted
                // points can stay.
                EXPECT_TRUE(pathIn(result).subpaths[0].isClosed);
                EXPECT_EQ(pointsOf(result), pointsOf(override));
            }},
        {"rounded rectangle over rectangle",
            ShapeGeometry::roundedRectangle(platform::Rect::make(0, 0, 5, 5), CornerRadii {}),
            ShapeGeometry::rectangle(platform::Rect::make(0, 0, 9, 9)), true, {}, isOverride},
        {"rectangle over path", ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)), pathOf({square}),
            true, {TopologyConform::kindMismatch("path", "rectangle")}, isBase},
        {"text over wave", ShapeGeometry::text(text), ShapeGeometry::wave(wave), false,
            {TopologyConform::kindMismatch("wave", "text")},
            [](const ShapeGeometry& result, const ShapeGeometry&, const ShapeGeometry& base) {
                // `isBase` would not do for this row, since it also reads node identifiers and a
                // wave is not a path.
                EXPECT_EQ(result, base);
            }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto conformed
            = ShapeModel::conformTopology(testCase.override, testCase.base, testCase.byIdentity);
        EXPECT_EQ(conformed.differences, testCase.expected);
        testCase.check(conformed.geometry, testCase.override, testCase.base);
    }
}

// Three things are pinned for each kind of difference: its text, whether it counts as a writer's
// mistake, and its index. A reversed or rotated subpath can still be paired, so those two are not
// mistakes.
TEST(ShapeTopology, DifferencesReadAsTextAndTellWriterBugs)
{
    const std::vector<std::tuple<TopologyConform, std::string, bool>> cases {
        {TopologyConform::kindMismatch("path", "rectangle"),
            R"(kindMismatch(base: "path", override: "rectangle"))", true},
        {TopologyConform::reversedSubpath(2), "reversedSubpath(index: 2)", false},
        {TopologyConform::rotatedPairing(0, 3), "rotatedPairing(index: 0, by: 3)", false},
        {TopologyConform::nodeCountMismatch(1, 4, 5), "nodeCountMismatch(subpath: 1, base: 4, override: 5)",
            true},
        {TopologyConform::subpathCountMismatch(1, 2), "subpathCountMismatch(base: 1, override: 2)", true},
        {TopologyConform::closednessMismatch(0), "closednessMismatch(index: 0)", true},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const auto& [conform, text, writerBug] = cases[index];
        EXPECT_EQ(conform.text(), text);
        EXPECT_EQ(conform.isWriterBug(), writerBug) << text;
        // The rows must stay in the order of the case indexes, because a row's position is the
        // expected value. A new kind of difference needs its row at the matching place.
        EXPECT_EQ(conform.caseIndex(), index);
    }
}

TEST(ShapeTopology, PendingNodeValuesAreAppliedOnReadAndDroppedOnStore)
{
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    const PathSubpath base5 = pentagon();
    shape.setGeometry(pathOf({base5}));

    // The geometry is an empty path; the content is in the node values, keyed by the identifiers
    // of Regular's nodes. Nodes 1 and 3 of the five are listed, and the rest must come from
    // Regular.
    ShapeWeightValue pending = overrideOf(pathOf({}));
    pending.pendingNodes.emplace();
    (*pending.pendingNodes)[base5.nodes[1].id] = PathNodeValues {{11, 1}, std::nullopt, std::nullopt, 2, 0.5};
    (*pending.pendingNodes)[base5.nodes[3].id]
        = PathNodeValues {{5, 15}, platform::Point {4, 15}, std::nullopt, 0, {}};
    // The map is present but has no entries, which must read as Regular's path unchanged and not
    // as an empty path.
    ShapeWeightValue empty = overrideOf(pathOf({}));
    empty.pendingNodes.emplace();
    PerWeightShapeValues values;
    values.ultralight = pending;
    values.black = empty;

    const auto conformed = shape.conformingToBaseTopology(values);
    const auto& nodes = pathIn(conformed.ultralight->geometry).subpaths[0].nodes;
    EXPECT_EQ(nodes[1].point, (platform::Point {11, 1}));
    EXPECT_EQ(nodes[1].cornerRadius, 2);
    EXPECT_EQ(nodes[3].controlIn, (platform::Point {4, 15}));
    // Node 0 has no pending values, so it must equal Regular's in every compared field.
    EXPECT_EQ(nodes[0], base5.nodes[0]);
    EXPECT_EQ(nodes[1].id, base5.nodes[1].id);
    // Once applied, the values are dropped, so a conformed value holds a complete path and nothing
    // that could be applied a second time.
    EXPECT_FALSE(conformed.ultralight->pendingNodes.has_value());
    EXPECT_EQ(conformed.black->geometry, pathOf({base5}));
    EXPECT_FALSE(conformed.black->pendingNodes.has_value());

    // Stored, the pending values go unapplied: an empty path becomes Regular's (one report).
    RecordedConforms recorded;
    const auto stored = shape.conformingForStore(values);
    EXPECT_EQ(stored.ultralight->geometry, pathOf({base5}));
    EXPECT_FALSE(stored.ultralight->pendingNodes.has_value());
    // There are two entries because ultralight and black each hold an empty path: 0 subpaths
    // against Regular's 1, reported once for each weight.
    ASSERT_EQ(recorded.entries.size(), 2U);
    EXPECT_EQ(recorded.entries[0].conform, TopologyConform::subpathCountMismatch(1, 0));

    // A path override always reads back through its node values.
    shape.setWeightValues(conformed);
    EXPECT_EQ(shape.geometry(Weight::ultralight), conformed.ultralight->geometry);
}

TEST(ShapeTopology, StoringReplacesAnOverrideOfAnotherKind)
{
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    // The name has to be set because the logged message quotes it.
    shape.setName("Leaf");
    const PathSubpath square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    shape.setGeometry(pathOf({square}));
    PerWeightShapeValues values;
    values.black = overrideOf(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)));

    // Read time leaves a non-path override alone.
    EXPECT_EQ(shape.conformingToBaseTopology(values), values);
    // The raw text can hold one; the shared-topology test sees it.
    shape.setWeightValuesJSON(JSONText(encodeValueJSON(values)));
    // The rectangle is still there because the JSON setter takes the text as it is, without
    // conforming it. `setWeightValues` below replaces it.
    EXPECT_FALSE(shape.topologyIsShared());

    // Capturing starts right before the store, so the text holds only what that one call logs.
    testing::internal::CaptureStderr();
    shape.setWeightValues(values);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shape.geometry(Weight::black), pathOf({square}));
    EXPECT_TRUE(shape.topologyIsShared());
    // The search covers the whole sentence, with the shape's name, the weight and the difference's
    // own text, so a change to the wording in the model has to be made here too.
    EXPECT_NE(
        logged.find("\u201CLeaf\u201D: a black geometry with a different topology was conformed to Regular's "
                    "\u2014 kindMismatch(base: \"path\", override: \"rectangle\"). A writer set a per-weight "
                    "override before the base, or built one with its own structure."),
        std::string::npos)
        << logged;
}

TEST(ShapeTopology, ReadTimeReportsEachDifferenceOncePerShapeAndWeight)
{
    const PathSubpath triangle = polygon({{0, 0}, {10, 0}, {0, 10}});
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    shape.setGeometry(pathOf({triangle}));
    PerWeightShapeValues values;
    values.ultralight = overrideOf(pathOf({polygon({{0, 10}, {10, 0}, {0, 0}})}));
    // Both weights hold the same reversed triangle. If reports were remembered by shape and
    // difference alone, black's would be lost.
    values.black = values.ultralight;

    {
        RecordedConforms recorded;
        for (int read = 0; read < 3; ++read)
            shape.conformingToBaseTopology(values);
        // Three reads over two weights make six chances to report, and only the first for each
        // weight gets through.
        ASSERT_EQ(recorded.entries.size(), 2U);
        EXPECT_EQ(recorded.entries[0].weight, Weight::ultralight);
        EXPECT_EQ(recorded.entries[1].weight, Weight::black);
        EXPECT_EQ(recorded.entries[0].conform, TopologyConform::reversedSubpath(0));
    }

    // Writer bugs are logged once too.
    values.black = overrideOf(pathOf({triangle, triangle}));
    // A new shape with its own identifier starts with no reports made. Ultralight still holds the
    // reversed triangle, while black now has one subpath too many.
    ShapeModel other(KQFile::ModelID::random(ShapeModel::modelType()));
    other.setGeometry(pathOf({triangle}));
    testing::internal::CaptureStderr();
    for (int read = 0; read < 3; ++read)
        other.conformingToBaseTopology(values);
    const std::string logged = testing::internal::GetCapturedStderr();
    // The search resumes one character after each hit, so every occurrence is counted; a second
    // log entry would make this 2.
    std::size_t count = 0;
    for (auto at = logged.find("subpathCountMismatch"); at != std::string::npos;
         at = logged.find("subpathCountMismatch", at + 1))
        ++count;
    EXPECT_EQ(count, 1U) << logged;
    // Ultralight's reversal is a difference too, but not a writer's mistake, so it must stay out
    // of the log.
    EXPECT_EQ(logged.find("reversedSubpath"), std::string::npos);
}

// Values worked out ahead, as a capture works out many shapes' side by side, are what the next read
// takes without decoding anything again; what conforming them found is reported by that read (on
// the reading thread, once), not by the work ahead.
TEST(ShapeTopology, ValuesWorkedOutAheadAreReadWithoutDecodingAndReportedByTheRead)
{
    // The area is +50, so the same points listed backwards below are certain to be seen as
    // reversed, which gives the read exactly one thing to report.
    const PathSubpath triangle = polygon({{0, 0}, {10, 0}, {0, 10}});
    // An override stored with a path geometry of its own, as an older writer stored it (paths are
    // now stored as node values), reversed against Regular's.
    PerWeightShapeValues values;
    // Encoding a path override would write node values, so a rectangle is encoded in its place and
    // its text is then swapped for that of a path. The marker's text must occur in the encoded
    // values: if `find` missed it, `replace` would throw.
    const ShapeGeometry marker = ShapeGeometry::rectangle(platform::Rect::make(1, 2, 3, 4));
    values.ultralight = overrideOf(marker);
    std::string storedValues = encodeValueJSON(values);
    const std::string markerText = encodeValueJSON(marker);
    storedValues.replace(storedValues.find(markerText), markerText.size(),
        encodeValueJSON(pathOf({polygon({{0, 10}, {10, 0}, {0, 0}})})));
    const std::string storedGeometry = encodeValueJSON(pathOf({triangle}));
    // Geometry and overrides go in as JSON text, so the shape has to decode them itself. Each call
    // makes a new identifier, which keeps the once-per-shape reports of one shape from silencing
    // another's.
    const auto opened = [&] {
        auto shape = std::make_unique<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
        shape->setGeometryJSON(JSONText(std::string(storedGeometry)));
        shape->setWeightValuesJSON(JSONText(std::string(storedValues)));
        return shape;
    };
    // Both stores of decoded values have to be emptied. Were either left filled, a read could find
    // its value there, and the count checked at the end would prove nothing.
    const auto forgetDecoded = [] {
        DecodeCache::shared().removeAll();
        DecodeCache::forgetRecentValuesEverywhere();
    };
    // What a read that nothing prepared gives.
    std::optional<ShapeGeometry> expected;
    {
        RecordedConforms recorded;
        expected = opened()->overrideGeometry(Weight::ultralight);
        ASSERT_EQ(recorded.entries.size(), 1U);
    }
    ASSERT_TRUE(expected.has_value());

    const auto shape = opened();
    // The read that gave `expected` decoded the same texts, so its results must go before the work
    // ahead starts.
    forgetDecoded();
    RecordedConforms recorded;
    // The recorder is already in place here, so the empty list below shows that this call itself
    // stays silent.
    shape->decodeWeightValuesAhead();
    EXPECT_TRUE(recorded.entries.empty());
    // Clearing again after the work ahead leaves the shape itself as the only place the reads can
    // take the values from.
    forgetDecoded();
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(shape->overrideGeometry(Weight::ultralight), expected);
        EXPECT_EQ(shape->overrideGeometry(Weight::black), std::nullopt);
    }
    // Decoding a text would leave an entry in the cache, so a count of 0 after the reads means
    // that none was decoded.
    EXPECT_EQ(DecodeCache::shared().count(), 0U) << "the read decoded its texts again";
    ASSERT_EQ(recorded.entries.size(), 1U);
    EXPECT_EQ(recorded.entries[0].weight, Weight::ultralight);
    EXPECT_EQ(recorded.entries[0].conform, TopologyConform::reversedSubpath(0));
}

TEST(ShapeTopology, SharedTopologyFollowsTheStoredOverrides)
{
    const PathSubpath square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    shape.setGeometry(pathOf({square}));
    // Without overrides, all weights use Regular's geometry, so the topology counts as shared.
    EXPECT_TRUE(shape.topologyIsShared());

    PerWeightShapeValues values;
    // `offset` keeps the node identifiers and moves only the points; a difference in position is
    // not one in structure.
    values.black = overrideOf(pathOf({offset(square, 3, 3)}));
    shape.setWeightValues(values);
    EXPECT_TRUE(shape.topologyIsShared());

    // An override of another kind is not.
    values.black = overrideOf(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 4, 4)));
    // The ellipse has to go in as JSON: `setWeightValues` would conform it to Regular's path, and
    // the topology would still be shared.
    shape.setWeightValuesJSON(JSONText(encodeValueJSON(values)));
    EXPECT_FALSE(shape.topologyIsShared());
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
