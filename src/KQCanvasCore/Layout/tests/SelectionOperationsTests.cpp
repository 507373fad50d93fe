/*
 * Exercises how a canvas selection is changed and read back: selecting, extending, deselecting,
 * hit testing, resolving keys and deleting elements. A selection is a list of keys, each naming a
 * whole item or one element inside an item; lookups turn keys into the objects the engine holds at
 * that moment. Selecting by item passes through filters for locks, hiding and layers and through
 * an engine hook, while selecting by key takes the keys as given. The fixture's recorder counts
 * the change notifications, so tests clear it just before the step they measure.
 */
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

// Wraps a key as a selectable object. PathItem makes a new one per request, so tests compare the
// keys and not the pointers.
class PointSelectable : public Selectable {
public:
    explicit PointSelectable(SelectionID id)
        : m_id(id)
    {
    }
    SelectionID selectionID() const override { return m_id; }

private:
    SelectionID m_id;
};

// An item with three random nodes that act as its selectable elements. It resolves keys against
// its present nodes and records what it was told to delete, so a test can check both the ids and
// their order.
class PathItem : public LayoutItem, public ElementHost {
public:
    PathItem(const UUID& parent)
        : LayoutItem(UUID::random(), Rect::make(0, 0, 10, 10), parent)
    {
    }
    // Point and rectangle lookups find no elements, so hit tests on this item cannot return a
    // node; tests build the node keys themselves.
    std::optional<UUID> element(Point, double) const override { return std::nullopt; }
    std::vector<UUID> elements(const Rect&) const override { return {}; }
    std::shared_ptr<Selectable> selectable(const UUID& element) const override
    {
        // An id that is not among the present nodes gives null, which is how a key for a deleted
        // or unknown node fails to resolve.
        if (std::find(nodes.begin(), nodes.end(), element) == nodes.end())
            return nullptr;
        return std::make_shared<PointSelectable>(SelectionID::makeElement(id(), element));
    }
    void deleteElements(const std::vector<UUID>& elements, BaseLayoutEngine&) override
    {
        // Keeps the ids in the order received, replacing those of an earlier call. The nodes
        // erased below keep their own order, so the deletion order could not be read from them.
        deleted = elements;
        std::erase_if(nodes, [&](const UUID& node) {
            return std::find(elements.begin(), elements.end(), node) != elements.end();
        });
    }

    std::vector<UUID> nodes {UUID::random(), UUID::random(), UUID::random()};
    std::vector<UUID> deleted;
};

// Overrides the selection hook to cut a proposed selection down to its last item, showing that the
// engine applies the hook's answer and not the request.
class PickyEngine : public BaseLayoutEngine {
protected:
    LayoutItems shouldChangeSelection(const LayoutItems&, const LayoutItems& to) override
    {
        // The empty case is returned as is, because back() on an empty vector is undefined.
        return to.empty() ? to : LayoutItems {to.back()};
    }
};

// The selected items are looked up once for each selection and item set, and again whenever
// either changes: the items an answer holds are always those the engine holds now.
TEST(SelectionOperations, SelectedItemsFollowTheSelectionAndTheItems)
{
    Fixture f;
    auto a = makeItem(rect(0, 0, 10, 10), f.layerID());
    auto b = makeItem(rect(20, 0, 10, 10), f.layerID());
    auto later = makeItem(rect(40, 0, 10, 10), f.layerID());
    f.engine.add({a, b});
    auto& selection = f.engine.selection();
    selection.select(LayoutItems {a, b}, false);
    // Asked twice in a row, so the second answer may come from a stored lookup and must still be
    // equal.
    EXPECT_EQ(selection.selectedItems(), (LayoutItems {a, b}));
    EXPECT_EQ(selection.selectedItems(), (LayoutItems {a, b})) << "asked again";

    f.engine.remove({a});
    EXPECT_EQ(selection.selectedItems(), LayoutItems {b}) << "a removed item";
    // A key may name an item the engine does not hold yet.
    selection.select(std::vector {SelectionID::item(later->id())}, true);
    // The key for the absent item is kept in the selection but yields no item, so nothing null
    // appears in the list.
    EXPECT_EQ(selection.selectedItems(), LayoutItems {b});
    f.engine.add({later});
    EXPECT_EQ(selection.selectedItems(), (LayoutItems {b, later})) << "an item added under its key";

    selection.deselect(LayoutItems {b});
    EXPECT_EQ(selection.selectedItems(), LayoutItems {later});
    // Selecting b again appends its key, so it now follows later instead of returning to its
    // former first place.
    selection.select(std::vector {SelectionID::item(b->id())}, true);
    EXPECT_EQ(selection.selectedItems(), (LayoutItems {later, b}));
    selection.deselect(std::vector {SelectionID::item(later->id())});
    EXPECT_EQ(selection.selectedItems(), LayoutItems {b});
    selection.deselectAll();
    EXPECT_TRUE(selection.selectedItems().empty());
}

