/*
 * Checks that model changes reach the canvas as small edits of single items, not as rebuilds,
 * except where a layer leaves the shown alternate. A SyncedSample opens a sample document on a
 * CountingEngine, whose tallies let a test tell an update in place from a remake. Changes mostly
 * arrive through the collections' own publishing. Tests that need a certain order mute it with
 * setMutating and later hand the change to the sync themselves.
 */
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

// Counts the engine calls that make and drop the items of model objects, and the items they carry;
// the onion skin's ghosts come and go on their own and are not counted.
class CountingEngine final : public PresentingEngine {
public:
    void willAdd(const KQCanvasCore::LayoutItems& items) override
    {
        // Nothing is tallied for a call made up of ghosts, so the call counts as well as the item
        // counts stay those of model objects.
        if (areGhosts(items))
            return;
        ++addCalls;
        addedItems += items.size();
    }
    void willRemove(const KQCanvasCore::LayoutItems& items) override
    {
        if (areGhosts(items))
            return;
        ++removeCalls;
        removedItems += items.size();
    }
    static bool areGhosts(const KQCanvasCore::LayoutItems& items)
    {
        // One item that is not a ghost makes the whole call count, with all its items. An empty
        // list passes as ghosts, since all_of is true for it, so an empty call is not counted
        // either.
        return std::all_of(items.begin(), items.end(), [](const auto& item) {
            const auto* role = dynamic_cast<const EditorItemRoleProviding*>(item.get());
            // Items that provide no role fail the cast and count as items of model objects.
            return role
                && (role->editorItemRole() == EditorItemRole::onionGhost
                    || role->editorItemRole() == EditorItemRole::sealedOnionGhost);
        });
    }
    void reset() { addCalls = addedItems = removeCalls = removedItems = 0; }

    std::size_t addCalls = 0;
    std::size_t addedItems = 0;
    std::size_t removeCalls = 0;
    std::size_t removedItems = 0;
};

// A sample document opened on a counting engine. The members are initialised in the order they are
// declared and each relies on earlier ones: the content must be in the document before open()
// runs, open() reads the engine, and sync and layer read the view model. Moving a member can
// therefore make an initialiser read one that is not yet built.
struct SyncedSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<CountingEngine> engine = std::make_shared<CountingEngine>();
    std::shared_ptr<OrvaneViewModel> viewModel = open();
    // The cast gives null if the view model's handler is of another type, and the tests that call
    // sync would then fail on a null pointer.
    std::shared_ptr<IncrementalSync> sync
        = std::dynamic_pointer_cast<IncrementalSync>(viewModel->modelChangeHandler());
    std::shared_ptr<LayerModel> layer = viewModel->activeLayer();

    // Opening the document already adds items for the sample, so the tallies restart here and
    // tests count only their own changes.
    SyncedSample() { engine->reset(); }

    std::shared_ptr<OrvaneViewModel> open()
    {
        OrvaneViewModel::Services services;
        services.engine = engine;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        return OrvaneViewModel::make(document.controller, services);
    }

    // Returns the first shape with the name, or null. Callers dereference the result directly, so
    // the names they pass must exist in the sample.
    std::shared_ptr<ShapeModel> shape(const std::string& name) const
    {
        for (const auto& each : document.controller->shapes()->all()) {
            if (each->name() == name)
                return each;
        }
        return nullptr;
    }

    template<class Setup> std::shared_ptr<ShapeModel> newShape(Setup&& setup)
    {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            // The default ellipse is set before the caller's setup runs, so a setup can replace
            // it, as the path editing test does.
            shape.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 10, 10)));
            setup(shape);
        });
    }
};

