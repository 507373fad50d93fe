// The structure commands in the running editor, reached as a person reaches them: by their
// shortcuts and through the menu bar; the saved file shows what they did. And the link switch of a
// freshly drawn rectangle, which must sit beside its grips, not on them. Runs on the offscreen
// platform and, registered again, in a private X server.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GuideLine.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DocumentContainer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

// These tests run the whole editor on a small sample document and check what its menus and
// shortcuts do to it. A test has its file written before the editor starts, then sends keys and
// clicks to the canvas or triggers items found through the menu bar. Each helper that sends input
// lets the event loop run before it returns, so a test can read the result on its next line.
// Results are read from the running model, the canvas engine and the view model, or from the saved
// file loaded into a second model controller.
class EditorEndToEndMenusTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // Takes the first open document, so the editor must have been started with one. The cast is
    // unchecked and holds only while the documents are OrvaneDocuments. The reference points into
    // that document and must not be used after the application is gone.
    static OrvaneCore::OrvaneModelController& model(OrvaneApplication& application)
    {
        return *static_cast<OrvaneAppKit::OrvaneDocument&>(
            *application.documentController().documents().front())
                    .modelController();
    }

    // The key goes to the canvas, not to the main window. The text has to fit the modifiers as a
    // keyboard would send it: "a" for Ctrl+A, but "A" for Ctrl+Shift+A.
    static void press(ShellWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers, const char* text)
    {
        UiTestDriver::pressKey(canvasOf(window), key, modifiers, text);
        settle();
    }

    // Opens each menu of the path as the menu bar does, then chooses the last item when it is
    // enabled; false when an item is missing or disabled.
    static bool chooseFromMenuBar(ShellWindow& window, const std::vector<QString>& path)
    {
        // The list holds the items of the level being searched. For {"Arrange", "Send to Layer",
        // "Top"} it is first the bar's titles, then the Arrange menu, then the submenu, where
        // "Top" is the last level and is triggered.
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        for (std::size_t level = 0; level < path.size(); ++level) {
            QAction* found = nullptr;
            // The search does not stop at the first match, so of two items with the same title the
            // later one is taken.
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == path[level])
                    found = action;
            if (!found)
                return false;
            if (level + 1 == path.size()) {
                // Tests rely on this false to show that a command is greyed out, so it has to be
                // decided before anything is triggered.
                if (!found->isEnabled())
                    return false;
                // From the event loop, as a click on the menu fires it, so that its change
                // lands in an event's undo group.
                QMetaObject::invokeMethod(found, &QAction::trigger, Qt::QueuedConnection);
                // The trigger is only queued at this point. Without this wait the caller would
                // look at the document before the command had run.
                settle();
                return true;
            }
            QMenu* menu = found->menu();
            if (!menu)
                return false;
            // The menu is never shown here, so its signal is sent by hand to let the menu bring
            // its items up to date. The items are read only after that, because titles, enabled
            // states and the items themselves may change in response.
            menu->aboutToShow();
            settle(30);
            actions = menu->actions();
        }
        // Reached only with an empty path, since the last level of any other path returns from
        // inside the loop.
        return false;
    }

    // The sample symbol with a second layer "Top" in front of "Layer 1": empty, or holding the
    // sample's "Dot" while "Frame" stays behind.
    std::filesystem::path twoLayerSample(bool dotOnTop = false)
    {
        // The name is fixed, so a second call in the same test would write to the same path.
        const auto path = folder / "Layers.orv";
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        const auto first = controller->layers()->all().front();
        // The new layer takes the alternate of the sample's first layer, so that both belong to
        // the same drawing. Z order 1 is what puts it in front.
        const auto top = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& layer) {
            layer.setName("Top");
            layer.setAlternateID(first->alternateID());
            layer.setZOrder(1);
        });
        // Without the flag this loop changes nothing: both shapes stay on "Layer 1" and "Top" is
        // empty.
        for (const auto& shape : controller->shapes()->all())
            if (dotOnTop && shape->name() == "Dot")
                shape->setParentLayerID(top->id());
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    // Gives the middle of the shape's frame in the canvas widget's own coordinates, not the
    // desktop's, cut down to whole pixels. The shape must already have an item on the canvas.
    static QPoint onScreen(ShellWindow& window, const OrvaneCore::ShapeModel& shape)
    {
        auto item = window.viewModel()->items().item(shape);
        EXPECT_TRUE(item);
        const platform::Rect frame = item->frame();
        auto& view = canvasOf(window);
        const auto point = view.widgetPoint(view.viewPoint({frame.midX(), frame.midY()}));
        return {static_cast<int>(point.x), static_cast<int>(point.y)};
    }
};

