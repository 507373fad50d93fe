/*
 * Feeds model changes to a binding and checks the result in the map, in the engine and in the
 * counts of creates, parks and posted notices. Several tests clear the recorder once their
 * starting state is built, so the counts that follow cover just the change under test. The cases
 * run from single changes and adoption through groups to parked moves. The last one builds its own
 * binding, because it has to keep a retry beyond the binding's life.
 */
#include "KQCanvasModelSync/tests/ModelSyncTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelSyncTestSupport;
using KQCanvasCore::LayoutContext;

TEST(ModelSyncBinding, SingleChangesCreateUpdateAndRemoveTheirItem)
{
    SyncFixture f;
    auto node = Node::make();
    f.binding->apply(Change::inserted(node));
    auto item = f.itemOf(*node);
    ASSERT_TRUE(item);
    EXPECT_EQ(f.engine->itemWithID(item->id()), item);
    EXPECT_EQ(item->parentContainerID(), f.engine->defaultLayer()->id());

    // A second insertion of a bound object neither updates nor reparents.
    f.recorder->clear();
    f.binding->apply(Change::inserted(node));
    EXPECT_TRUE(item->updates.empty());
    EXPECT_TRUE(f.recorder->posted.empty());
    EXPECT_EQ(f.creates, 1);

    // Nothing has been posted since the recorder was cleared, so the one modification notice
    // counted below comes from this change.
    f.binding->apply(Change::changed(node, "name"));
    EXPECT_EQ(item->updates, std::vector<std::string>({"name"}));
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsModified), 1);

    f.binding->apply(Change::deleted(node));
    EXPECT_FALSE(f.itemOf(*node));
    EXPECT_FALSE(f.engine->itemWithID(item->id()));
}

TEST(ModelSyncBinding, ObjectsWithoutItemsIgnoreChangesAndDeletions)
{
    SyncFixture f;
    auto hidden = Node::make();
    hidden->visible = false;
    // The predicate turns the hidden node down, so nothing is bound and the two changes after it
    // find no item to act on.
    f.binding->apply(Change::inserted(hidden));
    f.binding->apply(Change::changed(hidden, "name"));
    f.binding->apply(Change::deleted(hidden));
    // This node was never inserted. A change does not create the missing item, so creates stays at
    // 0.
    auto unseen = Node::make();
    f.binding->apply(Change::changed(unseen, "name"));
    EXPECT_EQ(f.creates, 0);
    EXPECT_TRUE(f.map->isEmpty());
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(ModelSyncBinding, AdoptedItemsAreBoundWithoutAnEngineAdd)
{
    SyncFixture f;
    auto existing = std::make_shared<NodeItem>(f.engine->defaultLayer()->id());
    // The item is put into the engine by hand, as adoption expects. Clearing the recorder
    // afterwards keeps this add out of the count of 0 below.
    f.engine->add({existing});
    auto node = Node::make();
    f.modelOfItem[existing->id()] = node;
    f.adoptable = existing;
    f.recorder->clear();
    f.binding->materialise(*node);
    EXPECT_EQ(f.itemOf(*node), existing);
    EXPECT_EQ(f.creates, 0);
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsAdded), 0);

    // Adopt answering nothing falls back to create and an add.
    auto other = Node::make();
    f.binding->materialise(*other);
    EXPECT_EQ(f.creates, 1);
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsAdded), 1);
}

TEST(ModelSyncBinding, AGroupIsAppliedWithOneAddOneRemoveAndOneModification)
{
    SyncFixture f;
    auto kept = Node::make();
    auto gone = Node::make();
    // Gives both nodes an item first, so the next group has one to update and one to remove.
    f.binding->apply(Change::group({Change::inserted(kept), Change::inserted(gone)}));
    f.recorder->clear();

    std::vector<std::shared_ptr<Node>> fresh;
    std::vector<Change> changes;
    for (int i = 0; i < 5; ++i) {
        fresh.push_back(Node::make());
        changes.push_back(Change::inserted(fresh.back()));
    }
    changes.push_back(Change::changed(kept, "name"));
    // A nested group counts as if its elements stood in the outer group.
    changes.push_back(Change::group({Change::deleted(gone), Change::changed(kept, "colour")}));
    f.binding->apply(Change::group(changes));

    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsAdded), 1);
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsRemoved), 1);
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsModified), 1);
    // Both updates reach the item, in group order, although kept is covered by a single
    // modification notice.
    EXPECT_EQ(f.itemOf(*kept)->updates, std::vector<std::string>({"name", "colour"}));
    EXPECT_FALSE(f.itemOf(*gone));
    for (const auto& node : fresh)
        EXPECT_TRUE(f.engine->itemWithID(f.itemOf(*node)->id()));
}