TEST(IncrementalSyncTest, OneChangedShapeUpdatesOnlyItsOwnItem)
{
    SyncedSample sample;
    const auto dot = sample.shape("Dot");
    const auto frame = sample.shape("Frame");
    const auto dotItem = sample.viewModel->items().item(*dot);
    const auto frameItem = sample.viewModel->items().item(*frame);
    // This is a copy, so the later comparison would notice if the item's bounds moved.
    const auto frameBounds = frameItem->baseBounds();

    dot->setGeometry(ShapeGeometry::ellipse(platform::Rect::make(5, 5, 30, 30)));

    EXPECT_EQ(sample.engine->addCalls, 0u);
    EXPECT_EQ(sample.engine->removeCalls, 0u);
    EXPECT_EQ(sample.viewModel->items().item(*dot), dotItem) << "updated in place, never remade";
    // The new ellipse is 30 wide, which shows that the same item object took over the new
    // geometry.
    EXPECT_EQ(dotItem->baseBounds().size.width, 30);
    EXPECT_EQ(sample.viewModel->items().item(*frame), frameItem);
    EXPECT_EQ(frameItem->baseBounds(), frameBounds);
}

TEST(IncrementalSyncTest, InsertionsMakeItemsOnlyForTheShownAlternate)
{
    SyncedSample sample;
    auto& layers = *sample.document.controller->layers();
    const auto otherLayer = layers.newObject(std::nullopt, [](LayerModel& layer) {
        // A random alternate ID cannot be that of the shown alternate, so this layer counts as
        // belonging to one that is not shown.
        layer.setAlternateID(KQFile::ModelID::random(OrvaneCore::AlternateModel::modelType()));
    });
    const auto looseLayer = layers.newObject(std::nullopt, [](LayerModel&) {});
    sample.engine->reset();

    struct Case {
        const char* what;
        std::optional<KQFile::ModelID> layer;
        bool getsItem;
    };
    // Only the layer that names another alternate keeps its shape off the canvas. A layer without
    // an alternate, or no layer at all, does not hide the shape.
    const Case cases[] = {
        {"active layer", sample.layer->id(), true},
        {"layer of an alternate not shown", otherLayer->id(), false},
        {"layer without an alternate", looseLayer->id(), true},
        {"no layer at all", std::nullopt, true},
    };
    for (const auto& each : cases) {
        // The tallies restart for each row, so an item added by one row cannot hide a missing one
        // in the next.
        sample.engine->reset();
        const auto shape = sample.newShape([&](ShapeModel& shape) { shape.setParentLayerID(each.layer); });
        EXPECT_EQ(sample.viewModel->items().item(*shape) != nullptr, each.getsItem) << each.what;
        EXPECT_EQ(sample.engine->addedItems, each.getsItem ? 1u : 0u) << each.what;
        EXPECT_EQ(sample.engine->removeCalls, 0u) << each.what;
    }
}

TEST(IncrementalSyncTest, DeletingAShapeRemovesExactlyItsItem)
{
    SyncedSample sample;
    const auto dot = sample.shape("Dot");
    const auto frameItem = sample.viewModel->items().item(*sample.shape("Frame"));
    sample.document.controller->shapes()->deleteObject(dot);
    EXPECT_EQ(sample.engine->removeCalls, 1u);
    EXPECT_EQ(sample.engine->removedItems, 1u);
    EXPECT_EQ(sample.engine->addCalls, 0u);
    // The test's own pointer keeps the deleted model alive, so its ID can still be read for the
    // lookup.
    EXPECT_FALSE(sample.viewModel->items().shapeItemsByID()[dot->id()]);
    EXPECT_EQ(sample.viewModel->items().item(*sample.shape("Frame")), frameItem);
}

TEST(IncrementalSyncTest, ReparentingMovesTheItemWithoutRemakingIt)
{
    SyncedSample sample;
    const auto group = sample.document.controller->groups()->newObject(
        std::nullopt, [&](GroupModel& group) { group.setParentLayerID(sample.layer->id()); });
    const auto groupItem = sample.viewModel->items().groupItemsByID()[group->id()];
    ASSERT_TRUE(groupItem);
    const auto dot = sample.shape("Dot");
    const auto dotItem = sample.viewModel->items().item(*dot);
    // Making the group added an item of its own, which must not count against the move below.
    sample.engine->reset();

    dot->setParentGroupID(group->id());

    // The counters are unsigned and only grow between resets, so a sum of zero means that neither
    // kind of call took place.
    EXPECT_EQ(sample.engine->addCalls + sample.engine->removeCalls, 0u);
    EXPECT_EQ(sample.viewModel->items().item(*dot), dotItem);
    // The parent is named by the ID of the group's canvas item, which is looked up through the
    // group's model ID.
    EXPECT_EQ(dotItem->parentContainerID(), groupItem->id());
}