// The Undo and Redo items as the Edit menu shows them.
struct ShownEditMenu {
    std::string undo;
    bool undoEnabled;
    std::string redo;
    bool redoEnabled;
    // All four fields count, so a right title with the wrong enabled state is still a mismatch.
    bool operator==(const ShownEditMenu&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ShownEditMenu& shown)
    {
        // GoogleTest prints this when a comparison fails. A fresh document reads "Undo (off) /
        // Redo (off)".
        return out << shown.undo << (shown.undoEnabled ? "" : " (off)") << " / " << shown.redo
                   << (shown.redoEnabled ? "" : " (off)");
    }
};

// Walks the history through four states: nothing done, locked, undone and redone. The last state
// is compared with the same picture as the second, so a redo has to bring the menu back exactly as
// it was after the lock.
TEST_F(EditorEndToEndMenusTest, TheEditMenuNamesTheStepsUndoAndRedoWouldTakeAsTheHistoryChanges)
{
    auto application = start({twoLayerSample()});
    auto& window = shown(*application);
    auto* bar = window.mainWindow()->menuBar();
    QAction* edit = nullptr;
    for (auto* action : bar->actions())
        if (OrvaneShellTests::shownTitle(action->text()) == "Edit")
            edit = action;
    ASSERT_TRUE(edit && edit->menu());
    QMenu& menu = *edit->menu();
    // Opens the Edit menu with a click on its title, as a person does, reads its first two items,
    // keeps a picture of it and closes it again.
    const auto opened = [&](const std::string& shot) {
        UiTestDriver::click(*bar, bar->actionGeometry(edit).center());
        settle();
        EXPECT_TRUE(menu.isVisible()) << shot;
        const auto items = menu.actions();
        // Relies on Undo and Redo being the first two items, in that order. They are read while
        // the menu is open, when they show what a person would see.
        const ShownEditMenu shown {OrvaneShellTests::shownTitle(items.at(0)->text()).toStdString(),
            items.at(0)->isEnabled(), OrvaneShellTests::shownTitle(items.at(1)->text()).toStdString(),
            items.at(1)->isEnabled()};
        // The two items and the separator under them.
        const QRect top = menu.actionGeometry(items.at(0)).united(menu.actionGeometry(items.at(2)));
        EXPECT_TRUE(OrvaneShellTests::matchesReference(UiTestDriver::screenshot(menu).copy(top), shot))
            << shot;
        // Closed before returning, so that the next shortcut is pressed with no menu open.
        menu.hide();
        settle();
        return shown;
    };

    EXPECT_EQ(opened("edit-menu-0-fresh"), (ShownEditMenu {"Undo", false, "Redo", false}));
    press(window, Qt::Key_A, Qt::ControlModifier, "a");
    press(window, Qt::Key_2, Qt::ControlModifier, "2");
    EXPECT_EQ(opened("edit-menu-1-locked"), (ShownEditMenu {"Undo Lock Objects", true, "Redo", false}));
    // One undo turns Undo off again, although two shortcuts were pressed. Select All therefore
    // must not add a step of its own to the history.
    press(window, Qt::Key_Z, Qt::ControlModifier, "z");
    EXPECT_EQ(opened("edit-menu-2-undone"), (ShownEditMenu {"Undo", false, "Redo Lock Objects", true}));
    press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z");
    EXPECT_EQ(opened("edit-menu-1-locked"), (ShownEditMenu {"Undo Lock Objects", true, "Redo", false}));
}

