// The Scripts menu in the running editor, used as a person uses it: the sample scripts installed
// from the menu into the scripts folder, listed there, and one of them run on the open document,
// which the canvas shows and one undo takes back. Runs on the offscreen platform and, registered
// again, in a private X server.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/AnimationPreview/AnimationPreviewController.h"
#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Dialogs/ScriptProgressWindow.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Palettes/AlignPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

// Runs the application on a freshly written sample document with its data folder redirected into
// the test's folder. The tests write scripts to orvane/scripts under dataHome, run them with
// chooseScriptsItem and then check the model, the widgets and the alerts. Anything a test puts in
// defaults for the start has to be there before startWithSample is called.
class EditorEndToEndScriptsTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    std::filesystem::path dataHome = folder / "data";
    // Without a value when the variable was unset, so that TearDown can tell that from an empty
    // one.
    std::optional<std::string> previousDataHome;
    // One entry for each time the application asks where to put the samples, so a test can check
    // both the folder offered and that it was asked just once.
    std::vector<std::filesystem::path> askedToStartIn;

    void SetUp() override
    {
        if (const char* data = std::getenv("XDG_DATA_HOME"))
            previousDataHome = data;
        // Has to be set before an application starts in the test body, so that its scripts folder
        // is the one the tests write to.
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
    void TearDown() override
    {
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    // Writes the sample to a file and launches the application with that path, so the document
    // under test is one that was opened, not one built in memory. A second call in the same test
    // writes the file anew and so starts again from the untouched sample.
    std::unique_ptr<OrvaneApplication> startWithSample()
    {
        const auto path = folder / "Sample.orv";
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        OrvaneApplication::Options options;
        // The application gets the address of the fixture's defaults, which is how values set by a
        // test before the start reach it.
        options.defaults = &defaults;
        options.quit = [this] { ++quits; };
        options.stateFolder = folder / "state";
        // The folder dialog's answer: the folder it was opened on, the scripts folder.
        options.chooseSampleDestination = [this](const std::filesystem::path& start) {
            askedToStartIn.push_back(start);
            return std::optional<std::filesystem::path>(start);
        };
        auto application = std::make_unique<OrvaneApplication>(options);
        application->launch({path});
        settle();
        return application;
    }

    // The titles of a menu of the menu bar after it opened, separators as "---".
    static std::vector<QString> shownItems(ShellWindow& window, const std::vector<QString>& path)
    {
        // Each title narrows this list to the items of the menu it names. For {"Scripts", "X"} it
        // starts as the menu bar's titles, becomes the items of Scripts, and ends as the items of
        // the submenu X. An empty path gives the titles of the menu bar itself.
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        for (const auto& title : path) {
            QAction* found = nullptr;
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == title)
                    found = action;
            // A title that is missing or has no submenu ends the walk with an empty list, which a
            // caller can't tell from a menu without items.
            if (!found || !found->menu())
                return {};
            // Emitted by hand for each level before its items are read, because a menu may fill
            // itself only when it is about to open. The submenu of the next level is therefore
            // looked up among fresh items.
            found->menu()->aboutToShow();
            settle(30);
            actions = found->menu()->actions();
        }
        std::vector<QString> titles;
        for (QAction* action : actions)
            titles.push_back(
                action->isSeparator() ? QString("---") : OrvaneShellTests::shownTitle(action->text()));
        return titles;
    }

    // The alert that shows what a script returned, when one is up.
    static QMessageBox* resultAlert(ShellWindow& window)
    {
        // A box that was closed can remain a child of the window for a while, so visibility
        // decides and not mere existence.
        for (auto* box : window.mainWindow()->findChildren<QMessageBox*>("scriptResultAlert"))
            if (box->isVisible())
                return box;
        return nullptr;
    }

    // Triggers the item at the end of the path and reports whether it could. The path needs at
    // least one title, since its last one is cut off to get the menus to open. A script run by the
    // trigger has ended when this returns, as the trigger returns only after the run.
    static bool chooseScriptsItem(ShellWindow& window, const std::vector<QString>& path)
    {
        std::vector<QString> menus(path.begin(), path.end() - 1);
        // Called for its effect of opening the menus along the path; the titles it returns are not
        // needed.
        shownItems(window, menus);
        // The second walk finds the actions anew and emits no signal, so the pointer it ends with
        // belongs to the menus as they were just filled.
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        QAction* found = nullptr;
        for (const auto& title : path) {
            found = nullptr;
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == title)
                    found = action;
            if (!found)
                return false;
            // The last title usually has no submenu, and the list then stays as it is.
            if (found->menu())
                actions = found->menu()->actions();
        }
        // Triggering a disabled action does nothing in Qt, so without this check the caller would
        // take a run that never happened for a success.
        if (!found->isEnabled())
            return false;
        found->trigger();
        settle();
        return true;
    }
};

