/*
 * Tests the inspector's colour widgets from geometry up to the document. The chooser tests use a
 * bare control of 100 by 20 points, where two swatches and the two fixed squares have known
 * places, and check hit testing, painting, mouse handling and accessibility. The glyph and button
 * tests look at pixels and derived texts. The later tests work on an InspectedDocument and read
 * results back from the shape's paint, the popups and the undo history. In the chooser, index -1
 * is the erase square and -2 the none square.
 */
#include "OrvaneAppKit/Inspection/SwatchColours.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Controls/ControlRegionAccessibilityElement.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/ColourMenu.h"
#include "OrvaneAppKitWidgets/Inspector/PaintGlyphs.h"
#include "OrvaneAppKitWidgets/Inspector/PaintModesPopover.h"
#include "OrvaneAppKitWidgets/Inspector/PaneColourControls.h"
#include "OrvaneAppKitWidgets/Inspector/WeightVariationButton.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <memory>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;
using OrvaneCore::MonoAssignment;
using OrvaneCore::MultiAssignment;
using OrvaneCore::Paint;
using OrvaneCore::RenderMode;
using OrvaneCore::TierAssignment;
using Region = ColourChooserControl::Region;

// Sends a single mouse event, so that a test can build a drag step by step. The buttons argument
// is what is still held after the event: the left button for a press or move, none for a release.
void sendMouseTo(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The colour drawn at the centre of a region, read from the widget's own grab at its device ratio.
QColor drawnAt(QWidget& widget, QPointF point)
{
    const QPixmap grabbed = widget.grab();
    const double ratio = grabbed.devicePixelRatio();
    // The scaled point is cut to whole pixels: (10.2, 10) reads column 10 at a ratio of 1 and
    // column 20 at a ratio of 2.
    return grabbed.toImage().pixelColor(int(point.x() * ratio), int(point.y() * ratio));
}

// The region maths of the colour chooser in points, and what is drawn and clicked there, at the
// scale factor the test runs under (CTest runs these tests again with QT_SCALE_FACTOR=2).
TEST(ColourChooserRegionsTest, SquaresSitWhereTheRowPutsThemAtEveryScale)
{
    Testing::application();
    // A height of 20 gives squares of 18 with 1 point above and below. Neighbours start 22 apart
    // (8 and 30, 60 and 82), and the none square ends at 82 + 18 = 100, the right edge.
    EXPECT_EQ(ColourChooserControl::regions(QSizeF(100, 20), 2),
        (std::vector<Region> {{0, QRectF(8, 1, 18, 18)}, {1, QRectF(30, 1, 18, 18)},
            {-1, QRectF(60, 1, 18, 18)}, {-2, QRectF(82, 1, 18, 18)}}));
    // Too many to fit: from the left edge, running on under the fixed squares.
    const auto crowded = ColourChooserControl::regions(QSizeF(100, 20), 5);
    // Five swatches start at 0, 22, 44, 66 and 88. The last one reaches 106, past the control's
    // width, and overlaps the none square at 82 to 100.
    EXPECT_EQ(crowded[0].rect.left(), 0);
    EXPECT_EQ(crowded[4].rect.left(), 88);
    // With a side of 8 in a width of 6, the none square starts at 6 - 8 = -2 and the erase square
    // 12 further left at -14. The top is (4 - 8) / 2 = -2.
    EXPECT_EQ(ColourChooserControl::regions(QSizeF(6, 4), 0),
        (std::vector<Region> {{-1, QRectF(-14, -2, 8, 8)}, {-2, QRectF(-2, -2, 8, 8)}}))
        << "the smallest side is 8";

    ColourChooserControl control;
    control.resize(100, 20);
    control.setSwatches({QColor(255, 0, 0), QColor(0, 0, 255)});
    // With nothing chosen, no ring is drawn over the swatch pixels that are sampled below.
    control.setSelectedIndex(ColourChooserControl::noChoice);
    control.show();
    std::vector<std::int64_t> clicked;
    control.onAction = [&](ColourChooserControl& c) { clicked.push_back(c.clickedIndex()); };
    for (const auto& region : control.regions())
        UiTestDriver::click(control, region.rect.center().toPoint());
    UiTestDriver::click(control, QPoint(2, 10)); // between the row's start and the first swatch
    // The click at x = 2 lies before the first swatch at 8 and must add no fifth entry.
    EXPECT_EQ(clicked, (std::vector<std::int64_t> {0, 1, -1, -2}));
    // Swatch 0 spans 8 to 26. QRectF::contains counts a point on the edge as inside, so the
    // control cannot rely on it alone here.
    EXPECT_EQ(control.indexAt(QPointF(26, 10)), std::nullopt) << "the right edge is outside";
    EXPECT_EQ(control.indexAt(QPointF(25.9, 10)), 0);
    const auto crowdedControl = std::make_unique<ColourChooserControl>();
    crowdedControl->resize(100, 20);
    crowdedControl->setSwatches(std::vector<QColor>(5, Qt::green));
    // x = 90 lies both in swatch 4 (88 to 106) and in the none square (82 to 100), so this pins
    // down which is tried first.
    EXPECT_EQ(crowdedControl->indexAt(QPointF(90, 10)), 4) << "a swatch under a fixed square wins";

    // Checked in the doubled run alone: it proves that the scale factor took effect, without which
    // the pixel checks would merely repeat the normal run.
    if (const char* scale = std::getenv("QT_SCALE_FACTOR"); scale && std::string(scale) == "2") {
        EXPECT_EQ(control.grab().devicePixelRatio(), 2);
    }
    EXPECT_EQ(drawnAt(control, QPointF(17, 10)), QColor(255, 0, 0));
    EXPECT_EQ(drawnAt(control, QPointF(39, 10)), QColor(0, 0, 255));
    // The sample is 2 points in from the square's left edge at mid height, well away from the
    // slash, which crosses that height near x = 91.
    EXPECT_EQ(drawnAt(control, QPointF(84, 10)), QColor(Qt::white)) << "the none square's corner";
    control.setSelectedIndex(0);
    // The swatch starts at 8, so this sample lies 2.2 points inside it, where its red would show
    // if no ring were drawn.
    EXPECT_NE(drawnAt(control, QPointF(10.2, 10)), QColor(255, 0, 0)) << "the ring over the current swatch";
}

TEST(ColourChooserControlTest, ClicksCompleteOnlyWhereTheyStartedAndNotWhileDisabled)
{
    Testing::application();
    ColourChooserControl control;
    control.resize(100, 20);
    control.setSwatches({Qt::red, Qt::blue});
    int actions = 0;
    control.onAction = [&](ColourChooserControl&) { ++actions; };
    // Press on swatch 0 (8 to 26), then move to and release on swatch 1 (30 to 48): neither may
    // act.
    sendMouseTo(control, QEvent::MouseButtonPress, QPointF(17, 10), Qt::LeftButton);
    sendMouseTo(control, QEvent::MouseMove, QPointF(39, 10), Qt::LeftButton);
    sendMouseTo(control, QEvent::MouseButtonRelease, QPointF(39, 10), Qt::NoButton);
    EXPECT_EQ(actions, 0) << "released on another swatch: cancelled";
    sendMouseTo(control, QEvent::MouseButtonPress, QPointF(17, 10), Qt::LeftButton);
    // x = 50 is in the gap between swatch 1 and the erase square. Leaving the pressed swatch does
    // not end the click for good: returning to x = 12 before the release completes it.
    sendMouseTo(control, QEvent::MouseMove, QPointF(50, 10), Qt::LeftButton);
    sendMouseTo(control, QEvent::MouseMove, QPointF(12, 10), Qt::LeftButton);
    sendMouseTo(control, QEvent::MouseButtonRelease, QPointF(12, 10), Qt::NoButton);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(control.clickedIndex(), 0);
    control.setEnabled(false);
    UiTestDriver::click(control, QPoint(17, 10));
    EXPECT_EQ(actions, 1);

    // Coerced bindings: a marker rings nothing, -1 and -2 the fixed squares.
    control.setBoundSelectedIndex(InspectorValue::multipleValues());
    EXPECT_EQ(control.selectedIndex(), ColourChooserControl::noChoice);
    control.setBoundSelectedIndex(InspectorValue(std::int64_t {-2}));
    EXPECT_EQ(control.selectedIndex(), -2);
    control.setBoundDisclosureIndex(InspectorValue::noSelection());
    // Here -1 is the fallback that matches no swatch index, so no swatch is disclosed.
    EXPECT_EQ(control.disclosureIndex(), -1);
    control.setBoundSwatches(InspectorValue("not a list"));
    EXPECT_TRUE(control.swatches().empty());
    // A value of the wrong type empties the swatches, which leaves just the two fixed squares.
    EXPECT_EQ(control.regions().size(), 2u);
}

TEST(ColourChooserControlTest, ToolTipsAndAccessibilityElementsPerRegion)
{
    Testing::application();
    // Held by pointer so that the control can be destroyed below while its accessibility elements
    // live on.
    auto control = std::make_unique<ColourChooserControl>();
    control->resize(100, 20);
    control->setSwatches({Qt::red, Qt::blue});
    // One tip for two swatches: the second gets an empty tool tip, and its accessibility label
    // falls back to "Colour".
    control->setTooltips({QStringLiteral("Primary")});
    control->setSelectedIndex(-1);
    EXPECT_EQ(control->toolTipAt(QPointF(17, 10)), "Primary");
    EXPECT_EQ(control->toolTipAt(QPointF(39, 10)), "") << "beyond the tooltips";
    EXPECT_EQ(control->toolTipAt(QPointF(69, 10)), "Erase");
    EXPECT_EQ(control->toolTipAt(QPointF(91, 10)), "None");
    EXPECT_EQ(control->accessibilityLabel(), "Fill Colour");
    control->paintTarget = QStringLiteral("layer");
    EXPECT_EQ(control->accessibilityLabel(), "Layer Colour");

    auto elements = control->accessibilityChildren();
    ASSERT_EQ(elements.size(), 4u);
    std::vector<QString> labels;
    std::vector<int> values;
    for (const auto& element : elements) {
        labels.push_back(element.label);
        // -9 stands for an element without a value, so that a missing value cannot pass for 0.
        values.push_back(element.value.value_or(-9));
    }
    EXPECT_EQ(labels, (std::vector<QString> {"Primary", "Colour", "Erase", "None"}));
    // The elements come in region order, swatches first, then erase and none. Index -1 is
    // selected, so the 1 belongs to the third.
    EXPECT_EQ(values, (std::vector<int> {0, 0, 1, 0}));
    EXPECT_EQ(elements[1].frame, QRectF(30, 1, 18, 18));
    std::int64_t pressed = 0;
    control->onAction = [&](ColourChooserControl& c) { pressed = c.clickedIndex(); };
    EXPECT_TRUE(elements[3].press());
    EXPECT_EQ(pressed, -2);
    control.reset();
    // press() reports whether a handler is set, not whether it had an effect. The handler must
    // therefore notice by itself that its control no longer exists.
    EXPECT_TRUE(elements[0].press()) << "the handler is set, and does nothing once the control is gone";
    ControlRegionAccessibilityElement empty;
    EXPECT_FALSE(empty.press());
    int calls = 0;
    empty.onPress = [&] { calls += 1; };
    empty.onPress = [&] { calls += 10; };
    EXPECT_TRUE(empty.press());
    // Assigning onPress replaces the handler; if both ran, the sum would be 11.
    EXPECT_EQ(calls, 10) << "only the new handler runs";
}

TEST(ColourChooserControlTest, DisclosedSwatchDrawsInkWithAContrastingTriangle)
{
    Testing::application();
    ColourChooserControl control;
    control.resize(100, 20);
    // A fixed palette keeps the ink the same under every desktop theme, so that it can be compared
    // with plain black.
    control.setPalette(QPalette(Qt::black, Qt::white));
    control.setSwatches({QColor(255, 255, 0), QColor(0, 128, 0)});
    control.setDisclosureIndex(1);
    control.setSelectedIndex(0);
    EXPECT_EQ(drawnAt(control, QPointF(34, 5)), QColor(Qt::black)) << "not the current choice: ink";
    // Swatch 1 is centred at (39, 10), so this sample hits the triangle, while the one before it,
    // at (34, 5), is beside it.
    EXPECT_EQ(drawnAt(control, QPointF(41.3, 11)), QColor(Qt::white)) << "the triangle contrasts";
    control.setSelectedIndex(1);
    // The current swatch also gets a ring, so the sample is taken 6 points below its top edge
    // instead of 4.
    EXPECT_EQ(drawnAt(control, QPointF(34, 7)), QColor(0, 128, 0)) << "the current choice keeps its colour";
    // Yellow and blue both have a channel at 255, so a rule that looked at the strongest channel
    // alone would give them the same answer.
    EXPECT_EQ(ColourChooserControl::contrastingColour(QColor(255, 255, 0)), QColor(Qt::black));
    EXPECT_EQ(ColourChooserControl::contrastingColour(QColor(0, 0, 255)), QColor(Qt::white));
}

TEST(PaintGlyphsTest, NoPaintSlashEraserAndFrame)
{
    Testing::application();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read, so that all drawing has been
        // finished by then.
        QPainter painter(&image);
        PaintGlyphs::drawNoPaintSwatch(painter, QRectF(0, 0, 16, 16));
        PaintGlyphs::drawSwatchBorder(painter, QRectF(0, 0, 16, 16), QPalette());
    }
    EXPECT_EQ(image.pixelColor(8, 8).red(), 255);
    EXPECT_LT(image.pixelColor(8, 8).green(), 100) << "red on the diagonal";
    // With y growing downwards, (3, 3) is on the other diagonal and stays white, while (3, 12) is
    // on the slash and must be red.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white)) << "the slash runs bottom-left to top-right";
    EXPECT_LT(image.pixelColor(3, 12).green(), 100);
    EXPECT_EQ(image.pixelColor(0, 8).rgb(), PaintGlyphs::separatorColour(QPalette()).rgb()) << "the frame";
    // The side is 0.72 * 16 = 11.52, which leaves (16 - 11.52) / 2 = 2.24 on each side.
    EXPECT_EQ(PaintGlyphs::centredSquare(QRectF(0, 0, 16, 16), 0.72 * 16), QRectF(2.24, 2.24, 11.52, 11.52));
    // Compares addresses, not pixels: two calls must return a reference to the same image.
    EXPECT_EQ(&PaintGlyphs::eraserGlyphImage(), &PaintGlyphs::eraserGlyphImage()) << "built once";
    const QImage tinted = PaintGlyphs::eraserTemplateImage(Qt::white);
    bool anyWhite = false;
    // One fully opaque pixel in the tint is enough, so the check depends neither on the glyph's
    // outline nor on its smoothed edges.
    for (int y = 0; y < tinted.height(); ++y)
        for (int x = 0; x < tinted.width(); ++x)
            anyWhite
                = anyWhite || (qAlpha(tinted.pixel(x, y)) == 255 && QColor(tinted.pixel(x, y)) == Qt::white);
    EXPECT_TRUE(anyWhite);
}

