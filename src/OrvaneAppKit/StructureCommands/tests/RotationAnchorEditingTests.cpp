/*
 * Checks the canvas marker used to edit an alternate's rotation anchor, from switching editing on
 * through dragging to the reset commands. The marker follows the model: a new weight, a changed
 * anchor or another active alternate moves it, and a commit writes its centre back. Most tests set
 * the anchor, call start() and then compare the model with the marker. Edits that need an undo
 * step run inside asOneEvent.
 */
#include "OrvaneAppKit/StructureCommands/RotationAnchorEditing.h"
#include "OrvaneAppKit/StructureCommands/tests/StructureCommandsTestSupport.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Point;

class RotationAnchorEditingTest : public Testing::StructureCommandTest {
protected:
    // Ultralight, regular and black lie 10 apart on both axes, so a wrong weight or a lost offset
    // shows in the numbers.
    const Weighted<Point> spread {true, Point {10, 10}, Point {20, 20}, Point {30, 30}};
    // Null until a test creates it, as it needs an open view model. As a member of the derived
    // class it is destroyed before the base's members, including that view model.
    std::unique_ptr<RotationAnchorEditing> editing;

    void start()
    {
        open();
        editing = std::make_unique<RotationAnchorEditing>(*viewModel);
        editing->setEditing(true);
    }
    void atWeight(Weight weight)
    {
        viewModel->presentation().modifyPresentation(
            [&](OrvaneCore::PresentationContext& value) { value.weight = weight; });
    }
    // Looks at the engine's items rather than at the editing object, so leftover or duplicate
    // markers are caught.
    std::size_t anchorItemsOnCanvas() const
    {
        std::size_t count = 0;
        for (const auto& item : viewModel->engine()->items()) {
            if (std::dynamic_pointer_cast<RotationAnchorItem>(item))
                ++count;
        }
        return count;
    }
    template<typename Action> void asOneEvent(Action&& action)
    {
        document.undo->beginUndoGrouping();
        action();
        document.undo->endUndoGrouping();
    }
};

TEST_F(RotationAnchorEditingTest, EditingMakesOneMarkerOnThePresentedWeightsAnchor)
{
    primary->setRotationAnchor(spread);
    start();
    // start() has already switched editing on; repeating it must not add a second marker.
    editing->setEditing(true);
    ASSERT_TRUE(editing->isActive());
    EXPECT_EQ(anchorItemsOnCanvas(), 1u);
    EXPECT_EQ(editing->item()->centre(), (Point {20, 20}));
    EXPECT_EQ(editing->item()->parentContainerID(), viewModel->engine()->defaultLayer()->id());

    atWeight(Weight::black);
    EXPECT_EQ(editing->item()->centre(), (Point {30, 30}));
    // Writes the model directly, without a commit, and the marker must follow.
    primary->setRotationAnchor(Weighted<Point>(true, Point {10, 10}, Point {20, 20}, Point {33, 31}));
    EXPECT_EQ(editing->item()->centre(), (Point {33, 31})) << "follows undo and other outside changes";

    const auto other
        = controller().alternates()->newObject(std::nullopt, [&](OrvaneCore::AlternateModel& made) {
              made.setParentVariantID(variant->id());
              made.setRotationAnchor(Weighted<Point>(Point {4, 5}));
          });
    viewModel->setActiveAlternate(other);
    EXPECT_EQ(editing->item()->centre(), (Point {4, 5})) << "the newly active alternate's anchor";

    editing->setEditing(false);
    EXPECT_FALSE(editing->isActive());
    EXPECT_EQ(anchorItemsOnCanvas(), 0u);
    // Switching off twice must be harmless.
    editing->setEditing(false);
}

TEST_F(RotationAnchorEditingTest, ADroppedMarkerMovesEveryWeightWhileLinkedAndOneOtherwise)
{
    struct Case {
        bool linked;
        Weighted<Point> expected;
    };
    for (const Case& each :
        {Case {true, Weighted<Point>(true, Point {15, 10}, Point {25, 20}, Point {35, 30})},
            Case {false, Weighted<Point>(true, Point {10, 10}, Point {25, 20}, Point {30, 30})}}) {
        primary->setRotationAnchor(spread);
        primary->setRotationAnchorLinkedAcrossWeights(each.linked);
        // The editing is started once and kept for the second case, where the marker has already
        // followed the anchor set above.
        if (!editing)
            start();
        // Regular is presented at (20, 20), so this is a move by (5, 0). Linked, it shifts the
        // three weights to x 15, 25 and 35; unlinked, only regular changes.
        editing->item()->setCentre({25, 20});
        editing->commit(*editing->item());
        EXPECT_EQ(primary->rotationAnchor(), each.expected) << each.linked;
    }
}

