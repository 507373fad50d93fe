/*
 * Covers the engine's item tree and layer list: adding, removing, reparenting, walking the
 * hierarchy and reordering layers. Most tests drive a fixture's engine and then read two things,
 * the resulting structure and the contexts its recorder collected. The number of posts matters as
 * much as their flags, since one operation is expected to report once and a refused one not at
 * all. Setup steps post too, so tests clear the recorder before the operation they measure.
 */
#include "LayoutTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

// Logs the engine's protected hooks in call order. The add hooks also log the item count, which
// shows that they run even for an empty list.
class HookedEngine : public BaseLayoutEngine {
public:
    std::vector<std::string> hooks;

protected:
    void willAdd(const LayoutItems& items) override
    {
        hooks.push_back("willAdd" + std::to_string(items.size()));
    }
    void didAdd(const LayoutItems& items) override
    {
        hooks.push_back("didAdd" + std::to_string(items.size()));
    }
    void willRemove(const LayoutItems&) override { hooks.push_back("willRemove"); }
    void didRemove(const LayoutItems&) override { hooks.push_back("didRemove"); }
    void willAddLayer(const CanvasLayer&) override { hooks.push_back("willAddLayer"); }
    void didAddLayer(const CanvasLayer&) override { hooks.push_back("didAddLayer"); }
    void willRemoveLayer(const CanvasLayer&) override { hooks.push_back("willRemoveLayer"); }
    void didRemoveLayer(const CanvasLayer&) override { hooks.push_back("didRemoveLayer"); }
};

TEST(AddRemove, DuplicateIdentifiersKeepTheFirstItem)
{
    Fixture f;
    const UUID shared = UUID::random();
    auto first = std::make_shared<LayoutItem>(shared, rect(0, 0, 1, 1), f.layerID());
    auto second = std::make_shared<LayoutItem>(shared, rect(5, 5, 1, 1), f.layerID());
    f.engine.add({first, second});
    EXPECT_EQ(f.engine.findItem(shared), first);
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    EXPECT_EQ(f.recorder->posted[0], flags({&LayoutContext::itemsAdded}));
    const auto generation = f.engine.snapping().snapGeometryGeneration();
    // Both items are already known by identifier, so the tree stays as it is. The call still
    // counts as a change: the snap generation advances by one and a second context is posted.
    f.engine.add({first, second});
    EXPECT_EQ(f.engine.items().size(), 1u);
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), generation + 1);
    EXPECT_EQ(f.recorder->posted.size(), 2u);
}

TEST(AddRemove, HooksRunAroundEmptyCallsToo)
{
    HookedEngine engine;
    engine.add({});
    engine.remove({});
    EXPECT_EQ(engine.hooks, (std::vector<std::string> {"willAdd0", "didAdd0", "willRemove", "didRemove"}));
}

TEST(AddRemove, RemovingCleansScopesAndSelection)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    auto shape = makeItem(rect(0, 0, 10, 10), group->id());
    auto bystander = makeItem(rect(50, 50, 10, 10), f.layerID());
    f.engine.add({group, shape, bystander});
    // The selection holds both a whole item and an element inside shape, because removing shape
    // has to drop both kinds of entry.
    f.engine.selection().select(
        std::vector {SelectionID::item(bystander->id()),
            SelectionID::makeElement(shape->id(), UUID::random()), SelectionID::item(shape->id())},
        false);
    f.engine.scopes().enterEditingScope(group);
    // A second scope on the same group puts two entries on the scope stack, and removing the group
    // has to clear both.
    f.engine.scopes().enterScope(std::make_shared<ContainerEditingScope>(group, "Inner"));
    // Selecting again after the scope changes puts the three entries in place right before the
    // removal.
    f.engine.selection().select(
        std::vector {SelectionID::item(bystander->id()),
            SelectionID::makeElement(shape->id(), UUID::random()), SelectionID::item(shape->id())},
        false);
    f.recorder->clear();

    f.engine.remove({group, shape});
    EXPECT_TRUE(f.engine.scopes().entered().empty());
    EXPECT_EQ(f.engine.selection().selectedSelectionIDs(), std::vector {SelectionID::item(bystander->id())});
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    // Cleaning up the selection and the scopes belongs to the removal, so all three flags arrive
    // in one context.
    EXPECT_EQ(f.recorder->posted[0],
        flags({&LayoutContext::selectionChanged, &LayoutContext::itemsRemoved,
            &LayoutContext::editingScopeChanged}));
}