TEST(WeightVariationButtonTest, StateGlyphTintAndToolTip)
{
    Testing::application();
    WeightVariationButton button;
    EXPECT_EQ(button.variationState(), 1);
    EXPECT_EQ(button.property("orvaneSymbolName").toString(), "ellipsis.circle");
    EXPECT_TRUE(button.toolTip().isEmpty());
    button.setAspect(QStringLiteral("margins"));
    button.setVariationState(2);
    EXPECT_EQ(button.toolTip(), "Margins By Symbol Weight (linked and identical)");
    EXPECT_EQ(button.accessibleName(), "Margins By Symbol Weight");
    EXPECT_EQ(button.tint(), QColor(52, 199, 89));
    button.setBoundVariationState(InspectorValue(std::int64_t {0}));
    EXPECT_EQ(button.property("orvaneSymbolName").toString(), "arrow.triangle.branch");
    EXPECT_EQ(button.toolTip(), "Margins By Symbol Weight (independent)");
    button.setBoundVariationState(InspectorValue::multipleValues());
    // The state was 0 just before, so 1 shows that a marker resets the state instead of leaving
    // the old one in place.
    EXPECT_EQ(button.variationState(), 1);
    button.setAspect(QStringLiteral("nonsense"));
    EXPECT_TRUE(button.toolTip().isEmpty());
    EXPECT_TRUE(button.accessibleName().isEmpty());
}