TEST_F(EditorEndToEndMenusTest, LockByShortcutSendToLayerByMenuAndClipSurviveTheSave)
{
    const auto file = twoLayerSample();
    auto application = start({file});
    auto& window = shown(*application);
    auto& controller = model(*application);
    auto& engine = *window.viewModel()->engine();
    const auto shapes = controller.shapes()->all();
    ASSERT_EQ(shapes.size(), 2U);

    press(window, Qt::Key_A, Qt::ControlModifier, "a");
    ASSERT_EQ(engine.selection().selectedItems().size(), 2U);
    press(window, Qt::Key_2, Qt::ControlModifier, "2");
    for (const auto& shape : shapes)
        EXPECT_TRUE(shape->isLocked()) << shape->name() << ": Lock Objects";
    EXPECT_TRUE(engine.selection().selectedItems().empty()) << "locked objects leave the selection";
    // Unlocking also selects the shapes again, and Send to Layer below works on that selection
    // without another Select All.
    press(window, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier, "2");
    for (const auto& shape : shapes)
        EXPECT_FALSE(shape->isLocked()) << shape->name() << ": Unlock All";
    ASSERT_EQ(engine.selection().selectedItems().size(), 2U) << "what was unlocked is selected";

    // Both shapes still lie on "Layer 1". False could also mean a missing item, but the choice of
    // "Top" that follows goes through the same two menus and shows that they exist.
    EXPECT_FALSE(chooseFromMenuBar(window, {"Arrange", "Send to Layer", "Layer 1"}))
        << "the layer holding the whole selection is disabled";
    ASSERT_TRUE(chooseFromMenuBar(window, {"Arrange", "Send to Layer", "Top"}));
    for (const auto& shape : shapes) {
        ASSERT_TRUE(shape->owningLayer());
        EXPECT_EQ(shape->owningLayer()->name(), "Top") << shape->name();
    }
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "menus-1-sent.png");

    press(window, Qt::Key_A, Qt::ControlModifier, "a");
    press(window, Qt::Key_7, Qt::ControlModifier, "7");
    ASSERT_EQ(controller.clipMasks()->all().size(), 1U) << "Make Clipping Mask";
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "menus-2-clipped.png");

    press(window, Qt::Key_S, Qt::ControlModifier, "s");
    // A new controller is filled from the file alone, so the checks below cannot be met by what
    // the running editor still holds in memory.
    auto reread = OrvaneCore::OrvaneModelController::create();
    ASSERT_TRUE(reread->read(platform::DocumentContainer::read(file).package));
    ASSERT_EQ(reread->clipMasks()->all().size(), 1U);
    ASSERT_EQ(reread->shapes()->all().size(), 2U);
    const auto clip = reread->clipMasks()->all().front();
    ASSERT_TRUE(clip->owningLayer());
    EXPECT_EQ(clip->owningLayer()->name(), "Top");
    for (const auto& shape : reread->shapes()->all()) {
        EXPECT_FALSE(shape->isLocked()) << shape->name();
        EXPECT_EQ(shape->owningLayer()->name(), "Top") << shape->name();
    }
}

// "Dot" lies on "Top" and "Frame" on "Layer 1", so selecting by layer gives one item and Select
// All gives two.
TEST_F(EditorEndToEndMenusTest, SelectAllOnLayerTakesOnlyTheActiveLayerAndDeselectAllClearsIt)
{
    auto application = start({twoLayerSample(true)});
    auto& window = shown(*application);
    auto& viewModel = *window.viewModel();
    auto& engine = *viewModel.engine();
    std::shared_ptr<OrvaneCore::ShapeModel> dot;
    for (const auto& shape : model(*application).shapes()->all())
        if (shape->name() == "Dot")
            dot = shape;
    ASSERT_TRUE(dot);
    // Looks the item up afresh on each call and compares it with the selected one, so a single
    // selected "Frame" does not pass.
    const auto onlyDotSelected = [&] {
        const auto selected = engine.selection().selectedItems();
        return selected.size() == 1 && selected.front() == viewModel.items().item(*dot);
    };
    EXPECT_FALSE(chooseFromMenuBar(window, {"Edit", "Deselect All"})) << "nothing is selected";

    // Clicking the dot makes its layer the active one.
    UiTestDriver::click(canvasOf(window), onScreen(window, *dot));
    settle();
    ASSERT_TRUE(onlyDotSelected());
    ASSERT_TRUE(viewModel.activeLayer());
    ASSERT_EQ(viewModel.activeLayer()->name(), "Top");

    press(window, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "A");
    EXPECT_TRUE(engine.selection().selectedItems().empty()) << "Deselect All by its shortcut";
    EXPECT_FALSE(chooseFromMenuBar(window, {"Edit", "Deselect All"}));
    // The selection was just emptied, so this works only if the active layer, set by the click on
    // the dot, outlasts the deselection.
    press(window, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, "a");
    EXPECT_TRUE(onlyDotSelected()) << "Select All On Layer by its shortcut leaves the frame behind";

    press(window, Qt::Key_A, Qt::ControlModifier, "a");
    ASSERT_EQ(engine.selection().selectedItems().size(), 2U) << "Select All takes both layers";
    ASSERT_TRUE(chooseFromMenuBar(window, {"Edit", "Deselect All"}));
    EXPECT_TRUE(engine.selection().selectedItems().empty());
    ASSERT_TRUE(chooseFromMenuBar(window, {"Edit", "Select All On Layer"}));
    EXPECT_TRUE(onlyDotSelected());
}

