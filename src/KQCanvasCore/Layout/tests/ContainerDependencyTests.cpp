#include "LayoutTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

// A container that keeps the bounds it is given.
class FixedContainer : public BaseContainerItem {
public:
    using BaseContainerItem::BaseContainerItem;
    bool hasComputedBounds() const override { return false; }
};

// A container that logs when it is brought up to date.
class LoggingGroup : public BaseContainerItem {
public:
    LoggingGroup(const UUID& parent, std::vector<UUID>& log)
        : BaseContainerItem(UUID::random(), parent)
        , m_log(log)
    {
    }
    void layoutDependenciesDidUpdate(BaseLayoutEngine& engine) override
    {
        m_log.push_back(id());
        BaseContainerItem::layoutDependenciesDidUpdate(engine);
    }
    void layoutDependencyRemoved(const UUIDSet& removed, BaseLayoutEngine& engine) override
    {
        removals.push_back(removed);
        BaseContainerItem::layoutDependencyRemoved(removed, engine);
    }
    std::vector<UUIDSet> removals;

private:
    std::vector<UUID>& m_log;
};

TEST(ContainerItem, EmptyContainerFrames)
{
    BaseLayoutEngine engine;
    auto group = makeGroup(engine.defaultLayer()->id());
    engine.add({group});
    group->updateLocalBounds(engine);
    EXPECT_EQ(group->localBounds(), rect(0, 0, 0, 0));
    group->setFrame(rect(10, 20, 50, 50));
    EXPECT_EQ(group->frame(), rect(10, 20, 0, 0));
    EXPECT_EQ(group->layoutScale(), (platform::Size {1, 1}));
}

TEST(ContainerItem, MappingLocalBoundsOntoTargets)
{
    struct Case {
        Rect local;
        Rect target;
        platform::Size scale;
        Point translation;
    };
    for (const Case& c : {Case {rect(0, 0, 100, 50), rect(10, 10, 200, 100), {2, 2}, {10, 10}},
             Case {rect(20, 20, 100, 100), rect(0, 0, 50, 50), {0.5, 0.5}, {-10, -10}}}) {
        BaseContainerItem group(UUID::random(), UUID::random());
        group.setLocalBounds(c.local);
        group.setFrame(c.target);
        EXPECT_EQ(group.layoutScale(), c.scale);
        EXPECT_EQ(group.layoutOffset(), c.translation);
        EXPECT_EQ(group.frame(), c.target);
    }
}

TEST(ContainerItem, ChildrenBounds)
{
    BaseLayoutEngine engine;
    auto group = makeGroup(engine.defaultLayer()->id());
    auto a = makeItem(rect(0, 0, 10, 10), group->id());
    auto b = makeItem(rect(20, 20, 10, 10), group->id());
    auto nested = makeGroup(group->id());
    nested->setLayout(Point {50, 50}, {1, 1});
    engine.add({group, a, b, nested});
    nested->updateLocalBounds(engine);
    group->updateLocalBounds(engine);
    EXPECT_EQ(group->localBounds(), rect(0, 0, 50, 50))
        << "the empty nested group pulls the union to (50, 50)";

    b->setRotation(std::numbers::pi / 2);
    const Rect box = BaseContainerItem::childBoundingBox(*b, engine);
    EXPECT_NEAR(box.width(), 10, 1e-9);
    auto wide = makeItem(rect(0, 0, 20, 10), group->id());
    wide->setRotation(std::numbers::pi / 2);
    const Rect turned = BaseContainerItem::childBoundingBox(*wide, engine);
    EXPECT_NEAR(turned.minX(), 5, 1e-9);
    EXPECT_NEAR(turned.minY(), -5, 1e-9);
    EXPECT_NEAR(turned.width(), 10, 1e-9);
    EXPECT_NEAR(turned.height(), 20, 1e-9);
}

TEST(ContainerItem, HitTestUndoesChildRotation)
{
    BaseLayoutEngine engine;
    auto group = makeGroup(engine.defaultLayer()->id());
    auto child = makeItem(rect(0, 0, 20, 2), group->id());
    child->setRotation(std::numbers::pi / 2);
    engine.add({group, child});
    EXPECT_TRUE(group->containsPointInLocalSpace({10, 8}, engine)) << "inside the turned bar";
    EXPECT_FALSE(group->containsPointInLocalSpace({2, 1}, engine)) << "inside the unturned frame only";
}

