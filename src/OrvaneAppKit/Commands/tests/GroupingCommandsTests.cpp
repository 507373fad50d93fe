/*
 * Exercises grouping and ungrouping through the command layer, on a document built from shapes,
 * groups, proxies and a clip mask. The tests add model objects first, then call open(), select by
 * id and run the command inside asOneEvent. They then read the results back from three places: the
 * model's parent ids, the canvas engine's selection and bounds, and the undo stack. Snapshots
 * taken just before a command are compared after one undo, so a command that left a second step or
 * a stray change behind would fail.
 */
#include "OrvaneAppKit/Commands/GroupingCommands.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeModel;
using platform::Rect;
using Testing::EditCommandTest;
using Testing::modelSnapshot;

class GroupingCommandsTest : public EditCommandTest {
protected:
    // Builds a new GroupingCommands for every call, so whatever passes from a canGroup check to
    // the command that follows it lives in the view model, not in the command object.
    GroupingCommands commands() { return GroupingCommands(*viewModel); }
    // The id must belong to an item the view model currently holds, because the lookup result is
    // dereferenced unchecked.
    Rect canvasBounds(const KQFile::ModelID& id)
    {
        return engine().canvasVisualBounds(*viewModel->items().item(id));
    }
};

TEST_F(GroupingCommandsTest, GroupTakesOnlyTopLevelObjectsAndSitsWhereTheTopmostWas)
{
    // The stacking values 3 and 8 differ so that the group's expected zOrder of 8 can only come
    // from b, the higher of the two.
    const auto a = addShape(Rect::make(0, 0, 4, 4), 3);
    const auto b = addShape(Rect::make(10, 0, 4, 4), 8);
    const auto existing = addGroup();
    const auto nested
        = addShape(Rect::make(20, 0, 4, 4), 1, [&](ShapeModel& s) { s.setParentGroupID(existing->id()); });
    open();
    // Taken after open() so that anything opening changes is already part of the state that undo
    // must return to.
    const auto before = modelSnapshot(controller());
    select({a->id(), nested->id(), b->id()});
    EXPECT_TRUE(commands().canGroup());
    // Starts recording just before the command, after the selection was made, so the last name
    // recorded comes from the grouping.
    Testing::PostedNames posted(viewModel.get());
    asOneEvent([&] { commands().groupSelection(); });

    EXPECT_EQ(document.undo->undoActionName(), "Group");
    EXPECT_EQ(posted.names.back(), Testing::PostedNames::modelDidChange);
    // The optional is dereferenced on the next line, so the test has to stop here if a was not
    // grouped.
    ASSERT_TRUE(a->parentGroupID());
    const auto group = controller().groups()->objectWithID(*a->parentGroupID());
    ASSERT_TRUE(group);
    EXPECT_EQ(b->parentGroupID(), group->id());
    EXPECT_EQ(nested->parentGroupID(), existing->id()) << "a member of another group stays";
    EXPECT_EQ(group->parentLayerID(), layer->id());
    EXPECT_EQ(group->zOrder(), 8);
    // The new group replaces its members in the selection: the expected list holds that one item.
    EXPECT_EQ(engine().selection().selectedItems(),
        KQCanvasCore::LayoutItems {viewModel->items().groupItemsByID()[group->id()]});
    // Joining the group must not move b on the canvas, where it still covers the rectangle it was
    // created with.
    EXPECT_EQ(canvasBounds(b->id()), Rect::make(10, 0, 4, 4));

    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(GroupingCommandsTest, OneTopLevelObjectAndAClipMemberCannotBeGrouped)
{
    const auto a = addShape(Rect::make(0, 0, 4, 4));
    const auto clip = controller().clipMasks()->newObject(
        std::nullopt, [&](OrvaneCore::ClipMaskModel& c) { c.setParentLayerID(layer->id()); });
    const auto member = controller().shapes()->newObject(std::nullopt, [&](ShapeModel& s) {
        s.setGeometry(OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 8, 8)));
        s.setClipMaskID(clip->id());
        s.setClipRole(1);
    });
    open();
    // Building the document may have left undo steps. Clearing them makes canUndo() below a test
    // of groupSelection alone.
    document.undo->removeAllActions();
    // Two objects are selected, but the clip member does not count as groupable, which leaves a
    // alone and below the two that a group needs.
    select({a->id(), member->id()});
    EXPECT_FALSE(commands().canGroup());
    asOneEvent([&] { commands().groupSelection(); });
    EXPECT_FALSE(document.undo->canUndo());
}

