/*
 * Runs the window controller's editing commands on a live document and checks menu validation,
 * selection, model counts, undo names and the floating displays. EditingWindow swaps the
 * controller's two pasteboards for in-memory ones, so copied content stays inside one test.
 * Commands are named by action strings: enabled() asks the controller's validation, while choose()
 * performs the action and then settles the window. Selection, pasteboards and undo history carry
 * over from step to step, so the order of the commands within a test matters.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Window/tests/WindowTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Pasteboard.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using OrvaneAppKit::Testing::WindowFixture;

// The two getters capture `this` and return references to the members below, so the object has to
// stay where it was built for as long as the controller uses them.
struct EditingWindow : WindowFixture {
    platform::MemoryPasteboard general;
    platform::MemoryPasteboard style;

    EditingWindow()
    {
        controller->generalPasteboard = [this]() -> platform::Pasteboard& { return general; };
        controller->stylePasteboard = [this]() -> platform::Pasteboard& { return style; };
        settle();
    }

    // Builds a throwaway menu item and only asks for its validation; the action is not performed.
    // `represented` carries the command's argument, such as the variant to insert, and is an empty
    // std::any for commands that need none.
    bool enabled(const char* action, std::any represented = {})
    {
        platform::MenuItem item(action, action);
        item.setRepresentedObject(std::move(represented));
        return controller->validateMenuItem(item);
    }

    // One menu choice, as one undo step, the way a person's click is.
    void choose(const char* action, std::any represented = {})
    {
        platform::MenuItem item(action, action);
        item.setRepresentedObject(std::move(represented));
        document.undo->beginUndoGrouping();
        controller->performAction(action, &item);
        document.undo->endUndoGrouping();
        // Settling comes after the group is closed, so whatever the event loop does later is not
        // counted into this undo step.
        settle();
    }

    // Counts shapes across the document, whereas selectionCount() counts selected items. The two
    // match after Select All while the shapes are ungrouped, but a selected group counts as one
    // item whatever it holds.
    std::size_t shapeCount() const { return document.controller->shapes()->all().size(); }
    std::size_t groupCount() const { return document.controller->groups()->all().size(); }
    std::size_t selectionCount() const { return viewModel->engine()->selectedItems().size(); }
};

TEST(WindowEditingCommands, SelectAllCopyPasteGroupUngroupAndDeleteGoThroughTheViewModel)
{
    EditingWindow f;
    const std::size_t shapes = f.shapeCount();
    // With a single shape the selection would be 1 both before and after grouping, and the check
    // for one selected item would prove nothing.
    ASSERT_GE(shapes, 2U);

    for (const char* action : {"copy:", "cut:", "duplicateSelection:", "delete:", "groupSelection:",
             "ungroupSelection:", "deselectAll:", "pasteInPlace:", "paste:"})
        EXPECT_FALSE(f.enabled(action)) << action << " with nothing selected and nothing copied";
    ASSERT_TRUE(f.enabled("selectAll:"));
    f.choose("selectAll:");
    EXPECT_EQ(f.selectionCount(), shapes);
    EXPECT_TRUE(f.enabled("copy:"));
    EXPECT_TRUE(f.enabled("groupSelection:"));
    EXPECT_FALSE(f.enabled("ungroupSelection:"));

    f.choose("copy:");
    EXPECT_TRUE(f.enabled("paste:"));
    EXPECT_TRUE(f.enabled("pasteInPlace:")) << "the canvas's own objects are on the pasteboard";
    // With 3 shapes, for example, this gives 6 in the document with the 3 new ones selected, and
    // the undo below brings the count back to 3.
    f.choose("pasteInPlace:");
    EXPECT_EQ(f.shapeCount(), 2 * shapes);
    EXPECT_EQ(f.selectionCount(), shapes) << "the pasted objects are selected";
    f.document.undo->undo();
    f.settle();
    EXPECT_EQ(f.shapeCount(), shapes);

    // The undo took the pasted, selected shapes away, so the selection is made afresh before
    // grouping.
    f.choose("selectAll:");
    const std::size_t groups = f.groupCount();
    f.choose("groupSelection:");
    EXPECT_EQ(f.groupCount(), groups + 1);
    EXPECT_EQ(f.selectionCount(), 1U);
    EXPECT_EQ(f.document.undo->undoActionName(), "Group");
    ASSERT_TRUE(f.enabled("ungroupSelection:"));
    f.choose("ungroupSelection:");
    EXPECT_EQ(f.groupCount(), groups);
    EXPECT_EQ(f.selectionCount(), shapes);

    // Ungrouping left all the original shapes selected, so each gets a duplicate. With 3 shapes
    // the count goes from 3 to 6, and Delete brings it back to 3, because the selection has moved
    // to the duplicates.
    f.choose("duplicateSelection:");
    EXPECT_EQ(f.shapeCount(), 2 * shapes);
    f.choose("delete:");
    EXPECT_EQ(f.shapeCount(), shapes) << "only the duplicates were selected";
    EXPECT_EQ(f.document.undo->undoActionName(), "Delete");

    // Something has to be selected first: the loop at the top showed that deselectAll: is refused
    // on an empty selection.
    f.choose("selectAll:");
    ASSERT_TRUE(f.enabled("deselectAll:"));
    f.choose("deselectAll:");
    EXPECT_EQ(f.selectionCount(), 0U);
}

TEST(WindowEditingCommands, CopyStyleNeedsOneShapeAndPasteStyleFollowsTheStylePasteboard)
{
    EditingWindow f;
    auto& engine = *f.viewModel->engine();
    EXPECT_FALSE(f.enabled("copyStyle:"));
    EXPECT_FALSE(f.enabled("pasteStyle:"));
    // It doesn't matter which shape this is, so the first in the map is taken. The map must not be
    // empty, since begin() could then not be dereferenced.
    const auto first = f.viewModel->shapeItemsByID().begin()->second;
    engine.select(KQCanvasCore::LayoutItems {first}, false);
    ASSERT_TRUE(f.enabled("copyStyle:"));
    f.choose("copyStyle:");
    EXPECT_TRUE(f.general.types().empty()) << "the style goes to its own pasteboard";
    EXPECT_FALSE(f.style.types().empty());

    f.choose("selectAll:");
    EXPECT_FALSE(f.enabled("copyStyle:")) << "several shapes have no one style";
    // Unlike copying, pasting a style accepts several shapes at once; it was refused at the start
    // of the test, when no style had been copied and nothing was selected.
    ASSERT_TRUE(f.enabled("pasteStyle:"));
    f.choose("pasteStyle:");
    EXPECT_EQ(f.document.undo->undoActionName(), "Paste Style");
}

TEST(WindowEditingCommands, ProxyItemsAreEnabledOnlyForTargetsThatDoNotLeadBack)
{
    EditingWindow f;
    ASSERT_FALSE(f.viewModel->canInsertProxy(*f.variant));
    EXPECT_FALSE(f.enabled("insertProxyOfVariant:", f.variant)) << "a symbol cannot show itself";
    EXPECT_FALSE(f.enabled("insertProxyOfVariant:")) << "an item without its variant";

    const auto other = f.viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
    f.settle();
    // Adding the variant must leave the first one being edited. If editing had moved to `other`,
    // the insertion below would be the self-reference refused above.
    ASSERT_EQ(f.viewModel->activeAlternate()->parentVariant(), f.variant);
    ASSERT_TRUE(f.enabled("insertProxyOfVariant:", other));
    f.choose("insertProxyOfVariant:", other);
    EXPECT_EQ(f.document.controller->proxies()->all().size(), 1U);
    EXPECT_EQ(f.document.undo->undoActionName(), "Insert Proxy");
}

TEST(WindowEditingCommands, TheWeightEditDisplayShowsWhileAnUnlinkedShapeIsSelected)
{
    EditingWindow f;
    EXPECT_TRUE(f.controller->weightEditHUD().isHidden());
    EXPECT_TRUE(f.controller->variableHUD().isHidden());
    EXPECT_FALSE(f.enabled("resetPositionAcrossWeights:"));

    const auto item = f.viewModel->shapeItemsByID().begin()->second;
    const auto shape = item->model();
    ASSERT_TRUE(shape);
    f.viewModel->engine()->select(KQCanvasCore::LayoutItems {item}, false);
    // The link is switched off directly on the model, not through a menu command, so the test
    // controls the exact state that the display reacts to.
    f.document.controller->performChangeGroup([&] { shape->setLinkGeometryAcrossWeights(false); });
    f.settle();
    // The refresh is called directly, so the check does not depend on the change above having
    // triggered one.
    f.controller->refreshBottomHUDs();
    EXPECT_FALSE(f.controller->weightEditHUD().isHidden());
    EXPECT_TRUE(f.enabled("resetPositionAcrossWeights:"));

    // Resetting links the shape's geometry again, and that alone must hide the display: the test
    // makes no change to the selection here.
    f.choose("resetPositionAcrossWeights:");
    EXPECT_TRUE(shape->linkGeometryAcrossWeights());
    f.controller->refreshBottomHUDs();
    EXPECT_TRUE(f.controller->weightEditHUD().isHidden());
}

TEST(WindowEditingCommands, TheLinkSwitchFollowsTheSelectedShapeAndUnlinksIt)
{
    EditingWindow f;
    EXPECT_TRUE(f.controller->linkHUD().isHidden()) << "nothing selected";
    const auto item = f.viewModel->shapeItemsByID().begin()->second;
    const auto shape = item->model();
    ASSERT_TRUE(shape);
    ASSERT_TRUE(shape->linkGeometryAcrossWeights());
    f.viewModel->engine()->select(KQCanvasCore::LayoutItems {item}, false);
    f.settle();
    ASSERT_FALSE(f.controller->linkHUD().isHidden());
    // Segment 0 shows a linked shape and segment 1 an unlinked one, as the checks before and after
    // the click confirm.
    EXPECT_EQ(f.controller->linkControl().selectedSegment(), 0);

    QToolButton* unlink = f.controller->linkControl().segment(1);
    ASSERT_TRUE(unlink);
    // The click doesn't go through choose(), so the undo group around it is opened and closed
    // here.
    f.document.undo->beginUndoGrouping();
    OrvaneTestSupport::UiTestDriver::click(*unlink, unlink->rect().center());
    f.document.undo->endUndoGrouping();
    f.settle();
    EXPECT_FALSE(shape->linkGeometryAcrossWeights());
    EXPECT_EQ(f.document.undo->undoActionName(), "Unlink Weights");
    EXPECT_EQ(f.controller->linkControl().selectedSegment(), 1);

    // Selecting an empty list clears the selection. The switch must then hide even though the
    // shape stays unlinked, because its visibility follows the selection.
    f.viewModel->engine()->select(KQCanvasCore::LayoutItems {}, false);
    f.settle();
    EXPECT_TRUE(f.controller->linkHUD().isHidden());
}

} // namespace