TEST(SelectionOperations, FiltersLocksHidingAndLayers)
{
    Fixture f;
    auto locked = makeItem(rect(0, 0, 1, 1), f.layerID());
    locked->setLocked(true);
    auto hiddenGroup = makeGroup(f.layerID());
    hiddenGroup->setHidden(true);
    // The item itself is neither hidden nor locked; what refuses it is its hidden parent.
    auto inHidden = makeItem(rect(0, 0, 1, 1), hiddenGroup->id());
    auto lockedGroup = makeGroup(f.layerID());
    lockedGroup->setLocked(true);
    auto inLocked = makeItem(rect(0, 0, 1, 1), lockedGroup->id());
    auto hiddenLayer
        = std::make_shared<CanvasLayer>(UUID::random(), "H", false, false, AffineCoordinateSpace::identity());
    auto lockedLayer
        = std::make_shared<CanvasLayer>(UUID::random(), "L", true, true, AffineCoordinateSpace::identity());
    f.engine.addLayer(hiddenLayer);
    f.engine.addLayer(lockedLayer);
    auto onHidden = makeItem(rect(0, 0, 1, 1), hiddenLayer->id());
    auto onLocked = makeItem(rect(0, 0, 1, 1), lockedLayer->id());
    f.engine.add({locked, hiddenGroup, inHidden, lockedGroup, inLocked, onHidden, onLocked});

    // Starts from a selection that is not empty, so the first refused item below must also clear
    // it. The remaining three find it already empty and still post, giving four notifications.
    f.engine.selection().select(
        std::vector {SelectionID::makeElement(inLocked->id(), UUID::random())}, false);
    f.recorder->clear();
    for (const LayoutItemRef& refused : {locked, inHidden, onHidden, onLocked}) {
        f.engine.selection().select(LayoutItems {refused}, false);
        EXPECT_TRUE(f.engine.selection().selectedSelectionIDs().empty());
        EXPECT_FALSE(refused->selected());
    }
    EXPECT_EQ(f.recorder->posted.size(), 4u) << "posted even when nothing changed";
    // A locked group does not keep its child from being selected, unlike a hidden group or a
    // locked layer.
    f.engine.selection().select(LayoutItems {inLocked}, false);
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {inLocked});
    EXPECT_TRUE(inLocked->selected());

    // The same locked item that was refused above is accepted when named by its key, and its
    // selected flag follows.
    f.engine.selection().select(std::vector {SelectionID::item(locked->id())}, false);
    EXPECT_TRUE(f.engine.selection().isSelected(SelectionID::item(locked->id()))) << "keys are not filtered";
    EXPECT_TRUE(locked->selected());
}

TEST(SelectionOperations, ExtendingOrdersElementKeysFirst)
{
    Fixture f;
    auto a = makeItem(rect(0, 0, 1, 1), f.layerID());
    auto b = makeItem(rect(0, 0, 1, 1), f.layerID());
    f.engine.add({a, b});
    const auto element = SelectionID::makeElement(a->id(), UUID::random());
    f.engine.selection().select(std::vector {SelectionID::item(a->id()), element}, false);
    // The earlier order was item a, then the element. Extending moves the element key to the
    // front, keeps a before the new b, and adds b once although it is given twice.
    f.engine.selection().select(LayoutItems {b, b}, true);
    EXPECT_EQ(f.engine.selection().selectedSelectionIDs(),
        (std::vector {element, SelectionID::item(a->id()), SelectionID::item(b->id())}));

    a->setLocked(true);
    // Even an extension by nothing runs the filters over what is already selected, so a, locked in
    // the meantime, leaves the selection and loses its flag.
    f.engine.selection().select(LayoutItems {}, true);
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {b})
        << "already selected items are filtered again";
    EXPECT_FALSE(a->selected());
}

TEST(SelectionOperations, DeselectFlagsAndHook)
{
    Fixture f;
    auto a = makeItem(rect(0, 0, 1, 1), f.layerID());
    auto b = makeItem(rect(0, 0, 1, 1), f.layerID());
    f.engine.add({a, b});
    f.engine.selection().select(LayoutItems {a, b}, false);
    b->setSelected(true);
    f.engine.selection().deselect(LayoutItems {a});
    EXPECT_FALSE(a->selected());
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {b});

    f.recorder->clear();
    // No item has this key, so the selection stays the same, yet one notification is still
    // expected.
    f.engine.selection().deselect(std::vector {SelectionID::item(UUID::random())});
    EXPECT_EQ(f.recorder->posted.size(), 1u);
    // The flag is set by hand while a is not selected. An empty deselect has no key that would
    // lead to a, so clearing the flag shows that flags are recomputed from the selection.
    a->setSelected(true);
    f.engine.selection().deselect(std::vector<SelectionID> {});
    EXPECT_FALSE(a->selected()) << "deselecting keys refreshes every item's flag";

    PickyEngine picky;
    auto c = makeItem(rect(0, 0, 1, 1), picky.defaultLayer()->id());
    auto d = makeItem(rect(0, 0, 1, 1), picky.defaultLayer()->id());
    picky.add({c, d});
    // The hook reduces {c, d} to d, and c's flag must agree with the reduced selection, not with
    // the request.
    picky.selection().select(LayoutItems {c, d}, false);
    EXPECT_EQ(picky.selection().selectedItems(), LayoutItems {d});
    EXPECT_FALSE(c->selected());
}