TEST(LayoutDependencies, NestedContainersUpdateInnermostFirst)
{
    Fixture f;
    std::vector<UUID> log;
    auto outer = std::make_shared<LoggingGroup>(f.layerID(), log);
    auto middle = std::make_shared<LoggingGroup>(outer->id(), log);
    auto inner = std::make_shared<LoggingGroup>(middle->id(), log);
    auto leaf = makeItem(rect(5, 5, 10, 10), inner->id());
    f.engine.add({outer, middle, inner, leaf});
    f.engine.itemsDidChange();
    EXPECT_EQ(log, (std::vector {inner->id(), middle->id(), outer->id()}));
    EXPECT_EQ(outer->localBounds(), rect(5, 5, 10, 10));

    leaf->setFrame(rect(0, 0, 40, 40));
    log.clear();
    f.engine.performBatchUpdates(std::nullopt, [&] {
        f.engine.itemsDidChange();
        f.engine.itemsDidChange();
        EXPECT_EQ(outer->localBounds(), rect(5, 5, 10, 10));
    });
    EXPECT_EQ(log.size(), 3u) << "one resolution at the end of the batch";
    EXPECT_EQ(outer->localBounds(), rect(0, 0, 40, 40));
}

// A full resolution over unchanged items replays the last one; a changed dependency list or parent
// is still seen, and an item whose list is fixed is updated at every resolution.
TEST(LayoutDependencies, RepeatedResolutionsFollowChangedListsAndParents)
{
    struct FixedDependent : DependentItem {
        using DependentItem::DependentItem;
        bool layoutDependenciesAreFixed() const override { return true; }
    };
    Fixture f;
    auto target = makeItem(rect(0, 0, 1, 1), f.layerID());
    auto other = makeItem(rect(0, 0, 1, 1), f.layerID());
    auto ghost = std::make_shared<FixedDependent>(rect(0, 0, 1, 1), f.layerID());
    ghost->dependencies = {target->id()};
    auto follower = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
    std::vector<UUID> log;
    auto container = std::make_shared<LoggingGroup>(f.layerID(), log);
    f.engine.add({target, other, ghost, follower, container});
    f.engine.itemsDidChange();
    f.engine.itemsDidChange();
    EXPECT_EQ(ghost->updates, 2);
    EXPECT_EQ(follower->updates, 0) << "names nothing yet";
    EXPECT_TRUE(log.empty()) << "the container holds nothing yet";

    follower->dependencies = {other->id()};
    f.engine.itemsDidChange();
    EXPECT_EQ(follower->updates, 1);
    EXPECT_EQ(ghost->updates, 3);

    other->setParentContainerID(container->id());
    f.engine.itemsDidChange();
    EXPECT_EQ(log, std::vector {container->id()}) << "the new child reaches its container";
    f.engine.itemsDidChange();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(follower->updates, 3);
}

