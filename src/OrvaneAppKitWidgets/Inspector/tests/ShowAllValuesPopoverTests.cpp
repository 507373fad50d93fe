/*
 * Exercises the popover that shows a value at ultralight, regular and black, opened by a pane's
 * button or built directly on the selection proxy. Edits go in through the cells, steppers, popups
 * and reset button, and are checked in the model, in the refreshed controls and in the undo stack.
 * Value cells are addressed by a tag of ten times the weight's index plus the value's place, while
 * font popups go by the weight's index alone. Some edits rebuild the popover's controls, so the
 * tests fetch them again afterwards. A screenshot comparison and a test of the animation pane's
 * switches follow.
 */
#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Inspection/TextWeightValues.h"
#include "OrvaneAppKit/StructureCommands/RotationAnchorEditing.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Controls/StepperButtons.h"
#include "OrvaneAppKitWidgets/Inspector/ShowAllValuesPopover.h"
#include "OrvaneAppKitWidgets/Inspector/WeightVariationButton.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Shape/ShapeModelPathWeights.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

TEST(ShowAllValuesPopoverTest, TheStrokeWidthButtonEditsEachWeightAsOneStep)
{
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::stroke, d.proxy);
    pane.resize(280, 600);
    pane.show();
    auto* button = pane.findChild<WeightVariationButton*>(QStringLiteral("strokeWidthVariationState"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->toolTip(), "Stroke Width By Symbol Weight (linked and identical)");

    // A width typed on the pane and not yet committed is applied before the popover opens.
    auto& width = controlOf<QLineEdit>(pane, "strokeWidth");
    // setText puts the text in place without finishing the edit, so the document still has the old
    // width until the button is clicked.
    width.setText("3");
    d.asOneEvent([&] { UiTestDriver::click(*button, QPoint(4, 4)); });
    auto* popover = pane.openAllValues();
    ASSERT_TRUE(popover);
    EXPECT_EQ(d.shape->stroke().width().regular, 3);
    // The tens digit picks the weight (0 ultralight, 1 regular, 2 black) and the units digit the
    // value. Stroke width has one value, so its tags are 0, 10 and 20.
    for (int tag : {0, 10, 20})
        ASSERT_TRUE(popover->field(tag)) << tag;
    EXPECT_EQ(popover->field(20)->text(), "3");
    EXPECT_FALSE(popover->resetButton()) << "stroke width offers no reset";

    // Typing at black changes black only; Return on the unchanged text writes nothing.
    auto& black = *popover->field(20);
    d.asOneEvent([&] {
        // Selecting everything first makes the typed text replace the 3 instead of being added to
        // it.
        black.selectAll();
        UiTestDriver::typeText(black, "5.5");
        UiTestDriver::pressKey(black, Qt::Key_Return);
    });
    EXPECT_EQ(d.shape->stroke().width().black, 5.5);
    EXPECT_EQ(d.shape->stroke().width().regular, 3);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Stroke Width");
    // Return is pressed again on a field that already shows the stored value. The step count at
    // the end would be 4 if this wrote anything.
    d.asOneEvent([&] { UiTestDriver::pressKey(black, Qt::Key_Return); });
    // The stepper at ultralight steps by half a point.
    d.asOneEvent([&] { UiTestDriver::click(*popover->stepper(0)->upButton(), QPoint(3, 3)); });
    // Ultralight was still 3 from the pane's edit, as only black had been changed, so one click
    // gives 3 + 0.5.
    EXPECT_EQ(d.shape->stroke().width().ultralight, 3.5);
    EXPECT_EQ(popover->field(0)->text(), "3.5");
    EXPECT_EQ(button->variationState(), 1) << "the pane's button follows: linked, values differ";

    UiTestDriver::pressKey(*popover, Qt::Key_Escape);
    // Lets the closing finish before the pane is asked whether it still has an open popover.
    QApplication::processEvents();
    EXPECT_FALSE(pane.openAllValues());
    // The pane's commit, the black width and the ultralight step.
    EXPECT_EQ(d.undoSteps(), 3u);
}

