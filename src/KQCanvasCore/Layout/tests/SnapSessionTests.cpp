/*
 * Tests the state kept for snapping while items are moved: the current session, the registered
 * target providers and a generation counter that tells when gathered targets are out of date. A
 * session collects targets from items and providers when first asked, remembers the generation it
 * did so at, and gathers again once the counter has moved. The moving items are named when the
 * session begins, so that they do not snap to themselves. A last test covers z-index assignment
 * and lookup of items by id.
 */
#include "LayoutTestSupport.h"

#include "KQCanvasCore/Layout/SnapFeatureProviding.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

// Offers one fixed horizontal guide at y = 50 that belongs to no item, and counts how often it is
// asked.
class GuideProvider : public SnapTargetProvider {
public:
    std::vector<SnapFeature> snapTargets(const BaseLayoutEngine&) override
    {
        ++calls;
        return {SnapFeature {
            SnapSegment {{0, 50}, {100, 50}}, SnapFeature::Kind::guide, std::nullopt, std::nullopt}};
    }
    // The cache is invisible from outside, so this count shows whether a session gathered again or
    // reused its targets.
    int calls = 0;
};

// Offers its centre as a target, worked out from the engine's bounds at the time of the call, so a
// moved item reports its new place when asked again. The owner key lets a session leave out the
// items being moved.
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
    // Ending without a session is allowed and leaves none.
    f.engine.snapping().endSnapSession();
    EXPECT_FALSE(f.engine.snapping().snapSession());
    const SelectionID moving = SelectionID::item(UUID::random());
    const std::shared_ptr<SnapSession> first = f.engine.snapping().beginSnapSession({moving});
    EXPECT_EQ(&first->engine(), &f.engine.snapping());
    EXPECT_EQ(first->movingIDs(), std::unordered_set<SelectionID> {moving});
    // Beginning a session gathers nothing: the targets and their generation stay unset until
    // targets() is called.
    EXPECT_TRUE(first->cachedTargets().empty());
    EXPECT_FALSE(first->cachedGeneration());
    EXPECT_EQ(first->lastResult(), SnapResult::none());
    EXPECT_EQ(SnapResult::none().translation, (Point {0, 0}));

    const std::shared_ptr<SnapSession> second = f.engine.snapping().beginSnapSession({});
    EXPECT_EQ(f.engine.snapping().snapSession(), second);
    // The count is read after the second session has begun, so the local pointer is the sole owner
    // left.
    EXPECT_EQ(first.use_count(), 1) << "the engine dropped the replaced session";
    f.engine.snapping().endSnapSession();
    EXPECT_FALSE(f.engine.snapping().snapSession());
    EXPECT_TRUE(f.recorder->posted.empty()) << "sessions change nothing that is drawn";
}

TEST(SnapSessions, ProviderRegistrationAdvancesTheGeneration)
{
    Fixture f;
    auto guides = std::make_shared<GuideProvider>();
    auto other = std::make_shared<GuideProvider>();
    const std::int64_t start = f.engine.snapping().snapGeometryGeneration();
    f.engine.snapping().removeAllSnapTargetProviders();
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), start)
        << "removing from an empty list does nothing";
    f.engine.snapping().unregisterSnapTargetProvider(guides);
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), start + 1) << "even when nothing was removed";
    f.engine.snapping().registerSnapTargetProvider(guides);
    f.engine.snapping().registerSnapTargetProvider(other);
    // Registering the same provider twice is not merged, so the list has 3 entries. One unregister
    // call then removes both entries of guides and leaves other.
    f.engine.snapping().registerSnapTargetProvider(guides);
    EXPECT_EQ(f.engine.snapping().snapTargetProviders().size(), 3u);
    f.engine.snapping().unregisterSnapTargetProvider(guides);
    EXPECT_EQ(f.engine.snapping().snapTargetProviders(), std::vector<SnapTargetProviderRef> {other});
    f.engine.snapping().removeAllSnapTargetProviders();
    EXPECT_TRUE(f.engine.snapping().snapTargetProviders().empty());
    // The steps add up as 1 for the first unregister, 3 for the registrations, 1 for the second
    // unregister and 1 for clearing a list that was not empty: 6 in all.
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), start + 6);
    f.engine.snapping().invalidateSnapTargets();
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), start + 7);

    // The counter must go from the largest to the smallest value. Plain signed addition would
    // overflow here, which is undefined in C++.
    f.engine.snapping().setSnapGeometryGeneration(std::numeric_limits<std::int64_t>::max());
    f.engine.snapping().invalidateSnapTargets();
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), std::numeric_limits<std::int64_t>::min())
        << "wraps";
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(SnapSessions, TargetsAreGatheredAgainWhenTheGenerationMoves)
{
    Fixture f;
    auto guides = std::make_shared<GuideProvider>();
    f.engine.snapping().registerSnapTargetProvider(guides);
    auto still = std::make_shared<SnappyItem>(f.layerID());
    auto moved = std::make_shared<SnappyItem>(f.layerID());
    f.engine.add({still, moved});

    // Of the two items just the still one may offer a target; with the guide that makes 2, items
    // before providers.
    const std::shared_ptr<SnapSession> session = f.engine.snapping().beginSnapSession({moved->selectionID()});
    const std::vector<SnapFeature> targets = session->targets();
    ASSERT_EQ(targets.size(), 2u) << "the moving item offers no targets";
    EXPECT_EQ(targets[0].owner, still->selectionID());
    EXPECT_EQ(targets[1].kind, SnapFeature::Kind::guide);
    EXPECT_EQ(session->cachedGeneration(), f.engine.snapping().snapGeometryGeneration());
    session->targets();
    EXPECT_EQ(guides->calls, 1) << "an unchanged generation keeps the cache";

    // The new frame centres on (45, 45). Reporting the finished change moves the generation, so
    // the next targets() call gathers afresh and asks the provider a second time.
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
    // The next index is one above the highest among the children, even when that is negative: -5
    // gives -4. An empty container starts at 0.
    EXPECT_EQ(f.engine.nextZIndex(group->id()), -4);
    f.engine.add({makeItem(rect(0, 0, 1, 1), group->id(), 0), makeItem(rect(0, 0, 1, 1), group->id(), 3),
        makeItem(rect(0, 0, 1, 1), group->id(), 1)});
    // The children now have -5, 0, 3 and 1; the answer is 3 + 1 = 4, whatever order they were
    // added in.
    EXPECT_EQ(f.engine.nextZIndex(group->id()), 4);
    EXPECT_EQ(f.engine.itemWithID(lone->id()), lone);
    f.engine.remove({lone});
    EXPECT_EQ(f.engine.itemWithID(lone->id()), nullptr);
}

} // namespace
} // namespace KQCanvasCore
