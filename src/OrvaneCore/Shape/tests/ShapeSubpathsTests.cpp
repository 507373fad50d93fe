// Subpaths across weights: counting, copying, inserting, moving, removing, reversing and
// trimming reach Regular and every override alike, whatever the link state.

#include "ShapeEditTestSupport.h"

#include "OrvaneCore/Shape/ShapeModelSubpaths.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore::ShapeTesting {
namespace {

// A closed square of side 10 whose lower left corner is at (x, 0).
PathSubpath square(double x)
{
    // The corner at (x, 0) comes first, so nodes[0].point.x tells where a square lies, and node 1
    // at (x + 10, 0) shows which way the outline runs.
    return polygon({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}});
}

// The squares start at 0, 20, 40 and so on, with gaps of 10, so the start of a square gives its
// original index: one that starts at 40 is number 2.
ShapeGeometry squares(int count)
{
    std::vector<PathSubpath> subpaths;
    for (int index = 0; index < count; ++index)
        subpaths.push_back(square(20.0 * index));
    return pathOf(std::move(subpaths));
}

// A shape of `count` squares whose overrides, when the state has them, lie 100 and 200 further
// right.
std::shared_ptr<ShapeModel> squaresShape(TestController& controller, LinkState state, int count)
{
    // The overrides are shifted from the same geometry rather than built anew, because expectOrder
    // looks for Regular's identifiers in each weight.
    const ShapeGeometry regular = squares(count);
    return shapeInState(controller, state, regular, shifted(regular, 100), shifted(regular, 200));
}

// Must agree with the shifts in squaresShape. In a shape without overrides all weights read
// Regular, hence 0.
double offsetOf(Weight weight, LinkState state)
{
    if (state == LinkState::linkedWithoutOverrides)
        return 0;
    return weight == Weight::ultralight ? 100 : weight == Weight::black ? 200 : 0;
}

// Each weight lists the subpaths of `expected` (Regular's identifiers) in that order, each still
// at its own weight's place.
void expectOrder(const ShapeModel& shape, LinkState state, const std::vector<platform::UUID>& ids,
    const std::vector<int>& expected)
{
    for (Weight weight : allWeights) {
        SCOPED_TRACE(std::string(rawValue(weight)));
        const ShapeGeometry geometry = shape.geometry(weight);
        // Asserted, because the loop indexes the subpaths by the positions in the expected list.
        ASSERT_EQ(subpathIDs(geometry).size(), expected.size());
        for (std::size_t position = 0; position < expected.size(); ++position) {
            const auto& subpath = pathIn(geometry).subpaths[position];
            EXPECT_EQ(subpath.id, ids[static_cast<std::size_t>(expected[position])]);
            // Checks that a weight's own points moved along with the identifier. Original index 3
            // in black, with overrides, must start at 20 * 3 + 200 = 260.
            EXPECT_EQ(subpath.nodes[0].point.x, 20.0 * expected[position] + offsetOf(weight, state));
        }
    }
}

TEST(ShapeSubpaths, MovesTheSelectedBlockInEveryWeightInEveryLinkState)
{
    struct Case {
        std::vector<int> selected;
        int target;
        std::vector<int> order;
    };
    // The target counts positions in the order before the move and is held to 0 to 5. The block
    // lands after the unselected subpaths that precede the target: with 1 and 3 selected, targets
    // 1 and 2 both have just subpath 0 before them and give 0, 1, 3, 2, 4. The block keeps its
    // original order even when it is named as 3, 1.
    const std::vector<Case> cases {
        {{1, 3}, 0, {1, 3, 0, 2, 4}},
        {{1, 3}, 1, {0, 1, 3, 2, 4}},
        {{1, 3}, 2, {0, 1, 3, 2, 4}},
        {{1, 3}, 5, {0, 2, 4, 1, 3}},
        {{1, 3}, 9, {0, 2, 4, 1, 3}},
        {{3, 1}, -4, {1, 3, 0, 2, 4}},
        {{4}, 0, {4, 0, 1, 2, 3}},
    };
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        for (const Case& each : cases) {
            SCOPED_TRACE(describe(state) + ", to " + std::to_string(each.target));
            auto shape = squaresShape(*controller, state, 5);
            // Read before the move, since the expected orders are indices into the original list.
            const auto ids = subpathIDs(shape->geometry());
            SubpathIDSet selected;
            for (int index : each.selected)
                selected.insert(ids[static_cast<std::size_t>(index)]);
            moveSubpaths(*shape, selected, each.target);
            expectOrder(*shape, state, ids, each.order);
            // A move must neither add overrides to a shape that has none nor drop those it has.
            EXPECT_EQ(shape->hasPerWeightGeometry(), state != LinkState::linkedWithoutOverrides);
        }
    }
}

