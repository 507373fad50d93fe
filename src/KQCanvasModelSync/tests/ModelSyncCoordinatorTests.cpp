/*
 * Checks the coordinator with real collections, by looking at which changes reach a handler, and
 * its structural rule with changes built by hand. The LayerSync test at the end uses closures that
 * count their calls, to tell the first sight of an object from later ones.
 */
#include "KQCanvasModelSync/LayerSync.h"
#include "KQCanvasModelSync/ModelSyncCoordinator.h"
#include "KQCanvasModelSync/tests/ModelSyncTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelSyncTestSupport;

TEST(ModelSyncCoordinator, StructuralRuleLooksIntoNestedGroups)
{
    auto node = Node::make();
    EXPECT_TRUE(ModelSyncCoordinator::isStructuralChange(Change::inserted(node)));
    EXPECT_TRUE(ModelSyncCoordinator::isStructuralChange(Change::deleted(node)));
    EXPECT_FALSE(ModelSyncCoordinator::isStructuralChange(Change::changed(node, "name")));
    EXPECT_FALSE(ModelSyncCoordinator::isStructuralChange(Change::group({})));
    // Changes at two depths still do not count as structural; nesting alone makes no difference.
    EXPECT_FALSE(ModelSyncCoordinator::isStructuralChange(
        Change::group({Change::changed(node, "a"), Change::group({Change::changed(node, "b")})})));
    // The deletion sits three groups deep, and the recursion has to carry its true answer back
    // through each of them.
    EXPECT_TRUE(ModelSyncCoordinator::isStructuralChange(Change::group(
        {Change::changed(node, "a"), Change::group({Change::group({Change::deleted(node)})})})));
}

TEST(ModelSyncCoordinator, DeliversUntilSuspendedAndNestsSuspension)
{
    auto collection = KQFile::ModelCollection<Node>::create();
    ModelSyncCoordinator coordinator;
    std::vector<Change::Kind> seen;
    coordinator.subscribe(*collection, [&](const Change& change) { seen.push_back(change.kind); });

    auto first = Node::make();
    collection->insert(first, KQFile::IsNew::yes);
    ASSERT_EQ(seen.size(), 1u);

    coordinator.performBulk([&] {
        coordinator.performBulk([&] { EXPECT_TRUE(coordinator.isSuspended()); });
        // The inner call saved true and put true back, so its return does not resume delivery. The
        // outer call saved false, which returns when it ends.
        EXPECT_TRUE(coordinator.isSuspended());
        collection->insert(Node::make(), KQFile::IsNew::yes);
    });
    EXPECT_FALSE(coordinator.isSuspended());
    // Dropped, not queued.
    EXPECT_EQ(seen.size(), 1u);

    // The flag is put back while the exception unwinds the stack, so a failing body cannot leave
    // delivery switched off.
    EXPECT_THROW(coordinator.performBulk([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(coordinator.isSuspended());

    // The two insertions between push and pop arrive as one group change, so seen grows from one
    // entry to two, not three.
    collection->pushChangeGroup();
    collection->insert(Node::make(), KQFile::IsNew::yes);
    collection->insert(Node::make(), KQFile::IsNew::yes);
    collection->popChangeGroup();
    EXPECT_EQ(seen, std::vector<Change::Kind>({Change::Kind::inserted, Change::Kind::group}));
}

TEST(ModelSyncCoordinator, ReleasingTheCoordinatorEndsItsSubscriptions)
{
    auto collection = KQFile::ModelCollection<Node>::create();
    int calls = 0;
    {
        ModelSyncCoordinator coordinator;
        // The coordinator owns both the subscription and the state its callback holds weakly. Both
        // end with this block, so the insertion below cannot reach the handler.
        coordinator.subscribe(*collection, [&](const Change&) { ++calls; });
    }
    collection->insert(Node::make(), KQFile::IsNew::yes);
    EXPECT_EQ(calls, 0);
}

TEST(LayerSync, MakesOnFirstSightAndAppliesEveryTime)
{
    auto engine = std::make_shared<KQCanvasCore::BaseLayoutEngine>();
    int made = 0;
    int inserted = 0;
    std::vector<std::string> applied;
    LayerSync<Node> sync(
        engine,
        [&](const Node&) {
            ++made;
            return std::make_shared<KQCanvasCore::CanvasLayer>(
                platform::UUID::random(), "", true, false, KQCanvasCore::AffineCoordinateSpace::identity());
        },
        [&](const Node& node, KQCanvasCore::CanvasLayer& layer) {
            layer.setName(node.name);
            applied.push_back(node.name);
        },
        [&](const KQCanvasCore::CanvasLayerRef& layer, KQCanvasCore::BaseLayoutEngine& into) {
            ++inserted;
            into.addLayer(layer);
        });
    auto node = Node::make();
    node->name = "one";
    auto layer = sync.sync(*node);
    node->name = "two";
    // The id is already known, so the same layer comes back and just the apply closure runs. That
    // is why made and inserted stay at 1 while applied gets a second name.
    EXPECT_EQ(sync.sync(*node), layer);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(applied, std::vector<std::string>({"one", "two"}));
    EXPECT_EQ(layer->name(), "two");
    EXPECT_EQ(sync[node->id()], layer);
    EXPECT_EQ(sync.allMirrors().size(), 1u);

    sync.removeAllMirrors();
    EXPECT_FALSE(sync[node->id()]);
    // With the mirrors forgotten, the same node counts as new: a second layer is made, inserted
    // and given the node's current name, "two".
    EXPECT_NE(sync.sync(*node), layer);
    EXPECT_EQ(made, 2);
    // Removing a mirror hands its layer to the caller; a second removal of the same id finds
    // nothing and answers null.
    EXPECT_EQ(sync.removeMirror(node->id())->name(), "two");
    EXPECT_FALSE(sync.removeMirror(node->id()));
    // The engine keeps both layers: removing them there is the caller's job.
    EXPECT_EQ(engine->layers().size(), 3u);
}

} // namespace