TEST(ColourMenuTest, ListsTheSystemColoursLabelColoursLastThenCustom)
{
    InspectedDocument d;
    QWidget host;
    std::unique_ptr<QMenu> menu(ColourMenu::make(d.proxy, QStringLiteral("fill"), &host));
    const auto actions = menu->actions();
    // Nineteen colours at 0 to 18, a separator at 19 and the custom entry at 20.
    ASSERT_EQ(actions.size(), 21);
    EXPECT_EQ(actions[0]->text(), "Red");
    EXPECT_EQ(actions[14]->text(), "Black");
    EXPECT_EQ(actions[18]->text(), "Quaternary (label)");
    EXPECT_TRUE(actions[19]->isSeparator());
    EXPECT_EQ(actions[20]->text(), "Custom\u2026");
}

// The colour pane over a real document: swatch clicks, the colour menu, the colour panel and the
// paint modes popover all edit the selected shape.
TEST(PaneColourControlsTest, SwatchesMenuPanelAndModesEditTheSelectedShape)
{
    InspectedDocument d;
    d.shape->setFill(Paint::defaultPaint());
    d.f.settle();
    // Emptied after the set-up edit, because the count of steps at the end of the test starts from
    // here.
    d.f.document.undo->removeAllActions();
    d.selectShape();
    // The mode is set before the pane is built, since the two swatches expected below belong to
    // multicolour rendering.
    d.f.viewModel->presentation().modifyPresentation(
        [](auto& presentation) { presentation.renderMode = RenderMode::multicolour; });
    d.proxy.refresh(SelectionProxy::allKeys());
    InspectorPaneView pane(InspectorPane::colour, d.proxy);
    pane.resize(280, 400);
    pane.show();
    auto* fill = pane.colourRow(QStringLiteral("fill"));
    ASSERT_TRUE(fill);
    auto& chooser = *fill->chooser();
    ASSERT_EQ(chooser.swatches().size(), 2u) << "accent and colour in multicolour";
    EXPECT_EQ(chooser.disclosureIndex(), 1);
    EXPECT_EQ(chooser.selectedIndex(), 0) << "the default fill is the tint";

    // The none square, then the erase square: one named step each.
    d.asOneEvent([&] { UiTestDriver::click(chooser, chooser.regionRect(-2).center().toPoint()); });
    EXPECT_TRUE(d.shape->fill().isNoneEverywhere());
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Fill Colour");
    EXPECT_EQ(chooser.selectedIndex(), -2);
    d.asOneEvent([&] { UiTestDriver::click(chooser, chooser.regionRect(-1).center().toPoint()); });
    EXPECT_EQ(d.shape->fill(), Paint::eraseEverywhere());

    // The disclosed swatch opens the menu and changes nothing by itself.
    d.asOneEvent([&] { UiTestDriver::click(chooser, chooser.regionRect(1).center().toPoint()); });
    auto* menu = fill->openColourMenu();
    ASSERT_TRUE(menu);
    // The fill is still the erase paint of the previous click, so opening the menu has written
    // nothing.
    EXPECT_EQ(d.shape->fill(), Paint::eraseEverywhere());
    d.asOneEvent([&] { menu->actions()[5]->trigger(); }); // Teal
    EXPECT_EQ(d.shape->fill().multicolour, MultiAssignment::system(OrvaneCore::SystemColor::teal));
    // The fill erased in every mode before, so choosing a colour for multicolour also has to
    // replace the monochrome assignment, or the shape would go on erasing there.
    EXPECT_EQ(d.shape->fill().monochrome, MonoAssignment::solid) << "erase elsewhere became drawn";
    UiTestDriver::pressKey(*menu, Qt::Key_Escape);
    QApplication::processEvents();

    // "Custom…" hands the fill to the colour panel; each colour it reports is one step.
    auto* again = ColourMenu::make(d.proxy, QStringLiteral("fill"), &pane);
    d.asOneEvent([&] { again->actions().back()->trigger(); });
    auto* panel = ColourPanelSession::shared().panel();
    ASSERT_TRUE(panel && panel->isVisible());
    // Each colour is wrapped as its own event, so that the two changes count as two undo steps.
    d.asOneEvent([&] { panel->setCurrentColor(QColor(0, 255, 0)); });
    d.asOneEvent([&] { panel->setCurrentColor(QColor(0, 0, 255)); });
    EXPECT_EQ(d.shape->fill().multicolour.colourValue(), (OrvaneCore::RGBAColor {0, 0, 1, 1}));
    // The session is shared by the whole process. It is cleared and the panel hidden so that later
    // colour changes in the panel do not reach this test's fill.
    ColourPanelSession::shared().clear();
    panel->hide();
    delete again;

    // The paint modes popover sets one mode alone.
    d.asOneEvent([&] { UiTestDriver::click(*fill->variationButton(), QPoint(4, 4)); });
    auto* modes = fill->openPaintModes();
    ASSERT_TRUE(modes);
    EXPECT_EQ(modes->multiPopup()->currentData().toString(), "Custom\u2026") << "a custom colour is ticked";
    // The row is looked up by its data, so the test does not depend on where "Tertiary" stands in
    // the popup.
    const int tertiary = modes->tierPopup()->findData(QStringLiteral("Tertiary"));
    d.asOneEvent([&] { modes->choose(modes->tierPopup(), tertiary); });
    EXPECT_EQ(d.shape->fill().hierarchical, TierAssignment::tertiary);
    // The panel's blue is still there, which shows that a choice in one popup leaves the other
    // modes alone.
    EXPECT_EQ(d.shape->fill().multicolour.colourValue(), (OrvaneCore::RGBAColor {0, 0, 1, 1})) << "untouched";
    EXPECT_EQ(modes->tierPopup()->currentData().toString(), "Tertiary") << "rebuilt from the new state";
    // The point is in the popover's own coordinates, so negative values lie above and to the left
    // of it.
    UiTestDriver::click(*modes, QPoint(-10, -10));
    QApplication::processEvents();
    EXPECT_FALSE(fill->openPaintModes()) << "a click outside closes it";

    // None, erase, Teal, two panel colours and Tertiary: six steps, undone to the start.
    EXPECT_EQ(d.undoSteps(), 6u);
}