TEST(ShowAllValuesPopoverTest, MarginsResetAndAspectsWithoutCells)
{
    InspectedDocument d;
    // Built directly on the proxy with no pane around it, so the popover has to work without the
    // button that normally opens it.
    ShowAllValuesPopover margins(d.proxy, InspectorWeightAspect::margins);
    // Margins have two values per weight; tag 21 is black (2) with the right margin (1).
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
    EXPECT_EQ(d.f.viewModel->activeAlternate()->rightMargin().black,
        d.f.viewModel->activeAlternate()->rightMargin().regular);
    // The reset replaces the cells, so the field is fetched anew. The reference taken above must
    // not be used from here on.
    ASSERT_TRUE(margins.field(21));
    // Compared as a number, so that the way the field formats the margin does not matter.
    EXPECT_EQ(margins.field(21)->text().toDouble(), d.f.viewModel->activeAlternate()->rightMargin().regular)
        << "rebuilt with the reset values";
    // The typed margin and the reset, one step each.
    EXPECT_EQ(d.undoSteps(), 2u);

    ShowAllValuesPopover dash(d.proxy, InspectorWeightAspect::dash);
    // Dash has nothing to edit per weight in a cell, so field() returns null and a note is shown
    // instead, while the reset button stays.
    EXPECT_FALSE(dash.field(0)) << "no value cells";
    ASSERT_TRUE(dash.note());
    EXPECT_TRUE(dash.resetButton());

    d.tracker.setCurrentViewModel(nullptr);
    ShowAllValuesPopover none(d.proxy, InspectorWeightAspect::strokeWidth);
    // Without a document the cells still exist. They have no text of their own, and "Multiple" is
    // shown as the placeholder.
    EXPECT_EQ(none.field(10)->text(), "");
    EXPECT_EQ(none.field(10)->placeholderText(), "Multiple");
}

TEST(ShowAllValuesPopoverTest, TheGeometryPanesPositionButtonEditsOneWeightAndResets)
{
    using OrvaneCore::Weight;
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::sizeMetrics, d.proxy);
    pane.resize(280, 700);
    pane.show();
    auto* button = pane.findChild<WeightVariationButton*>(QStringLiteral("positionVariationState"));
    ASSERT_TRUE(button);
    UiTestDriver::click(*button, QPoint(4, 4));
    auto* popover = pane.openAllValues();
    ASSERT_TRUE(popover);
    // The units digit now counts through position and size: 1 is Y, 2 is width and 3 is height.
    ASSERT_TRUE(popover->field(21)) << "Y at black";
    ASSERT_TRUE(popover->field(23)) << "height at black";
    ASSERT_TRUE(popover->resetButton());
    EXPECT_FALSE(popover->linkSegment(0)) << "position and size have no link";

    // A width that would collapse the shape is refused and the field shows the stored one.
    auto& blackWidth = *popover->field(22);
    EXPECT_EQ(blackWidth.text(), "40");
    // The refused value must leave no trace: the text goes back to 40 and the undo stack stays
    // empty, which also shows that opening the popover recorded nothing.
    d.type(blackWidth, "-5");
    EXPECT_EQ(blackWidth.text(), "40");
    EXPECT_FALSE(d.f.document.undo->canUndo());
    d.type(blackWidth, "60");
    EXPECT_EQ(OrvaneCore::size(*d.shape, Weight::black).width, 60);
    // Regular keeps its 40 although the weights are linked, as an edit in the popover applies to
    // its own weight.
    EXPECT_EQ(OrvaneCore::size(*d.shape, Weight::regular).width, 40);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Resize");
    EXPECT_EQ(button->variationState(), 1) << "linked, values differ";

    // Copies regular's 40 over black's 60.
    d.asOneEvent([&] { UiTestDriver::click(*popover->resetButton(), QPoint(5, 5)); });
    EXPECT_EQ(OrvaneCore::size(*d.shape, Weight::black).width, 40);
    ASSERT_TRUE(popover->field(22));
    EXPECT_EQ(popover->field(22)->text(), "40") << "rebuilt with the reset values";
    // With the weights identical again, the state goes from 1 (linked, values differ) to 2 (linked
    // and identical).
    EXPECT_EQ(button->variationState(), 2);
    UiTestDriver::pressKey(*popover, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(pane.openAllValues());
    // The resize and the reset. The refused width does not count.
    EXPECT_EQ(d.undoSteps(), 2u);
}

