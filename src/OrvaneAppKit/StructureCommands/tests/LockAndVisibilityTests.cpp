/*
 * Checks the commands that lock, unlock, hide and show content, and how the canvas selection and
 * editing state react. Each test builds a LockSample, sets flags on the models or through
 * `commands`, and reads back the flags, the selection or the undo name. Commands whose undo name
 * is checked run inside asEvent, since the name is read once the group has closed. The free
 * functions isEffectivelyLocked and isEffectivelyHidden are tested apart from the commands,
 * because they also take account of what encloses an object.
 */
#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

// The members initialise in declaration order and rely on it: the controller is populated before
// open() makes the view model, the layer is read from that view model, and the commands are
// constructed from it. Reordering the declarations would use a member before it exists.
struct LockSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    std::shared_ptr<OrvaneCore::LayerModel> layer = viewModel->activeLayer();
    LockAndVisibility commands {*viewModel};

    // Scans the document's shapes and returns the first with this name, or null if there is none.
    // The tests dereference the result unchecked, so the names they pass must exist in the
    // populated sample.
    std::shared_ptr<ShapeModel> shape(const std::string& name) const
    {
        for (const auto& each : document.controller->shapes()->all()) {
            if (each->name() == name)
                return each;
        }
        return nullptr;
    }

    // A new group hangs either from the given group or, without an argument, directly from the
    // sample's layer. The unlock test relies on the second form to get a top-level object.
    std::shared_ptr<GroupModel> group(std::optional<KQFile::ModelID> parent = std::nullopt)
    {
        return document.controller->groups()->newObject(std::nullopt, [&](GroupModel& group) {
            if (parent)
                group.setParentGroupID(parent);
            else
                group.setParentLayerID(layer->id());
        });
    }

    std::shared_ptr<ShapeModel> shapeIn(const GroupModel& group, const std::string& name)
    {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setName(name);
            shape.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 10, 10)));
            shape.setParentGroupID(group.id());
        });
    }

    void select(const std::vector<KQCanvasCore::LayoutItemRef>& items)
    {
        viewModel->engine()->selection().select(items, false);
    }
    std::string undoName() const { return document.undo->undoActionName(); }
    // Closes the undo group before returning, so the command forms one finished step by the time
    // undoName() is read.
    template<class Body> void asEvent(Body&& body)
    {
        document.undo->beginUndoGrouping();
        body();
        document.undo->endUndoGrouping();
    }
};

// Deep sits in inner, which sits in outer; clipped sits in a clip mask that also belongs to outer.
// Locking outer therefore reaches both shapes, while hiding inner reaches deep but not clipped,
// whose chain doesn't pass through inner.
TEST(LockAndVisibilityTest, EffectiveStateComesFromGroupsAndClipMasksButNotLayers)
{
    LockSample sample;
    const auto outer = sample.group();
    const auto inner = sample.group(outer->id());
    const auto deep = sample.shapeIn(*inner, "deep");
    const auto clip = sample.document.controller->clipMasks()->newObject(
        std::nullopt, [&](ClipMaskModel& clip) { clip.setParentGroupID(outer->id()); });
    const auto clipped = sample.document.controller->shapes()->newObject(
        std::nullopt, [&](ShapeModel& shape) { shape.setClipMaskID(clip->id()); });
    const auto frame = sample.shape("Frame");

    EXPECT_FALSE(isEffectivelyLocked(deep.get()));
    outer->setLocked(true);
    EXPECT_TRUE(isEffectivelyLocked(deep.get()));
    EXPECT_TRUE(isEffectivelyLocked(clipped.get()));
    EXPECT_FALSE(isEffectivelyHidden(deep.get()));
    inner->setVisible(false);
    EXPECT_TRUE(isEffectivelyHidden(deep.get()));
    EXPECT_FALSE(isEffectivelyHidden(clipped.get()));

    // A layer's lock is left out of the effective state: even the layer itself reports false
    // although its own flag was just set. Null is accepted and gives false as well.
    sample.layer->setLocked(true);
    EXPECT_FALSE(isEffectivelyLocked(frame.get()));
    EXPECT_FALSE(isEffectivelyLocked(nullptr));
    EXPECT_FALSE(isEffectivelyLocked(sample.layer.get()));
}

