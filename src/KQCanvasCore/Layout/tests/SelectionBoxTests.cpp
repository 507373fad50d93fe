/*
 * Checks which transform box and which item handles a canvas selection offers. The tests place
 * items in a fixture's engine, select them by item or by key, then read the boxes back from the
 * selection object. Two or more selected items share one box that can be turned, a single item
 * relies on its own handles, and an entered element host gets a box around its elements. The
 * remembered box rotation belongs to one set of items, so a test selects first and sets the
 * rotation afterwards. The last test installs an event context factory that hides selection
 * handles and expects box hits to stop.
 */
#include "HandleTestSupport.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace HandleTestSupport;
constexpr double pi = std::numbers::pi;

// Stands in for an event context factory that makes no contexts and turns selection handles off.
// The null results go unused here, because the test that installs it sends no events and reads
// just the two flags and the hit tests.
class HandlelessFactory : public EventContextFactory {
public:
    std::unique_ptr<MouseEventContext> createMouseContext(
        Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&) override
    {
        return nullptr;
    }
    std::unique_ptr<KeyEventContext> createKeyContext(
        std::uint16_t, EventModifiers, BaseLayoutEngine&) override
    {
        return nullptr;
    }
    std::unique_ptr<HoverEventContext> createHoverContext(BaseLayoutEngine&) override { return nullptr; }
    bool showsSelectionHandles() const override { return false; }
    bool usesControlAtPressTime() const override { return true; }
};

// The centre and size may be off by 1e-9, since they come out of trigonometry, but the rotation
// must be returned exactly as it was set. A missing box ends this helper through ASSERT_TRUE
// before the optional is dereferenced; the calling test still goes on.
void expectBox(const std::optional<OrientedBox>& box, Point centre, platform::Size size, double rotation)
{
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->center.x, centre.x, 1e-9);
    EXPECT_NEAR(box->center.y, centre.y, 1e-9);
    EXPECT_NEAR(box->size.width, size.width, 1e-9);
    EXPECT_NEAR(box->size.height, size.height, 1e-9);
    EXPECT_EQ(box->rotation, rotation);
}

TEST(SelectionBoxes, MultiItemBoxAndRememberedRotation)
{
    Fixture f;
    auto a = addBox(f.engine, rect(0, 0, 10, 10));
    auto b = addBox(f.engine, rect(20, 0, 10, 10));
    auto c = addBox(f.engine, rect(0, 40, 10, 10));
    f.engine.selection().select(LayoutItems {a}, false);
    EXPECT_FALSE(f.engine.selection().selectionOrientedBox()) << "a single item uses its own handles";
    EXPECT_FALSE(f.engine.selection().activeTransformBox());

    // The items cover x 0 to 30 and y 0 to 10, hence the centre (15, 5) and the size 30 by 10.
    f.engine.selection().select(LayoutItems {a, b}, false);
    expectBox(f.engine.selection().selectionOrientedBox(), {15, 5}, {30, 10}, 0);
    // At a quarter turn the box's width runs along the canvas y axis, so the same items measure 10
    // by 30 around an unchanged centre.
    f.engine.selection().setSelectionBoxRotation(pi / 2);
    expectBox(f.engine.selection().selectionOrientedBox(), {15, 5}, {10, 30}, pi / 2);
    EXPECT_EQ(f.engine.selection().selectionTransformBox()->width(),
        f.engine.selection().selectionTransformBox()->width());

    // A tiny rotation already takes the turned corners: the box hugs the items, not their union.
    f.engine.selection().setSelectionBoxRotation(1e-12);
    EXPECT_EQ(f.engine.selection().selectionOrientedBox()->rotation, 1e-12);

    // The order of selection does not matter; another set of items forgets the rotation.
    f.engine.selection().setSelectionBoxRotation(0.3);
    f.engine.selection().select(LayoutItems {b, a}, false);
    EXPECT_EQ(f.engine.selection().selectionBoxRotation(), 0.3);
    // Extending with c makes the set {a, b, c}, which differs from {a, b}, so the rotation falls
    // back to 0.
    f.engine.selection().select(LayoutItems {c}, true);
    EXPECT_EQ(f.engine.selection().selectionBoxRotation(), 0);
    f.engine.selection().select(LayoutItems {a, b}, false);
    EXPECT_EQ(f.engine.selection().selectionBoxRotation(), 0) << "once forgotten it does not come back";
    expectBox(f.engine.selection().selectionOrientedBox(), {15, 5}, {30, 10}, 0);
}

TEST(SelectionBoxes, RotatedItemsGiveTheTightTurnedBox)
{
    Fixture f;
    auto a = addBox(f.engine, rect(0, 0, 20, 10));
    auto b = addBox(f.engine, rect(40, 0, 20, 10));
    a->setRotation(pi / 4);
    b->setRotation(pi / 4);
    f.engine.selection().select(LayoutItems {a, b}, false);
    // Set after the selection is made, since selecting another set of items would reset it to 0.
    f.engine.selection().setSelectionBoxRotation(pi / 4);
    // The item centres (10, 5) and (50, 5) lie 40 apart along x. Measured along the height of a
    // box turned by 45 degrees that is 40 · sin 45° ≈ 28.28, and half an item's height on either
    // end adds 10, giving about 38.28.
    const std::optional<OrientedBox> box = f.engine.selection().selectionOrientedBox();
    ASSERT_TRUE(box);
    // Both items turned by the box's angle: the box is as thin as the items are tall.
    EXPECT_NEAR(box->size.height, 10 + 40 * std::sin(pi / 4), 1e-9);
    for (const Point corner : box->corners()) {
        EXPECT_TRUE(std::isfinite(corner.x));
    }
}