TEST(ShowAllValuesPopoverTest, TheRotationAnchorLinkChoosesLinkedOrIndependent)
{
    using OrvaneCore::Weight;
    InspectedDocument d;
    auto alternate = d.f.viewModel->activeAlternate();
    ASSERT_TRUE(alternate);
    ShowAllValuesPopover popover(d.proxy, InspectorWeightAspect::rotationAnchor);
    // Segment 0 is "linked" and segment 1 "independent". Rotation anchors have both, unlike
    // position and size, where linkSegment() returns null.
    ASSERT_TRUE(popover.linkSegment(0) && popover.linkSegment(1));
    EXPECT_TRUE(popover.linkSegment(0)->isChecked());
    d.asOneEvent([&] { UiTestDriver::click(*popover.linkSegment(1), QPoint(5, 5)); });
    EXPECT_FALSE(alternate->rotationAnchorLinkedAcrossWeights());
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Unlink Weights");
    EXPECT_TRUE(popover.linkSegment(1)->isChecked());

    // Remembered before the edit, since both the typed value and the two checks after it are
    // measured from regular's X.
    const double regularX = alternate->rotationAnchor().regular.x;
    // Offset by 12 so that black is sure to differ from regular. QString::number writes six
    // significant digits by default, so the exact comparison below needs a starting X that is
    // short enough to survive that.
    d.type(*popover.field(20), QString::number(regularX + 12));
    EXPECT_EQ(alternate->rotationAnchor().black.x, regularX + 12);
    EXPECT_EQ(alternate->rotationAnchor().regular.x, regularX);
    // One click does two things, copying the regular anchor to the other weights and linking them
    // again, yet it counts as a single undo step.
    d.asOneEvent([&] { UiTestDriver::click(*popover.resetButton(), QPoint(5, 5)); });
    EXPECT_EQ(alternate->rotationAnchor().black.x, regularX) << "the presented weight is regular";
    EXPECT_TRUE(alternate->rotationAnchorLinkedAcrossWeights());
    ASSERT_TRUE(popover.linkSegment(0));
    EXPECT_TRUE(popover.linkSegment(0)->isChecked()) << "rebuilt: linked again";
    // Unlinking, the typed X and the reset.
    EXPECT_EQ(d.undoSteps(), 3u);
}