TEST_F(EditorEndToEndScriptsTest, SamplesInstallFromTheMenuAndOneThickensTheStrokesInOneUndoStep)
{
    // The layers palette put away: on the small test screen the document window would give it room,
    // and the shots are of the window at its own size.
    defaults.set("Orvane.layers.shown", false);
    auto application = startWithSample();
    auto& window = shown(*application);
    auto& controller = *document(*application).modelController();
    // Not created here: the menu has to cope with a scripts folder that does not exist yet, and it
    // is also where the samples are to be installed.
    const auto scriptsFolder = dataHome / "orvane" / "scripts";

    EXPECT_EQ(shownItems(window, {"Scripts"}),
        (std::vector<QString> {
            "No Scripts Installed", "---", "Install Sample Scripts\u2026", "Open Scripts Folder"}));
    ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", "Install Sample Scripts\u2026"}));
    // Comparing the whole list checks that there was exactly one question as well as which folder
    // it started in.
    EXPECT_EQ(askedToStartIn, std::vector<std::filesystem::path> {scriptsFolder});
    EXPECT_EQ(shownItems(window, {"Scripts"}),
        (std::vector<QString> {
            OrvaneAppKit::ScriptsMenuController::samplesFolderName, "---", "Open Scripts Folder"}))
        << "installed samples are current, so the menu no longer offers them";
    EXPECT_EQ(shownItems(window, {"Scripts", OrvaneAppKit::ScriptsMenuController::samplesFolderName}),
        (std::vector<QString> {"Colour Layers", "Describe Document", "Round Corners", "Thicken Strokes"}));

    // Held across the run and the undo, so the same model object is read before, after and once
    // more after the undo.
    std::shared_ptr<OrvaneCore::ShapeModel> frame;
    for (const auto& shape : controller.shapes()->all())
        if (shape->name() == "Frame")
            frame = shape;
    ASSERT_TRUE(frame);
    // A copy, not a reference: the script changes the stroke's own width, and the old values are
    // needed for both later comparisons.
    const auto widthBefore = frame->stroke().width();
    auto& canvas = canvasOf(window);
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "scripts-1-before.png");

    ASSERT_TRUE(chooseScriptsItem(
        window, {"Scripts", OrvaneAppKit::ScriptsMenuController::samplesFolderName, "Thicken Strokes"}));
    settle(300);
    // Both weights are checked against the same factor, so a width of 4 has to become 6 in each of
    // them.
    EXPECT_DOUBLE_EQ(frame->stroke().width().regular, widthBefore.regular * 1.5);
    EXPECT_DOUBLE_EQ(frame->stroke().width().black, widthBefore.black * 1.5);
    // The result alert is already up here, but grabbing the canvas draws that widget alone, so the
    // alert can't cover the picture.
    EXPECT_TRUE(OrvaneShellTests::matchesReference(canvas.grab().toImage(), "scripts-thickened"));
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "scripts-2-thickened.png");
    // The sample says what it did.
    auto* said = resultAlert(window);
    ASSERT_NE(said, nullptr) << "the sample's result was not shown";
    EXPECT_TRUE(said->informativeText().startsWith("Thickened ")) << said->informativeText().toStdString();
    // Closed before the key press below, as an open modal box would keep input from the document
    // window.
    said->accept();
    settle();

    // A single undo. Both weights have to be back afterwards, which fails if the run left more
    // than one step behind.
    UiTestDriver::pressKey(canvas, Qt::Key_Z, Qt::ControlModifier, "z");
    settle(300);
    EXPECT_DOUBLE_EQ(frame->stroke().width().regular, widthBefore.regular) << "one undo takes the run back";
    EXPECT_DOUBLE_EQ(frame->stroke().width().black, widthBefore.black);
}