// A resolution readied ahead updates nothing; the next one replays it, reading no fixed list
// again, and updates as a resolution worked out then would. One that no longer holds is worked out
// again, and inside a batch nothing is readied.
TEST(LayoutDependencies, AResolutionReadiedAheadIsReplayedByTheNext)
{
    struct CountingFixedDependent : DependentItem {
        using DependentItem::DependentItem;
        bool layoutDependenciesAreFixed() const override { return true; }
        UUIDSet layoutDependencies() const override
        {
            ++reads;
            return dependencies;
        }
        mutable int reads = 0;
    };
    Fixture f;
    auto target = makeItem(rect(0, 0, 1, 1), f.layerID());
    auto ghost = std::make_shared<CountingFixedDependent>(rect(0, 0, 1, 1), f.layerID());
    ghost->dependencies = {target->id()};
    std::vector<UUID> log;
    auto container = std::make_shared<LoggingGroup>(f.layerID(), log);
    auto child = makeItem(rect(2, 2, 3, 3), container->id());
    f.engine.add({target, ghost, container, child});

    f.engine.readyLayoutDependencyResolution();
    EXPECT_EQ(ghost->updates, 0);
    EXPECT_TRUE(log.empty());
    const int reads = ghost->reads;
    EXPECT_GT(reads, 0) << "the lists are read ahead";
    f.engine.itemsDidChange();
    EXPECT_EQ(ghost->updates, 1);
    EXPECT_EQ(log, std::vector {container->id()});
    EXPECT_EQ(ghost->reads, reads) << "replayed, not worked out again";

    f.engine.readyLayoutDependencyResolution();
    EXPECT_EQ(ghost->reads, reads) << "the plan still holds";

    child->setParentContainerID(f.layerID());
    f.engine.performBatchUpdates(std::nullopt, [&] {
        f.engine.readyLayoutDependencyResolution();
        EXPECT_EQ(ghost->reads, reads) << "nothing readied inside a batch";
    });
    const int readsBefore = ghost->reads;
    const int updatesBefore = ghost->updates;
    const std::size_t containerUpdates = log.size();
    f.engine.readyLayoutDependencyResolution();
    EXPECT_GT(ghost->reads, readsBefore) << "a changed parent asks for a new plan";
    EXPECT_EQ(ghost->updates, updatesBefore);
    f.engine.itemsDidChange();
    EXPECT_EQ(ghost->updates, updatesBefore + 1);
    EXPECT_EQ(log.size(), containerUpdates) << "the container holds nothing now";
}