TEST(ShapeSubpaths, AMoveThatKeepsTheOrderOrNamesNothingStoresNothing)
{
    auto controller = makeController();
    // Subpaths 1 and 2 are already adjacent. Less the selected ones before them, the targets
    // become 1 - 0, 2 - 1 and 3 - 2, so each puts the block back at position 1.
    for (int target : {1, 2, 3}) {
        auto shape = squaresShape(*controller, LinkState::unlinked, 5);
        const auto ids = subpathIDs(shape->geometry());
        moveSubpaths(*shape, {ids[1], ids[2]}, target);
        EXPECT_FALSE(controller->undo().canUndo()) << target;
    }
    auto shape = squaresShape(*controller, LinkState::unlinked, 5);
    // A random identifier matches no subpath, so nothing is selected to move.
    moveSubpath(*shape, platform::UUID::random(), 0);
    EXPECT_FALSE(controller->undo().canUndo());
}

TEST(ShapeSubpaths, ARectangleShapeHasNoSubpathsAndIsLeftAlone)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    shape->setGeometry(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 20)));
    // Unlinked on purpose, so that the copy at the end can be seen to carry the link flag over.
    shape->setLinkGeometryAcrossWeights(false);
    controller->undo().removeAllActions();
    EXPECT_EQ(pathSubpathCount(*shape), 0);
    EXPECT_FALSE(canBreakApart(*shape));

    const PathSubpath extra = square(50);
    // None of the calls from here to the reversal finds a path to work on, so one look at the undo
    // history covers them all.
    reduceToFirstSubpath(*shape);
    appendSubpath(*shape, extra);
    insertSubpaths(*shape, {Weighted<PathSubpath>(true, extra, extra, extra)}, 0);
    moveSubpath(*shape, extra.id, 0);
    removeSubpaths(*shape, {extra.id});
    reverseSubpath(*shape, extra.id);
    EXPECT_FALSE(controller->undo().canUndo());

    auto target = makeShape(*controller);
    // Copying does act on a rectangle: index 0 names no subpath here, so the target takes the
    // whole geometry.
    copySubpaths(*shape, {0}, *target);
    EXPECT_EQ(target->geometry(), shape->geometry());
    EXPECT_FALSE(target->linkGeometryAcrossWeights());
}

TEST(ShapeSubpaths, CountsFollowTheStoredRegularPath)
{
    auto controller = makeController();
    auto one = squaresShape(*controller, LinkState::linkedWithoutOverrides, 1);
    EXPECT_EQ(pathSubpathCount(*one), 1);
    // A single subpath leaves nothing to break apart.
    EXPECT_FALSE(canBreakApart(*one));
    auto three = squaresShape(*controller, LinkState::linkedWithoutOverrides, 3);
    EXPECT_EQ(pathSubpathCount(*three), 3);
    EXPECT_TRUE(canBreakApart(*three));
    // Cut-off JSON cannot be decoded as a path, so the count drops from 3 to 0 instead of keeping
    // its last value.
    three->setGeometryJSON(JSONText("{\"path\":"));
    EXPECT_EQ(pathSubpathCount(*three), 0);
    EXPECT_FALSE(canBreakApart(*three));
    // The unreadable text is kept for what it may still tell, not replaced by the fallback.
    reduceToFirstSubpath(*three);
    EXPECT_EQ(three->geometryJSON(), JSONText("{\"path\":"));
}