TEST(PaintModesPopoverTest, TicksTheCurrentAssignmentsAndTitlesTheLayerFill)
{
    InspectedDocument d;
    // The three modes get different kinds of assignment, so a popup that read the wrong mode would
    // show the wrong tick.
    d.shape->setFill(Paint {MonoAssignment::erase, TierAssignment::secondary,
        MultiAssignment::system(OrvaneCore::SystemColor::teal)});
    d.f.settle();
    d.f.document.undo->removeAllActions();
    d.selectShape();
    PaintModesPopover fill(d.proxy, PaintModesPopover::Target::fill);
    EXPECT_EQ(fill.monoPopup()->currentData().toString(), "Erase");
    EXPECT_EQ(fill.tierPopup()->currentData().toString(), "Secondary");
    EXPECT_EQ(fill.multiPopup()->currentData().toString(), "Teal");
    EXPECT_EQ(fill.monoPopup()->itemData(0).toString(), "Solid");
    PaintModesPopover layer(d.proxy, PaintModesPopover::Target::compositeLayer);
    EXPECT_EQ(layer.monoPopup()->itemData(0).toString(), "Fill");
    // The sum is 25 rows, with 19 for the system colours, the same number that the colour menu
    // lists.
    EXPECT_EQ(layer.multiPopup()->count(), 1 + 1 + 19 + 1 + 1 + 2);
    // Without a composite paint nothing changes.
    d.asOneEvent([&] { layer.choose(layer.monoPopup(), 1); });
    // The choice finds no composite paint to change, and it must not leave an empty undo step
    // behind either.
    EXPECT_FALSE(d.f.document.undo->canUndo());
}

} // namespace
} // namespace OrvaneAppKitWidgets
