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

// A selection held in the middle of a drag is shown where the pointer holds it, with its outline
// and ghosts; the drop leaves it there.
TEST_F(EditorEndToEndProgramTest, ASelectionHeldInADragIsShownWhereThePointerHoldsIt)
{
    RunningEditor editor(folder / "home", {});
    ASSERT_TRUE(editor.waitForWindow("Untitled"));
    const QRect canvas = editor.canvasArea();
    const QPoint centre = canvas.center();
    editor.key({"r"});
    editor.drag(centre - QPoint(60, 60), centre + QPoint(60, 60));
    editor.key({"v", "Escape"});

    // Grabbed by its left edge, where the stroke is, and held after moving right and down.
    const QPoint from = centre + QPoint(-60, 0);
    QStringList held {
        "mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.1", "mousedown", "1"};
    for (int step = 1; step <= 12; ++step)
        held << "sleep"
             << "0.03"
             << "mousemove" << QString::number(from.x() + step * 10) << QString::number(from.y() + step * 2);
    RunningEditor::run("xdotool", held);
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-held-in-drag"));
    RunningEditor::run("xdotool", {"mouseup", "1"});
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-dropped"));

    EXPECT_TRUE(quits(editor, true));
}

// A drag of a hundred shapes at once, held and then dropped: they are drawn where the pointer
// left them, and a click afterwards finds a shape at its new place and none at its old one.
TEST_F(EditorEndToEndProgramTest, AHundredShapesDraggedTogetherAreFoundWhereTheyWereDropped)
{
    const auto path = folder / "Grid.svg";
    {
        std::ofstream svg(path);
        svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)";
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column)
                svg << "<rect x=\"" << 2 + column * 10 << "\" y=\"" << 2 + row * 10
                    << R"(" width="6" height="6"/>)";
        svg << "</svg>";
    }
    RunningEditor editor(folder / "home", {path});
    ASSERT_TRUE(editor.waitForWindow("Untitled"));
    const QRect canvas = editor.canvasArea();
    editor.key({"v", "ctrl+a"});
    const QImage selected = editor.grab(canvas);
    // The grid's dark box on the screen: squares 6 wide every 10, from 2 to 98 of the symbol.
    QRect dark;
    for (int y = 0; y < selected.height(); ++y)
        for (int x = 0; x < selected.width(); ++x)
            if (qGray(selected.pixel(x, y)) < 40)
                dark |= QRect(x, y, 1, 1);
    ASSERT_GT(dark.width(), 100);
    const double unit = dark.width() / 96.0;
    // The middle of the second square of the second row, away from the selection's handles; a
    // move of half the squares' spacing leaves that place between squares.
    const QPoint square(int(dark.left() + 13 * unit), int(dark.top() + 13 * unit));
    const int half = int(5 * unit);
    const QPoint from = canvas.topLeft() + square;
    QStringList held {
        "mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.1", "mousedown", "1"};
    for (int step = 1; step <= 10; ++step)
        held << "sleep"
             << "0.03"
             << "mousemove" << QString::number(from.x() + half * step / 10)
             << QString::number(from.y() + half * step / 10);
    RunningEditor::run("xdotool", held);
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-hundred-held-in-drag"));
    RunningEditor::run("xdotool", {"mouseup", "1"});
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-hundred-dropped"));

    // Where the square was is empty now, and where it went the click finds it alone.
    editor.click(from);
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-hundred-old-place-clicked"));
    editor.click(from + QPoint(half, half));
    EXPECT_TRUE(matchesReference(editor.grab(canvas), "program-hundred-new-place-clicked"));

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

// Qt's own options with their values go to Qt, and after "--" a document whose name starts with a
// hyphen, named relative to the working folder as a shell gives it, opens as any other.
TEST_F(EditorEndToEndProgramTest, QtsOptionsAreTakenAndADocumentNamedAfterDoubleDashOpens)
{
    sample("-x.orv");
    const auto working = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    RunningEditor editor(folder / "home", {"-style", "Fusion", "-reverse", "--", "-x.orv"});
    std::filesystem::current_path(working);
    // The title is a pattern to xdotool, which would take a leading hyphen for an option.
    ASSERT_TRUE(editor.waitForWindow("^-x")) << editor.output().toStdString();
    EXPECT_EQ(RunningEditor::windowCount("Fusion"), 0) << "the style's name is no document";
    EXPECT_TRUE(quits(editor, false));
}

} // namespace

namespace {

// F1 asks the desktop to show the manual page, as Help does on this platform where `man` finds
// the page (here the build's, as an installed editor's would be): the desktop's opener (xdg-open,
// stood in for here) is handed its address.
TEST_F(EditorEndToEndProgramTest, F1AsksTheDesktopToShowTheManualPage)
{
    const auto tools = folder / "tools";
    std::filesystem::create_directories(tools);
    const auto opened = folder / "opened.txt";
    std::ofstream(tools / "xdg-open") << "#!/bin/sh\necho \"$@\" >>'" << opened.string() << "'\n";
    std::filesystem::permissions(tools / "xdg-open", std::filesystem::perms::owner_all);
    RunningEditor editor(folder / "home", {sample("Help.orv")},
        {"PATH=" + QString::fromStdString(tools.string()) + ":" + qEnvironmentVariable("PATH"),
            "XDG_CURRENT_DESKTOP=X-Generic",
            "MANPATH="
                + QString::fromStdString(
                    (std::filesystem::path(ORVANE_PROGRAM).parent_path().parent_path().parent_path() / "share"
                        / "man")
                        .string())});
    ASSERT_TRUE(editor.waitForWindow("Help")) << editor.output().toStdString();
    editor.key({"F1"});
    for (int turn = 0; turn < 50 && !std::filesystem::exists(opened); ++turn)
        RunningEditor::wait(100);
    std::ifstream log(opened);
    std::string address;
    std::getline(log, address);
    EXPECT_EQ(address, "man:orvane") << editor.output().toStdString();
    EXPECT_TRUE(quits(editor, false));
}

} // namespace