TEST(IncrementalSyncTest, AChildArrivingBeforeItsGroupItemWaitsAndMovesInOnce)
{
    SyncedSample sample;
    // The group's own change is held back, as when the shapes publish their batch first.
    sample.viewModel->setMutating(true);
    const auto group = sample.document.controller->groups()->newObject(
        std::nullopt, [&](GroupModel& group) { group.setParentLayerID(sample.layer->id()); });
    // Ending the mutation does not replay the muted insertion, so the group is in the document but
    // still has no item.
    sample.viewModel->setMutating(false);

    const auto shape = sample.newShape([&](ShapeModel& shape) { shape.setParentGroupID(group->id()); });
    const auto item = sample.viewModel->items().item(*shape);
    ASSERT_TRUE(item);
    // Until the group's item exists the child is parked on the default layer, so it has an item
    // all the same.
    EXPECT_EQ(item->parentContainerID(), sample.engine->defaultLayer()->id());
    // Further changes to the waiting child must neither move it nor add to the waiting list: after
    // both renames the pending set still holds just the one group ID.
    shape->setName("again");
    shape->setName("and again");
    EXPECT_EQ(sample.viewModel->items().groupItemsByID().pendingIDs(), std::unordered_set {group->id()});

    // Delivers the insertion that was muted above. Making the group's item also moves the waiting
    // child in and clears the pending ID.
    sample.sync->syncGroupChange(KQFile::ModelCollectionChange<GroupModel>::inserted(group));

    const auto groupItem = sample.viewModel->items().groupItemsByID()[group->id()];
    ASSERT_TRUE(groupItem);
    EXPECT_EQ(item->parentContainerID(), groupItem->id());
    EXPECT_TRUE(sample.viewModel->items().groupItemsByID().pendingIDs().empty());
}

TEST(IncrementalSyncTest, AChangeToThePathBeingEditedKeepsTheNodesThatStillExist)
{
    SyncedSample sample;
    // The rectangle becomes an editable path so that it has nodes with IDs, which the element
    // selection below refers to.
    const auto square = *ShapeGeometry::rectangle(platform::Rect::make(0, 0, 20, 20))
                             .asEditablePath(OrvaneCore::CornerStyle::circular);
    const auto shape = sample.newShape([&](ShapeModel& shape) {
        shape.setGeometry(square);
        shape.setParentLayerID(sample.layer->id());
    });
    const auto item = sample.viewModel->items().item(*shape);
    ASSERT_TRUE(item);
    const auto nodeID = item->editablePathGeometry()->subpaths[0].nodes[0].id;
    auto& engine = *sample.engine;
    engine.selection().enterElementHost(item);
    // A random ID plays a node that the path no longer has. Both IDs are selected, and after the
    // change only the real node may remain selected.
    const auto gone = platform::UUID::random();
    engine.selection().select(std::vector {KQCanvasCore::SelectionID::makeElement(item->id(), nodeID),
                                  KQCanvasCore::SelectionID::makeElement(item->id(), gone)},
        false);
    std::vector<std::shared_ptr<ShapeItem>> rebaked;
    // The handler writes to the vector by reference. The token is declared after it and so is
    // destroyed first.
    auto token = sample.viewModel->editingHostDidRebake().connect(
        [&](const std::shared_ptr<ShapeItem>& each) { rebaked.push_back(each); });
    sample.engine->reset();

    auto moved = *item->editablePathGeometry();
    // Moving a node in a copy of the path keeps its ID, which is what lets the selection be
    // matched up after the geometry is replaced.
    moved.moveNode(nodeID, {-5, -5});
    shape->setGeometry(ShapeGeometry::path(moved));

    EXPECT_EQ(sample.engine->addCalls + sample.engine->removeCalls, 0u);
    EXPECT_EQ(engine.selection().activeElementHost(), item);
    EXPECT_EQ(engine.selection().selectedSelectionIDs(),
        std::vector {KQCanvasCore::SelectionID::makeElement(item->id(), nodeID)});
    // The signal comes exactly once for the one geometry change, and carries the item that was
    // already being edited.
    EXPECT_EQ(rebaked, std::vector {item});
}