TEST(AddRemove, RemovingAGroupLeavesItsChildrenDangling)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    auto child = makeItem(rect(0, 0, 10, 10), group->id());
    f.engine.add({group, child});
    f.engine.remove({group});
    EXPECT_EQ(f.engine.findItem(child->id()), child);
    // The child keeps the identifier of the removed group. That names neither a layer nor a
    // present item, so the child has no parent and is not promoted to root level either.
    EXPECT_FALSE(f.engine.parent(*child));
    EXPECT_TRUE(f.engine.ancestors(*child).empty());
    EXPECT_TRUE(f.engine.rootLevelItems().empty());
}

TEST(AddRemove, BatchOfAddAndRemove)
{
    Fixture f;
    auto old = makeItem(rect(0, 0, 1, 1), f.layerID());
    f.engine.add({old});
    f.recorder->clear();
    f.engine.performBatchUpdates(std::nullopt, [&] {
        f.engine.add({makeItem(rect(0, 0, 1, 1), f.layerID())});
        f.engine.remove({old});
    });
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    // The removal brings selectionChanged even though nothing was selected. No scope was open, so
    // editingScopeChanged stays off.
    EXPECT_EQ(f.recorder->posted[0],
        flags({&LayoutContext::itemsAdded, &LayoutContext::itemsRemoved, &LayoutContext::selectionChanged}));
}

TEST(Reparent, RefusesCyclesAndReportsOnce)
{
    Fixture f;
    auto outer = makeGroup(f.layerID());
    auto inner = makeGroup(outer->id());
    auto loose = makeItem(rect(1, 2, 3, 4), f.layerID());
    f.engine.add({outer, inner, loose});
    f.recorder->clear();

    // Four calls that must change and report nothing: a group into itself, a group into its own
    // descendant, an item into the parent it already has, and an empty list.
    f.engine.reparent({outer}, outer->id());
    f.engine.reparent({outer}, inner->id());
    f.engine.reparent({loose}, f.layerID());
    f.engine.reparent({}, inner->id());
    EXPECT_TRUE(f.recorder->posted.empty());
    EXPECT_EQ(outer->parentContainerID(), f.layerID());

    const Placement before = loose->placement();
    // Refusal works per item: outer would close a cycle and stays, while loose still moves in the
    // same call.
    f.engine.reparent({outer, loose}, inner->id());
    EXPECT_EQ(outer->parentContainerID(), f.layerID());
    EXPECT_EQ(loose->parentContainerID(), inner->id());
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    EXPECT_EQ(f.recorder->posted[0],
        flags({&LayoutContext::itemsModified, &LayoutContext::itemLayerAssignmentsChanged}));
    EXPECT_EQ(inner->localBounds(), rect(1, 2, 3, 4)) << "resolved after the move";

    f.engine.reparent({loose}, f.layerID());
    // Moving into the group and back must restore the placement exactly, without drift from the
    // conversions between parent spaces.
    EXPECT_EQ(loose->placement(), before);
    EXPECT_EQ(f.recorder->posted.size(), 2u);
}

