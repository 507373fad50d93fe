// The pane rows that set what the drawing tools leave at their defaults: the star's options typed
// as a user types them, with the pane's precision and percent fields, the stroke's cap and join
// chosen from their pop-ups, and the document pane's sub-tabs with their shared setting.
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <QComboBox>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

// Reads the star at the weight the document presents now, which is the one the pane's fields edit.
// The result is dereferenced unchecked, so the shape must already hold a star geometry.
OrvaneCore::StarGeometry starOf(const InspectedDocument& d)
{
    return *OrvaneCore::star(*d.shape, SelectionTargets::presentedWeight(*d.f.viewModel));
}

TEST(InspectorPaneRowsTest, TypedStarOptionsReachTheStarAndShowWithThePanesPrecision)
{
    InspectedDocument d;
    // The odd fraction in 30.1234 is there to give the left edge more decimals than the field
    // shows; the assertion on x below depends on it.
    d.shape->setGeometry(
        OrvaneCore::ShapeGeometry::star(OrvaneCore::StarGeometry::make({30.1234, 30}, {20, 20}, 5, 0.45)));
    d.f.settle();
    d.selectShape();
    InspectorPaneView pane(InspectorPane::sizeMetrics, d.proxy);
    pane.show();

    auto& points = controlOf<SteppableTextField>(pane, "starPoints");
    EXPECT_TRUE(points.isVisibleTo(&pane));
    // isVisibleTo leaves out whether the pane itself is on screen and answers only for the widgets
    // between the control and the pane, so a hidden row is told apart from a pane not yet shown.
    EXPECT_FALSE(controlOf<SteppableTextField>(pane, "polygonSides").isVisibleTo(&pane)) << "not a polygon";
    EXPECT_FALSE(controlOf<SteppableTextField>(pane, "waveCycles").isVisibleTo(&pane));
    // The left edge lies at a position with more digits than the field shows.
    const double x = *d.proxy.value("geomX").number();
    // Guards the two checks that follow, which would prove nothing for an x with two decimals or
    // fewer. An x of 10.1234 gives 1012.34, which is 0.34 away from a whole number and passes.
    ASSERT_GT(std::abs(x * 100 - std::round(x * 100)), 1e-3) << x;
    const QString shownX = controlOf<SteppableTextField>(pane, "geomX").text();
    // Everything after the first point is counted, and a whole number without a point counts as
    // zero digits. The tolerance below is half a unit of the second decimal, so the text must be x
    // rounded, not cut to some other value.
    EXPECT_LE(shownX.section(QLatin1Char('.'), 1).size(), 2) << shownX.toStdString();
    EXPECT_NEAR(shownX.toDouble(), x, 0.005);

    d.type(points, "7");
    EXPECT_EQ(starOf(d).points, 7);
    struct Case {
        const char* key;
        const char* typed;
        const char* shown;
        double ratio;
    };
    // The fields take percent with or without the sign, while the star holds fractions: 40 becomes
    // 0.4 and 25.5% becomes 0.255. The last case types 12.345, which shows as 12.35% but is stored
    // as 0.12345, so rounding for display must not reach the model. The cases share one pane and
    // run in order, the second replacing the ratio of the first.
    for (const auto& c : {Case {"starInnerRadius", "40", "40%", 0.4},
             {"starInnerRadius", "25.5%", "25.5%", 0.255}, {"starCurvature", "12.345", "12.35%", 0.12345}}) {
        auto& field = controlOf<SteppableTextField>(pane, c.key);
        d.type(field, QString::fromUtf8(c.typed));
        const auto star = starOf(d);
        // The key is wrapped in a std::string because comparing two char pointers would compare
        // addresses. The tolerance of 1e-9 is tight enough to tell 0.12345 from the displayed
        // 0.1235.
        EXPECT_NEAR(std::string(c.key) == "starCurvature" ? star.curvature : star.innerRatio, c.ratio, 1e-9)
            << c.key << " " << c.typed;
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown)) << c.key << " " << c.typed;
    }
}