TEST(IncrementalSyncTest, AGroupBatchReachesTheEngineAsOneAdd)
{
    SyncedSample sample;
    auto& controller = *sample.document.controller;
    // While the change group is open the three insertions are gathered, and closing it publishes
    // them as one batch. The counts are therefore read after close(): one call with three items,
    // where separate changes would give three calls.
    auto changeGroup = controller.openChangeGroup();
    for (int index = 0; index < 3; ++index) {
        controller.groups()->newObject(
            std::nullopt, [&](GroupModel& group) { group.setParentLayerID(sample.layer->id()); });
    }
    changeGroup.close();
    EXPECT_EQ(sample.engine->addCalls, 1u);
    EXPECT_EQ(sample.engine->addedItems, 3u);
    EXPECT_EQ(sample.viewModel->items().groupItemsByID().count(), 3u);
}

TEST(IncrementalSyncTest, ClipMasksComeAndGoWithTheirTwoSlots)
{
    SyncedSample sample;
    auto& controller = *sample.document.controller;
    // The test compares against the number of slots found at the start, so it holds even if the
    // sample has clip masks of its own.
    const auto slotsBefore = sample.viewModel->items().clipSlotItems().size();
    const auto clip = controller.clipMasks()->newObject(
        std::nullopt, [&](ClipMaskModel& clip) { clip.setParentLayerID(sample.layer->id()); });
    EXPECT_EQ(sample.engine->addCalls, 1u) << "the clip item and both slots in one call";
    // One clip item and its two slots make three items.
    EXPECT_EQ(sample.engine->addedItems, 3u);
    const auto clipItem = sample.viewModel->items().clipItemsByID()[clip->id()];
    ASSERT_TRUE(clipItem);
    ASSERT_EQ(sample.viewModel->items().clipSlotItems().size(), slotsBefore + 2);

    const auto content = sample.newShape([&](ShapeModel& shape) {
        shape.setClipMaskID(clip->id());
        // Role 1 places a shape in the content slot and role 0, used for the next shape, in the
        // mask slot.
        shape.setClipRole(1);
    });
    const auto mask = sample.newShape([&](ShapeModel& shape) {
        shape.setClipMaskID(clip->id());
        shape.setClipRole(0);
    });
    EXPECT_EQ(sample.viewModel->items().item(*content)->parentContainerID(), clipItem->contentSlotID());
    EXPECT_EQ(sample.viewModel->items().item(*mask)->parentContainerID(), clipItem->maskSlotID());

    // Only the clip mask goes here: its members stay, so the two slots and the clip item leave.
    sample.engine->reset();
    // The members are detached unseen by the sync, so the counts below come from the clip mask's
    // change alone.
    sample.viewModel->setMutating(true);
    content->setClipMaskID(std::nullopt);
    mask->setClipMaskID(std::nullopt);
    sample.viewModel->setMutating(false);
    // The clip mask is not deleted from its collection; the sync is just handed the change that a
    // deletion would publish. One call must then take away the clip item and both slots, three
    // items in all.
    sample.sync->syncClipMaskChange(KQFile::ModelCollectionChange<ClipMaskModel>::deleted(clip));
    EXPECT_EQ(sample.engine->removeCalls, 1u);
    EXPECT_EQ(sample.engine->removedItems, 3u);
    EXPECT_EQ(sample.viewModel->items().clipSlotItems().size(), slotsBefore);
    EXPECT_FALSE(sample.viewModel->items().clipItemsByID()[clip->id()]);
}