// Each script's last statement decides what is shown, so the table pairs a source with the alert
// text expected from it, or with null when no alert may appear.
TEST_F(EditorEndToEndScriptsTest, TheStringAScriptEndsWithIsShownAndNothingElseIs)
{
    auto application = startWithSample();
    auto& window = shown(*application);
    const auto scripts = dataHome / "orvane" / "scripts";
    std::filesystem::create_directories(scripts);
    struct Case {
        const char* name;
        const char* source;
        // The alert's text, or none when nothing is to be shown.
        const char* shown;
    };
    // Count computes n as 2 + 1 and ends with the string 'Made 3 shapes.'; Number ends with 5,
    // which is no string; Nothing ends with a declaration, which has no value.
    const Case cases[] = {
        {"Count", "var n = 2 + 1;\n'Made ' + n + ' shapes.';\n", "Made 3 shapes."},
        {"Number", "2 + 3;\n", nullptr},
        {"Nothing", "var unused = 3;\n", nullptr},
        {"Empty", "'';\n", nullptr},
    };
    for (const auto& each : cases) {
        // Written while the application runs; choosing the item opens the menu again, which lists
        // the new file. Earlier scripts stay in the folder, so the names in the table have to
        // differ.
        std::ofstream(scripts / (std::string(each.name) + ".js")) << each.source;
        ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", each.name})) << each.name;
        settle(300);
        auto* alert = resultAlert(window);
        if (!each.shown) {
            EXPECT_EQ(alert, nullptr)
                << each.name << ": " << (alert ? alert->informativeText().toStdString() : "");
            // An alert nobody expected is closed all the same, or the next round would find it and
            // take it for its own.
            if (alert)
                alert->accept();
            continue;
        }
        // An assert, since the lines below dereference the alert.
        ASSERT_NE(alert, nullptr) << each.name << ": the result was not shown";
        EXPECT_EQ(
            alert->text().toStdString(), "The script \u201c" + std::string(each.name) + "\u201d returned:");
        EXPECT_EQ(alert->informativeText().toStdString(), each.shown);
        // Count is the one case that gets this far, so a single reference name is enough. A second
        // case with a text would need a name of its own.
        EXPECT_TRUE(OrvaneShellTests::alertMatchesReference(*alert, "scripts-result-alert"));
        alert->accept();
        settle();
    }
}

