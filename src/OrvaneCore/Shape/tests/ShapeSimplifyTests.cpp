// Simplify across weights: the plan over the three weights' paths and the commit that removes the
// same nodes everywhere while the current weight keeps exactly the live geometry.

#include "ShapeEditTestSupport.h"

#include "OrvaneCore/Shape/ShapeModelSimplify.h"

#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore::ShapeTesting {
namespace {

namespace PathSimplifier = KQCanvasPaths::PathSimplifier;

// A square of side 20 with a node in the middle of every edge: the middle nodes cost nothing to
// remove.
ShapeGeometry notchedSquare()
{
    // Corners and middles alternate from index 0, so the middles have the odd indices. One test
    // below removes index 1, the node at (10, 0), by its id.
    return pathOf({polygon({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {20, 20}, {10, 20}, {0, 20}, {0, 10}})});
}

// The same nodes (identifiers kept) scaled about the origin.
ShapeGeometry scaled(const ShapeGeometry& geometry, double factor)
{
    // A copy, so the geometry passed in can go on being used as Regular.
    PathGeometry path = pathIn(geometry);
    for (auto& subpath : path.subpaths) {
        for (auto& each : subpath.nodes)
            each = each.applying(platform::AffineTransform::scale(factor, factor));
    }
    return ShapeGeometry::path(std::move(path));
}

// Simplifies one geometry on its own, without a shape. This gives the expected result for a weight
// independently of the code that works across weights.
ShapeGeometry simplifiedGeometry(const ShapeGeometry& geometry, const KQCanvasPaths::NodeIDSet& ids)
{
    return ShapeGeometry::path(PathSimplifier::simplified(pathIn(geometry), ids));
}

// Follows subpath and node order, so comparing two lists checks the order of the nodes as well as
// which ones are left.
std::vector<platform::UUID> nodeIDs(const ShapeGeometry& geometry)
{
    std::vector<platform::UUID> ids;
    for (const auto& subpath : pathIn(geometry).subpaths) {
        for (const auto& each : subpath.nodes)
            ids.push_back(each.id);
    }
    return ids;
}

// Ultralight is half as large as Regular and black twice as large, with the same node ids. The
// middles lie on straight edges at every size, so the same nodes are cheap to remove everywhere.
std::shared_ptr<ShapeModel> notchedShape(TestController& controller, LinkState state)
{
    const ShapeGeometry regular = notchedSquare();
    return shapeInState(controller, state, regular, scaled(regular, 0.5), scaled(regular, 2));
}

TEST(ShapeSimplify, RemovesTheSameNodesInEveryWeightInEveryLinkStateAndWeight)
{
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        for (Weight current : allWeights) {
            SCOPED_TRACE(describe(state) + ", at " + std::string(rawValue(current)));
            // Built anew for each combination, because applying the simplification changes the
            // shape.
            auto shape = notchedShape(*controller, state);
            ASSERT_TRUE(hasSimplifiablePath(*shape));
            const auto plan = pathSimplifyPlan(*shape);
            ASSERT_TRUE(plan);
            // The test does not fix how many nodes this is; it needs at least one, and the later
            // checks count from the size of the set.
            const KQCanvasPaths::NodeIDSet ids = plan->nodesToRemoveFraction(0.5);
            ASSERT_FALSE(ids.empty());

            // Taken before the commit, since the expected path of each weight is computed from its
            // earlier geometry.
            std::map<Weight, ShapeGeometry> before;
            for (Weight weight : allWeights)
                before.emplace(weight, shape->geometry(weight));
            // What the editor shows at the current weight: its own simplification, nudged so
            // that it cannot be mistaken for what the model would compute.
            const ShapeGeometry live = shifted(simplifiedGeometry(before.at(current), ids), 0.25);
            applySimplification(*shape, ids, live, current);

            EXPECT_EQ(shape->geometry(current), live);
            const auto kept = nodeIDs(shape->geometry(Weight::regular));
            // Each id in the set must have removed exactly one of the eight nodes.
            EXPECT_EQ(kept.size(), 8 - ids.size());
            for (Weight weight : allWeights) {
                // A weight without an override shows Regular, whatever Regular became.
                const bool showsRegular = state == LinkState::linkedWithoutOverrides && weight != current
                    && weight != Weight::regular;
                if (showsRegular) {
                    // When Regular is the edited weight, this includes its nudge of 0.25. When
                    // another weight is edited, Regular is simplified without the nudge, and the
                    // remaining weight shows that.
                    EXPECT_EQ(shape->geometry(weight), shape->geometry()) << rawValue(weight);
                } else if (weight != current) {
                    // The nudge belongs to the edited weight alone and must not be carried to the
                    // others.
                    EXPECT_EQ(shape->geometry(weight), simplifiedGeometry(before.at(weight), ids))
                        << rawValue(weight);
                }
                EXPECT_EQ(nodeIDs(shape->geometry(weight)), kept) << rawValue(weight);
            }
            EXPECT_EQ(shape->linkGeometryAcrossWeights(), state != LinkState::unlinked);
        }
    }
}

