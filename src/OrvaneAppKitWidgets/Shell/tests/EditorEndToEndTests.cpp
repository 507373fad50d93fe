// The editor as a person uses it: start it, draw, switch weight, undo, save, quit, start again on
// the saved file; and an unreadable file. Runs on the offscreen platform and, registered again,
// in a private X server.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DocumentContainer.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

} // namespace

namespace {

// Runs a whole application through synthetic keys, drags and dialog clicks, then checks the model,
// the files on disk and what is drawn. A test opens its documents with start(), waits for the
// window to be exposed and gives the canvas the focus before it sends input. settle() between an
// action and its check lets queued events run, so the model is read only after the input has taken
// effect. The static helpers find the window, canvas, shapes and alert, while the counts from
// screenshot() tell a drawn canvas from a blank one.
class EditorEndToEndTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // windowHandle() is null until the native window exists, so it is tested before isExposed().
    // After 100 rounds the wait ends without a failure of its own, and the caller's later checks
    // have to notice a window that never came up.
    static void waitUntilExposed(QWidget& window)
    {
        for (int attempt = 0; attempt < 100 && !(window.windowHandle() && window.windowHandle()->isExposed());
             ++attempt)
            settle(20);
    }

    // Call this only while a document window is open, since a reference cannot stand for no
    // window.
    static ShellWindow& frontWindow(OrvaneApplication& application)
    {
        auto* window = application.frontmostWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static KQCanvasAppKit::CanvasView& canvas(ShellWindow& window) { return canvasOf(window); }

    // The list is a copy, and its shared pointers keep the shapes alive for as long as a test
    // holds them, so a loop over it is not disturbed by edits made in its body.
    static std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes(OrvaneApplication& application)
    {
        return document(application).modelController()->shapes()->all();
    }

    // A screenshot kept for inspection, and how many of its pixels are not the most common colour.
    static qsizetype screenshot(QWidget& widget, const std::string& name)
    {
        const QImage image = UiTestDriver::screenshot(widget);
        UiTestDriver::saveScreenshot(widget, OrvaneShellTests::screenshotFolder() / (name + ".png"));
        // The pixel at (2, 2) is taken as the background, and a sample counts as soon as it
        // differs from that one colour at all.
        const QRgb background = image.pixel(2, 2);
        qsizetype other = 0;
        // Every second pixel in each direction is sampled, so the result is about a quarter of the
        // real number: a 100 by 100 image gives at most 50 × 50 = 2500. The thresholds in the
        // tests are on this reduced scale.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixel(x, y) != background)
                    ++other;
        return other;
    }

    // Polls, because the alert is brought up by a queued call that runs only while settle()
    // handles events. The first visible message box is returned, so no other may be open at the
    // time; null means none appeared in 50 rounds.
    static QMessageBox* openAlert()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    return box;
            settle(20);
        }
        return nullptr;
    }

    // A copy of the sample document: a rounded square and a dot at its centre.
    std::filesystem::path sampleCopy()
    {
        const auto fixture = folder / "Sample.orv";
        // The sample is built once for each test folder. A later call reuses it and only renews
        // the copy, so whatever a test did to Copy.orv is gone.
        if (!std::filesystem::exists(fixture)) {
            auto controller = OrvaneCore::OrvaneModelController::create();
            OrvaneCore::SampleSymbol::populate(*controller, "sample");
            platform::DocumentContainer::write(
                *controller->makeFileWrapper(), fixture, platform::DocumentContainer::Format::singleFile);
        }
        const auto copy = folder / "Copy.orv";
        // Without overwrite_existing, copy_file would throw when Copy.orv is already there from an
        // earlier call.
        std::filesystem::copy_file(fixture, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
};

// Where a shape shows on the canvas, in the canvas widget's coordinates.
} // namespace

// The canvas that shows the document's view model.
KQCanvasAppKit::CanvasView& canvasOf(ShellWindow& window)
{
    // The canvas view declares no meta-object of its own, so a qobject_cast would accept any widget.
    for (auto* widget : window.mainWindow()->findChildren<QWidget*>())
        if (auto* view = dynamic_cast<KQCanvasAppKit::CanvasView*>(widget);
            view && view->engine() == window.viewModel()->engine())
            return *view;
    // Reached when no canvas view shares its engine with the window's view model. The fatal gtest
    // macros need a function that returns void, so the failure is recorded here without leaving
    // the function.
    ADD_FAILURE() << "no canvas";
    return *window.mainWindow()->findChild<KQCanvasAppKit::CanvasView*>();
}