TEST(LockAndVisibilityTest, LockSelectionLocksOnlyContentAndNamesTheStep)
{
    LockSample sample;
    const auto frame = sample.shape("Frame");
    const auto dot = sample.shape("Dot");
    sample.select({sample.viewModel->items().item(*frame)});
    EXPECT_EQ(sample.commands.lockableSelectionCount(), 1u);
    sample.asEvent([&] { sample.commands.lockSelection(); });
    EXPECT_TRUE(frame->isLocked());
    EXPECT_FALSE(dot->isLocked());
    EXPECT_EQ(sample.undoName(), "Lock Object");
    // Locking also deselects, so a locked object does not stay selected.
    EXPECT_TRUE(sample.viewModel->engine()->selection().selectedItems().empty());
    EXPECT_TRUE(sample.viewModel->items().item(*frame)->isLocked());

    // Unlocks on the model, then selects again because the first lock emptied the selection. With
    // two objects the count becomes 2 and the undo name turns plural.
    frame->setLocked(false);
    sample.select({sample.viewModel->items().item(*frame), sample.viewModel->items().item(*dot)});
    EXPECT_EQ(sample.commands.lockableSelectionCount(), 2u);
    sample.asEvent([&] { sample.commands.lockSelection(); });
    EXPECT_EQ(sample.undoName(), "Lock Objects");
    EXPECT_TRUE(dot->isLocked() && frame->isLocked());
}

TEST(LockAndVisibilityTest, UnlockAllSelectsOnlyReleasedTopLevelObjects)
{
    LockSample sample;
    const auto frame = sample.shape("Frame");
    const auto group = sample.group();
    const auto inside = sample.shapeIn(*group, "inside");
    // The three flags are set separately. The shape inside the group is locked in its own right,
    // so it counts towards the 3 locked objects and has to be released too, not just freed by its
    // group.
    frame->setLocked(true);
    group->setLocked(true);
    inside->setLocked(true);
    EXPECT_EQ(sample.commands.lockedObjects().size(), 3u);
    EXPECT_TRUE(sample.commands.canUnlockAllItems());

    sample.asEvent([&] { sample.commands.unlockAllItems(); });
    EXPECT_EQ(sample.undoName(), "Unlock All");
    EXPECT_FALSE(frame->isLocked() || group->isLocked() || inside->isLocked());
    const auto selected = sample.viewModel->engine()->selection().selectedItems();
    // Three objects were released but two are selected: the inner shape is left out because its
    // group already stands for it. The size is asserted first since the next lines index the
    // result.
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], sample.viewModel->items().item(*frame));
    EXPECT_EQ(selected[1], sample.viewModel->items().item(group->id()));
    EXPECT_FALSE(sample.commands.canUnlockAllItems());
}

TEST(LockAndVisibilityTest, ShowAllLeavesStillLockedObjectsUnselected)
{
    LockSample sample;
    const auto frame = sample.shape("Frame");
    const auto dot = sample.shape("Dot");
    // Both shapes start hidden but only dot is locked as well. Showing makes both visible, yet the
    // resulting selection holds frame alone.
    frame->setVisible(false);
    dot->setVisible(false);
    dot->setLocked(true);
    sample.asEvent([&] { sample.commands.showAllItems(); });
    EXPECT_EQ(sample.undoName(), "Show All");
    EXPECT_TRUE(frame->isVisible() && dot->isVisible());
    EXPECT_EQ(sample.viewModel->engine()->selection().selectedItems(),
        KQCanvasCore::LayoutItems {sample.viewModel->items().item(*frame)});
}

