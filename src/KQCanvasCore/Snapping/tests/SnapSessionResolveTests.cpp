/*
 * Runs snap sessions against a real engine fixture: which targets a session gathers, how grid and
 * objects share a resolve, and when a rotation snaps. Tests set up items, providers and grid on
 * the engine, begin a session through its snapping part and then ask the session. Targets are
 * gathered when asked for, so what is registered after the session began can still count.
 */
#include "../../Interaction/tests/InteractionTestSupport.h"

#include "KQCanvasCore/Snapping/SnapSession.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;
using Kind = SnapFeatureKind::Case;

SnapFeature anchorAt(Point p)
{
    return {p, Kind::anchor, std::nullopt, std::nullopt};
}

// Hands out a preset list whatever the engine holds, so a test knows its targets exactly. The list
// is returned as a copy, so the provider can be asked repeatedly.
class FixedTargets : public SnapTargetProvider {
public:
    explicit FixedTargets(std::vector<SnapFeature> features)
        : features(std::move(features))
    {
    }
    std::vector<SnapFeature> snapTargets(const BaseLayoutEngine&) override { return features; }
    std::vector<SnapFeature> features;
};

TEST(SnapSessionTargets, LeaveOutMovingHiddenAndHiddenLayerItems)
{
    Fixture f;
    auto moving = addItem(f.engine, rect(0, 0, 10, 10));
    auto hidden = addItem(f.engine, rect(100, 0, 10, 10));
    hidden->setHidden(true);
    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    group->setHidden(true);
    // This item is not hidden itself; only its group is, so gathering has to look at the
    // containers above an item too.
    auto inHiddenGroup = std::make_shared<TestItem>(rect(200, 0, 10, 10), group->id());
    auto layer = std::make_shared<CanvasLayer>(
        UUID::random(), "Off", false, false, AffineCoordinateSpace::identity());
    f.engine.addLayer(layer);
    auto onHiddenLayer = std::make_shared<TestItem>(rect(300, 0, 10, 10), layer->id());
    auto visible = addItem(f.engine, rect(400, 0, 10, 10));
    f.engine.add({inHiddenGroup, onHiddenLayer});
    // A provider's feature owned by the moving item is left out too.
    auto provider = std::make_shared<FixedTargets>(std::vector<SnapFeature> {
        anchorAt({1, 1}), {Point {2, 2}, Kind::anchor, moving->selectionID(), std::nullopt}});
    f.engine.snapping().registerSnapTargetProvider(provider);

    const auto session = f.engine.snapping().beginSnapSession({moving->selectionID()});
    const std::vector<SnapFeature>& targets = session->targets();
    // 13 features from the box of the one visible item plus the provider's anchor without an
    // owner, which comes after them.
    ASSERT_EQ(targets.size(), 14u);
    for (std::size_t index = 0; index < 13; ++index)
        EXPECT_EQ(targets[index].owner, visible->selectionID());
    EXPECT_EQ(targets[13], anchorAt({1, 1}));
}

// One row of the grid test; a policy of nullopt stands for a grid that is switched off.
struct GridCase {
    const char* name;
    std::optional<GridSnap::OverridePolicy> policy;
    bool snapping;
    bool suppressed;
    Point translation;
    std::size_t indicators;
};

TEST(SnapSessionResolve, GridComesFirstAndObjectsMayBeatIt)
{
    // The moving point is 2 from the grid line x = 10 and 3 from the target anchor above it.
    const std::vector<SnapFeature> moving {anchorAt({8, 3})};
    // The grid point nearest to (8, 3) is (10, 0), so the grid alone moves by (2, -3), about 3.6,
    // while the target at (8, 0) asks for (0, -3). Grid moves come without indicators, so the
    // count also tells which of the two won.
    const GridCase cases[] {
        {"hard grid wins over a target in reach", GridSnap::OverridePolicy::hardQuantize, true, false,
            {2, -3}, 0},
        {"object beats the grid", GridSnap::OverridePolicy::objectSnapsMayBeat, true, false, {0, -3}, 1},
        {"grid stays without object snapping", GridSnap::OverridePolicy::objectSnapsMayBeat, false, false,
            {2, -3}, 0},
        {"objects alone", std::nullopt, true, false, {0, -3}, 1},
        {"suppressed snaps nothing", GridSnap::OverridePolicy::hardQuantize, true, true, {0, 0}, 0},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.engine.snapping().registerSnapTargetProvider(
            std::make_shared<FixedTargets>(std::vector {anchorAt({8, 0})}));
        f.engine.snapping().setSnapsToGrid(c.policy.has_value());
        if (c.policy)
            f.engine.snapping().setGrid(GridSnap(10, {0, 0}, *c.policy));
        f.engine.snapping().setSnappingEnabled(c.snapping);
        const auto session = f.engine.snapping().beginSnapSession({});
        const SnapResult& result = session->resolve(moving, 8, c.suppressed, false);
        EXPECT_EQ(result.translation, c.translation);
        EXPECT_EQ(result.indicators.size(), c.indicators);
        // The result is a reference to the one the session keeps, not a copy, so it should be read
        // before the next resolve.
        EXPECT_EQ(&session->lastResult(), &result);
    }
}

