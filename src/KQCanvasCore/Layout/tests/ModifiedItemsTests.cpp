// The drag-frame path of the engine: after modified(items) the engine must answer as a full
// resolution would (container frames, followers, spatial and hit queries, stacking order).
#include "LayoutTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

struct DragScene : Fixture {
    std::shared_ptr<BaseContainerItem> outer = makeGroup(layerID(), 1);
    std::shared_ptr<BaseContainerItem> inner = makeGroup(outer->id(), 0);
    std::shared_ptr<LayoutItem> innerChild = makeItem(rect(10, 10, 10, 10), inner->id(), 0);
    std::shared_ptr<LayoutItem> innerSibling = makeItem(rect(30, 10, 10, 10), inner->id(), 1);
    std::shared_ptr<LayoutItem> outerChild = makeItem(rect(60, 60, 10, 10), outer->id(), 1);
    std::shared_ptr<LayoutItem> loose = makeItem(rect(200, 0, 20, 20), layerID(), 2);
    std::shared_ptr<DependentItem> follower = std::make_shared<DependentItem>(rect(300, 0, 5, 5), layerID());
    std::vector<std::shared_ptr<LayoutItem>> fillers;

    DragScene()
    {
        follower->dependencies = {loose->id()};
        LayoutItems all {outer, inner, innerChild, innerSibling, outerChild, loose, follower};
        for (int i = 0; i < 200; ++i) {
            fillers.push_back(makeItem(rect(400 + (i % 20) * 15, (i / 20) * 15, 10, 10), layerID(), 3 + i));
            all.push_back(fillers.back());
        }
        engine.add(all);
        engine.itemsDidChange();
        // Builds the spatial index and the child lists that the drag frame then keeps.
        (void)engine.visibleChildren(layerID(), rect(-1000, -1000, 3000, 3000));
        (void)engine.item(Point {15, 15});
    }

    void move(LayoutItem& item, double dx, double dy)
    {
        Placement placement = item.placement();
        placement.translate({dx, dy});
        item.setPlacement(placement);
    }

    // Every item whose canvas bounds meet the rectangle must be offered.
    void expectSpatialQueryCovers(const Rect& query)
    {
        std::vector<UUID> offered = engine.itemIDsIntersecting(query);
        std::sort(offered.begin(), offered.end());
        for (const LayoutItemRef& item : engine.items()) {
            if (engine.canvasVisualBounds(*item).intersects(query)) {
                EXPECT_TRUE(std::binary_search(offered.begin(), offered.end(), item->id()))
                    << "missing " << engine.canvasVisualBounds(*item) << " for " << query;
            }
        }
    }
};

TEST(ModifiedItems, DragFrameAnswersAsAFullResolution)
{
    DragScene scene;
    const int followerUpdates = scene.follower->updates;
    for (int frame = 0; frame < 3; ++frame) {
        scene.move(*scene.innerChild, 7, 5);
        scene.move(*scene.loose, 400, 300);
        scene.recorder->clear();
        scene.engine.modified({scene.innerChild, scene.loose});

        ASSERT_EQ(scene.recorder->posted.size(), 1u);
        EXPECT_TRUE(scene.recorder->posted.front().itemsModified);
        EXPECT_EQ(scene.follower->updates, followerUpdates + frame + 1);
        for (const Rect& query : {scene.engine.canvasVisualBounds(*scene.innerChild),
                 scene.engine.canvasVisualBounds(*scene.loose), scene.engine.canvasVisualBounds(*scene.outer),
                 rect(200, 0, 20, 20), rect(-50, -50, 2000, 2000)})
            scene.expectSpatialQueryCovers(query);
        const Rect moved = scene.engine.canvasVisualBounds(*scene.loose);
        EXPECT_EQ(scene.engine.item(Point {moved.midX(), moved.midY()}), scene.loose);

        // The containers were brought up to date: a full resolution finds nothing left to change.
        const Rect outerFrame = scene.outer->frame();
        const Rect innerFrame = scene.inner->frame();
        DragScene reference;
        for (int i = 0; i <= frame; ++i) {
            reference.move(*reference.innerChild, 7, 5);
            reference.move(*reference.loose, 400, 300);
        }
        reference.engine.itemsDidChange();
        EXPECT_EQ(outerFrame, reference.outer->frame());
        EXPECT_EQ(innerFrame, reference.inner->frame());
    }
}

TEST(ModifiedItems, StackingChangesAndNewDependenciesTakeTheFullPath)
{
    DragScene scene;
    scene.innerChild->setZIndex(5);
    scene.engine.modified({scene.innerChild});
    EXPECT_EQ(scene.engine.children(scene.inner->id()), (LayoutItems {scene.innerSibling, scene.innerChild}));

    scene.follower->dependencies = {scene.outerChild->id()};
    const int updates = scene.follower->updates;
    scene.move(*scene.outerChild, 1, 1);
    scene.engine.modified({scene.follower});
    EXPECT_GT(scene.follower->updates, updates);
    scene.engine.modified({scene.outerChild});
    EXPECT_GT(scene.follower->updates, updates + 1);
}

} // namespace
} // namespace KQCanvasCore
