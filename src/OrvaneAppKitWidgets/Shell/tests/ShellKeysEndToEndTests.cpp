// The running editor's own keys and menus: Shift-X and D change the paints of the selection,
// Ctrl+Y redoes as Ctrl+Shift+Z does, Tab puts the palettes away and back, the Scripts menu lists
// the scripts folder, and an untitled document's Save As panel takes the name typed. Runs on the offscreen
// platform and, registered again, in a private X server.
#include "EditorEndToEndFixture.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "OrvaneAppKit/Commands/WholeStylePaintCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DocumentContainer.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QWindow>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndShellKeysTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    static QPoint onScreen(ShellWindow& window, const OrvaneCore::ShapeModel& shape)
    {
        auto item = window.viewModel()->items().item(shape);
        EXPECT_TRUE(item);
        const platform::Rect frame = item->frame();
        auto& view = canvasOf(window);
        const auto point = view.widgetPoint(view.viewPoint({frame.midX(), frame.midY()}));
        return {static_cast<int>(point.x), static_cast<int>(point.y)};
    }

    template<class Widget> static Widget* visibleTopLevel()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<Widget*>(widget); found && found->isVisible())
                    return found;
            settle(20);
        }
        return nullptr;
    }

    std::filesystem::path sampleCopy()
    {
        const auto path = folder / "Sample.orv";
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }
};

TEST_F(EditorEndToEndShellKeysTest, ShiftXAndDChangeThePaintsOfTheSelectedShape)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    std::shared_ptr<OrvaneCore::ShapeModel> dot;
    for (const auto& shape : document(*application).modelController()->shapes()->all())
        if (shape->name() == "Dot")
            dot = shape;
    ASSERT_TRUE(dot);
    UiTestDriver::click(canvasOf(window), onScreen(window, *dot));
    // Long enough for the link display to finish fading in, so that it is the same in every
    // screenshot compared below.
    settle(400);
    ASSERT_EQ(window.viewModel()->engine()->selection().selectedItems().size(), 1u);
    const OrvaneCore::Paint fill = dot->fill();
    const OrvaneCore::Paint stroke = dot->stroke().paint;
    ASSERT_NE(fill, stroke);
    const QImage before = UiTestDriver::screenshot(*window.mainWindow());
    // In the program each key press is an event turn of its own and so its own undo step. A key
    // sent directly from here is in no turn, and whether posted work happens to run between two
    // presses would decide their grouping; so each press gets the turn the program gives it.
    const auto pressInATurn = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const char* text) {
        // Work the main queue runs is a turn, as the event loop's delivery of a key is.
        platform::MainQueue::shared()->async([&window, key, modifiers, text] {
            UiTestDriver::pressKey(canvasOf(window), key, modifiers, text);
        });
        settle();
    };

    pressInATurn(Qt::Key_X, Qt::ShiftModifier, "X");
    EXPECT_EQ(dot->fill(), stroke);
    EXPECT_EQ(dot->stroke().paint, fill);
    EXPECT_EQ(document(*application).undoManager().undoActionName(),
        OrvaneAppKit::WholeStylePaintCommands::swapActionName);
    // The canvas shows the dot with its new paints.
    EXPECT_GT(UiTestDriver::differingPixels(UiTestDriver::screenshot(*window.mainWindow()), before), 50);
    UiTestDriver::saveScreenshot(
        *window.mainWindow(), OrvaneShellTests::screenshotFolder() / "11-swapped.png");
    // The tool keys still work after it: x with Shift is no tool.
    EXPECT_EQ(window.viewModel()->tools().currentTool(), OrvaneAppKit::ToolKind::select);

    // The swapped paints of the dot are the default ones, so D resets it to what it has and adds
    // no undo step of its own.
    ASSERT_EQ(fill, OrvaneCore::Paint::defaultPaint());
    pressInATurn(Qt::Key_D, {}, "d");
    EXPECT_EQ(dot->fill(), OrvaneCore::Paint::noneEverywhere());
    EXPECT_EQ(dot->stroke().paint, OrvaneCore::Paint::defaultPaint());
    EXPECT_EQ(document(*application).undoManager().undoActionName(),
        OrvaneAppKit::WholeStylePaintCommands::swapActionName);

    // One undo goes back to the paints the dot had.
    pressInATurn(Qt::Key_Z, Qt::ControlModifier, "z");
    EXPECT_EQ(dot->fill(), fill);
    EXPECT_EQ(dot->stroke().paint, stroke);
    // Long enough for the sidebar's thumbnail to be compiled and drawn again as it was.
    settle(900);
    EXPECT_LT(UiTestDriver::differingPixels(UiTestDriver::screenshot(*window.mainWindow()), before), 50);
}

