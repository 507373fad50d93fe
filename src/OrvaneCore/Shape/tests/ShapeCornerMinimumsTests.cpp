// Corner minimums: the minimum in force at a corner, one corner's minimum under the link rule,
// switching between the stroke's shape-wide value and per-corner minimums, and the shape-wide
// value set at one weight.

#include "ShapeEditTestSupport.h"

#include "OrvaneCore/Shape/ShapeModelCornerMinimums.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore::ShapeTesting {
namespace {

// The two values are treated differently here: NaN counts as 0, while infinity refuses the edit.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
const CornerID topRight = CornerID::index(1);

// Leaving out the minimums means that the corners have none of their own, which isn't the same as
// a minimum of 0: without one, the stroke's value applies.
ShapeGeometry roundedBox(double size, std::optional<CornerQuad> minimums = std::nullopt)
{
    return ShapeGeometry::roundedRectangle(
        platform::Rect::make(0, 0, size, size), CornerRadii::uniform(2, minimums));
}

// Writes the value and the link flag straight to the stroke. It bypasses
// setMinimumInnerRadiusLinked on purpose of setup: the corners' own minimums are neither seeded
// nor cleared, so a test can start from any combination.
void setMinimum(ShapeModel& shape, std::optional<Weighted<double>> value, bool linked)
{
    shape.modifyStroke([&](StrokeStyle& stroke) {
        stroke.setMinimumInnerRadius(value);
        stroke.minimumInnerRadiusLinked = linked;
    });
}

std::shared_ptr<ShapeModel> boxShape(
    TestController& controller, LinkState state, std::optional<CornerQuad> minimums = {})
{
    // The three boxes differ in size so that the weights stay distinct, while all share the same
    // corner minimums.
    auto shape = shapeInState(
        controller, state, roundedBox(20, minimums), roundedBox(10, minimums), roundedBox(40, minimums));
    // The stroke's 1, 3 and 5 differ by weight, so a fallback to the stroke shows which weight it
    // was read at.
    setMinimum(*shape, Weighted<double>(true, 1, 3, 5), false);
    controller.undo().removeAllActions();
    return shape;
}

TEST(ShapeCornerMinimums, ACornersMinimumFollowsTheLinkRuleInEveryStateAndWeight)
{
    auto controller = makeController();
    for (LinkState state : allLinkStates) {
        for (Weight current : allWeights) {
            SCOPED_TRACE(describe(state) + ", at " + std::string(rawValue(current)));
            auto shape = boxShape(*controller, state);
            // Kept to show that a corner's minimum is stored in the geometry and leaves the stroke
            // untouched.
            const JSONText stroke = shape->strokeJSON();
            setCornerMinimum(*shape, 4, topRight, current);
            for (Weight weight : allWeights) {
                // Linked edits reach all weights; an unlinked one stays in the current weight.
                const bool reached = state != LinkState::unlinked || weight == current;
                EXPECT_EQ(shape->geometry(weight).cornerMinimum(topRight),
                    reached ? std::optional(4.0) : std::nullopt)
                    << rawValue(weight);
                // A corner that wasn't reached falls back to the stroke at its own weight. After
                // an unlinked edit at black, for example, Regular still gives 3 and ultralight 1.
                EXPECT_EQ(cornerMinimum(*shape, topRight, weight),
                    reached ? 4.0 : shape->stroke().minimumInnerRadius()->value(weight))
                    << rawValue(weight);
            }
            // When linked without overrides, an edit at ultralight or black goes into Regular's
            // geometry, so the shape must not gain overrides from it.
            EXPECT_EQ(shape->hasPerWeightGeometry(), state != LinkState::linkedWithoutOverrides);
            EXPECT_EQ(shape->strokeJSON(), stroke);
        }
    }
}

TEST(ShapeCornerMinimums, ANegativeOrNaNMinimumIsZeroAndAnInfiniteOneIsRefused)
{
    auto controller = makeController();
    auto shape = boxShape(*controller, LinkState::linkedWithoutOverrides);
    setCornerMinimum(*shape, -3, topRight, Weight::regular);
    EXPECT_EQ(shape->geometry().cornerMinimum(topRight), 0.0);
    // Setting 2 in between makes sure that the 0 found after the NaN isn't left over from the −3.
    setCornerMinimum(*shape, 2, topRight, Weight::regular);
    setCornerMinimum(*shape, nan, topRight, Weight::regular);
    EXPECT_EQ(shape->geometry().cornerMinimum(topRight), 0.0);

    // With the stack empty, canUndo staying false shows that neither infinite value registered an
    // edit.
    controller->undo().removeAllActions();
    setCornerMinimum(*shape, infinity, topRight, Weight::regular);
    setLinkedMinimumInnerRadius(*shape, infinity, Weight::regular, true);
    EXPECT_FALSE(controller->undo().canUndo());
}

TEST(ShapeCornerMinimums, TheMinimumInForceComesFromTheCornerOrTheStroke)
{
    auto controller = makeController();
    auto own = boxShape(*controller, LinkState::unlinked, CornerQuad::uniform(2));
    // A plain rectangle has no corner minimums, so it reads the stroke's 1, 3 and 5. The other box
    // has 2 on each corner and ignores the same stroke values while unlinked.
    auto plain = shapeInState(*controller, LinkState::linkedWithoutOverrides,
        ShapeGeometry::rectangle(platform::Rect::make(0, 0, 9, 9)), {}, {});
    setMinimum(*plain, Weighted<double>(true, 1, 3, 5), false);
    for (Weight weight : allWeights) {
        EXPECT_EQ(cornerMinimum(*own, topRight, weight), 2.0) << rawValue(weight);
        EXPECT_EQ(cornerMinimum(*plain, topRight, weight), own->stroke().minimumInnerRadius()->value(weight));
    }

    // While linked the stroke's value wins; without a value on the stroke there is none.
    setMinimum(*own, Weighted<double>(true, 1, 3, 5), true);
    // The stroke's 5 at black beats the corner's own 2. Once the stroke has no value, the 2 still
    // doesn't step in.
    EXPECT_EQ(cornerMinimum(*own, topRight, Weight::black), 5.0);
    setMinimum(*own, std::nullopt, true);
    EXPECT_EQ(cornerMinimum(*own, topRight, Weight::black), std::nullopt);
}

TEST(ShapeCornerMinimums, WithoutAMinimumOnTheStrokeNothingIsSwitchedOrSet)
{
    auto controller = makeController();
    auto shape = boxShape(*controller, LinkState::unlinked, CornerQuad::uniform(2));
    setMinimum(*shape, std::nullopt, false);
    controller->undo().removeAllActions();
    // The corner's own 2 could have served as a source, but without a value on the stroke both
    // directions of the switch must leave the undo stack empty.
    setMinimumInnerRadiusLinked(*shape, true, topRight);
    setMinimumInnerRadiusLinked(*shape, false, std::nullopt);
    setLinkedMinimumInnerRadius(*shape, 3, Weight::regular, true);
    EXPECT_FALSE(controller->undo().canUndo());
}

TEST(ShapeCornerMinimums, LinkingTakesTheCornersMinimumsAndClearsEveryCorner)
{
    auto controller = makeController();
    // The middle field holds the chosen corner's minimums by weight; when empty, no corner is
    // named and the stroke keeps the value it had.
    struct Case {
        Weighted<double> before;
        std::optional<std::array<double, 3>> corner;
        Weighted<double> expected;
    };
    const std::vector<Case> cases {
        // A corner whose weights agree keeps the stroke's variable flag.
        {Weighted<double>(3.0), std::array {2.0, 2.0, 2.0}, Weighted<double>(2.0)},
        {Weighted<double>(true, 1, 3, 5), std::array {2.0, 2.0, 2.0}, Weighted<double>(true, 2, 2, 2)},
        {Weighted<double>(3.0), std::array {1.0, 2.0, 4.0}, Weighted<double>(true, 1, 2, 4)},
        {Weighted<double>(true, 1, 3, 5), std::nullopt, Weighted<double>(true, 1, 3, 5)},
    };
    for (const Case& each : cases) {
        // Starting all corners at 6, a number no case expects, shows that the linked value comes
        // from the named corner or the stroke and not from its neighbours.
        auto shape = boxShape(*controller, LinkState::unlinked, CornerQuad::uniform(6));
        setMinimum(*shape, each.before, false);
        if (each.corner) {
            for (std::size_t index = 0; index < 3; ++index)
                setCornerMinimum(*shape, (*each.corner)[index], topRight, allWeights[index]);
        }
        setMinimumInnerRadiusLinked(*shape, true, each.corner ? std::optional(topRight) : std::nullopt);
        EXPECT_EQ(*shape->stroke().minimumInnerRadius(), each.expected);
        EXPECT_TRUE(shape->stroke().minimumInnerRadiusLinked);
        for (Weight weight : allWeights) {
            // Linking must clear all four corners in each weight, not just the one it took the
            // value from, and must leave them without a minimum instead of at 0.
            for (std::size_t corner = 0; corner < 4; ++corner) {
                EXPECT_EQ(shape->geometry(weight).cornerMinimum(CornerID::index(corner)), std::nullopt)
                    << rawValue(weight);
            }
        }
    }
}

TEST(ShapeCornerMinimums, UnlinkingSeedsEveryCornerFromTheStroke)
{
    auto controller = makeController();
    auto uniform = boxShape(*controller, LinkState::linkedWithoutOverrides);
    setMinimum(*uniform, Weighted<double>(3.0), true);
    // One value for all weights fits into Regular's geometry, so unlinking creates no overrides.
    setMinimumInnerRadiusLinked(*uniform, false, std::nullopt);
    EXPECT_FALSE(uniform->hasPerWeightGeometry());
    EXPECT_EQ(uniform->geometry().cornerMinimum(CornerID::index(3)), 3.0);
    EXPECT_FALSE(uniform->stroke().minimumInnerRadiusLinked);

    auto varied = boxShape(*controller, LinkState::linkedWithoutOverrides);
    setMinimum(*varied, Weighted<double>(true, 1, 3, 5), true);
    setMinimumInnerRadiusLinked(*varied, false, std::nullopt);
    // With 1, 3 and 5 the weights need different corners, so ultralight and black each get an
    // override to hold theirs.
    EXPECT_TRUE(varied->weightValues().ultralight && varied->weightValues().black);
    for (Weight weight : allWeights)
        EXPECT_EQ(varied->geometry(weight).cornerMinimum(CornerID::index(0)),
            varied->stroke().minimumInnerRadius()->value(weight));
}

TEST(ShapeCornerMinimums, TheShapeWideValueFollowsTheWeightsInProportion)
{
    struct Case {
        Weighted<double> before;
        double radius;
        Weight weight;
        bool acrossWeights;
        Weighted<double> after;
    };
    // The other weights follow by ratio: 2 to 4 doubles 1 and 3 into 2 and 6. From 0 there is no
    // ratio, and the results stand as 1 : 2 : 3.5 instead, so 4 at Regular gives 2 and 7, and 3.75
    // at ultralight gives 7.5 and 13.125. A change confined to one weight leaves the others alone,
    // and equal values stay equal.
    const std::vector<Case> cases {
        {Weighted<double>(true, 1, 2, 3), 4, Weight::regular, true, Weighted<double>(true, 2, 4, 6)},
        {Weighted<double>(true, 1, 0, 3), 4, Weight::regular, true, Weighted<double>(true, 2, 4, 7)},
        {Weighted<double>(true, 1, 2, 3), 4, Weight::regular, false, Weighted<double>(true, 1, 4, 3)},
        {Weighted<double>(false, 2, 2, 2), 5, Weight::black, true, Weighted<double>(false, 5, 5, 5)},
        {Weighted<double>(false, 2, 2, 2), -1, Weight::black, true, Weighted<double>(false, 0, 0, 0)},
        {Weighted<double>(false, 0, 0, 0), nan, Weight::ultralight, true, Weighted<double>(false, 0, 0, 0)},
        {Weighted<double>(false, 0, 0, 0), 3.75, Weight::ultralight, true,
            Weighted<double>(true, 3.75, 7.5, 13.125)},
    };
    auto controller = makeController();
    for (const Case& each : cases) {
        auto shape = boxShape(*controller, LinkState::unlinked, CornerQuad::uniform(2));
        setMinimum(*shape, each.before, false);
        setLinkedMinimumInnerRadius(*shape, each.radius, each.weight, each.acrossWeights);
        EXPECT_EQ(*shape->stroke().minimumInnerRadius(), each.after) << each.radius;
        // Setting the shape-wide value turns the link on even when just one weight was changed.
        EXPECT_TRUE(shape->stroke().minimumInnerRadiusLinked);
        // Linking first cleared the corners' own minimums.
        EXPECT_EQ(shape->geometry(Weight::black).cornerMinimum(topRight), std::nullopt);
    }
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