TEST(InspectorPaneRowsTest, TheCapAndJoinPopupsSetTheStrokeAsOneNamedStepEach)
{
    InspectedDocument d;
    d.selectShape();
    InspectorPaneView pane(InspectorPane::stroke, d.proxy);
    auto& cap = controlOf<QComboBox>(pane, "strokeEndcapStyle");
    auto& join = controlOf<QComboBox>(pane, "strokeCornerStyle");
    ASSERT_TRUE(cap.isEnabled() && join.isEnabled());
    // QComboBox sends activated for a user's choice, not for a change made in code, so sending it
    // with the entry's index stands in for opening the pop-up. The undo name is read straight
    // after each choice, since it belongs to the latest step.
    d.asOneEvent([&] { cap.activated(cap.findText("Square")); });
    EXPECT_EQ(d.shape->stroke().cap, OrvaneCore::StrokeCap::square);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Endcap Style");
    d.asOneEvent([&] { join.activated(join.findText("Bevel")); });
    EXPECT_EQ(d.shape->stroke().join, OrvaneCore::StrokeJoin::bevel);
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Join Style");
    // Sending activated by hand does not move the pop-up's own current entry, so these texts can
    // only match if the pane wrote the shape's values back.
    EXPECT_EQ(cap.currentText(), "Square") << "the pop-up shows what the shape now has";
    EXPECT_EQ(join.currentText(), "Bevel");
}

TEST(InspectorPaneRowsTest, TheDocumentSubTabIsReadFromTheSharedSettingAndStoredWhenChanged)
{
    struct Case {
        std::int64_t stored;
        int selected;
    };
    // Only 1 selects the second sub-tab here; 5 and -1 lie outside the two tabs and fall back to
    // 0. Each round gets a new document and settings file, and the setting is stored before the
    // pane is built because the pane picks its sub-tab while being constructed.
    for (const auto& c : {Case {5, 0}, {-1, 0}, {1, 1}, {0, 0}}) {
        InspectedDocument d;
        ScratchDefaults settings;
        settings.defaults.set("Orvane.inspector.documentSubTab", c.stored);
        InspectorPaneView pane(InspectorPane::document, d.proxy, {&settings.defaults, {}, {}, {}}, nullptr);
        EXPECT_EQ(pane.subTab(), c.selected) << c.stored;
        EXPECT_EQ(controlOf<QLineEdit>(pane, "symbolName").isVisibleTo(&pane), c.selected == 0) << c.stored;
        EXPECT_EQ(controlOf<QComboBox>(pane, "previewMode").isVisibleTo(&pane), c.selected != 0) << c.stored;
    }

    InspectedDocument d;
    ScratchDefaults settings;
    // Captured by reference below, so changing it later changes the answer the existing pane gets.
    bool terminating = false;
    InspectorPaneView pane(
        InspectorPane::document, d.proxy, {&settings.defaults, [&] { return terminating; }, {}, {}}, nullptr);
    auto& name = controlOf<QLineEdit>(pane, "symbolName");
    // setText neither presses Return nor ends the editing, so the name is still pending and only
    // the tab switch can write it.
    name.setText("typed");
    auto& tabs = *pane.subTabControl();
    UiTestDriver::click(*tabs.segment(1), tabs.segment(1)->rect().center());
    EXPECT_EQ(d.f.document.controller->document()->symbolName(), "typed") << "the pending edit first";
    EXPECT_EQ(settings.defaults.integerValue("Orvane.inspector.documentSubTab"), 1);
    EXPECT_TRUE(controlOf<QComboBox>(pane, "previewMode").isVisibleTo(&pane));
    terminating = true;
    UiTestDriver::click(*tabs.segment(0), tabs.segment(0)->rect().center());
    EXPECT_EQ(pane.subTab(), 0);
    EXPECT_EQ(settings.defaults.integerValue("Orvane.inspector.documentSubTab"), 1) << "kept while quitting";
}

TEST(InspectorPaneRowsTest, ARefusedSymbolNameSoundsTheAlertAndTheFieldShowsTheStoredNameAgain)
{
    InspectedDocument d;
    int beeps = 0;
    // The services are shared by the whole process and this closure refers to a local counter, so
    // they are reset at the end of the test before the counter goes away.
    OrvaneAppKit::InspectorServices::shared().beep = [&] { ++beeps; };
    InspectorPaneView pane(InspectorPane::document, d.proxy);
    pane.show();
    auto& name = controlOf<QLineEdit>(pane, "symbolName");
    const auto& document = *d.f.document.controller->document();
    const std::string before = document.symbolName();
    // Counting undoes every step and redoes them all, so the document ends where it was.
    const auto steps = d.undoSteps();

    d.type(name, "Not A Name!");
    EXPECT_EQ(document.symbolName(), before);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(name.text().toStdString(), before);
    EXPECT_EQ(d.undoSteps(), steps);

    d.type(name, "star.fill");
    EXPECT_EQ(document.symbolName(), "star.fill");
    EXPECT_EQ(beeps, 1) << "an accepted name is silent";
    EXPECT_EQ(name.text(), "star.fill");
    OrvaneAppKit::InspectorServices::shared() = {};
}

} // namespace
} // namespace OrvaneAppKitWidgets