// What a run tells afterwards: a fault of the script's language names the line it is on, and the
// step a run makes is undone by the script's name.
TEST_F(EditorEndToEndScriptsTest, AScriptsFaultNamesItsLineAndItsStepIsUndoneByItsName)
{
    auto application = startWithSample();
    auto& window = shown(*application);
    const auto scripts = dataHome / "orvane" / "scripts";
    std::filesystem::create_directories(scripts);
    const struct {
        const char* name;
        const char* source;
        const char* line;
    } faults[] = {
        {"Unclosed", "var a = 1;\nvar b = 2;\nvar c = (a + b;\n", "(line 3)"},
        {"Unknown", "var a = 1;\nnoSuchFunction(a);\n", "(line 2)"},
    };
    for (const auto& each : faults) {
        std::ofstream(scripts / (std::string(each.name) + ".js")) << each.source;
        ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", each.name})) << each.name;
        QMessageBox* alert = nullptr;
        // Polls for up to 100 rounds and stops as soon as the alert is found, so a slow machine
        // gets time and a fast one doesn't wait.
        for (int attempt = 0; attempt < 100 && !alert; ++attempt) {
            settle(30);
            // The failure is recognised by its wording, not by an object name, so a change to that
            // wording has to be made here too.
            for (auto* box : window.mainWindow()->findChildren<QMessageBox*>())
                if (box->isVisible() && box->text().contains(QStringLiteral("failed")))
                    alert = box;
        }
        ASSERT_NE(alert, nullptr) << each.name << ": the failure was not shown";
        // Compares just the end of the text, which leaves the wording of the engine's own message
        // free.
        EXPECT_TRUE(alert->informativeText().endsWith(QString::fromUtf8(each.line)))
            << each.name << ": " << alert->informativeText().toStdString();
        // The string_view makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        if (std::string_view(each.name) == "Unclosed") {
            EXPECT_TRUE(OrvaneShellTests::alertMatchesReference(*alert, "scripts-syntax-error-alert"));
        }
        // Closed before the next round, whose search would otherwise find this alert and check the
        // wrong line number.
        alert->accept();
        settle();
    }

    // One assignment to the document, so the run leaves a step to undo. The step is expected under
    // the file's name without its extension.
    std::ofstream(scripts / "Rename Frame.js") << "document.variants.item(1).alternates.item(1).layers.item("
                                                  "1).canvasItems.item(1).name = 'Renamed';\n";
    ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", "Rename Frame"}));
    settle(300);
    auto& undo = document(*application).undoManager();
    ASSERT_TRUE(undo.canUndo()) << "the script changed the document";
    // The Edit menu opened with a click on its title, as a person opens it, over the document.
    window.mainWindow()->activateWindow();
    canvasOf(window).setFocus();
    settle(300);
    auto* bar = window.mainWindow()->menuBar();
    QAction* edit = nullptr;
    for (auto* action : bar->actions())
        if (OrvaneShellTests::shownTitle(action->text()) == "Edit")
            edit = action;
    ASSERT_TRUE(edit && edit->menu());
    // The geometry of an action is in the menu bar's coordinates, which is why the click goes to
    // the bar and not to the window.
    UiTestDriver::click(*bar, bar->actionGeometry(edit).center());
    settle();
    ASSERT_TRUE(edit->menu()->isVisible());
    // Relies on undo being the first item of the Edit menu.
    EXPECT_EQ(OrvaneShellTests::shownTitle(edit->menu()->actions().at(0)->text()).toStdString(),
        "Undo Rename Frame")
        << "the undo step is named " << undo.undoActionName();
    // An open popup takes the input meant for other widgets, so it is closed before the test ends.
    edit->menu()->hide();
    settle();
}

// The submenu is read before and after a script renames the layer, which shows that it is filled
// from the model at each opening and not once at the start.
TEST_F(EditorEndToEndScriptsTest, SendToLayerListsTheLayersAndAScriptedLayerShowsAtTheNextOpening)
{
    auto application = startWithSample();
    auto& window = shown(*application);
    auto& controller = *document(*application).modelController();
    // The layer at the front of the model's list is the one scripts reach as layers.item(1), since
    // their items count from 1.
    const auto first = controller.layers()->all().front();
    // The expected title comes from the model, so this holds whatever the sample calls its layer,
    // as long as it has just one.
    EXPECT_EQ(shownItems(window, {"Arrange", "Send to Layer"}),
        std::vector<QString> {QString::fromStdString(first->name())});

    // A layer a script renames shows under its new name the next time the submenu opens.
    const auto script = dataHome / "orvane" / "scripts" / "Rename Layer.js";
    std::filesystem::create_directories(script.parent_path());
    std::ofstream(script)
        << "document.variants.item(1).alternates.item(1).layers.item(1).name = 'Outline';\n";
    ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", "Rename Layer"}));
    // Separates the two possible faults: if this holds and the next check fails, the script worked
    // and the submenu is stale.
    EXPECT_EQ(first->name(), "Outline");
    // Choosing the script opened the Scripts menu only; it is this call that opens Arrange and its
    // submenu again.
    EXPECT_EQ(shownItems(window, {"Arrange", "Send to Layer"}), std::vector<QString> {"Outline"});
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "scripts-3-renamed.png");
}

