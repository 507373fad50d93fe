#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/MultiSelectionTransform.h"
#include "KQCanvasCore/Interaction/SelectionResizeContext.h"
#include "KQCanvasCore/Interaction/SelectionRotateContext.h"
#include "KQCanvasCore/Interaction/ShearContext.h"
#include "KQCanvasCore/Interaction/TransformAgain.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;

constexpr double quarter = std::numbers::pi / 4;

void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

TEST(MultiSelectionTransforms, DecomposeFrames)
{
    const auto plain = MultiSelectionTransform::decompose({0, 0}, {10, 0}, {0, 5});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rotation, 0);
    EXPECT_EQ(plain->center, (Point {5, 2.5}));
    EXPECT_EQ(plain->frame, rect(0, 0, 10, 5));
    const auto mirrored = MultiSelectionTransform::decompose({0, 0}, {-10, 0}, {0, 5});
    ASSERT_TRUE(mirrored);
    EXPECT_DOUBLE_EQ(mirrored->rotation, std::numbers::pi);
    EXPECT_EQ(mirrored->frame.size, (platform::Size {10, -5}));
    EXPECT_EQ(MultiSelectionTransform::decompose({0, 0}, {10, 0}, {2, 5})->shear.x, 0.4);
    EXPECT_FALSE(MultiSelectionTransform::decompose({0, 0}, {0, 0}, {0, 5}));

    const Placement placed
        = MultiSelectionTransform::placement(*plain, rect(0, 0, 20, 10), std::nullopt, std::nullopt);
    EXPECT_EQ(placed.scale, (platform::Size {0.5, 0.5}));
    EXPECT_EQ(placed.translation, (Point {0, 0}));
    EXPECT_FALSE(placed.pinnedPivot);
    const auto turned = MultiSelectionTransform::decompose({7.5, -2.5}, {7.5, 7.5}, {2.5, -2.5});
    const Placement turnedPlacement
        = MultiSelectionTransform::placement(*turned, rect(0, 0, 10, 5), std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(turnedPlacement.rotation, std::numbers::pi / 2);
    EXPECT_EQ(turnedPlacement.pinnedPivot, (Point {5, 2.5}));
}

struct SelectionFixture : Fixture {
    std::shared_ptr<TestItem> item = addItem(engine, rect(0, 0, 100, 100));

    SelectionFixture() { engine.selection().select(LayoutItems {item}, false); }
};

TEST(SelectionResize, ScalesAboutTheAnchorAndShiftKeepsProportions)
{
    const OrientedBox box {{50, 50}, {100, 100}, 0};
    SelectionResizeContext context(ResizeHandle::bottomRight, box, std::nullopt);
    EXPECT_EQ(context.anchor(), (Point {0, 0}));
    EXPECT_EQ(context.scaleFactors({150, 200}, false), (platform::Size {1.5, 2}));
    EXPECT_EQ(context.scaleFactors({150, 200}, true), (platform::Size {1.75, 1.75}));
    SelectionResizeContext right(ResizeHandle::right, box, std::nullopt);
    EXPECT_EQ(right.scaleFactors({0, 50}, false), (platform::Size {0.01, 1})) << "never 0";
    EXPECT_EQ(right.scaleFactors({-0.5, 50}, false), (platform::Size {-0.01, 1}));
    EXPECT_EQ(right.scaleFactors({-50, 50}, true), (platform::Size {-0.5, -0.5}));
    SelectionResizeContext top(ResizeHandle::top, box, std::nullopt);
    EXPECT_EQ(top.scaleFactors({80, -100}, false), (platform::Size {1, 2}));
}

TEST(SelectionResize, DragPlacesMembersAndShiftReappliesOnFlagsChange)
{
    SelectionFixture f;
    SelectionResizeContext context(ResizeHandle::bottomRight, {{50, 50}, {100, 100}, 0}, std::nullopt);
    context.mouseDown({100, 100}, none, 1, f.engine);
    context.mouseDragged({150, 200}, none, f.engine);
    expectRect(f.engine.canvasVisualBounds(*f.item), rect(0, 0, 150, 200));
    context.flagsChanged(EventModifiers::shift, f.engine);
    expectRect(f.engine.canvasVisualBounds(*f.item), rect(0, 0, 175, 175));
    context.mouseUp({150, 200}, none, f.engine);
    EXPECT_EQ(f.recorder->finished, (std::vector<LayoutItems> {{f.item}}));
}

