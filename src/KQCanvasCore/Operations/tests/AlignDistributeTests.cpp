/*
 * Tests Align and Distribute on small rectangles whose target positions can be worked out by hand.
 * Each test builds its own fixture with an engine, a context and a recorder, then runs either
 * execute, to see the announcements too, or performLayoutItemMutations, to see the returned items.
 * Fixed items and items told to refuse cover the paths where something stays put.
 */
#include "KQCanvasCore/Operations/AlignOperation.h"
#include "KQCanvasCore/Operations/DistributeOperation.h"
#include "KQCanvasCore/Operations/tests/OperationsTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace OperationsTestSupport;

TEST(AlignOperation, NamesAndRawValues)
{
    EXPECT_EQ(AlignOperation(AlignEdge::left).displayName(), "Align Left Edges");
    EXPECT_EQ(AlignOperation(AlignEdge::centerY).displayName(), "Align Vertical Centers");
    EXPECT_EQ(DistributeOperation(DistributeAxis::horizontal, DistributeSpacing::gaps).displayName(),
        "Distribute Gaps Horizontally");
    EXPECT_EQ(DistributeOperation(DistributeAxis::vertical, DistributeSpacing::objects).displayName(),
        "Distribute Objects Vertically");
    // Each edge must survive the trip to text and back.
    for (AlignEdge edge : allAlignEdges)
        EXPECT_EQ(alignEdgeFromRawValue(rawValue(edge)), edge);
    // Differs from a real raw value only in its capital letter, which is enough to be rejected.
    EXPECT_EQ(alignEdgeFromRawValue("Left"), std::nullopt);
    EXPECT_EQ(distributeAxisFromRawValue("vertical"), DistributeAxis::vertical);
    EXPECT_EQ(distributeSpacingFromRawValue("gap"), std::nullopt);
}

// The three boxes together span x 10 to 60 and y 0 to 50, which gives the centres 35 and 25. Top
// is the smaller y.
TEST(AlignOperation, EdgesAndCentresOfTheJointBox)
{
    const struct {
        AlignEdge edge;
        double expected;
    } cases[] {
        {AlignEdge::left, 10},
        {AlignEdge::centerX, 35},
        {AlignEdge::right, 60},
        {AlignEdge::top, 0},
        {AlignEdge::centerY, 25},
        {AlignEdge::bottom, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.edge)));
        OperationFixture f;
        LayoutItems items {f.addPathItem(rect(10, 0, 10, 10)), f.addPathItem(rect(40, 20, 20, 30)),
            f.addPathItem(rect(25, 5, 10, 10))};
        AlignOperation op(c.edge);
        // Clears what was recorded during setup, so the count at the end covers execute alone.
        f.recorder->clear();
        op.execute(items, f.engine, f.context);
        for (const auto& item : items) {
            const Rect box = f.engine.canvasVisualBounds(*item);
            const double value = c.edge == AlignEdge::left ? box.minX()
                : c.edge == AlignEdge::centerX             ? box.midX()
                : c.edge == AlignEdge::right               ? box.maxX()
                : c.edge == AlignEdge::top                 ? box.minY()
                : c.edge == AlignEdge::centerY             ? box.midY()
                                                           : box.maxY();
            EXPECT_DOUBLE_EQ(value, c.expected);
        }
        // The item already in place still counts as moved.
        ASSERT_EQ(f.recorder->finished.size(), 1u);
        // One announcement carries the whole list, in the order given.
        EXPECT_EQ(f.recorder->finished.front(), items);
    }
}

TEST(AlignOperation, FixedItemsCountForTheBoxButStay)
{
    OperationFixture f;
    auto fixed = std::make_shared<FixedItem>(rect(0, 0, 10, 10), f.layer());
    f.engine.add({fixed});
    auto movable = f.addPathItem(rect(50, 0, 10, 10));
    AlignOperation op(AlignEdge::left);
    EXPECT_TRUE(op.isApplicable({fixed, movable}, f.engine, f.context));
    // The fixed item supplies the left edge at 0 but is missing from the result, since it did not
    // move.
    EXPECT_EQ(op.performLayoutItemMutations({fixed, movable}, f.engine), LayoutItems({movable}));
    EXPECT_EQ(movable->frame().minX(), 0);
    EXPECT_EQ(fixed->frame().minX(), 0);

    auto other = std::make_shared<FixedItem>(rect(30, 0, 10, 10), f.layer());
    // Two items without a movable one are not enough, and neither is one movable item alone.
    EXPECT_FALSE(op.isApplicable({fixed, other}, f.engine, f.context));
    EXPECT_FALSE(op.isApplicable({movable}, f.engine, f.context));
}