// One script touches the path model, the selection, two palettes and the preset lists, and the
// checks below follow in that order.
TEST_F(EditorEndToEndScriptsTest, AScriptMovesASubpathSelectsItsPointsAndPlacesAPalette)
{
    // The layers palette put away, and the align palette left by an earlier session at the screen's
    // bottom left: on the small test screen the document window would give up room for a palette
    // placed beside it anew, and the shots are of the window at its own size.
    defaults.set("Orvane.layers.shown", false);
    // Saved before the application starts, so the frame is there when the palette looks for where
    // it was left.
    platform::WindowFrameAutosave::save(
        defaults, "Orvane.AlignPalette", platform::Rect::make(0, 0, 150, 150));
    auto application = startWithSample();
    auto& window = shown(*application);
    auto& controller = *document(*application).modelController();
    const auto script = dataHome / "orvane" / "scripts" / "Join Dot.js";
    std::filesystem::create_directories(script.parent_path());
    // Both shapes become paths first, and then the first subpath of Dot goes to the end of
    // Frame's. The value returned by move is the subpath in its new place, and its points are the
    // ones selected. The last statement writes the preset names into the symbol name, because a
    // string in the model is something the test can read back.
    std::ofstream(script)
        << "var layer = document.variants.item(1).alternates.item(1).layers.item(1);\n"
           "layer.canvasItems.named('Frame').convertToPath();\n"
           "layer.canvasItems.named('Dot').convertToPath();\n"
           "var moved = layer.canvasItems.named('Dot').subpaths.item(1)\n"
           "    .move({to: layer.canvasItems.named('Frame'), position: 'end'});\n"
           "document.selectedPathPoints = moved.pathPoints.all();\n"
           "application.alignPalette.visible = true;\n"
           "application.alignPalette.position = [40, 60];\n"
           "application.animationPalette.animation = Orvane.enums.animationEffect.pulse;\n"
           "document.symbolName = "
           "application.badgePresetNames.concat(application.enclosurePresetNames).join('.');\n";
    ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", "Join Dot"}));
    settle(300);

    std::shared_ptr<OrvaneCore::ShapeModel> frame;
    for (const auto& shape : controller.shapes()->all()) {
        // Moving out its only subpath has to remove the shape, so no shape may still carry the
        // name.
        EXPECT_NE(shape->name(), "Dot") << "the emptied dot is gone";
        if (shape->name() == "Frame")
            frame = shape;
    }
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->geometry().kind(), OrvaneCore::ShapeGeometry::Kind::path);
    // A cast to a reference throws if the editor is of another type, so the test fails here
    // instead of going on with a null pointer.
    auto& viewModel
        = *dynamic_cast<OrvaneAppKit::ViewModelEditor&>(*document(*application).editor()).viewModel();
    // Yields null when nothing is being edited or the active element is not a shape; the assert
    // below catches both.
    auto host = std::dynamic_pointer_cast<OrvaneAppKit::ShapeItem>(
        viewModel.engine()->selection().activeElementHost());
    ASSERT_TRUE(host);
    // Compares pointers: the shape under edit has to be the very model found above, not one with
    // the same name.
    EXPECT_EQ(host->model(), frame) << "the frame is being edited";
    EXPECT_FALSE(viewModel.engine()->selection().selectedSelectionIDs().empty())
        << "with the moved points selected";
    auto* align = application->palettes().alignPanel();
    ASSERT_TRUE(align);
    EXPECT_TRUE(align->isVisible());
    // The frame's corner is meant, window decoration included. The palette was saved at another
    // place before the start, so the script must have moved it here.
    EXPECT_EQ(align->frameGeometry().topLeft(), QPoint(40, 60));
    EXPECT_EQ(application->previewPalette().animationController().storedEffectKind(),
        OrvaneAppKit::AnimationEffectKind::pulse)
        << "chosen for the document while the animation palette is closed";
    // The badge names come first and the enclosure names follow, as concat puts them, with a dot
    // between each two names. A preset added to the bundle or a changed order alters this string.
    EXPECT_EQ(controller.document()->symbolName(), "badge.minus.badge.plus.enclosure.circle.enclosure.square")
        << "the bundle's preset names, sorted, without the plain seeds";

    EXPECT_TRUE(OrvaneShellTests::matchesReference(canvasOf(window).grab().toImage(), "scripts-dot-joined"));
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "scripts-4-dot-joined.png");
}