TEST(Hierarchy, ParentsAncestorsDescendantsAndHiding)
{
    Fixture f;
    auto hiddenLayer
        = std::make_shared<CanvasLayer>(UUID::random(), "H", false, false, AffineCoordinateSpace::identity());
    f.engine.addLayer(hiddenLayer);
    auto outer = makeGroup(f.layerID());
    auto inner = makeGroup(outer->id(), 0);
    auto shape = makeItem(rect(0, 0, 1, 1), inner->id());
    // Added before first but with a higher z-index, so insertion order and z order disagree.
    auto second = makeItem(rect(0, 0, 1, 1), outer->id(), 2);
    auto first = makeItem(rect(0, 0, 1, 1), outer->id(), 1);
    auto onHiddenLayer = makeItem(rect(0, 0, 1, 1), hiddenLayer->id());
    f.engine.add({outer, inner, shape, second, first, onHiddenLayer});

    EXPECT_FALSE(f.engine.parent(*outer));
    EXPECT_EQ(f.engine.parent(*shape), inner);
    // Ancestors run from the nearest container outwards.
    EXPECT_EQ(f.engine.ancestors(*shape), (std::vector<ContainerItemRef> {inner, outer}));
    // Descendants come depth first, siblings by z-index: inner (0) is followed at once by its
    // child shape, then first (1) and second (2).
    EXPECT_EQ(f.engine.descendants(*outer), (LayoutItems {inner, shape, first, second}));
    EXPECT_FALSE(f.engine.isEffectivelyHidden(*shape));
    inner->setHidden(true);
    EXPECT_TRUE(f.engine.isEffectivelyHidden(*shape));
    EXPECT_FALSE(f.engine.isEffectivelyHidden(*onHiddenLayer)) << "layer visibility is the layer's own state";

    LayoutItems roots = f.engine.rootLevelItems();
    LayoutItems perLayer;
    for (const CanvasLayerRef& layer : f.engine.layers()) {
        const LayoutItems items = f.engine.rootLevelItems(*layer);
        perLayer.insert(perLayer.end(), items.begin(), items.end());
    }
    // The two root lists may differ in order, so both are sorted by identifier and compared as
    // sets. The roots are outer and onHiddenLayer; a hidden layer still contributes its items.
    auto byID = [](const LayoutItemRef& a, const LayoutItemRef& b) { return a->id() < b->id(); };
    std::sort(roots.begin(), roots.end(), byID);
    std::sort(perLayer.begin(), perLayer.end(), byID);
    EXPECT_EQ(roots, perLayer);
    EXPECT_EQ(roots.size(), 2u);
}

TEST(Layers, AddPositionsAndRefusals)
{
    struct Case {
        std::optional<std::ptrdiff_t> index;
        std::size_t position;
    };
    // The engine starts with one layer, so valid insertion positions are 0 and 1. No index
    // appends, 99 is clamped to 1 and -3 to 0.
    for (const Case& c : {Case {std::nullopt, 1}, Case {0, 0}, Case {99, 1}, Case {-3, 0}}) {
        Fixture f;
        auto layer = std::make_shared<CanvasLayer>(
            UUID::random(), "L", true, false, AffineCoordinateSpace::identity());
        f.engine.addLayer(layer, c.index);
        EXPECT_EQ(f.engine.layers()[c.position], layer);
        // Neither the same object nor another layer with the same identifier is accepted. Both
        // refusals are silent, so the single post below comes from the first call.
        f.engine.addLayer(layer);
        f.engine.addLayer(std::make_shared<CanvasLayer>(
            layer->id(), "same id", true, false, AffineCoordinateSpace::identity()));
        EXPECT_EQ(f.engine.layers().size(), 2u);
        ASSERT_EQ(f.recorder->posted.size(), 1u);
        EXPECT_EQ(f.recorder->posted[0], flags({&LayoutContext::layersChanged}));
    }
}