// Covers the two points where a move can fail. A refused target means the item is not recorded for
// commit at all; a refused commit comes after the item has moved, so it has to be put back.
TEST(AlignOperation, RefusedTargetsAndCommitsLeaveThatItemWhereItWas)
{
    OperationFixture f;
    auto anchor = f.addPathItem(rect(0, 0, 10, 10));
    auto refusesTarget = f.addPathItem(rect(30, 0, 10, 10));
    auto refusesCommit = f.addPathItem(rect(60, 0, 10, 10));
    auto follows = f.addPathItem(rect(90, 0, 10, 10));
    refusesTarget->refusesTarget = true;
    refusesCommit->refusesCommit = true;
    f.recorder->clear();
    AlignOperation(AlignEdge::left)
        .execute({anchor, refusesTarget, refusesCommit, follows}, f.engine, f.context);
    EXPECT_EQ(refusesTarget->frame().minX(), 30);
    EXPECT_EQ(refusesTarget->commits, 0);
    EXPECT_EQ(refusesCommit->frame().minX(), 60);
    // The commit was tried once, so the position of 60 above comes from the revert and not from a
    // skipped move.
    EXPECT_EQ(refusesCommit->commits, 1);
    EXPECT_EQ(follows->frame().minX(), 0);
    ASSERT_EQ(f.recorder->finished.size(), 1u);
    // The anchor already sits at the left edge, yet its zero move counts.
    EXPECT_EQ(f.recorder->finished.front(), LayoutItems({anchor, follows}));
}

// In a group turned by a quarter, a canvas move to the left is a vertical one in the group's
// coordinates. Applying the canvas vector unconverted would shift the item up or down on the
// canvas and leave its left edge in place.
TEST(AlignOperation, ItemsInsideATurnedGroupMoveAlongTheCanvasAxis)
{
    OperationFixture f;
    auto group = LayoutTestSupport::makeGroup(f.layer());
    f.engine.add({group});
    auto inside = std::make_shared<PathItem>(rect(0, 0, 10, 10), group->id());
    auto beside = std::make_shared<PathItem>(rect(0, 40, 10, 10), group->id());
    f.engine.add({inside, beside});
    group->updateLocalBounds(f.engine);
    group->setRotation(std::numbers::pi / 2);
    // Far to the left, so this item sets the edge the inner one must reach.
    auto outside = f.addPathItem(rect(-200, 100, 10, 10));
    const Rect before = f.engine.canvasVisualBounds(*inside);
    AlignOperation(AlignEdge::left).execute({inside, outside}, f.engine, f.context);
    const Rect after = f.engine.canvasVisualBounds(*inside);
    // A tolerance is needed because pi / 2 is not exact in a double, so the turn leaves tiny
    // rounding errors.
    EXPECT_NEAR(after.minX(), -200, 1e-9);
    EXPECT_NEAR(after.minY(), before.minY(), 1e-9);
    EXPECT_NEAR(after.width(), before.width(), 1e-9);
}