TEST(ShapeSubpaths, RemovesFromEveryWeightButNeverEverySubpath)
{
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        SCOPED_TRACE(describe(state));
        auto shape = squaresShape(*controller, state, 3);
        const auto ids = subpathIDs(shape->geometry());
        // The random identifier matches nothing and must not keep the two known ones from being
        // removed.
        removeSubpaths(*shape, {ids[0], ids[2], platform::UUID::random()});
        expectOrder(*shape, state, ids, {1});

        // The removal above was recorded, so the history is cleared before the calls that must
        // record nothing.
        controller->undo().removeAllActions();
        // Subpath 1 is the last one left, and removing it would leave an empty path, so the call
        // does nothing. An empty selection has no effect either.
        removeSubpaths(*shape, {ids[1]});
        removeSubpaths(*shape, {});
        EXPECT_FALSE(controller->undo().canUndo());
        expectOrder(*shape, state, ids, {1});
    }
}

TEST(ShapeSubpaths, InsertsEachWeightsOwnMemberAtTheClampedIndex)
{
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        SCOPED_TRACE(describe(state));
        auto shape = squaresShape(*controller, state, 2);
        const auto ids = subpathIDs(shape->geometry());
        const PathSubpath front = square(-20);
        // Index -3 is held to 0, which puts the square in front. With the first argument false the
        // same square goes to each weight, so a shape without overrides must not gain any.
        insertSubpaths(*shape, {Weighted<PathSubpath>(false, front, front, front)}, -3);
        const PathSubpath back = square(40);
        // Appending goes behind the original two squares, whatever was inserted in front.
        appendSubpath(*shape, back);
        for (Weight weight : allWeights) {
            const auto order = subpathIDs(shape->geometry(weight));
            EXPECT_EQ(order, (std::vector {front.id, ids[0], ids[1], back.id})) << rawValue(weight);
        }
        EXPECT_EQ(shape->hasPerWeightGeometry(), state != LinkState::linkedWithoutOverrides);
    }
}

TEST(ShapeSubpaths, AVariableInsertSeedsOverridesWithTheShapesTransform)
{
    auto controller = makeController();
    auto shape = squaresShape(*controller, LinkState::linkedWithoutOverrides, 1);
    // Set while the shape has no overrides yet, so any that the insertion creates must take the
    // rotation from the shape.
    shape->setRotation(0.5);
    const PathSubpath regular = square(40);
    const PathSubpath ultralight = offset(regular, 0, 1);
    const PathSubpath black = offset(regular, 0, 2);
    // The three members differ, and a shape with a single geometry cannot hold them, so this
    // insertion has to create both overrides.
    insertSubpaths(*shape, {Weighted<PathSubpath>(true, ultralight, regular, black)}, 1);

    ASSERT_TRUE(shape->weightValues().ultralight && shape->weightValues().black);
    // Each weight must hold its own member at index 1, behind the square it already had.
    EXPECT_EQ(pathIn(shape->geometry(Weight::ultralight)).subpaths[1], ultralight);
    EXPECT_EQ(pathIn(shape->geometry(Weight::regular)).subpaths[1], regular);
    EXPECT_EQ(pathIn(shape->geometry(Weight::black)).subpaths[1], black);
    // The new override starts with the shape's rotation and not with 0.
    EXPECT_EQ(shape->transform(Weight::black).rotation, 0.5);
}

TEST(ShapeSubpaths, AnInsertHoldingANonFiniteNumberIsRefusedWhole)
{
    auto controller = makeController();
    auto shape = squaresShape(*controller, LinkState::linkedWithoutOverrides, 1);
    const JSONText before = shape->geometryJSON();
    const PathSubpath good = square(40);
    // Just one coordinate of black's member is infinite; the members for ultralight and Regular
    // are finite, which shows that the refusal covers all weights together.
    PathSubpath bad = good;
    bad.nodes[2].point.y = std::numeric_limits<double>::infinity();
    insertSubpaths(*shape, {Weighted<PathSubpath>(true, good, good, bad)}, std::nullopt);
    EXPECT_FALSE(controller->undo().canUndo());
    EXPECT_EQ(shape->geometryJSON(), before);
    // An override created before the bad value was noticed would show here.
    EXPECT_FALSE(shape->hasPerWeightGeometry());
}