TEST_F(RotationAnchorEditingTest, TheDragCommitsThroughTheEditing)
{
    primary->setRotationAnchor(Weighted<Point>(Point {20, 20}));
    start();
    auto drag = editing->makeDragContext();
    ASSERT_TRUE(drag);
    auto& engine = *viewModel->engine();
    // Snapping could shift the drop point and spoil the exact coordinates below.
    engine.snapping().setSnappingEnabled(false);
    asOneEvent([&] {
        // The press is one unit right of the centre. The pointer moves by (10, 5), so the anchor
        // goes from (20, 20) to (30, 25) and not to the pointer's own position.
        drag->mouseDown({21, 20}, {}, 1, engine);
        drag->mouseDragged({31, 25}, KQCanvasCore::EventModifiers::control, engine);
        drag->mouseUp({31, 25}, {}, engine);
    });
    EXPECT_EQ(primary->rotationAnchor(), Weighted<Point>(Point {30, 25}));
    document.undo->undo();
    EXPECT_EQ(primary->rotationAnchor(), Weighted<Point>(Point {20, 20}));
    EXPECT_EQ(editing->item()->centre(), (Point {20, 20})) << "undo moves the marker back";

    auto late = editing->makeDragContext();
    late->mouseDown({20, 20}, {}, 1, engine);
    late->mouseDragged({40, 40}, KQCanvasCore::EventModifiers::control, engine);
    // The drag context outlives the editing it came from. Its mouse-up must then write nothing,
    // and the marker is already gone.
    editing.reset();
    late->mouseUp({40, 40}, {}, engine);
    EXPECT_EQ(primary->rotationAnchor(), Weighted<Point>(Point {20, 20})) << "editing ended before the drop";
    EXPECT_EQ(anchorItemsOnCanvas(), 0u);
}

TEST_F(RotationAnchorEditingTest, ResetToCentreIsOffWhileNotEditingOrAlreadyCentred)
{
    open();
    editing = std::make_unique<RotationAnchorEditing>(*viewModel);
    EXPECT_FALSE(editing->canResetToCentre());
    editing->setEditing(true);
    EXPECT_FALSE(editing->canResetToCentre()) << "no anchor stored: the default";

    primary->setRotationAnchor(spread);
    EXPECT_TRUE(editing->canResetToCentre());
    asOneEvent([&] { editing->resetToCentre(); });
    // Regular moves to the default point while black keeps its offset of (10, 10) from it. The
    // reset is then unavailable even though the weights still differ.
    const Point centre = primary->defaultRotationAnchor();
    EXPECT_EQ(primary->rotationAnchor().regular, centre);
    EXPECT_EQ(primary->rotationAnchor().black, (Point {centre.x + 10, centre.y + 10}));
    EXPECT_EQ(document.undo->undoActionName(), "Reset Anchor to Centre");
    EXPECT_FALSE(editing->canResetToCentre());
}

TEST_F(RotationAnchorEditingTest, ResetAcrossWeightsTakesThePresentedWeightsPoint)
{
    primary->setRotationAnchor(Weighted<Point>(Point {5, 5}));
    start();
    EXPECT_FALSE(editing->canResetAcrossWeights());
    // The weights now differ and are unlinked, with ultralight presented. The reset gives them all
    // its point (10, 10) and links them again, after which there is nothing left to reset.
    primary->setRotationAnchor(spread);
    primary->setRotationAnchorLinkedAcrossWeights(false);
    atWeight(Weight::ultralight);
    ASSERT_TRUE(editing->canResetAcrossWeights());
    asOneEvent([&] { editing->resetAcrossWeights(); });
    EXPECT_EQ(primary->rotationAnchor(), Weighted<Point>(Point {10, 10}));
    EXPECT_TRUE(primary->rotationAnchorLinkedAcrossWeights());
    EXPECT_EQ(document.undo->undoActionName(), "Reset Anchor Across Weights");
    EXPECT_EQ(editing->item()->centre(), (Point {10, 10}));
    EXPECT_FALSE(editing->canResetAcrossWeights());
}

} // namespace
} // namespace OrvaneAppKit
