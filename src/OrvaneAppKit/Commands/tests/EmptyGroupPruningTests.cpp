#include "OrvaneAppKit/Commands/CommitDiscipline.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/EmptyGroupPruning.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "platform/foundation/NotificationCenter.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeModel;
using platform::Rect;
using Testing::EditCommandTest;

class EmptyGroupPruningTest : public EditCommandTest {
protected:
    std::shared_ptr<EmptyGroupPruning> pruning;

    void openWithPruning()
    {
        open();
        pruning = EmptyGroupPruning::attach(viewModel);
    }
    std::shared_ptr<OrvaneGroupItem> groupItem(const KQFile::ModelID& id)
    {
        return viewModel->groupItemsByID()[id];
    }
};

TEST_F(EmptyGroupPruningTest, AGroupEmptiedFromInsideGoesWhenLeftAndUndoComesBackIntoIt)
{
    const auto group = addGroup();
    const auto member
        = addShape(Rect::make(10, 10, 20, 20), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    openWithPruning();
    asOneEvent([&] { engine().enterEditingScope(groupItem(group->id())); });
    const Rect frame = groupItem(group->id())->localBounds();

    select({member->id()});
    asOneEvent([&] { DeleteCommands(*viewModel).deleteSelection(); });
    ASSERT_TRUE(controller().groups()->objectWithID(group->id())) << "its scope is open";
    EXPECT_EQ(groupItem(group->id())->localBounds(), frame) << "the frame stays";

    asOneEvent([&] { engine().exitEditingScope(); });
    EXPECT_FALSE(controller().groups()->objectWithID(group->id()));
    EXPECT_EQ(document.undo->undoActionName(), "Remove Empty Group");

    document.undo->undo();
    ASSERT_TRUE(controller().groups()->objectWithID(group->id()));
    EXPECT_EQ(engine().currentEditingScope(), groupItem(group->id())) << "the scope is open again";
    EXPECT_EQ(groupItem(group->id())->localBounds(), frame);
}

TEST_F(EmptyGroupPruningTest, LeavingAScopeRemovesOnlyEmptyGroupsElsewhere)
{
    const auto group = addGroup();
    addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    openWithPruning();
    engine().enterEditingScope(groupItem(group->id()));
    document.undo->beginUndoGrouping();
    engine().exitEditingScope();
    document.undo->endUndoGrouping();
    EXPECT_TRUE(controller().groups()->objectWithID(group->id()));
    EXPECT_NE(document.undo->undoActionName(), "Remove Empty Group");

    const auto empty = addGroup();
    engine().enterEditingScope(groupItem(group->id()));
    asOneEvent([&] { engine().exitEditingScope(); });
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
    asOneEvent([&] { engine().enterEditingScope(groupItem(group->id())); });
    select({member->id()});
    asOneEvent([&] { DeleteCommands(*viewModel).deleteSelection(); });

    bool suspendedDuringRebuild = false;
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        OrvaneViewModel::modelDidChange(), viewModel.get(),
        [&](const platform::Notification&) { suspendedDuringRebuild |= pruning->state().isSuspended; });
    asOneEvent([&] { viewModel->rebuild(); });
    EXPECT_TRUE(suspendedDuringRebuild);
    EXPECT_FALSE(pruning->state().isSuspended);
    ASSERT_TRUE(controller().groups()->objectWithID(group->id()));
    EXPECT_NE(document.undo->undoActionName(), "Remove Empty Group");
}

} // namespace
} // namespace OrvaneAppKit
