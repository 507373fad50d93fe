/*
 * Checks the anchor control from its geometry up to the document, then the variant name field. The
 * first test uses the static grid maths and a control with no document behind it. The second
 * clicks the control inside a pane and reads the result back through the selection proxy. The
 * third drives the name field with keys and with changes made directly in the model. Input whose
 * undo steps are counted is wrapped in asOneEvent.
 */
#include "OrvaneAppKitWidgets/Inspector/AnchorPointControl.h"
#include "OrvaneAppKitWidgets/Inspector/VariantNameInspectorField.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"

#include <QLabel>
#include <QLineEdit>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

// Reads one pixel of the widget's own rendering. The grab is in device pixels, so the point is
// scaled first: at a ratio of 2, (20, 20) reads pixel (40, 40).
QColor anchorDrawnAt(QWidget& widget, QPointF point)
{
    const QPixmap grabbed = widget.grab();
    const double ratio = grabbed.devicePixelRatio();
    return grabbed.toImage().pixelColor(int(point.x() * ratio), int(point.y() * ratio));
}

// The anchor grid in points, and what is drawn and clicked there, at the scale factor the test
// runs under (CTest runs it again with QT_SCALE_FACTOR=2).
TEST(AnchorPointRegionsTest, DotsAndCellsLieOnTheGridAtEveryScale)
{
    Testing::application();
    const QSizeF bounds(40, 40);
    EXPECT_EQ(AnchorPointControl::gridSquare(bounds), QRectF(4, 4, 32, 32));
    for (int index = 0; index < 9; ++index) {
        // Indices run row by row from the top left: index 5 is column 2, row 1, so its centre is
        // (28, 20).
        EXPECT_EQ(
            AnchorPointControl::dotCentre(bounds, index), QPointF(12 + 8 * (index % 3), 12 + 8 * (index / 3)))
            << index;
    }
    struct Case {
        QPointF at;
        int picks;
    };
    // Several points are ties, which go to the lower index: (16, 12) is halfway between dots 0 and
    // 1, (16, 16) is equally far from 0, 1, 3 and 4, and (28, 24) is halfway between 5 and 8.
    // Points outside the grid still pick a dot.
    for (const auto& [at, picks] : std::vector<Case> {{{16, 12}, 0}, {{24, 12}, 1}, {{16, 16}, 0},
             {{0, 39}, 6}, {{39, 39}, 8}, {{20, 21}, 4}, {{28, 24}, 5}}) {
        EXPECT_EQ(AnchorPointControl::nearestDot(bounds, at), picks) << at.x() << ", " << at.y();
    }

    AnchorPointControl control;
    control.show();
    std::vector<std::int64_t> written;
    int actions = 0;
    control.writeBack = [&](std::int64_t index) { written.push_back(index); };
    control.onAction = [&](AnchorPointControl& c) {
        ++actions;
        // If the action ran first, the vector would be empty on the first click and back() would
        // be invalid.
        EXPECT_EQ(written.back(), c.anchorIndex()) << "the value is written before the action";
    };
    for (int index = 0; index < 9; ++index)
        UiTestDriver::click(control, AnchorPointControl::dotCentre(bounds, index).toPoint());
    EXPECT_EQ(written, (std::vector<std::int64_t> {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    UiTestDriver::click(control, QPoint(1, 1));
    EXPECT_EQ(control.anchorIndex(), 0) << "a corner outside the grid picks the nearest dot";
    control.setAnchorIndex(4);
    // Nine dot clicks and the corner click make ten; the call above adds none.
    EXPECT_EQ(actions, 10) << "setting the index sends nothing";
    const QColor chosen = anchorDrawnAt(control, QPointF(20, 20));
    EXPECT_NE(chosen, anchorDrawnAt(control, QPointF(12, 12))) << "the chosen dot stands out";
    EXPECT_EQ(chosen.rgb(), control.palette().color(QPalette::Highlight).rgb());

    auto elements = control.accessibilityChildren();
    ASSERT_EQ(elements.size(), 9u);
    EXPECT_EQ(elements[5].label, "Middle Right");
    EXPECT_EQ(elements[4].value, 1);
    // The elements divide the 32 point square into thirds, unlike the dots, which are 8 apart.
    // Element 5 starts two cells right and one cell down from (4, 4), at about (25.33, 14.67).
    EXPECT_EQ(elements[5].frame.topLeft(), QPointF(4 + 64.0 / 3, 4 + 32.0 / 3));
    EXPECT_TRUE(elements[8].press());
    EXPECT_EQ(control.anchorIndex(), 8);
    control.setEnabled(false);
    // The click lands on dot 0 and the press below addresses element 0, so either one would move
    // the index away from 8 if it got through.
    UiTestDriver::click(control, QPoint(12, 12));
    elements[0].press();
    EXPECT_EQ(control.anchorIndex(), 8) << "disabled: neither a click nor a press chooses";
}

TEST(AnchorPointControlTest, AClickMovesTheSelectionsAnchorInOneStep)
{
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::sizeMetrics, d.proxy);
    auto* anchor = dynamic_cast<AnchorPointControl*>(pane.control("geomAnchor"));
    ASSERT_TRUE(anchor);
    ASSERT_TRUE(pane.control("textScaleX"));
    // The pane is never shown here, so visibility is asked relative to the pane; isVisible() would
    // be false for every row.
    EXPECT_FALSE(pane.control("textScaleX")->isVisibleTo(&pane)) << "the text scale row shows only for texts";
    ASSERT_TRUE(anchor->isEnabled());
    // Kept to prove that the click moved the anchor: had it started at 8, the check for 8 alone
    // would pass without any change.
    const auto before = d.proxy.value("geomAnchor");
    d.asOneEvent([&] { UiTestDriver::click(*anchor, QPoint(28, 28)); });
    EXPECT_EQ(d.proxy.value("geomAnchor"), InspectorValue(std::int64_t {8}));
    EXPECT_NE(before, d.proxy.value("geomAnchor"));
    EXPECT_EQ(anchor->anchorIndex(), 8);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Anchor Point");
    EXPECT_EQ(d.undoSteps(), 1u);
    anchor->setBoundAnchorIndex(InspectorValue::multipleValues());
    EXPECT_EQ(anchor->anchorIndex(), -1) << "several anchors: no dot chosen";
}

TEST(VariantNameInspectorFieldTest, ShowsTheBaseNameTokenAndEditsTheSuffix)
{
    InspectedDocument d;
    VariantNameInspectorField field(d.proxy);
    const auto prefix = d.proxy.value("variantNamePrefix");
    ASSERT_TRUE(prefix.text());
    EXPECT_EQ(field.baseNameToken()->text(), VariantNameInspectorField::shownPrefix(prefix));
    EXPECT_EQ(VariantNameInspectorField::shownPrefix(InspectorValue("star.")), "star");
    EXPECT_EQ(VariantNameInspectorField::shownPrefix(InspectorValue("star")), "star");
    EXPECT_EQ(VariantNameInspectorField::shownPrefix(InspectorValue::noSelection()), "");

    // The primary variant cannot be renamed: the refused write leaves no step and the field shows
    // what the selection serves.
    auto& suffix = *field.suffixField();
    d.asOneEvent([&] {
        suffix.selectAll();
        UiTestDriver::typeText(suffix, "fill");
        UiTestDriver::pressKey(suffix, Qt::Key_Return);
    });
    EXPECT_EQ(suffix.text(), "");
    EXPECT_EQ(d.undoSteps(), 0u);

    // A refresh that changed the suffix reloads the field; Escape gives the served name back.
    d.f.variant->setNameSuffix(".fill");
    // The model was changed directly, so the test asks for the refresh itself. The model's suffix
    // carries its leading point, while the field shows "fill" because the point has its own label.
    d.proxy.refresh(SelectionProxy::allKeys());
    EXPECT_EQ(suffix.text(), "fill");
    // QLineEdit::setText leaves the modified flag clear, so this also shows that Escape reloads
    // whether or not the text counts as typed.
    suffix.setText("half typed");
    UiTestDriver::pressKey(suffix, Qt::Key_Escape);
    EXPECT_EQ(suffix.text(), "fill");

    // Without a document the field is empty.
    d.tracker.setCurrentViewModel(nullptr);
    EXPECT_EQ(suffix.text(), "");
    // The field itself is never shown, so isVisible() would be false in any case; isHidden() tells
    // that the token was hidden explicitly.
    EXPECT_TRUE(field.baseNameToken()->isHidden());
}

} // namespace
} // namespace OrvaneAppKitWidgets