TEST(ShowAllValuesPopoverTest, ThePointSectionEditsHandlesAndPointsPerWeight)
{
    using KQCanvasPaths::PathNode;
    using OrvaneCore::Weight;
    InspectedDocument d;
    PathNode first;
    // Node ids are what the element selection and the later pathNode() lookups go by, so each node
    // needs its own.
    first.id = platform::UUID::random();
    first.point = {10, 20};
    // The handle sits 10 above the point at (10, 20), so its distance reads 10 and it has a
    // direction that the distance edit can keep.
    first.controlOut = platform::Point {10, 10};
    PathNode second;
    second.id = platform::UUID::random();
    second.point = {40, 20};
    d.asOneEvent([&] {
        // An open path of two nodes. The first one has an outgoing segment but no incoming one,
        // which is why its incoming handle cannot be turned on.
        d.shape->setGeometry(OrvaneCore::ShapeGeometry::path(KQCanvasPaths::PathGeometry {
            {KQCanvasPaths::PathSubpath {platform::UUID::random(), {first, second}, false}}}));
    });
    d.f.settle();
    // Setting the geometry was itself an undoable edit, so it is dropped here to keep it out of
    // the final count.
    d.f.document.undo->removeAllActions();
    auto item = d.f.viewModel->items().item(*d.shape);
    ASSERT_TRUE(item);
    auto& engine = *d.f.viewModel->engine();
    // The order matters: the shape is selected, then entered as the host of its elements, and
    // after that one of its nodes can be selected by the pair of item id and node id.
    engine.selection().select(KQCanvasCore::LayoutItems {item}, false);
    engine.selection().enterElementHost(item);
    engine.selection().select({KQCanvasCore::SelectionID::makeElement(item->id(), first.id)}, false);
    d.f.settle();

    InspectorPaneView pane(InspectorPane::sizeMetrics, d.proxy);
    pane.resize(280, 900);
    pane.show();
    auto& distance = controlOf<SteppableTextField>(pane, "nodeHandleOutDistance");
    ASSERT_TRUE(distance.isEnabled());
    EXPECT_EQ(distance.text(), "10");
    EXPECT_FALSE(controlOf<QCheckBox>(pane, "nodeHandleInOn").isEnabled()) << "no incoming segment";
    d.type(distance, "4");
    // Only the length changes: from (10, 20) the handle still points straight up, now 4 long, so
    // it ends at (10, 16).
    EXPECT_EQ(
        OrvaneCore::pathNode(*d.shape, first.id, Weight::regular)->controlOut, (platform::Point {10, 16}));
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Handle Distance");
    // The arrow key steps the distance by one, from 4 to 5, and commits at once as a step of its
    // own.
    d.asOneEvent([&] { UiTestDriver::pressKey(distance, Qt::Key_Up); });
    EXPECT_EQ(distance.text(), "5");
    auto& pointType = controlOf<QComboBox>(pane, "nodeHandleMode");
    EXPECT_EQ(pointType.currentText(), "Corner");
    // Down moves from "Corner" to the next entry, smooth.
    d.asOneEvent([&] { UiTestDriver::pressKey(pointType, Qt::Key_Down); });
    EXPECT_EQ(OrvaneCore::pathNode(*d.shape, first.id, Weight::regular)->handleMode,
        KQCanvasPaths::PathHandleMode::smooth);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Point Type");

    auto* button = pane.findChild<WeightVariationButton*>(QStringLiteral("nodePositionVariationState"));
    ASSERT_TRUE(button);
    UiTestDriver::click(*button, QPoint(4, 4));
    auto* popover = pane.openAllValues();
    ASSERT_TRUE(popover);
    // Tag 20 is X at black. Y stays at 20, and the regular point does not move.
    d.type(*popover->field(20), "30");
    EXPECT_EQ(OrvaneCore::pathNode(*d.shape, first.id, Weight::black)->point, (platform::Point {30, 20}));
    EXPECT_EQ(OrvaneCore::pathNode(*d.shape, first.id, Weight::regular)->point, (platform::Point {10, 20}));
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Move Point");
    EXPECT_EQ(button->variationState(), 1);
    // The typed distance, the arrow key's step, the point type and the moved point.
    EXPECT_EQ(d.undoSteps(), 4u);
}

// A text in the given font at every weight, selected.
std::shared_ptr<OrvaneCore::ShapeModel> allValuesSelectedText(InspectedDocument& d, const std::string& font)
{
    OrvaneCore::TextGeometry text;
    text.string = "Hi";
    text.fontSize = 24;
    text.baseline = {10, 60};
    OrvaneCore::TextStyling styling;
    OrvaneCore::TextRun run;
    // Covers both characters of "Hi"; the run's length has to match the string it styles.
    run.length = 2;
    run.fontName = OrvaneCore::Weighted<std::string>(font);
    run.fontSize = OrvaneCore::Weighted<double>(24.0);
    run.kerning = OrvaneCore::Weighted<double>(0.0);
    styling.runs = {run};
    text.styling = styling;
    const auto layer = d.f.viewModel->activeLayer();
    auto shape
        = d.f.document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
              // The whole geometry is put in while the object is being made, so the shape never
              // exists without its text.
              made.setGeometry(OrvaneCore::ShapeGeometry::text(text));
              made.setParentLayerID(layer->id());
              made.setZOrder(200);
          });
    d.f.settle();
    d.f.document.undo->removeAllActions();
    // Selected after settling and after the undo stack was cleared, by looking up the canvas item
    // that stands for the new shape.
    d.f.viewModel->engine()->selection().select({d.f.viewModel->items().item(shape->id())}, false);
    d.f.settle();
    // A popover built right after this call reads from the proxy, so the proxy has to know the new
    // selection already.
    d.proxy.refresh(SelectionProxy::allKeys());
    return shape;
}