TEST(IncrementalSyncTest, MembersWaitingForAClipMaskMoveIntoItsSlot)
{
    SyncedSample sample;
    auto& controller = *sample.document.controller;
    // Muting the insertion leaves the clip mask without an item, so the content shape made next
    // has no slot to go to and waits on the default layer.
    sample.viewModel->setMutating(true);
    const auto clip = controller.clipMasks()->newObject(
        std::nullopt, [&](ClipMaskModel& clip) { clip.setParentLayerID(sample.layer->id()); });
    sample.viewModel->setMutating(false);
    const auto content = sample.newShape([&](ShapeModel& shape) {
        shape.setClipMaskID(clip->id());
        shape.setClipRole(1);
    });
    EXPECT_EQ(
        sample.viewModel->items().item(*content)->parentContainerID(), sample.engine->defaultLayer()->id());
    // The late insertion makes the clip item with its slots, and the waiting shape goes to the
    // content slot because its role is 1.
    sample.sync->syncClipMaskChange(KQFile::ModelCollectionChange<ClipMaskModel>::inserted(clip));
    EXPECT_EQ(sample.viewModel->items().item(*content)->parentContainerID(),
        sample.viewModel->items().clipItemsByID()[clip->id()]->contentSlotID());
}

TEST(IncrementalSyncTest, OnlyChangesThatCanMoveTheOtherWeightsRefreshTheOnionSkin)
{
    using ShapeChange = KQFile::ModelCollectionChange<ShapeModel>;
    using GroupChange = KQFile::ModelCollectionChange<GroupModel>;
    // These models belong to no document. needsOnionRefresh is static and is given only the change
    // and the ignored keys, so no canvas is needed.
    const auto shape = std::make_shared<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
    const auto group = std::make_shared<GroupModel>(KQFile::ModelID::random(GroupModel::modelType()));
    const auto& shapeKeys = IncrementalSync::shapeOnionIgnoredKeys();
    const auto& containerKeys = IncrementalSync::containerOnionIgnoredKeys();
    EXPECT_FALSE(IncrementalSync::needsOnionRefresh(ShapeChange::changed(shape, "tags"), shapeKeys));
    EXPECT_TRUE(IncrementalSync::needsOnionRefresh(ShapeChange::changed(shape, "geometryJSON"), shapeKeys));
    EXPECT_TRUE(IncrementalSync::needsOnionRefresh(ShapeChange::inserted(shape), shapeKeys));
    EXPECT_TRUE(IncrementalSync::needsOnionRefresh(ShapeChange::deleted(shape), shapeKeys));
    // An empty batch changes nothing and needs no refresh.
    EXPECT_FALSE(IncrementalSync::needsOnionRefresh(ShapeChange::group({}), shapeKeys));
    EXPECT_FALSE(IncrementalSync::needsOnionRefresh(GroupChange::changed(group, "name"), containerKeys));
    // One nested change that matters is enough for the whole batch: the name is ignored, but the
    // zOrder beside it calls for a refresh.
    EXPECT_TRUE(IncrementalSync::needsOnionRefresh(
        GroupChange::group({GroupChange::changed(group, "name"), GroupChange::changed(group, "zOrder")}),
        containerKeys));
}