// Starts with two inspectors, so that removing the second by its position can be told from
// removing the wrong one.
TEST_F(EditorEndToEndScriptsTest, AScriptTurnsAnInspectorToAPaneAndClosesAnother)
{
    auto application = startWithSample();
    auto& window = shown(*application);
    auto& inspectors = application->inspectorManager();
    inspectors.newInspector();
    inspectors.newInspector();
    settle();
    ASSERT_EQ(inspectors.count(), 2);
    // Kept to compare by identity after the run. It is only dereferenced once the check below has
    // shown that it is the inspector that stayed open.
    auto* first = inspectors.inspectors().front();
    const auto script = dataHome / "orvane" / "scripts" / "Stroke Inspector.js";
    std::filesystem::create_directories(script.parent_path());
    // The inspector is looked up again by its id after the other was removed, so the id has to
    // keep its meaning when the list gets shorter. A pane that doesn't read back makes the script
    // throw.
    std::ofstream(script)
        << "var first = application.inspectors.item(1);\n"
           "first.pane = Orvane.enums.inspectorPane.stroke;\n"
           "application.inspectors.remove(2);\n"
           "if (application.inspectors.byId(first.id).pane !== Orvane.enums.inspectorPane.stroke)\n"
           "    throw new Error('the pane reads back');\n";
    ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", "Stroke Inspector"}));
    settle(200);
    ASSERT_EQ(inspectors.count(), 1) << "the second inspector is closed";
    // A count of 1 alone would also fit if the first had been closed and the second kept.
    EXPECT_EQ(inspectors.inspectors().front(), first);
    EXPECT_EQ(first->content().currentPane(), OrvaneAppKitWidgets::InspectorPane::stroke);
    UiTestDriver::saveScreenshot(
        *first, OrvaneShellTests::screenshotFolder() / "scripts-5-stroke-inspector.png");
}

TEST_F(EditorEndToEndScriptsTest, AnInspectorAScriptMakesOpensWithTheGivenPane)
{
    auto application = startWithSample();
    auto& window = shown(*application);
    auto& inspectors = application->inspectorManager();
    // With none open at the start, the one found after the run must be the script's.
    ASSERT_EQ(inspectors.count(), 0);
    const auto script = dataHome / "orvane" / "scripts" / "New Stroke Inspector.js";
    std::filesystem::create_directories(script.parent_path());
    // The pane is given as a property of the creation, so the inspector has to open with it and is
    // not switched afterwards.
    std::ofstream(script)
        << "document.makeInspector({withProperties: {pane: Orvane.enums.inspectorPane.stroke}});\n";
    ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", "New Stroke Inspector"}));
    settle(200);
    ASSERT_EQ(inspectors.count(), 1);
    EXPECT_EQ(
        inspectors.inspectors().front()->content().currentPane(), OrvaneAppKitWidgets::InspectorPane::stroke);
}