namespace {

// Takes the middle of the shape's frame through view coordinates to widget coordinates, so that a
// drag starting there grabs the shape. The casts cut off the fraction: 120.7 becomes 120. The
// result holds only until the shape moves or the view changes, so work it out just before the
// drag.
QPoint onScreen(ShellWindow& window, const OrvaneCore::ShapeModel& shape)
{
    auto item = window.viewModel()->items().item(shape);
    EXPECT_TRUE(item);
    const platform::Rect frame = item->frame();
    auto& view = canvasOf(window);
    const auto point = view.widgetPoint(view.viewPoint({frame.midX(), frame.midY()}));
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

// What a move at a weight changes.
auto placement(const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight)
{
    // Comparing two of these pairs compares geometry and transform together, so a move shows
    // whichever of the two it is stored in.
    return std::pair {shape.geometry(weight), shape.transform(weight)};
}

TEST_F(EditorEndToEndTest, ANewUserGetsAnUntitledDocumentAndPicksToolsByKey)
{
    auto application = start({});
    ASSERT_EQ(application->documentController().documents().size(), 1u);
    auto& window = frontWindow(*application);
    QMainWindow& main = *window.mainWindow();
    ASSERT_TRUE(main.isVisible());
    // File, Edit, Insert, Arrange, Path, View, Window, Scripts and Help, each opened by Alt and
    // its letter; the application menu is spread over File, Edit and Help as on this desktop.
    QStringList menus;
    for (QAction* action : main.menuBar()->actions())
        menus << action->text();
    // Joining the titles makes one comparison cover a missing menu, an extra one, a changed order
    // and a changed mnemonic.
    EXPECT_EQ(
        menus.join(" ").toStdString(), "&File &Edit &Insert &Arrange &Path &View &Window &Scripts &Help");
    // "[*]" is Qt's placeholder for the unsaved-changes mark. windowTitle() returns it as written,
    // whether or not the mark is showing.
    EXPECT_EQ(main.windowTitle().toStdString(), "Untitled[*] \u2014 Orvane");
    waitUntilExposed(main);
    canvas(window).setFocus();
    settle();
    // The canvas with its guides, not a blank window.
    EXPECT_GT(screenshot(main, "1-untitled"), 500);

    // The ellipse and select keys each follow a different tool, so a key that did nothing would
    // leave the previous tool in place and fail.
    for (const auto& [key, text, tool] : {std::tuple {Qt::Key_R, "r", OrvaneAppKit::ToolKind::rectangle},
             std::tuple {Qt::Key_O, "o", OrvaneAppKit::ToolKind::ellipse},
             std::tuple {Qt::Key_V, "v", OrvaneAppKit::ToolKind::select}}) {
        UiTestDriver::pressKey(canvas(window), key, {}, text);
        settle(30);
        EXPECT_EQ(window.viewModel()->tools().currentTool(), tool) << text;
    }
}

// Two placements of the dot at the black weight carry the whole test. Undo has to bring back
// `before`; redo, the saved file and the second start all have to show `moved`.
TEST_F(EditorEndToEndTest, MoveAtTheBlackWeightUndoRedoSaveQuitAndReopen)
{
    const auto copy = sampleCopy();

    auto application = start({copy});
    ASSERT_EQ(application->documentController().documents().size(), 1u);
    auto& window = frontWindow(*application);
    QMainWindow& main = *window.mainWindow();
    waitUntilExposed(main);
    canvas(window).setFocus();
    settle();
    ASSERT_EQ(shapes(*application).size(), 2u);
    EXPECT_GT(screenshot(main, "2-sample"), 2000);

    // The black master, then the dot moved there with the select tool.
    UiTestDriver::pressKey(canvas(window), Qt::Key_3, {}, "3");
    settle();
    // The weight has to be black before the drag, because every placement below is read at black.
    EXPECT_EQ(window.viewModel()->presentation().presentation().weight, OrvaneCore::Weight::black);
    UiTestDriver::pressKey(canvas(window), Qt::Key_V, {}, "v");
    std::shared_ptr<OrvaneCore::ShapeModel> dot;
    for (const auto& shape : shapes(*application))
        if (shape->name() == "Dot")
            dot = shape;
    ASSERT_TRUE(dot);
    // The model object is changed in place, so the old placement has to be copied out before the
    // drag.
    const auto before = placement(*dot, OrvaneCore::Weight::black);
    const QPoint from = onScreen(window, *dot);
    UiTestDriver::drag(canvas(window), from, from + QPoint(60, 30), 8);
    settle();
    const auto moved = placement(*dot, OrvaneCore::Weight::black);
    // If the drag missed the dot, the two placements would be equal and the undo check below would
    // pass without proving anything.
    EXPECT_NE(moved, before);
    EXPECT_TRUE(application->documentController().documents().front()->isDocumentEdited());
    screenshot(main, "3-moved-black");

    UiTestDriver::pressKey(canvas(window), Qt::Key_Z, Qt::ControlModifier, "z");
    settle();
    EXPECT_EQ(placement(*dot, OrvaneCore::Weight::black), before);
    // With Shift held the key's text is the capital letter, so "Z" is sent here and "z" for undo.
    UiTestDriver::pressKey(canvas(window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z");
    settle();
    EXPECT_EQ(placement(*dot, OrvaneCore::Weight::black), moved);

    // Save As "Test.orv" through the save panel.
    UiTestDriver::pressKey(canvas(window), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "S");
    auto* panel = shownFilePanel();
    ASSERT_NE(panel, nullptr);
    // The folder is set before the name, so that "Test.orv" is looked up in the test folder.
    panel->setDirectory(QString::fromStdString(folder.path().string()));
    panel->selectFile("Test.orv");
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(panel)->accept();
    settle();
    const auto saved = folder / "Test.orv";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(application->documentController().documents().front()->isDocumentEdited());
    EXPECT_EQ(main.windowTitle().toStdString(), "Test[*] \u2014 Orvane");
    screenshot(main, "4-saved");

    // The project's own reader finds the move in the file.
    auto reread = OrvaneCore::OrvaneModelController::create();
    // A fresh controller shares nothing with the running application, so what it holds can only
    // have come from the file.
    ASSERT_TRUE(reread->read(platform::DocumentContainer::read(saved).package));
    ASSERT_EQ(reread->shapes()->count(), 2u);
    // Without this flag the loop would pass silently if the saved file had no shape named "Dot".
    bool found = false;
    for (const auto& shape : reread->shapes()->all())
        if (shape->name() == "Dot") {
            found = true;
            EXPECT_EQ(placement(*shape, OrvaneCore::Weight::black), moved);
        }
    EXPECT_TRUE(found);

    // Quit with nothing unsaved: no question.
    UiTestDriver::pressKey(canvas(window), Qt::Key_Q, Qt::ControlModifier, "q");
    settle();
    EXPECT_EQ(quits, 1);
    // The first application is destroyed before the second starts. `window` and `main` refer into
    // it and must not be used below this line.
    application.reset();
    settle();

    // Again, on the saved file.
    auto again = start({saved});
    ASSERT_EQ(again->documentController().documents().size(), 1u);
    ASSERT_EQ(shapes(*again).size(), 2u);
    // The second application has loaded shapes of its own, so the dot is found again by name and
    // compared by value with the placement from the first run.
    for (const auto& shape : shapes(*again)) {
        if (shape->name() == "Dot") {
            EXPECT_EQ(placement(*shape, OrvaneCore::Weight::black), moved);
        }
    }
    auto& reopened = frontWindow(*again);
    waitUntilExposed(*reopened.mainWindow());
    settle();
    EXPECT_GT(screenshot(*reopened.mainWindow(), "5-reopened"), 2000);
}

// Each step works on the selection left by the one before: Select All gives the two shapes to
// group, Group leaves the group selected for Ungroup, and Ungroup leaves both shapes selected for
// Copy.
TEST_F(EditorEndToEndTest, SelectAllGroupUngroupCopyAndPasteInPlaceByTheirShortcuts)
{
    auto application = start({sampleCopy()});
    auto& window = frontWindow(*application);
    QMainWindow& main = *window.mainWindow();
    waitUntilExposed(main);
    canvas(window).setFocus();
    settle();
    auto& engine = *window.viewModel()->engine();
    // The document controller hands out a base type, hence the cast. The local name hides the
    // fixture's document() function for the rest of this test.
    auto& document
        = static_cast<OrvaneAppKit::OrvaneDocument&>(*application->documentController().documents().front());
    // Counts afresh at each call and is compared with groupsBefore, so the test does not depend on
    // how many groups the sample starts with.
    const auto groups = [&] { return document.modelController()->groups()->all().size(); };
    ASSERT_EQ(shapes(*application).size(), 2u);
    const auto groupsBefore = groups();

    UiTestDriver::pressKey(canvas(window), Qt::Key_A, Qt::ControlModifier, "a");
    settle();
    EXPECT_EQ(engine.selection().selectedItems().size(), 2u) << "Select All";
    UiTestDriver::pressKey(canvas(window), Qt::Key_G, Qt::ControlModifier, "g");
    settle();
    EXPECT_EQ(groups(), groupsBefore + 1) << "Group";
    EXPECT_EQ(engine.selection().selectedItems().size(), 1u);
    screenshot(main, "8-grouped");
    UiTestDriver::pressKey(canvas(window), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, "G");
    settle();
    EXPECT_EQ(groups(), groupsBefore) << "Ungroup";
    EXPECT_EQ(engine.selection().selectedItems().size(), 2u);

    UiTestDriver::pressKey(canvas(window), Qt::Key_C, Qt::ControlModifier, "c");
    settle();
    UiTestDriver::pressKey(canvas(window), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, "V");
    settle();
    // Two shapes were copied, so the document now holds 2 + 2 = 4.
    EXPECT_EQ(shapes(*application).size(), 4u) << "Paste in Place";
    EXPECT_TRUE(document.isDocumentEdited());
    EXPECT_GT(screenshot(main, "9-pasted-in-place"), 2000);

    // One object selected: the link switch sits by its top-left corner.
    const auto one = window.viewModel()->items().shapeItemsByID().begin()->second;
    engine.selection().select(KQCanvasCore::LayoutItems {one}, false);
    settle();
    screenshot(main, "10-link-switch");
}

TEST_F(EditorEndToEndTest, ACorruptFileGetsAnAlertNamingItAndChangesNothing)
{
    auto application = start({});
    ASSERT_EQ(application->documentController().documents().size(), 1u);
    const auto corrupt = folder / "Broken.orv";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the file is opened.
    std::ofstream(corrupt) << "not a document";

    // Queued so that the opening runs from the event loop while openAlert() is already polling.
    // The lambda refers to locals, so it has to run before the test returns.
    QTimer::singleShot(0, [&] { application->openFiles({corrupt}); });
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(alert->text().indexOf("Broken"), -1) << alert->text().toStdString();
    alert->grab().save(
        QString::fromStdString((OrvaneShellTests::screenshotFolder() / "6-corrupt-alert.png").string()));
    alert->accept();
    settle();
    EXPECT_EQ(application->documentController().documents().size(), 1u);
    // The one document left is still the untitled one from the start, not one tied to the broken
    // file.
    EXPECT_FALSE(application->documentController().documents().front()->fileURL());
}

// The dot has to be moved first, because the question is asked for a document with unsaved
// changes.
TEST_F(EditorEndToEndTest, QuittingWithAnEditedDocumentAsksAndCancelKeepsItOpen)
{
    auto application = start({sampleCopy()});
    auto& window = frontWindow(*application);
    waitUntilExposed(*window.mainWindow());
    canvas(window).setFocus();
    settle();
    EXPECT_GT(screenshot(*window.mainWindow(), "7-before-quit"), 2000);
    UiTestDriver::pressKey(canvas(window), Qt::Key_3, {}, "3");
    settle();
    UiTestDriver::pressKey(canvas(window), Qt::Key_V, {}, "v");
    for (const auto& shape : shapes(*application)) {
        if (shape->name() == "Dot") {
            const QPoint from = onScreen(window, *shape);
            UiTestDriver::drag(canvas(window), from, from + QPoint(40, 30), 8);
        }
    }
    settle();
    // Stops here if the drag changed nothing, since waiting for the question would then be
    // pointless.
    ASSERT_TRUE(application->documentController().documents().front()->isDocumentEdited());

    QTimer::singleShot(0, [&] { application->terminate(); });
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(alert->text().indexOf("save the changes"), -1) << alert->text().toStdString();
    // "Cancel".
    for (auto* button : alert->buttons())
        if (OrvaneShellTests::shownTitle(button->text()) == "Cancel")
            button->click();
    settle();
    // Cancel has to stop the quit as a whole: the fixture's count stays at 0 and the document
    // remains open.
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(application->documentController().documents().size(), 1u);
}

} // namespace