std::string allValuesFontAt(const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight)
{
    // Reads the first run, which is enough for a text made of one. The shape must hold a text
    // geometry with styling and at least one run, as nothing is checked on the way.
    return shape.geometry().as<OrvaneCore::TextGeometry>()->styling->runs.front().fontName.value(weight);
}

// Picks the item that stands for `name` with the arrow key, as from the item above it.
void allValuesChooseWithArrow(InspectedDocument& d, QComboBox& popup, const QString& name)
{
    // Searches the item data rather than the visible text, as the two can differ. The result is -1
    // when the name is missing, and 0 would leave no item above to start from, hence at least 1.
    // ASSERT leaves just this helper; the calling test goes on.
    const int index = popup.findData(name);
    ASSERT_GE(index, 1) << name.toStdString();
    // Placed one above the wanted item, so that Down lands on it: for an item at 5 this sets 4.
    // The choice itself is left to the key press, as a user would make it.
    popup.setCurrentIndex(index - 1);
    popup.setFocus();
    d.asOneEvent([&] { UiTestDriver::pressKey(popup, Qt::Key_Down); });
}

TEST(ShowAllValuesPopoverTest, TheFontPopupsChangeTheFamilyAndFaceOfOneWeight)
{
    using OrvaneCore::Weight;
    InspectedDocument d;
    // The model stores the font's name, "DejaVuSans", while the popups carry the family, "DejaVu
    // Sans". This test needs the DejaVu Sans and Serif fonts installed.
    const auto text = allValuesSelectedText(d, "DejaVuSans");
    InspectorPaneView pane(InspectorPane::text, d.proxy);
    pane.resize(320, 400);
    pane.show();
    auto* familyButton = pane.findChild<WeightVariationButton*>(QStringLiteral("textVariationFont"));
    ASSERT_TRUE(familyButton);
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // tooltip and leaves its ending open.
    EXPECT_EQ(familyButton->toolTip().toStdString().rfind("Font Family By Symbol Weight", 0), 0u);
    UiTestDriver::click(*familyButton, QPoint(4, 4));
    auto* families = pane.openAllValues();
    ASSERT_TRUE(families);
    EXPECT_FALSE(families->field(0)) << "no value cells for a font";
    for (int weight = 0; weight < 3; ++weight) {
        ASSERT_TRUE(families->fontPopup(weight)) << weight;
        EXPECT_EQ(families->fontPopup(weight)->itemText(0), "Multiple");
        EXPECT_EQ(families->fontPopup(weight)->currentData().toString(), "DejaVu Sans");
    }
    EXPECT_TRUE(families->findChild<QLabel*>()) << "the \"Family\" header";

    allValuesChooseWithArrow(d, *families->fontPopup(2), QStringLiteral("DejaVu Serif"));
    // Choosing a family stores the name of one of its fonts, so "DejaVu Serif" in the popup
    // becomes "DejaVuSerif" in the text.
    EXPECT_EQ(allValuesFontAt(*text, Weight::black), "DejaVuSerif");
    EXPECT_EQ(allValuesFontAt(*text, Weight::regular), "DejaVuSans") << "only black changed";
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Font");
    ASSERT_TRUE(families->fontPopup(2));
    EXPECT_EQ(families->fontPopup(2)->currentData().toString(), "DejaVu Serif") << "rebuilt";
    // "Multiple" chooses nothing.
    auto& regular = *families->fontPopup(1);
    regular.setFocus();
    regular.setCurrentIndex(1);
    // Home goes from the first family at index 1 up to "Multiple" at index 0. The font stays as it
    // was, and the count at the end shows that no undo step was made.
    d.asOneEvent([&] { UiTestDriver::pressKey(regular, Qt::Key_Home); });
    EXPECT_EQ(allValuesFontAt(*text, Weight::regular), "DejaVuSans");
    UiTestDriver::pressKey(*families, Qt::Key_Escape);
    QApplication::processEvents();
    // The family popover has to be gone before the style button is clicked, so that the next
    // openAllValues() surely returns the new one.
    EXPECT_FALSE(pane.openAllValues());

    auto* styleButton = pane.findChild<WeightVariationButton*>(QStringLiteral("textVariationFontStyle"));
    ASSERT_TRUE(styleButton);
    UiTestDriver::click(*styleButton, QPoint(4, 4));
    auto* styles = pane.openAllValues();
    ASSERT_TRUE(styles && styles->fontPopup(2));
    // Black is in the serif now: its faces are the serif's.
    EXPECT_EQ(styles->fontPopup(2)->currentData().toString(), "Book");
    EXPECT_GE(styles->fontPopup(2)->findData(QStringLiteral("Bold")), 1);
    allValuesChooseWithArrow(d, *styles->fontPopup(2), QStringLiteral("Bold"));
    EXPECT_EQ(allValuesFontAt(*text, Weight::black), "DejaVuSerif-Bold");
    EXPECT_EQ(allValuesFontAt(*text, Weight::ultralight), "DejaVuSans");
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Font Style");
    // The family change and the face change. Choosing "Multiple" is not among them.
    EXPECT_EQ(d.undoSteps(), 2u);
}