TEST(ShapeSimplify, AtAWeightWithoutOverrideTheLiveGeometryBecomesItsOverride)
{
    auto controller = makeController();
    auto shape = notchedShape(*controller, LinkState::linkedWithoutOverrides);
    // Set on the shape so that the new override at black can be checked for it at the end.
    shape->setRotation(0.5);
    // Gives ultralight an override and leaves black without one, so black shows Regular until the
    // simplification is applied there.
    PerWeightShapeValues values;
    values.ultralight = overrideOf(scaled(notchedSquare(), 0.5));
    shape->setWeightValues(values);
    const ShapeGeometry regular = shape->geometry();
    const ShapeGeometry ultralight = shape->geometry(Weight::ultralight);

    const KQCanvasPaths::NodeIDSet ids {pathIn(regular).subpaths[0].nodes[1].id};
    // Moved by 1 so that it differs from the simplified Regular; otherwise black could go on
    // showing Regular and would need no override.
    const ShapeGeometry live = shifted(simplifiedGeometry(regular, ids), 1);
    applySimplification(*shape, ids, live, Weight::black);

    EXPECT_EQ(shape->geometry(), simplifiedGeometry(regular, ids));
    EXPECT_EQ(shape->geometry(Weight::ultralight), simplifiedGeometry(ultralight, ids));
    ASSERT_TRUE(shape->weightValues().black);
    EXPECT_EQ(shape->weightValues().black->geometry, live);
    // The override created for the geometry must not lose the rotation black had through the
    // shape.
    EXPECT_EQ(shape->transform(Weight::black).rotation, 0.5);
}

TEST(ShapeSimplify, LinkedAndUnlinkedShapesGiveTheSameResult)
{
    auto controller = makeController();
    auto linked = notchedShape(*controller, LinkState::linkedWithOverrides);
    auto unlinked = notchedShape(*controller, LinkState::unlinked);
    // Takes over geometry and overrides from the linked shape, node ids included, so one set of
    // ids and one live geometry fit both shapes and the stored text can be compared directly.
    unlinked->setGeometry(linked->geometry());
    unlinked->setWeightValues(linked->weightValues());
    const auto ids = pathSimplifyPlan(*linked)->nodesToRemoveFraction(1);
    const ShapeGeometry live = simplifiedGeometry(linked->geometry(Weight::ultralight), ids);
    applySimplification(*linked, ids, live, Weight::ultralight);
    applySimplification(*unlinked, ids, live, Weight::ultralight);
    EXPECT_EQ(linked->geometryJSON(), unlinked->geometryJSON());
    EXPECT_EQ(linked->weightValuesJSON(), unlinked->weightValuesJSON());
}

TEST(ShapeSimplify, OnlyPathsWithThreeNodeSubpathsAreSimplifiable)
{
    auto controller = makeController();
    // There are four nodes in all but two in each subpath, which shows that the count is made per
    // subpath and not over the whole path.
    const ShapeGeometry segments
        = pathOf({polygon({{0, 0}, {10, 0}}, false), polygon({{0, 5}, {10, 9}}, false)});
    auto twoNodes
        = shapeInState(*controller, LinkState::linkedWithoutOverrides, segments, segments, segments);
    EXPECT_FALSE(hasSimplifiablePath(*twoNodes));
    EXPECT_FALSE(pathSimplifyPlan(*twoNodes));

    // Three nodes in an open subpath are the smallest case that qualifies.
    const ShapeGeometry corner = pathOf({polygon({{0, 0}, {10, 0}, {10, 10}}, false)});
    auto threeNodes = shapeInState(*controller, LinkState::unlinked, corner, corner, corner);
    EXPECT_TRUE(hasSimplifiablePath(*threeNodes));

    const ShapeGeometry rectangle = ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 10));
    // Path overrides of a rectangle are replaced by the rectangle on storing; keep that quiet.
    RecordedConforms quiet;
    for (LinkState state : allLinkStates) {
        auto shape = shapeInState(*controller, state, rectangle, notchedSquare(), notchedSquare());
        EXPECT_FALSE(hasSimplifiablePath(*shape)) << describe(state);
        EXPECT_FALSE(pathSimplifyPlan(*shape)) << describe(state);
    }

    auto unreadable = notchedShape(*controller, LinkState::linkedWithoutOverrides);
    // The text breaks off in the middle, so no geometry can be read from it. The check must answer
    // false, although the shape was simplifiable before.
    unreadable->setGeometryJSON(JSONText("{\"path\""));
    EXPECT_FALSE(hasSimplifiablePath(*unreadable));
}

TEST(ShapeSimplify, NothingOrANonFiniteLiveGeometryStoresNothing)
{
    auto controller = makeController();
    auto shape = notchedShape(*controller, LinkState::linkedWithOverrides);
    const auto ids = pathSimplifyPlan(*shape)->nodesToRemoveFraction(1);
    // With no ids to remove, even a live geometry of another kind must not be stored. The
    // rectangle differs from the shape's path, so storing it would be noticed.
    applySimplification(
        *shape, {}, ShapeGeometry::rectangle(platform::Rect::make(0, 0, 1, 1)), Weight::regular);
    // Relies on shapeInState leaving no undo actions behind, since the history is not cleared in
    // this test.
    EXPECT_FALSE(controller->undo().canUndo());

    PathGeometry bad = pathIn(simplifiedGeometry(shape->geometry(Weight::black), ids));
    // One coordinate that is not finite is enough to refuse the whole commit, although the ids are
    // valid and the other weights could have been simplified.
    bad.subpaths[0].nodes[0].point.x = std::numeric_limits<double>::quiet_NaN();
    applySimplification(*shape, ids, ShapeGeometry::path(bad), Weight::black);
    EXPECT_FALSE(controller->undo().canUndo());
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
