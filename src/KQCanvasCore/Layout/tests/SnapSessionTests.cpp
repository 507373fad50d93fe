#include "LayoutTestSupport.h"

#include "KQCanvasCore/Layout/SnapFeatureProviding.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

class GuideProvider : public SnapTargetProvider {
public:
    std::vector<SnapFeature> snapTargets(const BaseLayoutEngine&) override
    {
        ++calls;
        return {SnapFeature {
            SnapSegment {{0, 50}, {100, 50}}, SnapFeature::Kind::guide, std::nullopt, std::nullopt}};
    }
    int calls = 0;
};

class SnappyItem : public LayoutItem, public SnapFeatureProviding {
public:
    explicit SnappyItem(const UUID& parent)
        : LayoutItem(UUID::random(), Rect::make(0, 0, 10, 10), parent)
    {
    }
    std::vector<SnapFeature> snapFeatures(const BaseLayoutEngine& engine) const override
    {
        const Rect bounds = engine.canvasVisualBounds(*this);
        return {SnapFeature {
            Point {bounds.midX(), bounds.midY()}, SnapFeature::Kind::center, selectionID(), bounds}};
    }
};

TEST(SnapSessions, BeginReplacesAndEndClears)
{
    Fixture f;
    f.engine.endSnapSession();
    EXPECT_FALSE(f.engine.snapSession());
    const SelectionID moving = SelectionID::item(UUID::random());
    const std::shared_ptr<SnapSession> first = f.engine.beginSnapSession({moving});
    EXPECT_EQ(&first->engine(), &f.engine);
    EXPECT_EQ(first->movingIDs(), std::unordered_set<SelectionID> {moving});
    EXPECT_TRUE(first->cachedTargets().empty());
    EXPECT_FALSE(first->cachedGeneration());
    EXPECT_EQ(first->lastResult(), SnapResult::none());
    EXPECT_EQ(SnapResult::none().translation, (Point {0, 0}));

    const std::shared_ptr<SnapSession> second = f.engine.beginSnapSession({});
    EXPECT_EQ(f.engine.snapSession(), second);
    EXPECT_EQ(first.use_count(), 1) << "the engine dropped the replaced session";
    f.engine.endSnapSession();
    EXPECT_FALSE(f.engine.snapSession());
    EXPECT_TRUE(f.recorder->posted.empty()) << "sessions change nothing that is drawn";
}

TEST(SnapSessions, ProviderRegistrationAdvancesTheGeneration)
{
    Fixture f;
    auto guides = std::make_shared<GuideProvider>();
    auto other = std::make_shared<GuideProvider>();
    const std::int64_t start = f.engine.snapGeometryGeneration();
    f.engine.removeAllSnapTargetProviders();
    EXPECT_EQ(f.engine.snapGeometryGeneration(), start) << "removing from an empty list does nothing";
    f.engine.unregisterSnapTargetProvider(guides);
    EXPECT_EQ(f.engine.snapGeometryGeneration(), start + 1) << "even when nothing was removed";
    f.engine.registerSnapTargetProvider(guides);
    f.engine.registerSnapTargetProvider(other);
    f.engine.registerSnapTargetProvider(guides);
    EXPECT_EQ(f.engine.snapTargetProviders().size(), 3u);
    f.engine.unregisterSnapTargetProvider(guides);
    EXPECT_EQ(f.engine.snapTargetProviders(), std::vector<SnapTargetProviderRef> {other});
    f.engine.removeAllSnapTargetProviders();
    EXPECT_TRUE(f.engine.snapTargetProviders().empty());
    EXPECT_EQ(f.engine.snapGeometryGeneration(), start + 6);
    f.engine.invalidateSnapTargets();
    EXPECT_EQ(f.engine.snapGeometryGeneration(), start + 7);

    f.engine.setSnapGeometryGeneration(std::numeric_limits<std::int64_t>::max());
    f.engine.invalidateSnapTargets();
    EXPECT_EQ(f.engine.snapGeometryGeneration(), std::numeric_limits<std::int64_t>::min()) << "wraps";
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(SnapSessions, TargetsAreGatheredAgainWhenTheGenerationMoves)
{
    Fixture f;
    auto guides = std::make_shared<GuideProvider>();
    f.engine.registerSnapTargetProvider(guides);
    auto still = std::make_shared<SnappyItem>(f.layerID());
    auto moved = std::make_shared<SnappyItem>(f.layerID());
    f.engine.add({still, moved});

    const std::shared_ptr<SnapSession> session = f.engine.beginSnapSession({moved->selectionID()});
    const std::vector<SnapFeature> targets = session->targets();
    ASSERT_EQ(targets.size(), 2u) << "the moving item offers no targets";
    EXPECT_EQ(targets[0].owner, still->selectionID());
    EXPECT_EQ(targets[1].kind, SnapFeature::Kind::guide);
    EXPECT_EQ(session->cachedGeneration(), f.engine.snapGeometryGeneration());
    session->targets();
    EXPECT_EQ(guides->calls, 1) << "an unchanged generation keeps the cache";

    still->setFrame(rect(40, 40, 10, 10));
    f.engine.finishedModifying({still});
    EXPECT_EQ(*session->targets()[0].geometry.point(), (Point {45, 45}));
    EXPECT_EQ(guides->calls, 2);
}

TEST(SnapSessions, NextZIndexAndItemLookup)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    EXPECT_EQ(f.engine.nextZIndex(group->id()), 0);
    auto lone = makeItem(rect(0, 0, 1, 1), group->id(), -5);
    f.engine.add({lone});
    EXPECT_EQ(f.engine.nextZIndex(group->id()), -4);
    f.engine.add({makeItem(rect(0, 0, 1, 1), group->id(), 0), makeItem(rect(0, 0, 1, 1), group->id(), 3),
        makeItem(rect(0, 0, 1, 1), group->id(), 1)});
    EXPECT_EQ(f.engine.nextZIndex(group->id()), 4);
    EXPECT_EQ(f.engine.itemWithID(lone->id()), lone);
    f.engine.remove({lone});
    EXPECT_EQ(f.engine.itemWithID(lone->id()), nullptr);
}

} // namespace
} // namespace KQCanvasCore