TEST(SelectionOperations, HitsRectanglesAndResolution)
{
    Fixture f;
    auto a = makeItem(rect(0, 0, 10, 10), f.layerID());
    auto path = std::make_shared<PathItem>(f.layerID());
    path->setFrame(rect(50, 50, 10, 10));
    f.engine.add({a, path});
    for (double tolerance : {0.0, 100.0})
        EXPECT_EQ(f.engine.selection().selectableHit({5, 5}, tolerance), SelectionID::item(a->id()));
    // The point lies about 28.3 from the nearest corner of either item, (10, 10) and (50, 50),
    // well within 100. The miss shows that the tolerance does not widen the hit area of these
    // items.
    EXPECT_FALSE(f.engine.selection().selectableHit({30, 30}, 100));
    EXPECT_EQ(f.engine.selection().selectables(rect(0, 0, 5, 5)), std::vector {SelectionID::item(a->id())});

    const auto node = SelectionID::makeElement(path->id(), path->nodes[0]);
    const auto stale = SelectionID::makeElement(path->id(), UUID::random());
    // Two of these four keys resolve: item a and the present node. The stale node and the unknown
    // item give nothing, but do not stop the others.
    f.engine.selection().select(
        std::vector {SelectionID::item(a->id()), node, stale, SelectionID::item(UUID::random())}, false);
    // An element key does not make its host a selected item, so the path is not listed.
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {a});
    const auto selectables = f.engine.selection().selectedSelectables();
    ASSERT_EQ(selectables.size(), 2u);
    EXPECT_EQ(selectables[1]->selectionID(), node);
    // Item a hosts no elements, so an element key under its id has nothing to resolve to.
    EXPECT_FALSE(f.engine.selection().selectable(SelectionID::makeElement(a->id(), UUID::random())));
}

TEST(SelectionOperations, DeletingSelectedElements)
{
    Fixture f;
    auto path = std::make_shared<PathItem>(f.layerID());
    auto other = std::make_shared<PathItem>(f.layerID());
    f.engine.add({path, other});
    // Deletion needs an active host and at least one of its elements selected. Both refusals
    // return false, and the second leaves the host untouched.
    EXPECT_FALSE(f.engine.selection().deleteSelectedElements());
    f.engine.selection().enterElementHost(path);
    EXPECT_FALSE(f.engine.selection().deleteSelectedElements());
    EXPECT_TRUE(path->deleted.empty());

    const auto first = SelectionID::makeElement(path->id(), path->nodes[0]);
    const auto last = SelectionID::makeElement(path->id(), path->nodes[2]);
    const auto foreign = SelectionID::makeElement(other->id(), other->nodes[0]);
    // The order differs from the node order on purpose, and a key of another host sits in the
    // middle. The active host must receive its own ids as last, first, and the foreign key must
    // survive.
    f.engine.selection().select(std::vector {last, foreign, first}, false);
    f.recorder->clear();
    EXPECT_TRUE(f.engine.selection().deleteSelectedElements());
    EXPECT_EQ(path->deleted, (std::vector {last.element, first.element})) << "in selection order";
    EXPECT_EQ(f.engine.selection().selectedSelectionIDs(), std::vector {foreign});
    // Two elements go in one call, so one notification covers both.
    EXPECT_EQ(f.recorder->posted.size(), 1u);

    // Entering a second host while the first is active makes the second the active one, and the
    // entered scopes then count 2.
    f.engine.selection().enterElementHost(other);
    EXPECT_EQ(f.engine.selection().activeElementHost(), other);
    EXPECT_EQ(f.engine.scopes().entered().size(), 2u);
}

TEST(SelectionOperations, RemovalDropsElementKeysOfTheHost)
{
    Fixture f;
    auto path = std::make_shared<PathItem>(f.layerID());
    auto keep = makeItem(rect(0, 0, 1, 1), f.layerID());
    f.engine.add({path, keep});
    f.engine.selection().select(
        std::vector {SelectionID::makeElement(path->id(), path->nodes[1]), SelectionID::item(keep->id())},
        false);
    // The selection names a node of the path and not the path itself, so its key has to be found
    // through the host's id. The unrelated item key remains.
    f.engine.remove({path});
    EXPECT_EQ(f.engine.selection().selectedSelectionIDs(), std::vector {SelectionID::item(keep->id())});
}

} // namespace
} // namespace KQCanvasCore