TEST_F(EditorEndToEndMenusTest, AGuideSelectedOnItsOwnCanBeDeletedAndDeselected)
{
    const auto file = folder / "Guides.orv";
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        const auto alternate = controller->alternates()->all().front();
        // Two guides at different heights, so that after the deletion the one left tells which was
        // removed.
        alternate->setCustomGuides(
            {{platform::UUID::random(), OrvaneCore::GuideLine::Axis::horizontal, 20.0, true},
                {platform::UUID::random(), OrvaneCore::GuideLine::Axis::horizontal, 50.0, true}});
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), file, platform::DocumentContainer::Format::singleFile);
    }
    auto application = start({file});
    auto& window = shown(*application);
    auto& viewModel = *window.viewModel();
    auto& engine = *viewModel.engine();
    const auto alternate = viewModel.activeAlternate();
    ASSERT_TRUE(alternate);
    ASSERT_EQ(alternate->customGuides().size(), 2U);
    // Clicks 4 canvas units in from the left edge of what is visible, at the given canvas height.
    // A horizontal guide is hit or missed by its y alone, so y is rounded to the nearest pixel:
    // 63.7 becomes 64, where cutting it off would give 63.
    const auto clickGuide = [&](double y) {
        const auto visible = engine.visibleCanvasRect();
        auto& canvas = canvasOf(window);
        const auto point = canvas.widgetPoint(canvas.viewPoint({visible.minX() + 4, y}));
        UiTestDriver::click(canvas, QPoint(static_cast<int>(point.x), static_cast<int>(std::round(point.y))));
        settle();
    };

    clickGuide(20);
    ASSERT_TRUE(viewModel.presentation().selectedGuide().has_value()) << "the click missed the guide";
    EXPECT_TRUE(engine.selection().selectedItems().empty());
    ASSERT_TRUE(chooseFromMenuBar(window, {"Edit", "Deselect All"})) << "a guide alone is a selection";
    EXPECT_FALSE(viewModel.presentation().selectedGuide().has_value());

    // Far enough apart not to be a double click, which opens the guide's editor.
    settle(QApplication::doubleClickInterval() + 100);
    clickGuide(20);
    ASSERT_TRUE(viewModel.presentation().selectedGuide().has_value());
    ASSERT_TRUE(chooseFromMenuBar(window, {"Edit", "Delete"})) << "a guide alone can be deleted";
    ASSERT_EQ(alternate->customGuides().size(), 1U);
    // The guide at 20 was clicked, so the one at 50 must remain.
    EXPECT_EQ(alternate->customGuides().front().position(OrvaneCore::Weight::regular), 50.0);

    ASSERT_TRUE(chooseFromMenuBar(window, {"File", "Save"}));
    auto reread = OrvaneCore::OrvaneModelController::create();
    ASSERT_TRUE(reread->read(platform::DocumentContainer::read(file).package));
    const auto guides = reread->alternates()->all().front()->customGuides();
    ASSERT_EQ(guides.size(), 1U);
    EXPECT_EQ(guides.front().position(OrvaneCore::Weight::regular), 50.0);
}