TEST(SelectionResize, ClickChangesNothingAndCancelRestores)
{
    SelectionFixture f;
    const EngineState before = capture(f.engine);
    SelectionResizeContext click(ResizeHandle::right, {{50, 50}, {100, 100}, 0}, std::nullopt);
    click.mouseDown({100, 50}, none, 1, f.engine);
    click.mouseUp({100, 50}, none, f.engine);
    EXPECT_TRUE(f.recorder->finished.empty());
    SelectionResizeContext drag(ResizeHandle::right, {{50, 50}, {100, 100}, 0}, std::nullopt);
    drag.mouseDown({100, 50}, none, 1, f.engine);
    drag.mouseDragged({40, 80}, none, f.engine);
    drag.cancel(f.engine);
    EXPECT_EQ(capture(f.engine), before);
}

TEST(SelectionRotate, TurnsAboutThePivotAndRecords)
{
    SelectionFixture f;
    SelectionRotateContext context({100, 100});
    context.mouseDown({200, 100}, none, 1, f.engine);
    context.mouseDragged({100, 200}, none, f.engine);
    EXPECT_DOUBLE_EQ(f.item->rotation(), std::numbers::pi / 2);
    expectRect(f.engine.canvasVisualBounds(*f.item), rect(100, 0, 100, 100));
    EXPECT_DOUBLE_EQ(f.engine.selection().selectionBoxRotation(), std::numbers::pi / 2);
    context.mouseUp({100, 200}, none, f.engine);
    EXPECT_EQ(
        f.engine.lastRecordedTransform(), RecordedTransform::rotate(std::numbers::pi / 2, Point {100, 100}));
}

TEST(SelectionRotate, ShiftStepsAndCancelRestores)
{
    SelectionFixture f;
    const EngineState before = capture(f.engine);
    SelectionRotateContext context({0, 0});
    context.mouseDown({10, 0}, none, 1, f.engine);
    context.mouseDragged({std::cos(0.4) * 10, std::sin(0.4) * 10}, EventModifiers::shift, f.engine);
    EXPECT_DOUBLE_EQ(context.lastAngle(), quarter);
    context.mouseDragged({std::cos(0.39) * 10, std::sin(0.39) * 10}, EventModifiers::shift, f.engine);
    EXPECT_EQ(context.lastAngle(), 0);
    context.mouseDragged({0, 10}, none, f.engine);
    context.cancel(f.engine);
    EXPECT_EQ(capture(f.engine), before);
    EXPECT_EQ(f.engine.selection().selectionBoxRotation(), 0);
}

TEST(SelectionRotate, ReturnToZeroRecordsNothing)
{
    SelectionFixture f;
    SelectionRotateContext context({0, 0});
    context.mouseDown({10, 0}, none, 1, f.engine);
    context.mouseDragged({0, 10}, none, f.engine);
    context.mouseDragged({10, 0}, none, f.engine);
    context.mouseUp({10, 0}, none, f.engine);
    EXPECT_FALSE(f.engine.lastRecordedTransform());
}

TEST(Shear, TopHandleChangesOnlyTheHorizontalFactor)
{
    Fixture f;
    auto item = addItem(f.engine, rect(0, 0, 100, 100));
    ShearContext context(item, ResizeHandle::top);
    context.mouseDown({50, 0}, none, 1, f.engine);
    context.mouseDragged({70, 0}, none, f.engine);
    EXPECT_DOUBLE_EQ(item->shear().x, -0.4);
    EXPECT_EQ(item->shear().y, 0);
    context.mouseUp({70, 0}, none, f.engine);
    EXPECT_EQ(f.recorder->finished.size(), 1u);
}

TEST(Shear, ShiftProjectsCornerDragsAndFlatShearsAreRefused)
{
    Fixture f;
    auto item = addItem(f.engine, rect(0, 0, 100, 100));
    ShearContext corner(item, ResizeHandle::topLeft);
    corner.mouseDown({0, 0}, none, 1, f.engine);
    corner.mouseDragged({30, 10}, EventModifiers::shift, f.engine);
    EXPECT_DOUBLE_EQ(item->shear().x, -0.6);
    EXPECT_EQ(item->shear().y, 0);
    // x·y = 1 would flatten the item: the step is not applied.
    corner.mouseDragged({-50, -50}, none, f.engine);
    EXPECT_DOUBLE_EQ(item->shear().x, -0.6);
    corner.cancel(f.engine);
    EXPECT_TRUE(item->shear().isIdentity());
}

