/*
 * Checks which context menu the canvas offers for a guide, a locked object, path nodes or empty
 * space, and how the shared entries, ruler menus and targets are put together. Tests on the
 * fixture open a document, set up a selection and ask for a menu at a point; the model tests fill
 * a bare Menu and need no document. Both kinds compare the titles as a flat list in which
 * separators show as "-", so order and grouping are checked together.
 */
#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

#include <vector>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeModel;
using platform::Menu;
using platform::Rect;
using Testing::EditCommandTest;

// A guide one unit high at y 40 that reports the identifier it was given, or none, so that both
// kinds of hit can be tried.
class TestGuideItem final : public KQCanvasCore::LayoutItem, public GuideIdentifying {
public:
    TestGuideItem(std::optional<platform::UUID> guide, platform::UUID parent)
        : LayoutItem(platform::UUID::random(), Rect::make(0, 40, 100, 1), parent)
        , m_guide(guide)
    {
    }
    std::optional<platform::UUID> guideIdentifier() const override { return m_guide; }

private:
    std::optional<platform::UUID> m_guide;
};

// Titles in order, "-" for a separator.
std::vector<std::string> titles(const Menu& menu)
{
    std::vector<std::string> found;
    for (const auto& item : menu.items())
        found.push_back(item->isSeparator() ? "-" : item->title());
    return found;
}

class CanvasContextMenusTest : public EditCommandTest {
protected:
    // Without an explicit hit the menu has only the point and the current selection to go by.
    std::shared_ptr<Menu> menuAt(platform::Point point,
        std::optional<KQCanvasCore::SelectionID> hit = std::nullopt, const CanvasMenuOffers& offers = {})
    {
        return CanvasContextMenus::canvasMenu(*viewModel, point, hit, engine(), offers);
    }
};

TEST_F(CanvasContextMenusTest, AGuideHitSelectsTheGuideAndOffersItsFourEntries)
{
    // The shape is needed only for its container ID, which both guides take as their parent, and
    // that can be looked up only after open().
    const auto shape = addShape(Rect::make(0, 0, 10, 10));
    open();
    const auto parent = viewModel->items().item(shape->id())->parentContainerID();
    const auto guideID = platform::UUID::random();
    const auto guide = std::make_shared<TestGuideItem>(guideID, parent);
    const auto anonymous = std::make_shared<TestGuideItem>(std::nullopt, parent);
    engine().add({guide, anonymous});

    const auto menu = menuAt({50, 40}, guide->selectionID());
    EXPECT_EQ(titles(*menu),
        (std::vector<std::string> {"Edit Position\u2026", "Delete Guide", "-", "Lock Guides"}));
    EXPECT_EQ(menu->items()[1]->action(), "delete:");
    // Asking for the menu also selects the guide, so its entries have something to act on.
    EXPECT_EQ(
        viewModel->presentation().selectedGuide(), CanvasPresentation::GuideSelection::userGuide(guideID));

    // The point is far from the guide's frame, but the hit names the guide, so it is the absent
    // identifier that leads to the empty-canvas menu.
    EXPECT_EQ(titles(*menuAt({500, 500}, anonymous->selectionID())).front(), "Paste")
        << "a guide without identifier falls through to the empty-canvas menu";
}

TEST_F(CanvasContextMenusTest, ALockedObjectUnderThePointIsOfferedForUnlockingAboveTheMenu)
{
    const auto locked = addShape(Rect::make(0, 0, 20, 20), 1, [](ShapeModel& s) { s.setLocked(true); });
    const auto other = addShape(Rect::make(50, 50, 10, 10));
    open();
    // Selecting the other shape shows that the locked one is found by the point and not through
    // the selection.
    select({other->id()});
    const auto menu = menuAt({10, 10});
    const auto entries = titles(*menu);
    // Stops the test before the indexing below could run past the end.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], "Unlock Object");
    EXPECT_EQ(entries[1], "-");
    EXPECT_EQ(entries[2], "Cut") << "the selection entries follow";
    // any_cast matches the exact stored type, so the entry has to hold a pointer to the base model
    // class; a pointer to ShapeModel would give null here.
    const auto* model = std::any_cast<std::shared_ptr<KQFile::CollectableModelObject>>(
        &menu->items()[0]->representedObject());
    ASSERT_TRUE(model);
    EXPECT_EQ((*model)->id(), locked->id());

    // Selecting an empty list without extending clears the selection.
    engine().selection().select(KQCanvasCore::LayoutItems {}, false);
    EXPECT_EQ(titles(*menuAt({10, 10}))[0], "Unlock Object") << "over empty canvas too";
    EXPECT_EQ(titles(*menuAt({200, 200}))[0], "Paste");

    // A bare layout item with a random ID has no model object behind it, although it is locked and
    // lies under the point.
    const auto modelless = std::make_shared<KQCanvasCore::LayoutItem>(platform::UUID::random(),
        Rect::make(100, 100, 10, 10), viewModel->items().item(other->id())->parentContainerID());
    modelless->setLocked(true);
    engine().add({modelless});
    EXPECT_EQ(titles(*menuAt({105, 105}))[0], "Paste") << "nothing to unlock without a model object";
}

