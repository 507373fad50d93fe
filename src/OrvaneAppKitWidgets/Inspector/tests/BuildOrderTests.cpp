/*
 * Checks that the build order table and the canvas selection follow each other in both directions,
 * and that a button in the animation pane opens and closes the drawer with such a table. Both
 * tests start from a document whose shapes, except the test's rectangle, are marked as steps. The
 * rectangle thus serves as something that can be selected but has no row. Rows are compared with
 * variableStepObjects(), which supplies their order, names and ids.
 */
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Inspector/SideDrawer.h"
#include "OrvaneAppKitWidgets/Inspector/ValueDrivenBuildOrderView.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QListWidget>
#include <QPushButton>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

// The sample document whose own shapes are the steps of its value-driven rendering.
struct SteppedDocument : InspectedDocument {
    // The shapes marked as steps, in the order of the document's shape list; selectedIDs()
    // searches these alone.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> steps;
    SteppedDocument()
    {
        // The sample's own shapes are the steps; the test's rectangle is none.
        for (const auto& each : f.document.controller->shapes()->all()) {
            if (each == shape)
                continue;
            each->setValueDrivenShadingStep(true);
            steps.push_back(each);
        }
        f.document.controller->document()->setValueDrivenShadingEnabled(true);
        f.settle();
        // Comes last, so that none of the edits made above stays in the undo history.
        f.document.undo->removeAllActions();
    }
    // Turns selected canvas items into model ids by looking up each step's item and comparing. A
    // selected item that belongs to no step is silently left out.
    std::unordered_set<KQFile::ModelID> selectedIDs()
    {
        std::unordered_set<KQFile::ModelID> ids;
        for (const auto& item : f.viewModel->engine()->selection().selectedItems()) {
            for (const auto& step : steps)
                if (f.viewModel->items().item(step->id()) == item)
                    ids.insert(step->id());
        }
        return ids;
    }
};

TEST(ValueDrivenBuildOrderViewTest, FollowsTheCanvasSelectionAndSelectsFromTheTable)
{
    SteppedDocument d;
    ValueDrivenBuildOrderView view(d.tracker);
    const auto expected = d.f.viewModel->variableStepObjects();
    // Rows 0 and 1 are used below. Stopping here keeps the test from dereferencing the null that
    // item(1) would return for a shorter table.
    ASSERT_GE(expected.size(), 2u);
    ASSERT_EQ(view.table()->count(), int(expected.size()));
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(view.table()->item(int(row))->text().toStdString(), expected[row].name);
        EXPECT_EQ(view.rowIDs()[row], expected[row].id);
    }

    // Selecting two rows selects both steps on the canvas, replacing what was selected.
    d.selectShape();
    view.table()->item(0)->setSelected(true);
    view.table()->item(1)->setSelected(true);
    EXPECT_EQ(d.selectedIDs(), (std::unordered_set<KQFile::ModelID> {expected[0].id, expected[1].id}));
    // The count is needed besides the ids, because selectedIDs() would not report a rectangle that
    // was still selected.
    EXPECT_EQ(d.f.viewModel->engine()->selection().selectedItems().size(), 2u)
        << "the rectangle is no longer selected";

    // A canvas selection of a step shows as its selected row; of a non-step, as none.
    d.f.viewModel->engine()->selection().select({d.f.viewModel->items().item(expected[1].id)}, false);
    d.f.settle();
    // Row 0 was selected through the table, so losing it shows that the canvas selection replaces
    // the rows rather than adding to them.
    EXPECT_FALSE(view.table()->item(0)->isSelected());
    EXPECT_TRUE(view.table()->item(1)->isSelected());
    d.selectShape();
    EXPECT_TRUE(view.table()->selectedItems().isEmpty());

    // Without a document the table is empty.
    d.tracker.setCurrentViewModel(nullptr);
    EXPECT_EQ(view.table()->count(), 0);
}

TEST(ValueDrivenBuildOrderViewTest, TheAnimationPanesButtonTogglesTheInspectorsDrawer)
{
    SteppedDocument d;
    ScratchDefaults settings;
    // Stored before the window is built, so that the window opens on the animation pane, where the
    // button is looked up.
    settings.defaults.set("Orvane.inspector.pane", "animation");
    InspectorWindow window({&d.proxy, &settings.defaults, {}, {}, {}}, 1);
    window.show(nullptr, nullptr);
    auto* button = window.content().currentPaneView()->findChild<QPushButton*>(
        QStringLiteral("showValueDrivenBuildOrder"));
    ASSERT_TRUE(button);
    UiTestDriver::click(*button, QPoint(5, 5));
    ASSERT_TRUE(window.buildOrderDrawer());
    EXPECT_TRUE(window.buildOrderDrawer()->isOpen());
    EXPECT_EQ(window.buildOrderView()->table()->count(), int(d.f.viewModel->variableStepObjects().size()));
    // The same click at the same place now closes the drawer, so the button works as a toggle.
    UiTestDriver::click(*button, QPoint(5, 5));
    EXPECT_FALSE(window.buildOrderDrawer()->isOpen());
    window.close();
}

} // namespace
} // namespace OrvaneAppKitWidgets