TEST(SnapSessionRotation, SnapsToIncrementsAndToParallelEdges)
{
    Fixture f;
    const auto session = f.engine.snapping().beginSnapSession({});
    const std::vector<ConstructionLine> edges {{{0, 0}, {10, 0}}};
    // π/4 is about 0.785, some 0.015 from the proposed 0.80 and within the reach of 0.075. No
    // targets exist yet, so no parallel edge can compete.
    const auto increment
        = session->resolveRotation(0.80, 0, edges, {5, 5}, std::numbers::pi / 4, 0.075, 100, false);
    ASSERT_TRUE(increment);
    EXPECT_DOUBLE_EQ(increment->angle, std::numbers::pi / 4);
    EXPECT_FALSE(increment->isParallel);
    EXPECT_FALSE(session->resolveRotation(0.80, 0, edges, {5, 5}, std::numbers::pi / 4, 0.075, 100, true));

    const double thirty = std::numbers::pi / 6;
    const SnapFeature segment {SnapSegment {{0, 20}, {std::cos(thirty) * 40, 20 + std::sin(thirty) * 40}},
        Kind::edge, std::nullopt, std::nullopt};
    // Registered while the session is already running; the same session must find the segment in
    // the next call.
    f.engine.snapping().registerSnapTargetProvider(std::make_shared<FixedTargets>(std::vector {segment}));
    // The item edge is horizontal at the reference rotation 0, so it becomes parallel to the 30°
    // segment at π/6, about 0.524. That is 0.026 from 0.55: inside a reach of 0.03 but outside
    // 0.02. The increment of 0 leaves only the parallel match.
    const auto parallel = session->resolveRotation(0.55, 0, edges, {5, 5}, 0, 0.03, 100, false);
    ASSERT_TRUE(parallel);
    EXPECT_NEAR(parallel->angle, thirty, 1e-12);
    EXPECT_TRUE(parallel->isParallel);
    EXPECT_EQ(parallel->matchedItemEdge, edges[0]);
    EXPECT_FALSE(session->resolveRotation(0.55, 0, edges, {5, 5}, 0, 0.02, 100, false))
        << "outside the reach";
    // The line passes about 15 from the centre (5, 5) but about 413 from (5, 500), beyond the
    // proximity of 100.
    EXPECT_FALSE(session->resolveRotation(0.55, 0, edges, {5, 500}, 0, 0.03, 100, false))
        << "line too far away";

    f.engine.snapping().setSnappingEnabled(false);
    EXPECT_FALSE(session->resolveRotation(0.80, 0, edges, {5, 5}, std::numbers::pi / 4, 0.075, 100, false));
}

} // namespace
} // namespace KQCanvasCore

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;

TEST(SnapSessionTargets, ParentLinksThatLoopEndTheWalk)
{
    Fixture f;
    auto first = makeGroup(f.layerID());
    auto second = makeGroup(first->id());
    f.engine.add({first, second});
    // The loop can only be closed afterwards, since the second group needs the id of the first to
    // be made. From the item the parents now run second, first, second and so on, without ever
    // reaching a layer.
    first->setParentContainerID(second->id());
    auto item = std::make_shared<TestItem>(rect(0, 0, 10, 10), second->id());
    f.engine.add({item});
    const auto session = f.engine.snapping().beginSnapSession({});
    EXPECT_EQ(session->targets().size(), 13u) << "a loop counts as the default layer";
}

} // namespace
} // namespace KQCanvasCore
