/*
 * Drives the inspector with simulated clicks and keys and checks three things after each edit: the
 * model, the controls on screen and the undo history. Edits are wrapped in asOneEvent, and the
 * undo totals at the end of the tests show that each wrapped edit makes one step and that an edit
 * changing nothing makes none. The popover is tested both opened from its pane's button and built
 * directly on the inspector's proxy.
 */
#include "OrvaneAppKit/Window/ShowAllValuesPopover.h"
#include "OrvaneAppKit/Window/SteppableTextField.h"
#include "OrvaneAppKit/Window/StepperButtons.h"
#include "OrvaneAppKit/Window/WeightVariationButton.h"
#include "OrvaneAppKit/Window/tests/InspectorTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace OrvaneAppKit {
namespace {

using namespace OrvaneAppKit::Testing;

// Follows one stroke width from the pane into the popover and back. The order matters, since each
// expected value builds on the edits before it.
TEST(ShowAllValuesPopoverTest, TheStrokeWidthButtonEditsEachWeightAsOneStep)
{
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::stroke, d.proxy);
    pane.resize(280, 600);
    pane.show();
    auto* button = pane.findChild<WeightVariationButton*>(QStringLiteral("strokeWidthVariationState"));
    ASSERT_TRUE(button);
    // The starting state, with all weights linked and equal, is what lets one width typed on the
    // pane reach every weight.
    EXPECT_EQ(button->toolTip(), "Stroke Width By Symbol Weight (linked and identical)");

    // A width typed on the pane and not yet committed is applied before the popover opens.
    auto& width = controlOf<QLineEdit>(pane, "strokeWidth");
    width.setText("3");
    d.asOneEvent([&] { UiTestDriver::click(*button, QPoint(4, 4)); });
    auto* popover = pane.openAllValues();
    ASSERT_TRUE(popover);
    EXPECT_EQ(d.shape->stroke().width().regular, 3);
    // One cell per master weight: the edits below show tag 0 to be ultralight and tag 20 black.
    for (int tag : {0, 10, 20})
        ASSERT_TRUE(popover->field(tag)) << tag;
    // The 3 typed on the pane has reached black too, not just the regular width checked above.
    EXPECT_EQ(popover->field(20)->text(), "3");
    EXPECT_FALSE(popover->resetButton()) << "stroke width offers no reset";

    // Typing at black changes black only; Return on the unchanged text writes nothing.
    auto& black = *popover->field(20);
    d.asOneEvent([&] {
        // Selecting everything first makes the typed text replace the 3 instead of joining it.
        black.selectAll();
        UiTestDriver::typeText(black, "5.5");
        UiTestDriver::pressKey(black, Qt::Key_Return);
    });
    EXPECT_EQ(d.shape->stroke().width().black, 5.5);
    EXPECT_EQ(d.shape->stroke().width().regular, 3);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Stroke Width");
    // Checked by the undo total at the end: a write here would make it four instead of three.
    d.asOneEvent([&] { UiTestDriver::pressKey(black, Qt::Key_Return); });
    // The stepper at ultralight steps by half a point.
    d.asOneEvent([&] { UiTestDriver::click(*popover->stepper(0)->upButton(), QPoint(3, 3)); });
    // 3 plus 0.5, which also shows that typing 5.5 at black left ultralight at 3.
    EXPECT_EQ(d.shape->stroke().width().ultralight, 3.5);
    EXPECT_EQ(popover->field(0)->text(), "3.5");
    EXPECT_EQ(button->variationState(), 1) << "the pane's button follows: linked, values differ";

    UiTestDriver::pressKey(*popover, Qt::Key_Escape);
    // Pending events are run before the pane is asked, so that closing can finish through the
    // event loop.
    QApplication::processEvents();
    EXPECT_FALSE(pane.openAllValues());
    // The pane's commit, the black width and the ultralight step.
    EXPECT_EQ(d.undoSteps(), 3u);
}