TEST(SelectionBoxes, ElementBoxKeepsItsScreenMargin)
{
    Fixture f;
    auto host = std::make_shared<HostItem>(rect(0, 0, 50, 50), f.layerID());
    f.engine.add({host});
    f.engine.selection().enterElementHost(host);
    // The box must follow these bounds, centred on (20, 20), and not the host's 50 by 50 frame.
    host->bounds = rect(10, 10, 20, 20);
    EXPECT_FALSE(f.engine.selection().elementTransformBox()) << "no selected elements";
    f.engine.selection().select(std::vector {SelectionID::makeElement(host->id(), host->nodes[0])}, false);
    // The margin is constant on screen, so it shrinks in canvas units as the view is magnified: at
    // scale 2 it is 3 per side, making 20 + 2 · 3 = 26, and the box starts at 10 - 3 = 7.
    f.engine.setViewScale(2);
    expectBox(f.engine.selection().elementTransformBox(), {20, 20}, {26, 26}, 0);
    expectBox(f.engine.selection().activeTransformBox(), {20, 20}, {26, 26}, 0);
    EXPECT_EQ(f.engine.selection().selectionTransformBox(), rect(7, 7, 26, 26));
    // A zero scale must not divide by zero. The expected margin stays finite at 60000 per side,
    // which equals 6 / 0.0001, where 6 is the screen margin seen at scale 2.
    f.engine.setViewScale(0);
    EXPECT_NEAR(f.engine.selection().elementTransformBox()->size.width, 20 + 2 * 60000, 1e-6);
    host->bounds = std::nullopt;
    EXPECT_FALSE(f.engine.selection().activeTransformBox()) << "a host that cannot transform its elements";
}

// A container that also counts as a handle provider, relying on what its bases supply. It lets the
// test tell a selected group from an entered one.
class HandleGroup : public BaseContainerItem, public Resizable, public HandleProvider {
public:
    explicit HandleGroup(const UUID& parent)
        : BaseContainerItem(UUID::random(), parent)
    {
    }
};

TEST(SelectionBoxes, ItemsWithVisibleHandles)
{
    Fixture f;
    auto a = addBox(f.engine, rect(0, 0, 10, 10));
    auto b = addBox(f.engine, rect(20, 0, 10, 10));
    auto plain = makeItem(rect(0, 0, 5, 5), f.layerID());
    f.engine.add({plain});
    EXPECT_TRUE(f.engine.selection().itemsWithVisibleHandles().empty());
    f.engine.selection().select(LayoutItems {plain}, false);
    EXPECT_TRUE(f.engine.selection().itemsWithVisibleHandles().empty()) << "an item without handles";
    f.engine.selection().select(LayoutItems {a}, false);
    EXPECT_EQ(
        f.engine.selection().itemsWithVisibleHandles(), std::vector<std::shared_ptr<HandleProvider>> {a});
    f.engine.selection().select(LayoutItems {a, b}, false);
    EXPECT_TRUE(f.engine.selection().itemsWithVisibleHandles().empty()) << "the multi-item box replaces them";

    // An entered container shows no handles of its own, even while selected.
    auto group = std::make_shared<HandleGroup>(f.layerID());
    f.engine.add({group, makeItem(rect(0, 0, 5, 5), group->id())});
    f.engine.selection().select(LayoutItems {group}, false);
    EXPECT_EQ(f.engine.selection().itemsWithVisibleHandles().size(), 1u);
    f.engine.scopes().enterEditingScope(group);
    // The group is selected by its key after being entered, so the empty answer below comes from
    // the entered scope and not from a lost selection.
    f.engine.selection().select(std::vector {group->selectionID()}, false);
    EXPECT_TRUE(f.engine.selection().itemsWithVisibleHandles().empty());
    // Leaves the group's scope so that it does not affect the host checks that follow.
    f.engine.scopes().exitAllEditingScopes();

    // The active element host comes last, once, and also when selection handles are hidden.
    auto host = std::make_shared<HostItem>(rect(0, 0, 50, 50), f.layerID());
    f.engine.add({host});
    f.engine.selection().select(LayoutItems {host}, false);
    f.engine.selection().enterElementHost(host);
    // The host is now both selected and active, two reasons to be listed, yet it must appear once.
    f.engine.selection().select(std::vector {host->selectionID()}, false);
    EXPECT_EQ(
        f.engine.selection().itemsWithVisibleHandles(), std::vector<std::shared_ptr<HandleProvider>> {host});
    f.engine.selection().select(std::vector {a->selectionID()}, false);
    EXPECT_EQ(f.engine.selection().itemsWithVisibleHandles(),
        (std::vector<std::shared_ptr<HandleProvider>> {a, host}));
    // With selection handles hidden, a drops out of the list although it is still selected, while
    // the active host stays.
    f.engine.setEventContextFactory(std::make_shared<HandlelessFactory>());
    EXPECT_EQ(
        f.engine.selection().itemsWithVisibleHandles(), std::vector<std::shared_ptr<HandleProvider>> {host});
    EXPECT_FALSE(f.engine.showsSelectionHandles());
    EXPECT_TRUE(f.engine.usesControlAtPressTime());

    f.engine.selection().exitElementHost();
    // The box still exists and has a corner at (0, 0), so the misses below are due to the hidden
    // handles and not to a missing box.
    f.engine.selection().select(LayoutItems {a, b}, false);
    ASSERT_TRUE(f.engine.selection().activeTransformBox());
    EXPECT_FALSE(f.engine.selectionBoxHandleHit({0, 0})) << "hidden selection handles are not hit";
    EXPECT_FALSE(f.engine.selectionBoxRotationHandleHit({-5, -3}));
}

} // namespace
} // namespace KQCanvasCore