TEST(LayoutDependencies, CyclesAreReportedAndLeftOut)
{
    Fixture f;
    auto a = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
    auto b = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
    auto follower = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
    auto ghost = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
    a->dependencies = {b->id()};
    b->dependencies = {a->id()};
    follower->dependencies = {a->id()};
    ghost->dependencies = {UUID::random()};
    auto group = makeGroup(f.layerID());
    auto child = makeItem(rect(3, 3, 4, 4), group->id());
    f.engine.add({a, b, follower, ghost, group, child});

    const auto result = f.engine.validateDependencyGraph();
    ASSERT_FALSE(result);
    auto listed = result.error().itemIDs;
    std::sort(listed.begin(), listed.end());
    std::vector expected {a->id(), b->id(), follower->id()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    f.engine.resolveLayoutDependencies();
    EXPECT_EQ(a->updates + b->updates + follower->updates, 0);
    EXPECT_EQ(ghost->updates, 1) << "a dependency on nothing adds no edge, so the item is ready at once";
    EXPECT_EQ(group->localBounds(), rect(3, 3, 4, 4)) << "unrelated containers are still updated";

    ghost->dependencies = {};
    f.engine.resolveLayoutDependencies();
    EXPECT_EQ(ghost->updates, 1) << "an item without dependencies that holds no children is not updated";
}

TEST(LayoutDependencies, RemovalNotifiesDependentsAndContainers)
{
    Fixture f;
    std::vector<UUID> log;
    auto group = std::make_shared<LoggingGroup>(f.layerID(), log);
    auto a = makeItem(rect(0, 0, 10, 10), group->id());
    auto b = makeItem(rect(20, 0, 10, 10), group->id());
    auto c = makeItem(rect(40, 0, 10, 10), group->id());
    auto watcher = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
    watcher->dependencies = {a->id(), c->id()};
    f.engine.add({group, a, b, c, watcher});
    f.engine.itemsDidChange();
    log.clear();

    f.engine.remove({a, b});
    ASSERT_EQ(group->removals.size(), 1u);
    EXPECT_EQ(group->removals[0], (UUIDSet {a->id(), b->id()}));
    ASSERT_EQ(watcher->removals.size(), 1u);
    EXPECT_EQ(watcher->removals[0], UUIDSet {a->id()});
    EXPECT_EQ(group->localBounds(), rect(40, 0, 10, 10));
    EXPECT_TRUE(f.engine.pendingContainerUpdates().empty());

    f.engine.remove({c});
    EXPECT_EQ(group->localBounds(), rect(0, 0, 0, 0)) << "the last child gone leaves zero bounds";
}

// Among many items only the dependents that name a removed item hear of it, each with the removed
// ids it names; containers that hold none of them hear nothing.
TEST(LayoutDependencies, RemovalReachesExactlyTheDependentsNamingTheRemovedItems)
{
    Fixture f;
    std::vector<UUID> log;
    auto group = std::make_shared<LoggingGroup>(f.layerID(), log);
    auto bystanderGroup = std::make_shared<LoggingGroup>(f.layerID(), log);
    LayoutItems items {group, bystanderGroup};
    for (int index = 0; index < 50; ++index)
        items.push_back(makeItem(rect(index, 0, 1, 1), index % 2 ? group->id() : bystanderGroup->id()));
    auto a = items[2];
    auto b = items[4];
    auto c = items[6];
    auto namesA = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
    auto namesAB = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
    auto namesC = std::make_shared<DependentItem>(rect(0, 0, 1, 1), group->id());
    namesA->dependencies = {a->id()};
    namesAB->dependencies = {a->id(), b->id(), UUID::random()};
    namesC->dependencies = {c->id()};
    items.insert(items.end(), {namesA, namesAB, namesC});
    f.engine.add(items);
    f.engine.itemsDidChange();

    f.engine.remove({a, b});
    ASSERT_EQ(namesA->removals.size(), 1u);
    EXPECT_EQ(namesA->removals[0], UUIDSet {a->id()});
    ASSERT_EQ(namesAB->removals.size(), 1u);
    EXPECT_EQ(namesAB->removals[0], (UUIDSet {a->id(), b->id()}));
    EXPECT_TRUE(namesC->removals.empty());
    EXPECT_TRUE(group->removals.empty());
    ASSERT_EQ(bystanderGroup->removals.size(), 1u) << "the removed items' own container";
    EXPECT_EQ(bystanderGroup->removals[0], (UUIDSet {a->id(), b->id()}));

    // A removed dependent is told of its own removal like any other, and then forgotten.
    f.engine.remove({namesC, c});
    ASSERT_EQ(namesC->removals.size(), 1u);
    EXPECT_EQ(namesC->removals[0], UUIDSet {c->id()});
    ASSERT_EQ(group->removals.size(), 1u);
    EXPECT_EQ(group->removals[0], UUIDSet {namesC->id()});
    f.engine.add({c});
    f.engine.remove({c});
    EXPECT_EQ(namesC->removals.size(), 1u) << "a dependent no longer held hears nothing";
}

// A dependent that names other items later is told of their removal however the change reached
// the engine: a full update, a modification of the dependent, or inside a batch whose resolution
// is still pending; and no longer of the items it stopped naming.
TEST(LayoutDependencies, RemovalFollowsChangedDependencyLists)
{
    enum class Report { itemsDidChange, modified, insideBatch };
    for (Report report : {Report::itemsDidChange, Report::modified, Report::insideBatch}) {
        SCOPED_TRACE(static_cast<int>(report));
        Fixture f;
        auto first = makeItem(rect(0, 0, 1, 1), f.layerID());
        auto second = makeItem(rect(2, 0, 1, 1), f.layerID());
        auto watcher = std::make_shared<DependentItem>(rect(0, 0, 1, 1), f.layerID());
        watcher->dependencies = {first->id()};
        f.engine.add({first, second, watcher});
        f.engine.itemsDidChange();

        auto change = [&] {
            watcher->dependencies = {second->id()};
            if (report == Report::modified)
                f.engine.modified({watcher});
            else
                f.engine.itemsDidChange();
        };
        if (report == Report::insideBatch) {
            f.engine.performBatchUpdates(std::nullopt, [&] {
                change();
                f.engine.remove({second});
            });
        } else {
            change();
            f.engine.remove({second});
        }
        ASSERT_EQ(watcher->removals.size(), 1u);
        EXPECT_EQ(watcher->removals[0], UUIDSet {second->id()});
        f.engine.remove({first});
        EXPECT_EQ(watcher->removals.size(), 1u) << "the item it no longer names";
    }
}

// Containment follows the item's parent at the time of removal: a re-parented child is reported
// to its new container only, and a re-parented dependent keeps hearing of what it names.
TEST(LayoutDependencies, RemovalAfterReparentingReachesTheNewContainer)
{
    Fixture f;
    std::vector<UUID> log;
    auto oldGroup = std::make_shared<LoggingGroup>(f.layerID(), log);
    auto newGroup = std::make_shared<LoggingGroup>(f.layerID(), log);
    auto child = makeItem(rect(0, 0, 10, 10), oldGroup->id());
    auto stays = makeItem(rect(20, 0, 10, 10), oldGroup->id());
    auto watcher = std::make_shared<DependentItem>(rect(0, 0, 1, 1), oldGroup->id());
    watcher->dependencies = {child->id()};
    f.engine.add({oldGroup, newGroup, child, stays, watcher});
    f.engine.itemsDidChange();

    f.engine.reparent({child, watcher}, newGroup->id());
    f.engine.remove({child});
    EXPECT_TRUE(oldGroup->removals.empty());
    ASSERT_EQ(newGroup->removals.size(), 1u);
    EXPECT_EQ(newGroup->removals[0], UUIDSet {child->id()});
    ASSERT_EQ(watcher->removals.size(), 1u);
    EXPECT_EQ(watcher->removals[0], UUIDSet {child->id()});
    EXPECT_EQ(newGroup->localBounds(), rect(0, 0, 1, 1)) << "only the watcher is left in it";
}

// The index answers from what each dependent names now: an entry read before a silent change is
// passed over rather than reported with ids the dependent no longer names.
TEST(LayoutDependentsIndex, AnswersFromTheCurrentListsAndForgetsRemovedDependents)
{
    LayoutDependentsIndex index;
    const UUID layer = UUID::random();
    auto plain = makeItem(rect(0, 0, 1, 1), layer);
    auto watcher = std::make_shared<DependentItem>(rect(0, 0, 1, 1), layer);
    const UUID a = UUID::random();
    const UUID b = UUID::random();
    watcher->dependencies = {a, b};
    index.add(plain);
    index.add(watcher);
    EXPECT_EQ(index.dependentCount(), 1u);
    EXPECT_EQ(index.dependent(watcher->id()), watcher.get());
    EXPECT_EQ(index.dependent(plain->id()), nullptr);

    auto found = index.dependentsNaming({b, plain->id()});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].item, watcher);
    EXPECT_EQ(found[0].named, UUIDSet {b});

    watcher->dependencies = {a};
    EXPECT_TRUE(index.dependentsNaming({b}).empty());
    const UUID c = UUID::random();
    watcher->dependencies = {c};
    EXPECT_TRUE(index.dependentsNaming({c}).empty()) << "not read again yet";
    index.refreshAll();
    EXPECT_EQ(index.dependentsNaming({c}).size(), 1u);
    EXPECT_TRUE(index.dependentsNaming({a}).empty());
    watcher->dependencies = {a};
    index.update(watcher->id(), {a});
    EXPECT_TRUE(index.dependentsNaming({c}).empty());
    EXPECT_EQ(index.dependentsNaming({a}).size(), 1u);

    index.remove(watcher->id());
    EXPECT_EQ(index.dependentCount(), 0u);
    watcher->dependencies = {a};
    EXPECT_TRUE(index.dependentsNaming({a}).empty());
}

TEST(LayoutDependencies, FixedBoundsContainersKeepTheirBounds)
{
    BaseLayoutEngine engine;
    auto fixed = std::make_shared<FixedContainer>(UUID::random(), engine.defaultLayer()->id());
    fixed->setLocalBounds(rect(1, 2, 3, 4));
    engine.add({fixed, makeItem(rect(50, 50, 10, 10), fixed->id())});
    engine.itemsDidChange();
    EXPECT_EQ(fixed->localBounds(), rect(1, 2, 3, 4));
}

TEST(LayoutDependencies, NoDependentsNoWork)
{
    Fixture f;
    f.engine.add({makeItem(rect(0, 0, 1, 1), f.layerID())});
    f.engine.resolveLayoutDependencies();
    EXPECT_TRUE(f.engine.validateDependencyGraph());
}

} // namespace
} // namespace KQCanvasCore