TEST(ShowAllValuesPopoverTest, MarginsResetAndAspectsWithoutCells)
{
    InspectedDocument d;
    // Built without a pane and with no shape selected, since margins belong to the active
    // alternate.
    ShowAllValuesPopover margins(d.proxy, InspectorWeightAspect::margins);
    ASSERT_TRUE(margins.field(21)) << "right margin at black";
    ASSERT_TRUE(margins.resetButton());
    auto& black = *margins.field(21);
    d.asOneEvent([&] {
        black.selectAll();
        UiTestDriver::typeText(black, "9");
        UiTestDriver::pressKey(black, Qt::Key_Return);
    });
    EXPECT_EQ(d.f.viewModel->activeAlternate()->rightMargin().black, 9);
    d.asOneEvent([&] { UiTestDriver::click(*margins.resetButton(), QPoint(5, 5)); });
    // Reset brings black back to the regular margin, so the typed 9 is gone.
    EXPECT_EQ(d.f.viewModel->activeAlternate()->rightMargin().black,
        d.f.viewModel->activeAlternate()->rightMargin().regular);
    // The field is looked up again because the reset rebuilds the cells, and the reference taken
    // earlier may no longer be valid.
    ASSERT_TRUE(margins.field(21));
    EXPECT_EQ(margins.field(21)->text().toDouble(), d.f.viewModel->activeAlternate()->rightMargin().regular)
        << "rebuilt with the reset values";
    // One step for the typed margin and one for the reset.
    EXPECT_EQ(d.undoSteps(), 2u);

    // The dash aspect shows a note in place of value cells but still offers a reset.
    ShowAllValuesPopover dash(d.proxy, InspectorWeightAspect::dash);
    EXPECT_FALSE(dash.field(0)) << "no value cells";
    ASSERT_TRUE(dash.note());
    EXPECT_TRUE(dash.resetButton());

    // Without a current view model the cells are still built, with empty text and the placeholder
    // "Multiple".
    d.tracker.setCurrentViewModel(nullptr);
    ShowAllValuesPopover none(d.proxy, InspectorWeightAspect::strokeWidth);
    EXPECT_EQ(none.field(10)->text(), "");
    EXPECT_EQ(none.field(10)->placeholderText(), "Multiple");
}

} // namespace
} // namespace OrvaneAppKit

namespace OrvaneAppKit {
namespace {

using namespace OrvaneAppKit::Testing;

// Checks that one switch can depend on another: the step switch becomes usable only after variable
// rendering is turned on.
TEST(InspectorPaneViewTest, AnimationSwitchesEditTheSelectedShape)
{
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::animation, d.proxy);
    auto& pulse = controlOf<QCheckBox>(pane, "animPulse");
    ASSERT_TRUE(pulse.isEnabled());
    // The click is aimed at the box at the left end, halfway down.
    d.asOneEvent([&] { UiTestDriver::click(pulse, QPoint(4, pulse.height() / 2)); });
    EXPECT_TRUE(d.shape->canPulse());
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Pulse Animation");
    auto& step = controlOf<QCheckBox>(pane, "animVDSStep");
    EXPECT_FALSE(step.isEnabled()) << "variable rendering is off";
    auto& rendering = controlOf<QCheckBox>(pane, "animVariableRendering");
    d.asOneEvent([&] { UiTestDriver::click(rendering, QPoint(4, rendering.height() / 2)); });
    // The same checkbox is asked again, so it has to be enabled in place for this to hold.
    EXPECT_TRUE(step.isEnabled());
    d.asOneEvent([&] { UiTestDriver::click(step, QPoint(4, step.height() / 2)); });
    EXPECT_TRUE(d.shape->isValueDrivenShadingStep());
    // One step each for pulse, variable rendering and the step switch.
    EXPECT_EQ(d.undoSteps(), 3u);
}

} // namespace
} // namespace OrvaneAppKit