TEST(ShapeSubpaths, CopiesTheChosenSubpathsOfEveryWeightWithTransformAndLink)
{
    auto controller = makeController();
    auto source = squaresShape(*controller, LinkState::unlinked, 2);
    // Gives the source a centre of its own, so that the copy has to replace the whole transform,
    // including the centre set on the target below.
    source->setBaseTransform(ObjectTransform {0.25, 0.1, 0.2, platform::Point {3, 4}});
    const auto ids = subpathIDs(source->geometry());
    const JSONText sourceText = source->geometryJSON();

    auto target = makeShape(*controller);
    target->setRotationCenter({7, 7});
    // Index 1 is named twice and copied twice, and both copies carry the same identifier.
    copySubpaths(*source, {1, 1}, *target);
    EXPECT_EQ(source->geometryJSON(), sourceText);
    for (Weight weight : allWeights)
        EXPECT_EQ(subpathIDs(target->geometry(weight)), (std::vector {ids[1], ids[1]})) << rawValue(weight);
    // Square 1 starts at 20 and black lies 200 further right, so the first copy starts at 220.
    EXPECT_EQ(pathIn(target->geometry(Weight::black)).subpaths[0].nodes[0].point.x, 220);
    EXPECT_EQ(target->baseTransform(), source->baseTransform());
    EXPECT_FALSE(target->linkGeometryAcrossWeights());

    // Out-of-range indices give the whole geometry; a source without a centre clears the target's.
    source->setBaseTransform(ObjectTransform {});
    // The source has two subpaths, so index 5 names none of them.
    copySubpath(*source, 5, *target);
    for (Weight weight : allWeights)
        EXPECT_EQ(target->geometry(weight), source->geometry(weight)) << rawValue(weight);
    EXPECT_FALSE(target->baseTransform().center.has_value());
}

TEST(ShapeSubpaths, ReversesOneSubpathInEveryWeight)
{
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        SCOPED_TRACE(describe(state));
        auto shape = squaresShape(*controller, state, 2);
        const auto before = shape->geometry(Weight::black);
        // An unknown identifier must not be recorded as an edit.
        reverseSubpath(*shape, platform::UUID::random());
        EXPECT_FALSE(controller->undo().canUndo());

        // The identifier is taken from black but selects the subpath in each weight, because the
        // weights share their identifiers.
        reverseSubpath(*shape, pathIn(before).subpaths[1].id);
        for (Weight weight : allWeights) {
            const ShapeGeometry geometry = shape->geometry(weight);
            const auto& subpaths = pathIn(geometry).subpaths;
            const double x = offsetOf(weight, state);
            // The first square was not named, so its node 1 is still the lower right corner.
            EXPECT_EQ(subpaths[0].nodes[1].point, (platform::Point {x + 10, 0})) << rawValue(weight);
            // Before the reversal the second square runs {20, 0}, {30, 0}, {30, 10}, {20, 10},
            // plus the weight's shift. With the list turned round, {20, 10} comes first and node 1
            // is {30, 10}; had the first node been kept in place, node 1 would be {20, 10}.
            EXPECT_EQ(subpaths[1].nodes[1].point, (platform::Point {x + 30, 10})) << rawValue(weight);
        }
    }
}

TEST(ShapeSubpaths, ReducesEveryWeightToItsFirstSubpath)
{
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        SCOPED_TRACE(describe(state));
        auto shape = squaresShape(*controller, state, 3);
        const auto ids = subpathIDs(shape->geometry());
        reduceToFirstSubpath(*shape);
        // The square that remains must be number 0 in each weight, with its identifier and at that
        // weight's own place.
        expectOrder(*shape, state, ids, {0});
    }
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