TEST(ModelSyncBinding, AGroupThatInsertsAndDeletesAnObjectLeavesNoItem)
{
    SyncFixture f;
    auto node = Node::make();
    // The insertion binds the item while the group is collected, so the deletion finds it. The
    // item then stands in both the created and the removed list, which gives one add followed by
    // one remove.
    f.binding->apply(Change::group({Change::inserted(node), Change::deleted(node)}));
    EXPECT_EQ(f.creates, 1);
    EXPECT_TRUE(f.map->isEmpty());
    EXPECT_TRUE(f.engine->items().empty());
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsAdded), 1);
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsRemoved), 1);
}

TEST(ModelSyncBinding, ParentAndChildInOneGroupMeetWithoutParking)
{
    // The order inside the group must not matter, because parents are asked for after both items
    // are bound. With the child first, a parent looked up during collecting would still be missing
    // and parks would not be 0.
    for (bool childFirst : {false, true}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        SyncFixture f;
        auto parent = Node::make();
        auto child = Node::make(parent->id());
        auto a = Change::inserted(childFirst ? child : parent);
        auto b = Change::inserted(childFirst ? parent : child);
        f.binding->apply(Change::group({a, b}));
        EXPECT_EQ(f.parks, 0);
        EXPECT_EQ(f.itemOf(*child)->parentContainerID(), f.itemOf(*parent)->id());
    }
}

TEST(ModelSyncBinding, AParkedChildIsReparentedOnceWhenItsParentArrives)
{
    for (bool parentInGroup : {false, true}) {
        SCOPED_TRACE(parentInGroup ? "parent in a group" : "parent alone");
        SyncFixture f;
        auto parent = Node::make();
        auto child = Node::make(parent->id());
        f.binding->apply(Change::inserted(child));
        // Parked twice: the second park for the same child is coalesced.
        f.binding->apply(Change::changed(child, "name"));
        // The insertion and the change each ask for the parent and park, which makes 2 parks, but
        // one pending id remains.
        EXPECT_EQ(f.parks, 2);
        EXPECT_EQ(f.map->pendingIDs().size(), 1u);
        EXPECT_EQ(f.itemOf(*child)->parentContainerID(), f.engine->defaultLayer()->id());

        if (parentInGroup)
            f.binding->apply(Change::group({Change::inserted(parent)}));
        else
            f.binding->apply(Change::inserted(parent));
        // A lone insertion runs the parked move while binding the parent; a group runs it in its
        // separate flush after the engine add.
        EXPECT_EQ(f.itemOf(*child)->parentContainerID(), f.itemOf(*parent)->id());
        EXPECT_TRUE(f.map->pendingIDs().empty());
        // Still 2: the retry asks for the parent again and finds it, so nothing is parked anew.
        EXPECT_EQ(f.parks, 2);
    }
}

TEST(ModelSyncBinding, AnEmptyGroupOnlyFlushesParkedWork)
{
    SyncFixture f;
    auto parent = Node::make();
    auto child = Node::make(parent->id());
    f.binding->apply(Change::inserted(child));
    // The parent's item is bound behind the binding's back, without flushing.
    auto parentItem = std::make_shared<NodeItem>(f.engine->defaultLayer()->id());
    f.engine->add({parentItem});
    // Without a flush the child goes on waiting although its parent's item now exists, which
    // leaves the move to the empty group below.
    f.map->bind(parentItem, parent->id(), KQFile::FlushingParkedWork::no);
    f.modelOfItem[parentItem->id()] = parent;
    f.recorder->clear();
    f.binding->apply(Change::group({}));
    EXPECT_EQ(f.itemOf(*child)->parentContainerID(), parentItem->id());
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsAdded), 0);
    EXPECT_EQ(f.notificationsWith(&LayoutContext::itemsRemoved), 0);
}

TEST(ModelSyncBinding, ARetryOutlivingItsBindingDoesNothing)
{
    std::vector<SyncParent::Retry> kept;
    auto engine = std::make_shared<KQCanvasCore::BaseLayoutEngine>();
    auto item = std::make_shared<NodeItem>(engine->defaultLayer()->id());
    int asked = 0;
    {
        // The null adopt closure makes the binding go straight to create, and the parent closure
        // always answers pending, so materialise must end in a park.
        auto binding = Binding::make(
            engine, std::make_shared<Binding::Map>(), [](const Node&) { return true; }, nullptr,
            [&](const Node&) { return item; },
            [](NodeItem&, const Node&, const std::optional<std::string>&) {},
            [&](const NodeItem&) {
                ++asked;
                return SyncParent::pending(
                    [&](SyncParent::Retry retry) { kept.push_back(std::move(retry)); });
            });
        // Asks for the parent once, which brings asked to 1 and puts one retry into kept. The
        // binding is released at the end of this block.
        binding->materialise(*Node::make());
    }
    ASSERT_EQ(kept.size(), 1u);
    // The engine and the item are still alive, so it is the expired binding that stops the retry.
    // Had it gone on to reparent, asked would be 2.
    kept.front()();
    EXPECT_EQ(asked, 1);
}

} // namespace