TEST_F(EditorEndToEndMenusTest, TheLinkSwitchOfANewRectangleSitsBesideItsGrips)
{
    auto application = start({twoLayerSample()});
    auto& window = shown(*application);
    auto& view = canvasOf(window);
    QMainWindow& main = *window.mainWindow();

    UiTestDriver::pressKey(view, Qt::Key_R, {}, "r");
    settle(30);
    // The drag starts at a canvas point turned into widget pixels, while its length, 120 by 70, is
    // in widget pixels whatever the zoom.
    const auto at = view.widgetPoint(view.viewPoint({8, 12}));
    const QPoint from(static_cast<int>(at.x), static_cast<int>(at.y));
    UiTestDriver::drag(view, from, from + QPoint(120, 70), 8);
    settle(400);

    auto& engine = *window.viewModel()->engine();
    ASSERT_EQ(engine.selection().selectedItems().size(), 1U) << "the new rectangle is selected";
    const auto item = engine.selection().selectedItems().front();
    // The switch is found by the tool tips of its two halves. Hidden buttons are left out, and
    // exactly two must remain.
    std::vector<QToolButton*> link;
    for (auto* button : main.findChildren<QToolButton*>())
        if (button->isVisible()
            && (button->toolTip() == "Link geometry across weights"
                || button->toolTip() == "Edit only this weight"))
            link.push_back(button);
    ASSERT_EQ(link.size(), 2U) << "the link switch shows";

    const auto frame = item->frame();
    const auto toCanvas = engine.effectiveTransform(*item);
    // Three x and three y values give nine points: corners, edge middles and the centre. Each is
    // checked against both halves of the switch.
    for (const double x : {frame.minX(), frame.midX(), frame.maxX()})
        for (const double y : {frame.minY(), frame.midY(), frame.maxY()}) {
            const auto point = view.widgetPoint(view.viewPoint(toCanvas.apply(platform::Point {x, y})));
            // Grips are mapped from the canvas and buttons from their own widgets into the main
            // window, since rectangles can only be compared in one coordinate system.
            const QPoint centre
                = view.mapTo(&main, QPoint(static_cast<int>(point.x), static_cast<int>(point.y)));
            // A 16 pixel square around the point: for a centre at (100, 60) it covers x 92 to 107
            // and y 52 to 67.
            const QRect grip(centre - QPoint(8, 8), QSize(16, 16));
            for (auto* button : link) {
                const QRect segment(button->mapTo(&main, QPoint(0, 0)), button->size());
                EXPECT_FALSE(segment.intersects(grip))
                    << button->toolTip().toStdString() << " over the grip at " << centre.x() << ","
                    << centre.y();
            }
        }
    UiTestDriver::saveScreenshot(
        main, OrvaneShellTests::screenshotFolder() / "menus-3-link-beside-rectangle.png");
}

} // namespace

namespace {

TEST_F(EditorEndToEndMenusTest, TheWindowMenuOpensAndClosesInspectors)
{
    auto application = start({twoLayerSample()});
    auto& window = shown(*application);
    auto& palettes = OrvaneAppKitWidgets::WindowPalettes::shared();
    // The palettes are shared and not owned by this window, so the test counts from what is
    // already open instead of assuming none.
    const int before = palettes.inspectorCount();
    ASSERT_TRUE(chooseFromMenuBar(window, {"Window", "New Inspector"}));
    ASSERT_EQ(palettes.inspectorCount(), before + 1);
    const auto inspectors = QApplication::topLevelWidgets();
    // The count alone does not show that a window appeared, so a visible one is looked for among
    // the top-level widgets.
    const bool shown = std::any_of(inspectors.begin(), inspectors.end(),
        [](QWidget* widget) { return widget->objectName() == "inspectorWindow" && widget->isVisible(); });
    EXPECT_TRUE(shown) << "an inspector window is on screen";
    // The item's title follows the number open: with none before, one is open now and it reads
    // "Hide Inspector"; with one before, two are open and it reads "Hide Inspectors". Either way
    // all of them go, not just the new one.
    ASSERT_TRUE(
        chooseFromMenuBar(window, {"Window", before + 1 == 1 ? "Hide Inspector" : "Hide Inspectors"}));
    EXPECT_EQ(palettes.inspectorCount(), 0);
    ASSERT_TRUE(chooseFromMenuBar(window, {"Window", "Show Inspector"}));
    EXPECT_EQ(palettes.inspectorCount(), 1);
    // Leaves the shared palettes with no inspector open for whatever runs next in this process.
    palettes.closeAllInspectors();
}

} // namespace