TEST(IncrementalSyncTest, TheOnionSkinIsRefreshedInsideAMaintenanceBatch)
{
    SyncedSample sample;
    int refreshes = 0;
    std::vector<KQCanvasCore::LayoutContext> contexts;
    // Records the context of each change the engine reports, so that the origin given to the
    // refresh can be checked at the end.
    auto token = sample.engine->didChange().connect(
        [&](const KQCanvasCore::LayoutContext& context) { contexts.push_back(context); });
    sample.sync->setOnionSkinRefresh([&] {
        ++refreshes;
        // A depth above zero shows that the refresh runs while a batch is still open.
        EXPECT_GT(sample.engine->batchDepth(), 0);
        // The refresh reports its change with an empty context, so the maintenance origin expected
        // below has to come from the surrounding batch.
        sample.engine->notifyChange(KQCanvasCore::LayoutContext::empty);
    });
    const auto dot = sample.shape("Dot");
    // Tags are among the ignored keys, so the count stays at 0; the geometry change after it
    // brings the count to 1.
    dot->setTags({"decor"});
    EXPECT_EQ(refreshes, 0);
    dot->setGeometry(ShapeGeometry::ellipse(platform::Rect::make(1, 1, 4, 4)));
    EXPECT_EQ(refreshes, 1);
    ASSERT_FALSE(contexts.empty());
    EXPECT_EQ(contexts.back().origin, OrvaneViewModel::onionMaintenanceOrigin());
}

TEST(IncrementalSyncTest, LayerChangesReachTheirCanvasLayersWithoutARebuild)
{
    SyncedSample sample;
    auto& layers = sample.viewModel->layerSync();
    const auto frameItem = sample.viewModel->items().item(*sample.shape("Frame"));
    const auto added = LayerCommands(*sample.viewModel).addLayer();
    ASSERT_TRUE(added);
    const auto mirror = layers[added->id()];
    ASSERT_TRUE(mirror);

    added->setName("Renamed");
    added->setLocked(true);
    added->setVisible(false);
    EXPECT_EQ(mirror->name(), "Renamed");
    EXPECT_TRUE(mirror->isLocked());
    EXPECT_FALSE(mirror->isVisible());

    // Canvas layers follow the layers' order, the default layer staying above them.
    auto canvasOrder = [&] {
        std::vector<KQCanvasCore::CanvasLayerRef> order;
        // The expected order is built anew from the model on each call, so the same comparison
        // serves before and after the layer moves.
        for (const auto& layer : sample.viewModel->activeAlternate()->orderedLayers())
            order.push_back(layers[layer->id()]);
        order.push_back(sample.engine->defaultLayer());
        return order;
    };
    // Kept outside the lambda so that the test can still look at the front layer after the
    // comparison.
    std::vector<KQCanvasCore::CanvasLayerRef> engineOrder;
    auto engineLayers = [&] {
        engineOrder.clear();
        for (const auto& layer : sample.engine->layers())
            engineOrder.push_back(layer);
        return engineOrder;
    };
    EXPECT_EQ(engineLayers(), canvasOrder());
    // The low value puts the layer before the others in the model's order, so its canvas layer
    // must come first in the engine too.
    added->setZOrder(-100);
    EXPECT_EQ(engineLayers(), canvasOrder());
    EXPECT_EQ(engineOrder.front(), mirror);

    sample.document.controller->layers()->deleteObject(added);
    EXPECT_FALSE(layers[added->id()]);
    // The test still holds the canvas layer, so its ID can be read after the engine has let go of
    // it.
    EXPECT_FALSE(sample.engine->layersByID().contains(mirror->id()));
    // Nothing was rebuilt: the items of the other layers are the same ones.
    EXPECT_EQ(sample.engine->removeCalls, 0u);
    EXPECT_EQ(sample.viewModel->items().item(*sample.shape("Frame")), frameItem);
}

TEST(IncrementalSyncTest, ALayerMovedToAnotherAlternateRebuildsTheCanvas)
{
    SyncedSample sample;
    // Taken before the move, so the last check can show that the shape had an item to lose.
    const auto frameItem = sample.viewModel->items().item(*sample.shape("Frame"));
    // No shown alternate has this random ID, so the sample's active layer leaves the canvas: both
    // the item of its shape and its canvas layer must be gone once the setter returns.
    sample.layer->setAlternateID(KQFile::ModelID::random(OrvaneCore::AlternateModel::modelType()));
    EXPECT_FALSE(sample.viewModel->items().item(*sample.shape("Frame")));
    EXPECT_FALSE(sample.viewModel->layerSync()[sample.layer->id()]);
    EXPECT_NE(frameItem, nullptr);
}

} // namespace
} // namespace OrvaneAppKit