TEST(LockAndVisibilityTest, TogglingOneObjectNamesTheStepAndMovesTheSelection)
{
    LockSample sample;
    const auto frame = sample.shape("Frame");
    const auto dot = sample.shape("Dot");
    const auto frameItem = sample.viewModel->items().item(*frame);
    const auto dotItem = sample.viewModel->items().item(*dot);
    sample.select({frameItem, dotItem});

    // Locking frame removes it from the selection and leaves dot there. Unlocking it does not
    // restore the old pair: the selection becomes frame alone.
    sample.asEvent([&] { sample.commands.toggleLock(*frame); });
    EXPECT_EQ(sample.undoName(), "Lock Object");
    EXPECT_EQ(sample.viewModel->engine()->selection().selectedItems(), KQCanvasCore::LayoutItems {dotItem});
    sample.asEvent([&] { sample.commands.toggleLock(*frame); });
    EXPECT_EQ(sample.undoName(), "Unlock Object");
    EXPECT_EQ(sample.viewModel->engine()->selection().selectedItems(), KQCanvasCore::LayoutItems {frameItem});

    // At this point frame is selected, so hiding dot and showing it again demonstrates that the
    // shown object replaces the selection.
    sample.asEvent([&] { sample.commands.toggleVisibility(*dot); });
    EXPECT_EQ(sample.undoName(), "Hide Object");
    EXPECT_FALSE(dot->isVisible());
    sample.asEvent([&] { sample.commands.toggleVisibility(*dot); });
    EXPECT_EQ(sample.undoName(), "Show Object");
    EXPECT_EQ(sample.viewModel->engine()->selection().selectedItems(), KQCanvasCore::LayoutItems {dotItem});

    // A layer is not something this locks.
    const bool layerLocked = sample.layer->isLocked();
    // Read before the stack is cleared, this shows that undo was recording earlier. The later
    // false from canUndo() then means that toggling the layer registered nothing, not that undo
    // was idle.
    const bool couldUndo = sample.document.undo->canUndo();
    sample.document.undo->removeAllActions();
    sample.commands.toggleLock(*sample.layer);
    EXPECT_EQ(sample.layer->isLocked(), layerLocked);
    EXPECT_FALSE(sample.document.undo->canUndo());
    EXPECT_TRUE(couldUndo);
}

TEST(LockAndVisibilityTest, AnyEditThatLocksOrHidesLeavesScopesAndPathEditing)
{
    LockSample sample;
    const auto& engine = sample.viewModel->engine();
    const auto outer = sample.group();
    const auto inner = sample.group(outer->id());
    const auto deep = sample.shapeIn(*inner, "deep");
    const auto innerItem
        = std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(sample.viewModel->items().item(inner->id()));
    ASSERT_TRUE(innerItem);
    engine->scopes().enterEditingScope(innerItem);
    ASSERT_EQ(engine->scopes().currentEditingScope(), innerItem);
    // Locks the outer group through the model, not through a command, while inner is the scope
    // being edited. Editing must end even though the lock is on an ancestor of the scope.
    outer->setLocked(true);
    EXPECT_NE(engine->scopes().currentEditingScope(), innerItem);

    const auto frame = sample.shape("Frame");
    const auto frameItem = sample.viewModel->items().item(*frame);
    engine->selection().enterElementHost(frameItem);
    ASSERT_TRUE(engine->selection().activeElementHost());
    frame->setVisible(false);
    EXPECT_FALSE(engine->selection().activeElementHost());

    // A hidden object selected among others in one batch still leaves the selection.
    const auto dot = sample.shape("Dot");
    sample.select({sample.viewModel->items().item(*dot), sample.viewModel->items().item(*deep)});
    // The rename and the hiding reach the canvas as one batch, so the hidden state must be noticed
    // among other changes. Only dot drops out; deep stays selected although outer is still locked.
    sample.document.controller->performChangeGroup([&] {
        dot->setName("renamed");
        dot->setVisible(false);
    });
    EXPECT_EQ(engine->selection().selectedItems(),
        KQCanvasCore::LayoutItems {sample.viewModel->items().item(*deep)});
}

} // namespace
} // namespace OrvaneAppKit