TEST_F(CanvasContextMenusTest, EditingPathNodesShowsTheNodeMenuEvenOverALockedObject)
{
    addShape(Rect::make(0, 0, 20, 20), 1, [](ShapeModel& s) { s.setLocked(true); });
    // The initial 1 by 1 rectangle is replaced by an editable square from 40 to 60, which gives
    // the path nodes to edit.
    const auto square = *OrvaneCore::ShapeGeometry::rectangle(Rect::make(40, 40, 20, 20))
                             .asEditablePath(OrvaneCore::CornerStyle::circular);
    const auto path = addShape(Rect::make(0, 0, 1, 1), 2, [&](ShapeModel& s) { s.setGeometry(square); });
    open();
    // Node editing has to start before the menu is requested. The point then lies over the locked
    // shape and outside the square, yet no unlock entry appears.
    engine().selection().enterElementHost(viewModel->items().item(*path));
    EXPECT_EQ(titles(*menuAt({10, 10})),
        (std::vector<std::string> {"Toggle Smooth/Corner Point", "Reverse Path Direction", "Join",
            "Close Path", "-", "Break Out Subpath", "-", "Delete"}));
}

TEST(CanvasContextMenusModelTest, SelectionEntriesShowTheOfferedEntriesOnly)
{
    Menu plain;
    CanvasContextMenus::appendSelectionItems(plain, {});
    // With default offers none of the optional entries appear, so this is the fixed skeleton of
    // the menu.
    const std::vector<std::string> head {"Cut", "Copy", "Paste", "Paste in Place", "Paste in Front",
        "Paste Behind", "Duplicate", "Delete", "-", "Group", "Ungroup", "Lock Object", "Hide Object", "-",
        "Arrange", "Align", "Distribute", "Transform", "-", "Make Clipping Mask", "Release Clipping Mask",
        "-", "Copy Style", "Paste Style", "Select Same", "-", "Path"};
    EXPECT_EQ(titles(plain), head);
    for (const auto& item : plain.items()) {
        if (!item->isSeparator()) {
            // Each entry has either an action or a submenu: an empty action without a submenu
            // would do nothing, and an action beside a submenu fails as well.
            EXPECT_EQ(item->action().empty(), item->submenu() != nullptr) << item->title();
        }
    }

    Menu offered;
    CanvasMenuOffers offers;
    offers.editSelectionTitle = "Edit Group Contents";
    offers.detachTitle = "Detach Adornment";
    offers.canEditClipSlot = true;
    // The entry comes from a function that is called to make the item, not from a finished item.
    offers.dynamicItems.sendToLayer
        = [] { return std::make_shared<platform::MenuItem>("Send to Layer", ""); };
    CanvasContextMenus::appendSelectionItems(offered, offers);
    const auto entries = titles(offered);
    const std::vector<std::string> middle {"-", "Edit Group Contents", "-", "Detach Adornment", "-", "Group"};
    // Searching for an unbroken run checks the neighbours too: both offered entries stand in
    // groups of their own just before "Group". An absent run gives an empty range at the end.
    EXPECT_TRUE(std::ranges::search(entries, middle).begin() != entries.end());
    // Only presence is checked for these. The single clip slot flag accounts for both the mask and
    // the content entry.
    for (const char* title : {"Send to Layer", "Edit Mask Shape", "Edit Clip Content"})
        EXPECT_NE(std::ranges::find(entries, title), entries.end()) << title;
    EXPECT_EQ(offered.itemWithTitle("Edit Group Contents")->action(), "editSelectedItem:");
}

TEST(CanvasContextMenusModelTest, RulerMenusAddAGuideAcrossTheRuler)
{
    using Axis = OrvaneCore::GuideLine::Axis;
    // A guide runs across the ruler it is added from: position 120 on the horizontal ruler asks
    // for a vertical guide at 120.
    for (const auto& [ruler, axis] : {std::pair {CanvasContextMenus::Ruler::horizontal, Axis::vertical},
             std::pair {CanvasContextMenus::Ruler::vertical, Axis::horizontal}}) {
        const auto menu = CanvasContextMenus::rulerMenu(ruler, 120);
        EXPECT_EQ(titles(*menu),
            (std::vector<std::string> {"Add Guide Here", "-", "Lock Guides", "Show Grid", "Snap to Grid",
                "Snap to Smart Guides", "-", "Clear All Guides"}));
        const auto* request = std::any_cast<RulerGuideRequest>(&menu->items()[0]->representedObject());
        ASSERT_TRUE(request);
        EXPECT_EQ(*request, (RulerGuideRequest {axis, 120}));
    }
}

TEST(CanvasContextMenusModelTest, RetargetingReachesSubmenusAndKeepsExplicitTargets)
{
    Menu menu;
    CanvasContextMenus::appendSelectionItems(menu, {});
    // The test only compares these pointers, so it is enough that they differ from each other and
    // from null.
    platform::Responder* explicitTarget = reinterpret_cast<platform::Responder*>(0x10);
    menu.items()[0]->setTarget(explicitTarget);
    platform::Responder* target = reinterpret_cast<platform::Responder*>(0x20);
    CanvasContextMenus::retarget(menu, target);
    // An entry that already has a target keeps it; the next one had none and takes the new one.
    EXPECT_EQ(menu.items()[0]->target(), explicitTarget);
    EXPECT_EQ(menu.items()[1]->target(), target);
    const auto* arrange = menu.itemWithTitle("Arrange");
    ASSERT_TRUE(arrange && arrange->submenu());
    EXPECT_EQ(arrange->target(), nullptr) << "a submenu item sends nothing";
    EXPECT_EQ(arrange->submenu()->items()[0]->target(), target);
}

} // namespace
} // namespace OrvaneAppKit
