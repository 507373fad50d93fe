// The editor program itself, started as a person starts it in the test's X server and driven
// through that server: draw, move, undo and redo, switch weight, quit without saving (the process
// ends at once), copy to and paste from other programs through the system clipboard, open an SVG
// file from the command line, pull a guide out of the ruler, save, quit and reopen. Every
// screenshot is held against its stored reference. Runs only in the private X server.
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"

#include <QElapsedTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using OrvaneShellTests::matchesReference;
using OrvaneShellTests::RunningEditor;

class EditorEndToEndProgramTest : public ::testing::Test {
protected:
    EditorEndToEndProgramTest() { OrvaneShellTests::testApplication(); }

    void SetUp() override
    {
        if (!RunningEditor::available())
            GTEST_SKIP() << "needs an X server, xdotool and xclip";
    }

    std::filesystem::path sample(const std::string& name)
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        const auto path = folder / name;
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    // A flag on a pole and a ball, as an SVG file.
    std::filesystem::path flagSVG()
    {
        const auto path = folder / "Flag.svg";
        std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                            << R"(<rect x="15" y="10" width="10" height="80"/>)"
                            << R"(<path d="M25 12L85 30L25 48Z"/><circle cx="70" cy="75" r="12"/></svg>)";
        return path;
    }

    // Quits, answers "Don't Save" when asked about unsaved changes (a question that must come
    // exactly when there are changes), and answers whether the process then ended within two
    // seconds, with status 0.
    static ::testing::AssertionResult quits(RunningEditor& editor, bool discardingChanges)
    {
        QElapsedTimer timer;
        timer.start();
        editor.key({"ctrl+q"});
        RunningEditor::wait(1000);
        const auto question = editor.focusedDialog();
        if (question) {
            // Don't Save, by its access key: where it stands is the desktop's choice.
            editor.key({"alt+d"});
            if (!discardingChanges)
                return ::testing::AssertionFailure() << "asked about unsaved changes after a save";
        } else if (discardingChanges) {
            return ::testing::AssertionFailure() << "quit without asking about the unsaved changes";
        }
        if (!editor.waitForExit(2000)) {
            const bool later = editor.waitForExit(8000);
            return ::testing::AssertionFailure() << "still running 2 s after the quit"
                                                 << (later ? ", ended after " : ", and still after 10 s; ")
                                                 << (later ? std::to_string(timer.elapsed()) + " ms" : "")
                                                 << editor.output().right(2000).toStdString();
        }
        if (editor.exitStatus() != QProcess::NormalExit || editor.exitCode() != 0)
            return ::testing::AssertionFailure()
                << "ended with status " << editor.exitCode() << ": " << editor.output().toStdString();
        return ::testing::AssertionSuccess() << "ended after " << timer.elapsed() << " ms";
    }

    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(EditorEndToEndProgramTest, DrawMoveByTheStrokeUndoRedoSwitchWeightAndQuitWithoutSaving)
{
    RunningEditor editor(folder / "home", {});
    ASSERT_TRUE(editor.waitForWindow("Untitled"));
    const QRect canvas = editor.canvasArea();
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-untitled"));

    const QPoint centre = canvas.center();
    editor.key({"r"});
    editor.drag(centre - QPoint(60, 60), centre + QPoint(60, 60));
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-drawn"));

    // Grabbed by its left edge, where the stroke is, and moved right and down.
    editor.key({"v", "Escape"});
    editor.drag(centre + QPoint(-60, 0), centre + QPoint(-20, 30));
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-moved"));

    editor.key({"ctrl+z"});
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-drawn")) << "undo";
    editor.key({"ctrl+shift+z"});
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-moved")) << "redo";

    // At the black weight alone the rectangle is made wider by dragging its right edge.
    editor.key({"3"});
    editor.drag(centre + QPoint(100, 30), centre + QPoint(140, 30));
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-black-edited"));
    editor.key({"1"});
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-regular-after-black-edit"));

    EXPECT_TRUE(quits(editor, true));
}

TEST_F(EditorEndToEndProgramTest, CopyReachesOtherProgramsAndPasteTakesTheirSVG)
{
    RunningEditor editor(folder / "home", {sample("Copy.orv")});
    ASSERT_TRUE(editor.waitForWindow("Copy"));
    const QRect canvas = editor.canvasArea();

    editor.key({"ctrl+a", "ctrl+c"});
    const QString targets = QString::fromUtf8(RunningEditor::clipboard("TARGETS"));
    EXPECT_TRUE(targets.contains("image/svg+xml")) << targets.toStdString();
    EXPECT_TRUE(targets.contains("image/png")) << targets.toStdString();
    const QByteArray svg = RunningEditor::clipboard("image/svg+xml");
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    const QImage png = QImage::fromData(RunningEditor::clipboard("image/png"), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_TRUE(matchesReference(png, "program-copied-png"));

    // Another program's SVG, pasted: a wide bar across the symbol.
    RunningEditor::offerOnClipboard("image/svg+xml",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        R"(<rect x="5" y="40" width="90" height="20" fill="#000"/></svg>)");
    editor.key({"Escape", "ctrl+v"});
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-pasted-svg"));

    EXPECT_TRUE(quits(editor, true));
}

TEST_F(EditorEndToEndProgramTest, AnSVGFileNamedOnTheCommandLineOpensAsANewDocument)
{
    const auto svg = flagSVG();
    RunningEditor editor(folder / "home", {svg});
    ASSERT_TRUE(editor.waitForWindow("Untitled"));
    EXPECT_TRUE(matchesReference(editor.grab(editor.canvasArea()), "program-opened-svg"));
    EXPECT_TRUE(quits(editor, true));
}

// A guide pulled out of the top ruler shows as a thin line across the canvas, over the artwork
// and not as the grey band eight points thick that the pointer can hit it in.
TEST_F(EditorEndToEndProgramTest, AGuidePulledOutOfTheRulerIsAThinLineOverTheArtwork)
{
    const auto svg = flagSVG();
    RunningEditor editor(folder / "home", {svg});
    ASSERT_TRUE(editor.waitForWindow("Untitled"));
    const QRect canvas = editor.canvasArea();
    // The top ruler runs just above the canvas area.
    const int x = canvas.left() + canvas.width() / 3;
    editor.drag({x, canvas.top() - 12}, {x, canvas.top() + canvas.height() / 2});
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-guide-pulled"));
    EXPECT_TRUE(quits(editor, true));
}

TEST_F(EditorEndToEndProgramTest, SaveQuitAndReopenShowTheSameSymbol)
{
    const auto file = sample("Saved.orv");
    {
        RunningEditor editor(folder / "home", {file});
        ASSERT_TRUE(editor.waitForWindow("Saved"));
        const QRect canvas = editor.canvasArea();
        editor.key({"ctrl+a"});
        editor.key({"Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right"});
        editor.key({"Escape", "ctrl+s"});
        EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-saved"));
        EXPECT_TRUE(quits(editor, false));
    }
    RunningEditor again(folder / "home", {file});
    ASSERT_TRUE(again.waitForWindow("Saved"));
    EXPECT_TRUE(matchesReference(again.grab(again.canvasArea()), "program-saved")) << "reopened";
    EXPECT_TRUE(quits(again, false));
}

} // namespace