// Redo is on Ctrl+Shift+Z and, as Linux programs have it, on Ctrl+Y too: each redoes what Ctrl+Z
// undid.
TEST_F(EditorEndToEndShellKeysTest, CtrlYRedoesAsCtrlShiftZDoes)
{
    auto application = start({sampleCopy()});
    auto& window = shown(*application);
    std::shared_ptr<OrvaneCore::ShapeModel> dot;
    for (const auto& shape : document(*application).modelController()->shapes()->all())
        if (shape->name() == "Dot")
            dot = shape;
    ASSERT_TRUE(dot);
    UiTestDriver::click(canvasOf(window), onScreen(window, *dot));
    settle();
    const OrvaneCore::Paint fill = dot->fill();
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_X, Qt::ShiftModifier, "X");
    settle();
    const OrvaneCore::Paint swapped = dot->fill();
    ASSERT_NE(swapped, fill);

    struct RedoKey {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    for (const RedoKey& redo :
        {RedoKey {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z"},
            RedoKey {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, "y"}}) {
        UiTestDriver::pressKey(canvasOf(window), Qt::Key_Z, Qt::ControlModifier, "z");
        settle();
        ASSERT_EQ(dot->fill(), fill) << redo.name;
        UiTestDriver::pressKey(canvasOf(window), redo.key, redo.modifiers, redo.text);
        settle();
        EXPECT_EQ(dot->fill(), swapped) << redo.name << " redoes";
    }
}

TEST_F(EditorEndToEndShellKeysTest, TabPutsThePalettesAwayAndBringsThemBack)
{
    auto application = start({});
    auto& window = shown(*application);
    auto* palette = new QWidget(window.mainWindow(), Qt::Tool);
    palette->resize(120, 80);
    palette->show();
    // A frameless tool window belongs to its document window, as a side drawer does.
    auto* drawer = new QWidget(window.mainWindow(), Qt::Tool | Qt::FramelessWindowHint);
    drawer->resize(60, 80);
    drawer->show();
    settle();
    window.mainWindow()->activateWindow();
    canvasOf(window).setFocus();
    settle();
    ASSERT_TRUE(palette->isVisible());

    UiTestDriver::pressKey(canvasOf(window), Qt::Key_Tab, {}, "\t");
    settle();
    EXPECT_FALSE(palette->isVisible());
    EXPECT_TRUE(drawer->isVisible());
    EXPECT_TRUE(OrvaneAppKitWidgets::WindowPalettes::shared().isHideAllActive());
    EXPECT_TRUE(canvasOf(window).hasFocus());

    UiTestDriver::pressKey(canvasOf(window), Qt::Key_Tab, {}, "\t");
    settle();
    EXPECT_TRUE(palette->isVisible());
    EXPECT_FALSE(OrvaneAppKitWidgets::WindowPalettes::shared().isHideAllActive());
    delete drawer;
    delete palette;
}

TEST_F(EditorEndToEndShellKeysTest, TheScriptsMenuListsTheScriptsFolderAndSaysWhyAScriptDidNotRun)
{
    const auto data = folder / "data";
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string kept = previous ? previous : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    auto application = start({});
    auto& window = shown(*application);
    const auto scripts = OrvaneAppKit::ScriptsMenuController::standardScriptsFolder();
    EXPECT_EQ(scripts, data / "orvane" / "scripts");

    QMenu* menu = nullptr;
    for (auto* action : window.mainWindow()->menuBar()->actions())
        if (OrvaneShellTests::shownTitle(action->text()) == "Scripts")
            menu = action->menu();
    ASSERT_NE(menu, nullptr);
    std::filesystem::create_directories(scripts / "Tools");
    std::ofstream(scripts / "Tools" / "Tidy.js") << "tidy(;\n";
    // Opening the menu reads the folder again.
    Q_EMIT menu->aboutToShow();
    settle(30);
    QStringList titles;
    for (auto* action : menu->actions())
        titles << (action->isSeparator() ? QString("---") : action->text());
    // The samples the program ships are not installed in this scripts folder yet.
    EXPECT_EQ(
        titles, (QStringList {"&Tools", "---", "&Install Sample Scripts\u2026", "&Open Scripts Folder"}));

    QMenu* tools = menu->actions().front()->menu();
    ASSERT_NE(tools, nullptr);
    Q_EMIT tools->aboutToShow();
    ASSERT_EQ(tools->actions().size(), 1);
    EXPECT_EQ(tools->actions().front()->text(), "&Tidy");
    tools->actions().front()->trigger();
    auto* alert = visibleTopLevel<QMessageBox>();
    ASSERT_NE(alert, nullptr);
    // A script that cannot even be read as JavaScript fails with the engine's message.
    EXPECT_EQ(alert->text().toStdString(), "The script \u201CTidy\u201D failed.");
    UiTestDriver::saveScreenshot(*alert, OrvaneShellTests::screenshotFolder() / "12-script-failed.png");
    alert->accept();
    settle();
    previous ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

TEST_F(EditorEndToEndShellKeysTest, AnUntitledDocumentIsSavedUnderTheNameTypedInThePanel)
{
    auto application = start({});
    auto& window = shown(*application);
    UiTestDriver::pressKey(canvasOf(window), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "S");
    auto* panel = visibleTopLevel<QFileDialog>();
    ASSERT_NE(panel, nullptr);
    auto* name = panel->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "Untitled.orv");
    panel->setDirectory(QString::fromStdString(folder.path().string()));
    panel->selectFile("Named.orv");
    EXPECT_EQ(name->text().toStdString(), "Named.orv");
    static_cast<QDialog*>(panel)->accept();
    settle();
    const auto fileURL = document(*application).fileURL();
    ASSERT_TRUE(fileURL);
    EXPECT_EQ(*fileURL, folder / "Named.orv");
    EXPECT_TRUE(std::filesystem::exists(folder / "Named.orv"));
}

} // namespace
