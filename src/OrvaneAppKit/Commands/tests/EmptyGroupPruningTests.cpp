/*
 * Checks when a group that has lost its last member is removed, and that the removal shares an
 * undo step with what caused it. An empty group survives while its editing scope is open or a
 * change group is still running, and goes once that ends. Undo must bring the group back without
 * pruning it again. Some tests attach EmptyGroupPruning themselves to reach its state, others rely
 * on open() alone; either way the view model must be open first.
 */
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/PaletteMoves.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/EmptyGroupPruning.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "platform/foundation/NotificationCenter.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeModel;
using platform::Rect;
using Testing::EditCommandTest;

class EmptyGroupPruningTest : public EditCommandTest {
protected:
    std::shared_ptr<EmptyGroupPruning> pruning;

    // attach() takes the view model, which is null before open(), so the order is fixed.
    void openWithPruning()
    {
        open();
        pruning = EmptyGroupPruning::attach(viewModel);
    }
    // Looks the item up on each call instead of keeping it, so checks made after a deletion or an
    // undo see the item that is current then.
    std::shared_ptr<OrvaneGroupItem> groupItem(const KQFile::ModelID& id)
    {
        return viewModel->items().groupItemsByID()[id];
    }
};

TEST_F(EmptyGroupPruningTest, AGroupEmptiedFromInsideGoesWhenLeftAndUndoComesBackIntoIt)
{
    const auto group = addGroup();
    const auto member
        = addShape(Rect::make(10, 10, 20, 20), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    openWithPruning();
    asOneEvent([&] { engine().scopes().enterEditingScope(groupItem(group->id())); });
    // Measured while the member still exists. After the deletion there is no content left to
    // derive bounds from, so equality below shows that the open group keeps its old frame.
    const Rect frame = groupItem(group->id())->localBounds();

    select({member->id()});
    asOneEvent([&] { DeleteCommands(*viewModel).deleteSelection(); });
    ASSERT_TRUE(controller().groups()->objectWithID(group->id())) << "its scope is open";
    EXPECT_EQ(groupItem(group->id())->localBounds(), frame) << "the frame stays";

    // Leaving the scope ends the protection, and the removal lands in this event's undo group
    // under its own name.
    asOneEvent([&] { engine().scopes().exitEditingScope(); });
    EXPECT_FALSE(controller().groups()->objectWithID(group->id()));
    EXPECT_EQ(document.undo->undoActionName(), "Remove Empty Group");

    // One undo reverts the whole exit event: the group returns and its scope is entered again,
    // with the frame it had before.
    document.undo->undo();
    ASSERT_TRUE(controller().groups()->objectWithID(group->id()));
    EXPECT_EQ(engine().scopes().currentEditingScope(), groupItem(group->id())) << "the scope is open again";
    EXPECT_EQ(groupItem(group->id())->localBounds(), frame);
}

TEST_F(EmptyGroupPruningTest, LeavingAScopeRemovesOnlyEmptyGroupsElsewhere)
{
    const auto group = addGroup();
    addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    openWithPruning();
    engine().scopes().enterEditingScope(groupItem(group->id()));
    // The undo group is opened by hand here, with the same begin and end calls that asOneEvent
    // makes. The group still has a member, so leaving it must neither remove it nor name the step.
    document.undo->beginUndoGrouping();
    engine().scopes().exitEditingScope();
    document.undo->endUndoGrouping();
    EXPECT_TRUE(controller().groups()->objectWithID(group->id()));
    EXPECT_NE(document.undo->undoActionName(), "Remove Empty Group");

    // This group never had a member, so no departure could trigger its removal. It goes when the
    // scope of another, filled group is left, which shows that the exit looks beyond the group
    // being left.
    const auto empty = addGroup();
    engine().scopes().enterEditingScope(groupItem(group->id()));
    asOneEvent([&] { engine().scopes().exitEditingScope(); });
    EXPECT_FALSE(controller().groups()->objectWithID(empty->id()));
    EXPECT_EQ(document.undo->undoActionName(), "Remove Empty Group");
}

TEST_F(EmptyGroupPruningTest, MovingTheLastImageOutRemovesTheGroupInTheSameStep)
{
    const auto group = addGroup();
    const auto image = controller().images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& i) {
        i.setParentLayerID(layer->id());
        i.setParentGroupID(group->id());
        i.setFrame(Rect::make(0, 0, 5, 5));
    });
    openWithPruning();
    // The move and its name come from the command, while the pruning joins the same undo group.
    // The step must still read as the move, and one undo must restore both the group and the
    // image's parent.
    asOneEvent([&] {
        controller().performChangeGroup([&] { image->setParentGroupID(std::nullopt); });
        nameUndoStep(controller(), "Move");
    });
    EXPECT_FALSE(controller().groups()->objectWithID(group->id()));
    EXPECT_EQ(document.undo->undoActionName(), "Move");
    document.undo->undo();
    EXPECT_TRUE(controller().groups()->objectWithID(group->id()));
    EXPECT_EQ(image->parentGroupID(), group->id()) << "undo does not remove it again";
}