TEST(ShowAllValuesPopoverTest, AHiddenSystemFontShowsAsTheSystemFontAndNoDocumentAsMultiple)
{
    InspectedDocument d;
    allValuesSelectedText(d, ".SFNS-Regular");
    ShowAllValuesPopover families(d.proxy, InspectorWeightAspect::textFamily);
    auto& regular = *families.fontPopup(1);
    EXPECT_EQ(regular.currentIndex(), 1) << "inserted right after \"Multiple\"";
    EXPECT_EQ(regular.currentText(), "System Font");
    // The label is friendlier than the data: the item still carries the stored name, so the font
    // can be told apart from the title it is shown under.
    EXPECT_EQ(regular.currentData().toString(), ".SFNS-Regular");
    ShowAllValuesPopover faces(d.proxy, InspectorWeightAspect::textStyle);
    EXPECT_EQ(faces.fontPopup(1)->count(), 1) << "a font that is not installed has no faces to offer";

    d.tracker.setCurrentViewModel(nullptr);
    ShowAllValuesPopover none(d.proxy, InspectorWeightAspect::textFamily);
    // Index 0 is "Multiple", the entry that stands for no single family.
    EXPECT_EQ(none.fontPopup(0)->currentIndex(), 0);
    EXPECT_GT(none.fontPopup(0)->count(), 1) << "the families are there to choose from";
}