TEST(Shear, CancelAndPlainClickLeaveTheItemAsItWas)
{
    Fixture f;
    auto item = addItem(f.engine, rect(10, 10, 100, 50));
    item->setRotation(0.3);
    const EngineState before = capture(f.engine);
    ShearContext click(item, ResizeHandle::right);
    click.mouseDown({110, 35}, none, 1, f.engine);
    click.mouseUp({110, 35}, none, f.engine);
    EXPECT_EQ(capture(f.engine), before);
    ShearContext drag(item, ResizeHandle::right);
    drag.mouseDown({110, 35}, none, 1, f.engine);
    drag.mouseDragged({110, 60}, none, f.engine);
    EXPECT_NE(item->shear().y, 0);
    drag.cancel(f.engine);
    EXPECT_EQ(capture(f.engine), before);
}

TEST(TransformAgainRepeats, CopyingMoveNeedsTheDuplicator)
{
    SelectionFixture f;
    f.engine.setLastRecordedTransform(RecordedTransform::translate({30, 0}, true));
    EXPECT_FALSE(TransformAgain::canPerform(f.engine, false));
    EXPECT_TRUE(TransformAgain::canPerform(f.engine, true));
    EXPECT_FALSE(TransformAgain::perform(f.engine, nullptr));
    int calls = 0;
    std::shared_ptr<TestItem> copy;
    EXPECT_TRUE(TransformAgain::perform(f.engine, [&] {
        ++calls;
        copy = addItem(f.engine, f.item->frame());
        f.engine.selection().select(LayoutItems {copy}, false);
        return true;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(copy->frame().origin, (Point {30, 0}));
    EXPECT_EQ(f.item->frame().origin, (Point {0, 0}));
}

TEST(TransformAgainRepeats, MovesAgainAndRevertsOnRefusal)
{
    SelectionFixture f;
    f.engine.setLastRecordedTransform(RecordedTransform::translate({3, 0}, false));
    EXPECT_TRUE(TransformAgain::perform(f.engine, nullptr));
    EXPECT_TRUE(TransformAgain::perform(f.engine, nullptr));
    EXPECT_EQ(f.item->frame().origin, (Point {6, 0}));
    f.item->acceptsCommit = false;
    EXPECT_FALSE(TransformAgain::perform(f.engine, nullptr));
    EXPECT_EQ(f.item->frame().origin, (Point {6, 0}));
    f.engine.selection().deselectAll();
    EXPECT_FALSE(TransformAgain::canPerform(f.engine, true));
    EXPECT_FALSE(TransformAgain::perform(f.engine, nullptr));
}

TEST(TransformAgainRepeats, RotationsAboutEachCentreAndAboutAPoint)
{
    SelectionFixture f;
    f.engine.setLastRecordedTransform(
        RecordedTransform::rotate(std::numbers::pi / 2, TransformPivot::eachItemCenter()));
    EXPECT_TRUE(TransformAgain::perform(f.engine, nullptr));
    EXPECT_DOUBLE_EQ(f.item->rotation(), std::numbers::pi / 2);
    EXPECT_EQ(f.item->rotationCenter(), (Point {50, 50}));

    SelectionFixture g;
    g.engine.setLastRecordedTransform(RecordedTransform::rotate(quarter, Point {100, 100}));
    EXPECT_TRUE(TransformAgain::perform(g.engine, nullptr));
    EXPECT_DOUBLE_EQ(g.item->rotation(), quarter);
    const Rect bounds = g.engine.canvasVisualBounds(*g.item);
    EXPECT_NEAR(bounds.midX(), 100, 1e-9);
    EXPECT_NEAR(bounds.midY(), 100 - 50 * std::numbers::sqrt2, 1e-9);
}

TEST(TransformAgainRepeats, ItemsThatRefuseTheRotationAreRevertedAndNotReported)
{
    SelectionFixture f;
    auto other = addItem(f.engine, rect(200, 0, 10, 10));
    f.engine.selection().select(LayoutItems {f.item, other}, false);
    other->acceptsCommit = false;
    const Placement otherBefore = other->placement();
    f.engine.setLastRecordedTransform(RecordedTransform::rotate(quarter, Point {0, 0}));
    EXPECT_TRUE(TransformAgain::perform(f.engine, nullptr));
    EXPECT_EQ(other->placement(), otherBefore);
    EXPECT_EQ(f.recorder->finished.back(), (LayoutItems {f.item}));
}

} // namespace
} // namespace KQCanvasCore
