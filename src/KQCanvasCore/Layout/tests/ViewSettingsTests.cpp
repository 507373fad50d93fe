/*
 * Checks the engine's view and snapping settings: how creation points round to the grid, which
 * setters post a change and with what content, and the starting values. It also covers two lookups
 * used when items are created, the next z index and the item for an id. The posting tests count
 * contexts in the fixture's recorder, so setting a value that is already in place must add nothing
 * to the count.
 */
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

TEST(ViewSettings, GridSnappedCreationPoints)
{
    BaseLayoutEngine engine;
    engine.snapping().setSnapsToGrid(true);
    engine.snapping().setGrid(GridSnap(10, {0, 0}, GridSnap::OverridePolicy::hardQuantize));
    struct Case {
        Point in, out;
    };
    // Points go to the nearest grid line, and halves go away from zero: 14.9 / 10 = 1.49 gives 10,
    // 25 / 10 = 2.5 gives 30, and -5 / 10 = -0.5 gives -10. Holding control returns the point
    // unchanged.
    const Case cases[] = {{{14.9, -5}, {10, -10}}, {{15, 25}, {20, 30}}, {{-15, 0}, {-20, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine.snapping().gridSnappedCreationPoint(c.in, {}), c.out) << c.in;
        EXPECT_EQ(engine.snapping().gridSnappedCreationPoint(c.in, EventModifiers::control), c.in) << c.in;
    }
    engine.snapping().setGrid(GridSnap(10, {3, 3}, GridSnap::OverridePolicy::hardQuantize));
    // Rounding is relative to the grid's origin: 7.9 - 3 = 4.9 falls back to 3, while 8.1 - 3 =
    // 5.1 goes on to 13.
    EXPECT_EQ(engine.snapping().gridSnappedCreationPoint({7.9, 8.1}, {}), (Point {3, 13}));
    engine.snapping().setSnapsToGrid(false);
    EXPECT_EQ(engine.snapping().gridSnappedCreationPoint({7.9, 8.1}, {}), (Point {7.9, 8.1}));
    engine.snapping().setSnapsToGrid(true);
    // Snapping is on but there is no grid to snap to, so the point comes back as it was.
    engine.snapping().setGrid(std::nullopt);
    EXPECT_EQ(engine.snapping().gridSnappedCreationPoint({7.9, 8.1}, {}), (Point {7.9, 8.1}));
}

TEST(ViewSettings, OnlyRealChangesOfReportedSettingsPost)
{
    Fixture f;
    f.engine.snapping().setSnapsToGrid(true);
    f.engine.snapping().setSnapsToGrid(true);
    EXPECT_EQ(f.recorder->posted.size(), 1u);
    f.engine.snapping().setSnapsToGrid(false);
    // Snapping is already enabled and the grid already hidden by default, so neither call posts.
    // The two posts counted are snapping to the grid going on and off.
    f.engine.snapping().setSnappingEnabled(true);
    f.engine.setGridVisible(false);
    EXPECT_EQ(f.recorder->posted.size(), 2u);

    f.recorder->clear();
    const GridSnap grid(10, {0, 0}, GridSnap::OverridePolicy::hardQuantize);
    f.engine.snapping().setGrid(grid);
    f.engine.snapping().setGrid(grid);
    EXPECT_EQ(f.recorder->posted.size(), 1u);
    // Same spacing and origin, but a different override policy makes it a different grid, so it
    // posts.
    f.engine.snapping().setGrid(GridSnap(10, {0, 0}, GridSnap::OverridePolicy::objectSnapsMayBeat));
    EXPECT_EQ(f.recorder->posted.size(), 2u);
    // A grid change sends a context with no flags: observers are told, but no item or selection is
    // reported as changed.
    EXPECT_EQ(f.recorder->posted.back(), LayoutContext::empty);

    f.recorder->clear();
    // These four settings are stored without a post, even though their values change.
    f.engine.setViewScale(2);
    f.engine.setHandleSize(8);
    f.engine.setHoverHighlightedItemID(UUID::random());
    f.engine.setMeasurementHoverModifier(EventModifiers::option);
    EXPECT_TRUE(f.recorder->posted.empty());
    EXPECT_DOUBLE_EQ(f.engine.handleSize() / f.engine.viewScale(), 4);
}

TEST(ViewSettings, SelectionRectChangesReportOnlyTheirFlag)
{
    Fixture f;
    // Four calls but three changes: set, move and clear. The repeated rectangle posts nothing.
    f.engine.setSelectionRect(rect(0, 0, 5, 5));
    f.engine.setSelectionRect(rect(0, 0, 5, 5));
    f.engine.setSelectionRect(rect(1, 0, 5, 5));
    f.engine.setSelectionRect(std::nullopt);
    ASSERT_EQ(f.recorder->posted.size(), 3u);
    LayoutContext expected;
    expected.selectionRectChanged = true;
    for (const LayoutContext& context : f.recorder->posted)
        EXPECT_EQ(context, expected);
}

TEST(ViewSettings, Defaults)
{
    BaseLayoutEngine engine;
    EXPECT_DOUBLE_EQ(engine.handleSize(), 8);
    EXPECT_DOUBLE_EQ(engine.handleTolerance(), 4);
    EXPECT_DOUBLE_EQ(engine.viewScale(), 1);
    EXPECT_TRUE(engine.visibleCanvasRect().isInfinite());
    EXPECT_TRUE(engine.snapping().snappingEnabled());
    EXPECT_FALSE(engine.isGridVisible() || engine.snapping().snapsToGrid() || engine.snapping().grid()
        || engine.selectionRect() || engine.lastRecordedTransform() || engine.measurementHoverModifier());
}

TEST(ItemCreationLookups, NextZIndexAndItemByID)
{
    BaseLayoutEngine engine;
    // A parent without children starts at 0.
    EXPECT_EQ(engine.nextZIndex(engine.defaultLayer()->id()), 0);
    auto group = makeGroup(engine.defaultLayer()->id());
    engine.add({group});
    engine.add({makeItem(rect(0, 0, 1, 1), group->id(), 0), makeItem(rect(0, 0, 1, 1), group->id(), 3),
        makeItem(rect(0, 0, 1, 1), group->id(), 1)});
    // One above the highest child, 3 + 1, whatever the order in which the children were added.
    EXPECT_EQ(engine.nextZIndex(group->id()), 4);

    auto other = makeGroup(engine.defaultLayer()->id());
    engine.add({other});
    auto low = makeItem(rect(0, 0, 1, 1), other->id(), -5);
    engine.add({low});
    // The highest value is not raised to zero first: -5 + 1 = -4.
    EXPECT_EQ(engine.nextZIndex(other->id()), -4);

    EXPECT_EQ(engine.itemWithID(low->id()), low);
    engine.remove({low});
    EXPECT_EQ(engine.itemWithID(low->id()), nullptr);
}

} // namespace
} // namespace KQCanvasCore