// The family popover of a text in a real X server, held against its stored reference;
// ORVANE_UPDATE_REFERENCES=1 stores the grab instead.
TEST(InspectorScreenshot, TheFontFamilyPopoverShowsEachWeightsFamily)
{
    InspectedDocument d;
    // On other platforms the test is skipped before anything is built, since the reference picture
    // belongs to an X server's rendering.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "a popover as the user sees it needs a real X server";
    const auto text = allValuesSelectedText(d, "DejaVuSans");
    // Gives black another family than the other two weights, so that the picture shows rows that
    // differ.
    d.asOneEvent(
        [&] { TextWeightValues::setFamily(*d.f.viewModel, OrvaneCore::Weight::black, "DejaVu Serif"); });
    ShowAllValuesPopover popover(d.proxy, InspectorWeightAspect::textFamily);
    // The popover lives on the stack, so it must not delete itself when closed.
    popover.setAttribute(Qt::WA_DeleteOnClose, false);
    popover.move(60, 60);
    popover.show();
    // Handling the first events can bring new ones from the X server, such as the window being
    // shown and then painted, so a single pass might grab it too early.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    const QImage shot = UiTestDriver::screenshot(popover);
    // The optional copy is saved before the comparison, so the picture is there to look at even
    // when the test fails.
    if (const char* keep = std::getenv("ORVANE_SCREENSHOT_DIR"))
        shot.save(QString::fromUtf8(keep) + QStringLiteral("/inspector-font-family-popover.png"));
    const auto path
        = std::filesystem::path(ORVANE_FIXTURES_DIR) / "screens" / "inspector-font-family-popover.png";
    // Only the exact value "1" replaces the reference. The test then returns without comparing,
    // since the grab would be held against itself.
    if (const char* update = std::getenv("ORVANE_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        shot.save(QString::fromStdString(path.string()));
        return;
    }
    const QImage reference(QString::fromStdString(path.string()));
    ASSERT_FALSE(reference.isNull()) << "no reference " << path;
    // Allows one pixel in 200 to differ, which leaves room for small rendering differences. A grab
    // of 300 by 200 has 60000 pixels, so up to 300 may be off.
    EXPECT_LE(UiTestDriver::differingPixels(shot, reference, 48), shot.width() * shot.height() / 200)
        << "the grab differs from " << path;
}

} // namespace
} // namespace OrvaneAppKitWidgets

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

TEST(InspectorPaneViewTest, AnimationSwitchesEditTheSelectedShape)
{
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::animation, d.proxy);
    auto& pulse = controlOf<QCheckBox>(pane, "animPulse");
    ASSERT_TRUE(pulse.isEnabled());
    // Clicks near the left edge at mid-height, where the check indicator is. A QCheckBox reacts to
    // its indicator and label, so the centre of a wide one could miss both.
    d.asOneEvent([&] { UiTestDriver::click(pulse, QPoint(4, pulse.height() / 2)); });
    EXPECT_TRUE(d.shape->canPulse());
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Pulse Animation");
    auto& step = controlOf<QCheckBox>(pane, "animVDSStep");
    // This switch depends on variable rendering, which is turned on next. Clicking it before that
    // would do nothing.
    EXPECT_FALSE(step.isEnabled()) << "variable rendering is off";
    auto& rendering = controlOf<QCheckBox>(pane, "animVariableRendering");
    d.asOneEvent([&] { UiTestDriver::click(rendering, QPoint(4, rendering.height() / 2)); });
    EXPECT_TRUE(step.isEnabled());
    d.asOneEvent([&] { UiTestDriver::click(step, QPoint(4, step.height() / 2)); });
    EXPECT_TRUE(d.shape->isValueDrivenShadingStep());
    // The window's rotation anchor marker goes on and off without an undo step.
    auto& anchor = controlOf<QCheckBox>(pane, "animRotationAnchorEditing");
    d.asOneEvent([&] { UiTestDriver::click(anchor, QPoint(4, anchor.height() / 2)); });
    // of() can return null, so this is an ASSERT that guards the dereference on the next line.
    ASSERT_TRUE(RotationAnchorEditing::of(*d.f.viewModel));
    EXPECT_TRUE(RotationAnchorEditing::of(*d.f.viewModel)->isActive());
    EXPECT_TRUE(anchor.isChecked());
    // Pulse, variable rendering and the shading step. The marker is state of the window and not of
    // the document, so its switch adds nothing.
    EXPECT_EQ(d.undoSteps(), 3u);
    d.asOneEvent([&] { UiTestDriver::click(anchor, QPoint(4, anchor.height() / 2)); });
    EXPECT_FALSE(RotationAnchorEditing::of(*d.f.viewModel)->isActive());
}

} // namespace
} // namespace OrvaneAppKitWidgets