TEST_F(EmptyGroupPruningTest, ARebuildRemovesNoGroupWhoseScopeItReopens)
{
    const auto group = addGroup();
    const auto member
        = addShape(Rect::make(10, 10, 20, 20), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    openWithPruning();
    asOneEvent([&] { engine().scopes().enterEditingScope(groupItem(group->id())); });
    // Empties the group while its scope is open, which leaves it in the state where a scope exit
    // would remove it. The rebuild below must not count as such an exit.
    select({member->id()});
    asOneEvent([&] { DeleteCommands(*viewModel).deleteSelection(); });

    bool suspendedDuringRebuild = false;
    // The flag is accumulated with an or, so a later notification that arrives after the
    // suspension has ended cannot wipe out an earlier true.
    const auto observer = viewModel->modelDidChange().connect(
        [&] { suspendedDuringRebuild |= pruning->state().isSuspended; });
    asOneEvent([&] { viewModel->rebuild(); });
    EXPECT_TRUE(suspendedDuringRebuild);
    // The suspension must end with the rebuild, or later scope exits would prune nothing.
    EXPECT_FALSE(pruning->state().isSuspended);
    ASSERT_TRUE(controller().groups()->objectWithID(group->id()));
    EXPECT_NE(document.undo->undoActionName(), "Remove Empty Group");
}

TEST_F(EmptyGroupPruningTest, AGroupLeftByItsLastMemberGoesWhateverKindTheMemberIs)
{
    // leave fills the given group with one member and returns the action that takes that member
    // away. Splitting the two lets the loop check that the group has an item before it is emptied.
    struct Case {
        const char* name;
        std::function<std::function<void()>(const OrvaneCore::GroupModel&)> leave;
    };
    const Case cases[] = {
        {"a shape moves out",
            [&](const OrvaneCore::GroupModel& group) -> std::function<void()> {
                const auto shape = addShape(
                    Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group.id()); });
                return [shape] { shape->setParentGroupID(std::nullopt); };
            }},
        {"a shape is deleted",
            [&](const OrvaneCore::GroupModel& group) -> std::function<void()> {
                const auto shape = addShape(
                    Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group.id()); });
                // The shape is captured by value because this closure runs after the function that
                // created it has returned.
                return [this, shape] { controller().shapes()->deleteObject(shape); };
            }},
        {"a group moves out",
            [&](const OrvaneCore::GroupModel& group) -> std::function<void()> {
                const auto inner = addGroup(group.id());
                // Gives the inner group content of its own, so it is not itself an empty group
                // when it moves out.
                addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(inner->id()); });
                return [inner] { inner->setParentGroupID(std::nullopt); };
            }},
        {"a clip mask moves out",
            [&](const OrvaneCore::GroupModel& group) -> std::function<void()> {
                const auto clip
                    = controller().clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& made) {
                          made.setParentLayerID(layer->id());
                          made.setParentGroupID(group.id());
                      });
                // The shape is tied to the clip mask, not to the group, so the mask is the group's
                // one direct member.
                addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setClipMaskID(clip->id()); });
                return [clip] { clip->setParentGroupID(std::nullopt); };
            }},
    };
    // The test attaches no pruning here, so the removals below depend on what opening the document
    // sets up.
    open();
    for (const auto& each : cases) {
        const auto group = addGroup();
        const auto leave = each.leave(*group);
        ASSERT_TRUE(groupItem(group->id())) << each.name;
        // Called with neither a change group nor an undo group around it, so the removal must work
        // for a bare model edit too.
        leave();
        EXPECT_FALSE(controller().groups()->objectWithID(group->id()))
            << each.name << ", outside any change group";
    }
}

TEST_F(EmptyGroupPruningTest, APaletteMoveKeepsAGroupItRefillsAndRemovesOneItLeavesEmptyOnceDone)
{
    const auto group = addGroup();
    const auto inside
        = addShape(Rect::make(0, 0, 4, 4), 1, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    const auto outside = addShape(Rect::make(10, 0, 4, 4), 2);
    open();
    LayersPaletteTree tree {*viewModel};
    PaletteMoves moves {*viewModel, tree};

    // Emptied and filled again inside one change group, as a command's steps are.
    asOneEvent([&] {
        // The group is empty between the two edits. Judging it at that moment would delete the
        // group that the second edit is about to refill, so the decision has to wait until the
        // outermost change is complete.
        controller().performChangeGroup([&] {
            inside->setParentGroupID(std::nullopt);
            EXPECT_TRUE(controller().groups()->objectWithID(group->id())) << "not while the change is open";
            outside->setParentGroupID(group->id());
        });
    });
    ASSERT_TRUE(controller().groups()->objectWithID(group->id()));

    // After the swap, outside is the group's sole member, so moving it to the layer at index 0
    // empties the group for good.
    asOneEvent([&] { moves.moveNodes({PaletteNode(outside)}, PaletteNode(layer), 0); });
    EXPECT_FALSE(controller().groups()->objectWithID(group->id())) << "left empty by the move";
    EXPECT_EQ(document.undo->undoActionName(), "Reorder") << "removed inside the move's own step";

    // A single undo covers both the move and the removal. The group must exist again with outside
    // in it, and the changes made by undo must not set off another removal.
    document.undo->undo();
    ASSERT_TRUE(controller().groups()->objectWithID(group->id()));
    EXPECT_EQ(outside->parentGroupID(), group->id()) << "undo does not remove it again";
}

} // namespace
} // namespace OrvaneAppKit