TEST_F(GroupingCommandsTest, UngroupKeepsMembersInPlaceAndRehomesProxies)
{
    const auto outer = addGroup();
    const auto group = addGroup(outer->id());
    // A real offset and scale make the bounds checks meaningful: with an identity transform,
    // members would stay in place even if ungrouping dropped the group's transform.
    group->setOffset({100, 50});
    group->setScale({2, 2});
    const auto a
        = addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    const auto b
        = addShape(Rect::make(10, 10, 4, 4), 1, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    const auto proxy = controller().proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& p) { p.setParentGroupID(group->id()); });
    open();
    // Measured while the group's transform still applies. Ungrouping has to carry that transform
    // into the members for these bounds to hold afterwards.
    const Rect aBefore = canvasBounds(a->id());
    const Rect bBefore = canvasBounds(b->id());
    const auto before = modelSnapshot(controller());
    select({group->id()});
    EXPECT_TRUE(commands().canUngroup());
    asOneEvent([&] { commands().ungroupSelection(); });

    EXPECT_EQ(document.undo->undoActionName(), "Ungroup");
    EXPECT_FALSE(controller().groups()->objectWithID(group->id()));
    // Members move up one level, to the parent of the dissolved group, and not to the top level.
    EXPECT_EQ(a->parentGroupID(), outer->id());
    EXPECT_EQ(b->parentGroupID(), outer->id());
    EXPECT_EQ(proxy->parentGroupID(), outer->id()) << "no proxy is left without a parent";
    EXPECT_EQ(canvasBounds(a->id()), aBefore);
    EXPECT_EQ(canvasBounds(b->id()), bBefore);
    // Three objects were rehomed but two are selected, so the proxy is not among the selected
    // items.
    EXPECT_EQ(engine().selection().selectedItems().size(), 2u);

    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(GroupingCommandsTest, UngroupingTwoGroupsIsOneStepSelectingBothMemberSets)
{
    const auto first = addGroup();
    const auto second = addGroup();
    const auto a
        = addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(first->id()); });
    const auto b
        = addShape(Rect::make(9, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(second->id()); });
    open();
    const auto before = modelSnapshot(controller());
    select({first->id(), second->id()});
    asOneEvent([&] { commands().ungroupSelection(); });
    EXPECT_EQ(engine().selection().selectedItems().size(), 2u);
    EXPECT_FALSE(a->parentGroupID());
    EXPECT_FALSE(b->parentGroupID());
    // A single undo must bring back both groups and both memberships, which it could not do if
    // each group were ungrouped in its own step.
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(GroupingCommandsTest, UngroupLeavesTheOverrideParticipationOfShapesAlreadyOverridden)
{
    const auto outer = addGroup();
    // The override sits on the outer group, so it already reaches the shape through the inner
    // group before the ungrouping starts.
    outer->setOverridesChildColours(true);
    outer->setColourOverride(OrvaneCore::ColorOverride {OrvaneCore::Paint::defaultPaint(), std::nullopt});
    const auto inner = addGroup(outer->id());
    const auto excluded = addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) {
        // The shape hangs from the inner group alone, without a parent layer of its own.
        s.setParentLayerID(std::nullopt);
        s.setParentGroupID(inner->id());
        s.setHasFill(false);
    });
    open();
    select({inner->id()});
    asOneEvent([&] { commands().ungroupSelection(); });
    EXPECT_EQ(excluded->parentGroupID(), outer->id());
    EXPECT_FALSE(excluded->hasFill()) << "the override reached it before: its exclusion stands";
}

} // namespace
} // namespace OrvaneAppKit