TEST(DistributeOperation, ObjectsAndGaps)
{
    {
        OperationFixture f;
        // Centres 0, 10, 90, 100, given out of order.
        LayoutItems items {f.addPathItem(rect(85, 0, 10, 10)), f.addPathItem(rect(-5, 0, 10, 10)),
            f.addPathItem(rect(95, 0, 10, 10)), f.addPathItem(rect(5, 0, 10, 10))};
        DistributeOperation op(DistributeAxis::horizontal, DistributeSpacing::objects);
        // The result follows the order along the axis, not the order given: the item at centre 10
        // comes before the one at 90.
        EXPECT_EQ(op.performLayoutItemMutations(items, f.engine), LayoutItems({items[3], items[0]}));
        EXPECT_DOUBLE_EQ(f.engine.canvasVisualBounds(*items[3]).midX(), 100.0 / 3);
        EXPECT_DOUBLE_EQ(f.engine.canvasVisualBounds(*items[0]).midX(), 200.0 / 3);
        EXPECT_DOUBLE_EQ(f.engine.canvasVisualBounds(*items[1]).midX(), 0);
        EXPECT_DOUBLE_EQ(f.engine.canvasVisualBounds(*items[2]).midX(), 100);
    }
    {
        OperationFixture f;
        LayoutItems items {f.addPathItem(rect(0, 0, 10, 10)), f.addPathItem(rect(0, 50, 10, 20)),
            f.addPathItem(rect(0, 100, 10, 10))};
        DistributeOperation(DistributeAxis::vertical, DistributeSpacing::gaps)
            .execute(items, f.engine, f.context);
        // Span 110 less total height 40 leaves 70, or 35 for each of two gaps, so the middle item
        // starts at 10 + 35 = 45.
        EXPECT_EQ(f.engine.canvasVisualBounds(*items[1]), rect(0, 45, 10, 20));
    }
}

// If the fixed item's length were left out of the running position, the third item would land at
// 50 instead of 60.
TEST(DistributeOperation, AFixedInteriorItemStillTakesItsPlaceInTheGaps)
{
    OperationFixture f;
    auto first = f.addPathItem(rect(0, 0, 10, 10));
    auto fixed = std::make_shared<FixedItem>(rect(12, 0, 10, 10), f.layer());
    f.engine.add({fixed});
    auto third = f.addPathItem(rect(30, 0, 10, 10));
    auto last = f.addPathItem(rect(90, 0, 10, 10));
    // span 100, total 40, gap 20: the fixed item stays, the third lands where it would follow it.
    DistributeOperation(DistributeAxis::horizontal, DistributeSpacing::gaps)
        .execute({first, fixed, third, last}, f.engine, f.context);
    EXPECT_EQ(fixed->frame().minX(), 12);
    EXPECT_DOUBLE_EQ(third->frame().minX(), 60);
}

TEST(DistributeOperation, Applicability)
{
    OperationFixture f;
    auto a = f.addPathItem(rect(0, 0, 10, 10));
    auto b = f.addPathItem(rect(50, 0, 10, 10));
    auto fixedMiddle = std::make_shared<FixedItem>(rect(20, 0, 10, 10), f.layer());
    f.engine.add({fixedMiddle});
    DistributeOperation op(DistributeAxis::horizontal, DistributeSpacing::objects);
    EXPECT_FALSE(op.isApplicable({a, b}, f.engine, f.context));
    // The mutation checks the count itself, so calling it without isApplicable is harmless for two
    // items.
    EXPECT_TRUE(op.performLayoutItemMutations({a, b}, f.engine).empty());
    // Only the outermost are movable.
    EXPECT_FALSE(op.isApplicable({a, fixedMiddle, b}, f.engine, f.context));
    auto c = f.addPathItem(rect(30, 0, 10, 10));
    // Given last, but its centre of 35 lies between 5 and 55, so after sorting it is a movable
    // interior item.
    EXPECT_TRUE(op.isApplicable({a, fixedMiddle, b, c}, f.engine, f.context));
}

// The twins share the centre 45, so only the stable sort decides which comes first.
TEST(DistributeOperation, EqualCentresKeepTheirGivenOrder)
{
    OperationFixture f;
    auto left = f.addPathItem(rect(0, 0, 10, 10));
    auto twinA = f.addPathItem(rect(40, 0, 10, 10));
    auto twinB = f.addPathItem(rect(40, 20, 10, 10));
    auto right = f.addPathItem(rect(90, 0, 10, 10));
    DistributeOperation op(DistributeAxis::horizontal, DistributeSpacing::objects);
    // The list has twinB before twinA, the reverse of their creation, which shows that the list's
    // order is what counts.
    op.execute({left, twinB, twinA, right}, f.engine, f.context);
    // Outer centres 5 and 95 give a step of 30, hence 35 and 65.
    EXPECT_DOUBLE_EQ(twinB->frame().midX(), 35);
    EXPECT_DOUBLE_EQ(twinA->frame().midX(), 65);
}

} // namespace