// Runs an endless script twice, stopped once by the key and once by the button, and checks that
// the stop is quick, keeps what was done and leaves a single undo step.
TEST_F(EditorEndToEndScriptsTest, ALongScriptShowsItsProgressAndStopsAtEscapeOrStopAsOneUndoStep)
{
    using Clock = std::chrono::steady_clock;
    // The name labels the failure trace, the saved screenshot and the recorded time, so it has to
    // differ between the ways.
    struct Way {
        const char* name;
        bool escape;
    };
    for (const Way way : {Way {"escape", true}, Way {"stop-button", false}}) {
        SCOPED_TRACE(way.name);
        // A new application for each way, destroyed at the end of the round, so the second run
        // starts from the sample with no undo steps or alerts of the first.
        auto application = startWithSample();
        auto& window = shown(*application);
        auto& controller = *document(*application).modelController();
        const auto first = controller.layers()->all().front();
        // Copies, as the script overwrites both names and the undo is checked against the old
        // ones.
        const std::string layerBefore = first->name();
        const std::string symbolBefore = controller.document()->symbolName();
        const auto script = dataHome / "orvane" / "scripts" / "Endless.js";
        std::filesystem::create_directories(script.parent_path());
        // Two changes are finished before the loop, which only reads and never ends by itself.
        // That makes the state at the stop the same however long the loop has run.
        std::ofstream(script) << "var layer = document.variants.item(1).alternates.item(1).layers.item(1);\n"
                                 "layer.name = 'Started';\n"
                                 "document.symbolName = 'stopped.early';\n"
                                 "for (;;) { layer.canvasItems.length; }\n";

        // The run holds the menu's trigger until it ends: the stop comes from a timer, as the
        // user's key or click comes while the script runs.
        QPointer<QWidget> progress;
        QImage shot;
        // Both times double as flags: no value in the first means that the progress window was not
        // up when the timer fired, none in the second that it was never destroyed.
        std::optional<Clock::time_point> stoppedAt;
        std::optional<Clock::time_point> closedAt;
        // Has to be started before the script is chosen, since the trigger doesn't return while
        // the script runs. The captured locals outlive the call because the test is still waiting
        // in that trigger when the timer fires.
        QTimer::singleShot(1200, [&] {
            progress = QApplication::activeModalWidget();
            if (!progress || progress->objectName() != OrvaneAppKitWidgets::ScriptProgressWindow::objectName)
                return;
            // Connected before the stop is sent, as the window may be destroyed while the key or
            // the click is still being handled.
            QObject::connect(progress, &QObject::destroyed, [&] { closedAt = Clock::now(); });
            // Taken now because the window is gone once the script stops; the comparison with the
            // reference waits until after the run.
            shot = UiTestDriver::screenshot(*progress);
            UiTestDriver::saveScreenshot(*progress,
                OrvaneShellTests::screenshotFolder()
                    / (std::string("scripts-6-progress-") + way.name + ".png"));
            // Read after the screenshots are saved, so the time spent writing them doesn't count
            // towards the stop.
            stoppedAt = Clock::now();
            if (way.escape)
                UiTestDriver::pressKey(*progress, Qt::Key_Escape);
            else {
                QPushButton* stop = nullptr;
                // The button is found by its label. If none matches, no click is sent and the
                // script keeps running.
                for (auto* button : progress->findChildren<QPushButton*>())
                    if (button->text() == "Stop")
                        stop = button;
                if (stop)
                    UiTestDriver::click(*stop, stop->rect().center());
            }
        });
        // Returns only once the run has been stopped, so everything below sees the finished state.
        ASSERT_TRUE(chooseScriptsItem(window, {"Scripts", "Endless"}));
        ASSERT_TRUE(stoppedAt) << "the progress window showed while the script ran";
        ASSERT_TRUE(closedAt) << "and closed when it stopped";
        const auto stopping = std::chrono::duration_cast<std::chrono::milliseconds>(*closedAt - *stoppedAt);
        // The span from the input to the window's destruction, which has to stay under half a
        // second although the script never yields by itself.
        EXPECT_LT(stopping, std::chrono::milliseconds(500));
        // Goes into the GoogleTest report, so the measured time can be followed even while it
        // stays under the limit.
        RecordProperty(std::string("stopMilliseconds-") + way.name, static_cast<int>(stopping.count()));
        // Allows 3% of the pixels to differ in place of the default 0.4%: of 40000 pixels in a 400
        // by 100 shot, 1200 instead of 160.
        EXPECT_TRUE(OrvaneShellTests::matchesReference(shot, "scripts-progress", 48, 0.03));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr)
            << "a stop the user asked for is no failure to report";
        // Stopping does not roll the run back: both assignments made before the loop are still in
        // the document.
        EXPECT_EQ(first->name(), "Started") << "what the script finished stays done";
        EXPECT_EQ(controller.document()->symbolName(), "stopped.early");

        // Pressed once. Both names have to return together, which shows that the stopped run was
        // closed as one step and not left open or split.
        UiTestDriver::pressKey(canvasOf(window), Qt::Key_Z, Qt::ControlModifier, "z");
        settle(300);
        EXPECT_EQ(first->name(), layerBefore) << "one undo takes the whole run back";
        EXPECT_EQ(controller.document()->symbolName(), symbolBefore);
    }
}

} // namespace