TEST(Layers, RemovalMovesDirectChildrenToTheDefaultLayer)
{
    HookedEngine engine;
    Recorder recorder(engine);
    auto layer
        = std::make_shared<CanvasLayer>(UUID::random(), "L", true, false, AffineCoordinateSpace::identity());
    engine.addLayer(layer);
    auto a = makeItem(rect(0, 0, 1, 1), layer->id());
    auto g = makeGroup(layer->id());
    auto b = makeItem(rect(0, 0, 1, 1), g->id());
    engine.add({a, g, b});
    // Renaming while the layer is attached is part of the setup; the clear below discards whatever
    // it posted.
    layer->setName("renamed");
    recorder.clear();
    engine.hooks.clear();

    // The default layer cannot be removed, since it is where the items of other removed layers go.
    engine.removeLayer(engine.defaultLayer());
    EXPECT_TRUE(recorder.posted.empty());
    engine.removeLayer(layer);
    EXPECT_EQ(a->parentContainerID(), engine.defaultLayer()->id());
    EXPECT_EQ(g->parentContainerID(), engine.defaultLayer()->id());
    // Only direct children get a new parent. The nested b keeps its group and reaches the default
    // layer through it.
    EXPECT_EQ(b->parentContainerID(), g->id());
    EXPECT_EQ(engine.layer(*b), engine.defaultLayer());
    EXPECT_EQ(engine.children(engine.defaultLayer()->id()).size(), 2u);
    ASSERT_EQ(recorder.posted.size(), 1u);
    EXPECT_EQ(recorder.posted[0],
        flags({&LayoutContext::layersChanged, &LayoutContext::itemLayerAssignmentsChanged}));
    // Moving the children is not an add or remove of items, so no item hooks run.
    EXPECT_EQ(engine.hooks, (std::vector<std::string> {"willRemoveLayer", "didRemoveLayer"}));
    // A removed layer is detached from the engine: changing its name no longer produces a post,
    // and removing it again does nothing.
    layer->setName("after removal");
    EXPECT_EQ(recorder.posted.size(), 1u);
    engine.removeLayer(layer);
    EXPECT_EQ(recorder.posted.size(), 1u);
}

TEST(Layers, MoveLayer)
{
    struct Case {
        std::size_t layer;
        std::ptrdiff_t index;
        std::vector<std::size_t> order;
    };
    // The index is the position after the layer has been taken out. Moving layer 0 to 2 leaves {1,
    // 2} and then appends, giving {1, 2, 0}. A negative index is clamped to the front, and moving
    // a layer to its own place still posts once.
    for (const Case& c :
        {Case {0, 2, {1, 2, 0}}, Case {2, 0, {2, 0, 1}}, Case {1, 1, {0, 1, 2}}, Case {2, -5, {2, 0, 1}}}) {
        Fixture f;
        // Holds the layers in their starting order, so the numbers in each case refer to positions
        // before the move.
        std::vector<CanvasLayerRef> abc {f.engine.defaultLayer()};
        for (const char* name : {"B", "C"}) {
            abc.push_back(std::make_shared<CanvasLayer>(
                UUID::random(), name, true, false, AffineCoordinateSpace::identity()));
            f.engine.addLayer(abc.back());
        }
        f.recorder->clear();
        f.engine.moveLayer(abc[c.layer], c.index);
        std::vector<CanvasLayerRef> expected;
        for (std::size_t i : c.order)
            expected.push_back(abc[i]);
        EXPECT_EQ(f.engine.layers(), expected);
        EXPECT_EQ(f.recorder->posted.size(), 1u);
    }
    Fixture f;
    // A layer the engine does not hold is ignored without a post.
    f.engine.moveLayer(
        std::make_shared<CanvasLayer>(UUID::random(), "X", true, false, AffineCoordinateSpace::identity()),
        0);
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(Layers, ContainerLookup)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    auto shape = makeItem(rect(0, 0, 1, 1), group->id());
    f.engine.add({group, shape});
    EXPECT_EQ(f.engine.container(f.layerID()), f.engine.defaultLayer());
    EXPECT_EQ(f.engine.container(group->id()), std::static_pointer_cast<Container>(group));
    // A plain item cannot hold others, so its identifier yields no container although the item
    // exists.
    EXPECT_FALSE(f.engine.container(shape->id()));
    // This item was not added and its parent is unknown, yet the layer lookup still answers with
    // the default layer.
    EXPECT_EQ(f.engine.layer(*makeItem(rect(0, 0, 1, 1), UUID::random())), f.engine.defaultLayer());
}

} // namespace
} // namespace KQCanvasCore
