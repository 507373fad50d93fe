/*
 * Drives the dash editing controls with simulated mouse and key input and checks both what they
 * draw and what they write. The ratio control and the preview are first tried alone, partly by
 * counting painted pixels on a clear image. The pane and popover tests then edit a selected shape
 * through the selection proxy, and read the result back from the shape, the controls and the undo
 * stack. Undo steps add up over a test, so adding or moving an edit changes the counts expected
 * later on.
 */
#include "OrvaneAppKit/Inspection/DashPreviewSpec.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Controls/StepperButtons.h"
#include "OrvaneAppKitWidgets/Inspector/DashOptionsPopover.h"
#include "OrvaneAppKitWidgets/Inspector/DashPreviewView.h"
#include "OrvaneAppKitWidgets/Inspector/DashRatioControl.h"
#include "OrvaneAppKitWidgets/Inspector/PaneDashControls.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <limits>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;
using OrvaneCore::DashPattern;
using OrvaneCore::Weight;

// How many pixels of the image are not transparent.
qsizetype inkOf(const QImage& image)
{
    // One known format with an alpha channel lets images of different origin be counted alike.
    // Even the faintest antialiased pixel counts as one.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qsizetype count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

// Paints the widget without its window background, because only DrawChildren is passed. Pixels the
// widget does not paint itself therefore stay transparent, which inkOf() depends on: with the
// background drawn, every pixel could count as ink.
QImage renderedOnClear(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

TEST(DashRatioControlTest, ClicksSetTheRatioAlongTheTrackAndSendTheActionEachTime)
{
    Testing::application();
    DashRatioControl control;
    control.resize(160, 28);
    int actions = 0;
    control.onAction = [&](DashRatioControl&) { ++actions; };
    struct Case {
        int x;
        double ratio;
    };
    // The track runs from 6 to 154.
    for (const auto& [x, ratio] : std::vector<Case> {{0, 0}, {6, 0}, {80, 0.5}, {154, 1}, {159, 1}}) {
        // The ratio is (x - 6) / 148, held between 0 and 1. So 80 gives 74 / 148 = 0.5, while 0
        // and 159 lie outside the track and take the value of the nearer end.
        UiTestDriver::click(control, QPoint(x, 14));
        EXPECT_DOUBLE_EQ(control.ratio(), ratio) << x;
        EXPECT_FALSE(control.isDragging()) << "the release ends the drag";
    }
    EXPECT_EQ(actions, 5);
    // The press and the four moves add five actions to the five clicks, which makes 10. The drag
    // ends at x = 43, and (43 - 6) / 148 is a quarter.
    UiTestDriver::drag(control, QPoint(20, 14), QPoint(43, 14), 4);
    EXPECT_EQ(actions, 10) << "every move of a drag acts; the release does not";
    EXPECT_DOUBLE_EQ(control.ratio(), 37.0 / 148);
    // A width of 12 is used up by the 6 left free at each end. The answer must then be 0, not the
    // result of a division by a zero track width.
    EXPECT_EQ(DashRatioControl::ratioAt(3, QSizeF(12, 28)), 0) << "no track width";
}

TEST(DashRatioControlTest, BindingsAccessibilityAndDamagedRatios)
{
    Testing::application();
    DashRatioControl control;
    control.resize(160, 28);
    // A multiple-values marker holds no single number, so the control falls back to a ratio of 0.5
    // and cap style 1 until a real value arrives.
    control.setBoundRatio(InspectorValue::multipleValues());
    control.setBoundCapStyle(InspectorValue::multipleValues());
    EXPECT_EQ(control.ratio(), 0.5);
    EXPECT_EQ(control.capStyleIndex(), 1);
    control.setBoundCapStyle(InspectorValue(std::int64_t {2}));
    EXPECT_EQ(control.capStyleIndex(), 2);

    struct Case {
        double ratio;
        const char* reads;
    };
    // The gap is 100 less the rounded dash share, so the two always add up to 100. For 0.125 the
    // dash rounds from 12.5 to 13 and the gap reads 87; rounding each by itself would give 13 and
    // 88. A ratio of 7 reads as 1, and one that is not a number reads as a half.
    for (const auto& [ratio, reads] : std::vector<Case> {{0.5, "50% dash, 50% gap"},
             {0.333, "33% dash, 67% gap"}, {0.125, "13% dash, 87% gap"},
             {std::numeric_limits<double>::quiet_NaN(), "50% dash, 50% gap"}, {7, "100% dash, 0% gap"}}) {
        control.setRatio(ratio);
        EXPECT_EQ(control.accessibilityValue().toStdString(), reads) << ratio;
        EXPECT_EQ(control.accessibleDescription().toStdString(), reads);
    }
    control.setRatio(std::numeric_limits<double>::quiet_NaN());
    // The split lies at 6 + 0.5 * 148 = 80.
    EXPECT_DOUBLE_EQ(control.splitPosition(), 80) << "a damaged ratio draws as a half";

    int actions = 0;
    control.onAction = [&](DashRatioControl&) { ++actions; };
    // A step that would pass an end stops exactly on it: 0.98 + 0.05 becomes 1, and below 0.03 -
    // 0.05 becomes 0. Both still count as done and send the action, while the two refused steps of
    // the disabled control do not, so the count stays at 2.
    control.setRatio(0.98);
    EXPECT_TRUE(control.accessibilityIncrement());
    EXPECT_EQ(control.ratio(), 1);
    control.setRatio(0.03);
    EXPECT_TRUE(control.accessibilityDecrement());
    EXPECT_EQ(control.ratio(), 0);
    control.setEnabled(false);
    EXPECT_FALSE(control.accessibilityIncrement());
    EXPECT_FALSE(control.accessibilityDecrement());
    EXPECT_EQ(control.ratio(), 0);
    EXPECT_EQ(actions, 2);

    // Labels near an end stay inside the bounds.
    EXPECT_EQ(DashRatioControl::labelLeft(6, 20, 160), 0);
    // The label is centred on the given position and then moved inside: 155 - 10 = 145 would end
    // at 165, so it is pulled back to 160 - 20 = 140. At 80 there is room, and it stays at 70.
    EXPECT_EQ(DashRatioControl::labelLeft(155, 20, 160), 140);
    EXPECT_EQ(DashRatioControl::labelLeft(80, 20, 160), 70);
}

TEST(DashRatioControlTest, NoDashIsDrawnBelowHalfAPoint)
{
    Testing::application();
    DashRatioControl control;
    control.resize(160, 28);
    // Only the dash reaches the left part of the middle line: the ticks and handle are elsewhere.
    const auto dashInk = [&](double ratio) {
        control.setRatio(ratio);
        // The piece covers columns 8 to 47 of the middle rows. At 0.003 the dash is 148 * 0.003 =
        // 0.44 long, under the half-point limit, so no ink is found. At 0.2 it is 29.6 long and
        // reaches well into the piece.
        return inkOf(renderedOnClear(control).copy(8, 12, 40, 4));
    };
    EXPECT_EQ(dashInk(0), 0);
    EXPECT_EQ(dashInk(0.003), 0);
    EXPECT_GT(dashInk(0.2), 40);
}

TEST(DashPreviewViewTest, DrawsThePatternAndNothingForAnEmptyOne)
{
    Testing::application();
    DashPreviewView view;
    view.resize(120, 18);
    struct Case {
        std::string spec;
        bool draws;
    };
    for (const auto& [spec, draws] :
        std::vector<Case> {{"", false}, {"lengths=;width=3", false}, {"lengths=0,0", false},
            {"lengths=6,x,6", true}, {"lengths=6.000,6.000;phase=0.0;cap=1;width=2.0", true},
            {"lengths=1e-300,1e-300;phase=1e300", true}}) {
        view.setSpec(spec);
        // An unreadable length among good ones does not stop the drawing, but no lengths, or
        // lengths that are all zero, draw nothing. The last case has tiny lengths with a huge
        // phase: it must still finish and leave ink.
        EXPECT_EQ(inkOf(renderedOnClear(view)) > 0, draws) << spec;
    }
    // Dashes leave gaps along the line; a solid line would not.
    view.setSpec("lengths=6,6");
    const QImage dashed = renderedOnClear(view);
    EXPECT_EQ(qAlpha(dashed.pixel(11, 9)), 0) << "inside the first gap";
    EXPECT_GT(qAlpha(dashed.pixel(4, 9)), 0) << "inside the first dash";

    struct Width {
        double width, height, drawn;
    };
    // The drawn width is kept between 1.5 and the height less 4: 0.5 is raised to 1.5, 30 in a
    // height of 18 is cut to 14, and 3 passes unchanged.
    for (const auto& [width, height, drawn] : std::vector<Width> {{0.5, 18, 1.5}, {30, 18, 14}, {3, 18, 3}}) {
        DashPreviewSpec spec;
        spec.width = width;
        EXPECT_EQ(DashPreviewView::lineWidth(spec, height), drawn) << width;
    }
    view.setBoundValue(InspectorValue::multipleValues());
    EXPECT_EQ(view.spec(), "") << "a marker clears the preview";
}

// The stroke pane's dash controls over a real document with a dashed, unlinked shape.
struct DashedDocument : InspectedDocument {
    // The undo stack is emptied after the setup has settled, so undoSteps() counts only the edits
    // a test makes. The link flag is cleared so that a ratio edit changes one weight and leaves
    // the others.
    DashedDocument()
    {
        shape->modifyStroke([](OrvaneCore::StrokeStyle& stroke) { stroke.setDash(DashPattern::dashed()); });
        shape->setLinkGeometryAcrossWeightsFlag(false);
        f.settle();
        f.document.undo->removeAllActions();
        selectShape();
    }
    // The stroke must still have a dash, so this is not to be called once a test has switched the
    // dash off.
    OrvaneCore::Weighted<double> ratio(std::size_t row = 0) const
    {
        const auto dash = shape->stroke().dash();
        return dash->segments().at(row).ratio();
    }
    std::size_t segments() const { return shape->stroke().dash()->segments().size(); }
};

TEST(PaneDashControlsTest, RatioClicksRowButtonsAndPresetsEditTheSelectedShape)
{
    DashedDocument d;
    // The presented weight is set and the proxy refreshed before the pane is built, so the
    // controls start with the black ratio, and the click below edits that weight.
    d.f.viewModel->presentation().modifyPresentation(
        [](auto& presentation) { presentation.weight = Weight::black; });
    d.proxy.refresh(SelectionProxy::allKeys());
    InspectorPaneView pane(InspectorPane::stroke, d.proxy);
    pane.resize(280, 600);
    auto* dash = pane.dashControls();
    ASSERT_TRUE(dash);
    EXPECT_FALSE(dash->ratioControl(0)->parentWidget()->isHidden());
    EXPECT_TRUE(dash->ratioControl(1)->parentWidget()->isHidden()) << "one segment, one row";
    EXPECT_FALSE(dash->removeButton(0)->isEnabled());
    EXPECT_TRUE(dash->addButton(0)->isEnabled());
    const auto before = d.ratio();
    const double length = d.shape->stroke().dash()->segments()[0].length();
    // Splits the segment length into dash and gap, so a ratio of 0.25 gives a quarter of the
    // length drawn and three quarters empty. The length was read beforehand and must not change
    // before the last comparison.
    const auto spec = [&](double ratio) {
        return DashPreviewSpec::make({length * ratio, length * (1 - ratio)}, 0, 1, 2);
    };
    EXPECT_EQ(dash->preview()->spec(), spec(before.black));

    auto& ratio = *dash->ratioControl(0);
    ratio.resize(160, 28);
    d.asOneEvent([&] { UiTestDriver::click(ratio, QPoint(6 + 37, 14)); });
    EXPECT_DOUBLE_EQ(d.ratio().black, 0.25);
    EXPECT_EQ(d.ratio().regular, before.regular) << "an unlinked shape changes at the presented weight only";
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Dash Pattern");
    EXPECT_EQ(dash->preview()->spec(), spec(0.25));

    d.asOneEvent([&] { UiTestDriver::click(*dash->addButton(0), QPoint(5, 5)); });
    EXPECT_EQ(d.segments(), 2u);
    EXPECT_FALSE(dash->ratioControl(1)->parentWidget()->isHidden());
    EXPECT_TRUE(dash->removeButton(1)->isEnabled());
    d.asOneEvent([&] { UiTestDriver::click(*dash->removeButton(1), QPoint(5, 5)); });
    EXPECT_EQ(d.segments(), 1u);

    auto actions = dash->presetsButton()->menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_FALSE(actions[1]->icon().isNull());
    d.asOneEvent([&] { actions[1]->trigger(); });
    EXPECT_EQ(d.shape->stroke().dash(), DashPattern::dotted());
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Dash Preset");
    // The ratio click, the added row, the removed row and the preset make one step each.
    EXPECT_EQ(d.undoSteps(), 4u);

    // Unticking the dash hides the rows and the preview.
    auto& dashed = controlOf<QCheckBox>(pane, "dashEnabled");
    d.asOneEvent([&] { UiTestDriver::click(dashed, QPoint(4, dashed.height() / 2)); });
    EXPECT_FALSE(d.shape->stroke().dash());
    EXPECT_TRUE(dash->ratioControl(0)->parentWidget()->isHidden());
    EXPECT_TRUE(dash->preview()->isHidden());
}

TEST(PaneDashControlsTest, PresetImagesDrawTheirPattern)
{
    Testing::application();
    const QImage dashed = PaneDashControls::presetImage(0, {100, 14}, Qt::black);
    const QImage dotted = PaneDashControls::presetImage(1, {100, 14}, Qt::black);
    EXPECT_EQ(dashed.size(), QSize(100, 14));
    EXPECT_GT(inkOf(dashed), 50);
    EXPECT_GT(UiTestDriver::differingPixels(dashed, dotted, 8), 20);
    // A 2-point line centred in a height of 14 covers rows 6 and 7, so the top four rows must stay
    // clear.
    EXPECT_EQ(inkOf(dashed.copy(0, 0, 100, 4)), 0) << "a 2-point line at the middle";
}

TEST(DashOptionsPopoverTest, OpensWithTheRowsAndClosesOnEscapeAndOutsideClicks)
{
    DashedDocument d;
    InspectorPaneView pane(InspectorPane::stroke, d.proxy);
    pane.resize(280, 600);
    pane.show();
    auto* dash = pane.dashControls();
    // A typed length not yet committed is applied before the popover opens.
    auto& length = controlOf<QLineEdit>(pane, "dashRow0Length");
    // Setting the text from code does not emit editingFinished, so the field now differs from the
    // document until the click on the options button makes the pane commit it.
    length.setText("20");
    d.asOneEvent([&] { UiTestDriver::click(*dash->optionsButton(), QPoint(5, 5)); });
    EXPECT_EQ(d.shape->stroke().dash()->segments()[0].length(), 20);
    auto* popover = dash->openPopover();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->lengthFields().size(), 1u);
    EXPECT_EQ(popover->lengthFields()[0]->text(), "20");
    ASSERT_TRUE(popover->noteLabel());
    EXPECT_EQ(popover->noteLabel()->text(), "Dash/gap ratios editing only the Regular weight");
    EXPECT_FALSE(popover->removeButton(0)->isEnabled());

    // Add after row 0, then type a length and step the phase, each one named step.
    d.asOneEvent([&] { UiTestDriver::click(*popover->addButton(0), QPoint(5, 5)); });
    ASSERT_EQ(popover->lengthFields().size(), 2u);
    // The new row starts with a length of 12 and does not copy the 20 of the row before it.
    EXPECT_EQ(popover->lengthFields()[1]->text(), "12");
    // This reference is used across several events, so committing a length must leave the
    // popover's fields in place. Only edits that add or remove rows may replace them.
    auto& second = *popover->lengthFields()[1];
    d.asOneEvent([&] {
        second.selectAll();
        UiTestDriver::typeText(second, "8.5");
        UiTestDriver::pressKey(second, Qt::Key_Return);
    });
    EXPECT_EQ(d.shape->stroke().dash()->segments()[1].length(), 8.5);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Dash Pattern");
    d.asOneEvent([&] { UiTestDriver::pressKey(second, Qt::Key_Return); });
    d.asOneEvent([&] { UiTestDriver::click(*popover->phaseStepper()->upButton(), QPoint(3, 3)); });
    EXPECT_EQ(d.shape->stroke().dash()->phase(), 1);
    EXPECT_EQ(popover->phaseField()->text(), "1");

    // A ratio drag acts without rebuilding.
    auto* ratio = popover->ratioControls()[0];
    // The end of the drag at x = 43 gives 37 / 148, as on a control 160 wide. It changes the
    // regular weight, the one the note names.
    d.asOneEvent([&] { UiTestDriver::drag(*ratio, QPoint(10, 25), QPoint(43, 25), 3); });
    EXPECT_DOUBLE_EQ(d.ratio().regular, 37.0 / 148);
    // The same pointer shows that the control was kept; rebuilding the rows during a drag would
    // destroy the control that is handling the mouse.
    EXPECT_EQ(popover->ratioControls()[0], ratio);

    d.asOneEvent([&] { UiTestDriver::click(*popover->resetButton(), QPoint(5, 5)); });
    EXPECT_FALSE(d.ratio().isVariable());
    // The committed length, the add, the typed length, the phase, the drag (one event) and the
    // reset: one step each; pressing Return again on an unchanged field wrote nothing.
    EXPECT_EQ(d.undoSteps(), 6u);

    UiTestDriver::pressKey(*popover, Qt::Key_Escape);
    // Lets any closing work left in the event queue finish before the dash controls are asked for
    // their popover.
    QApplication::processEvents();
    EXPECT_FALSE(dash->openPopover()) << "Escape closes it";

    d.asOneEvent([&] { UiTestDriver::click(*dash->optionsButton(), QPoint(5, 5)); });
    // The pointer is fetched again because the earlier popover has closed and must not be used.
    popover = dash->openPopover();
    ASSERT_TRUE(popover);
    // The point is in the popover's own coordinates, so negative values lie above and to the left
    // of it.
    UiTestDriver::click(*popover, QPoint(-20, -20));
    QApplication::processEvents();
    EXPECT_FALSE(dash->openPopover()) << "a click outside closes it";
}

TEST(DashOptionsPopoverTest, WithoutADashThePhaseRowAndResetRemain)
{
    InspectedDocument d;
    d.selectShape();
    // Built straight on the proxy, without a pane, for a shape whose stroke has no dash. The phase
    // field is then blank while its stepper still holds 0 to count from.
    DashOptionsPopover popover(d.proxy);
    EXPECT_EQ(popover.visibleRowCount(), 0);
    EXPECT_TRUE(popover.lengthFields().empty());
    EXPECT_FALSE(popover.noteLabel());
    ASSERT_TRUE(popover.phaseField());
    EXPECT_EQ(popover.phaseField()->text(), "");
    EXPECT_EQ(popover.phaseStepper()->value(), 0);
    EXPECT_TRUE(popover.resetButton());

    struct Case {
        QString text;
        InspectorValue current;
        bool differs;
    };
    for (const auto& c : std::vector<Case> {{"12", InspectorValue(12.0), false},
             {"", InspectorValue(12.0), false}, {"12.0", InspectorValue(12.0), true},
             {"3", InspectorValue::multipleValues(), true}, {"0.33", InspectorValue(1.0 / 3), false}})
        EXPECT_EQ(DashOptionsPopover::fieldDiffers(c.text, c.current), c.differs) << c.text.toStdString();
}

} // namespace
} // namespace OrvaneAppKitWidgets
