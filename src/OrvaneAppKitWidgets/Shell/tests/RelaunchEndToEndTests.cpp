// The running editor quit and started again, on a desktop whose window manager frames its windows
// (openbox, on a screen of the test's own): every window comes back with its frame where it was
// left and at its size, launch after launch, though a new process knows no frame before the window
// manager has framed its windows; and an editor started right after one quit with Ctrl+Q sent to
// its window stays up and shows its document, though the X server still holds that Ctrl+Q down
// (the sender ended when the window it was typing into went away) and repeats it into the next
// editor's window.
#include "PrivateScreen.h"
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using OrvaneShellTests::PrivateScreen;
using OrvaneShellTests::RunningEditor;

const QSize relaunchScreen(1600, 1000);

class EditorEndToEndRelaunchTest : public ::testing::Test {
protected:
    EditorEndToEndRelaunchTest() { OrvaneShellTests::testApplication(); }

    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb") || !PrivateScreen::available())
            GTEST_SKIP() << "needs an X server, Xvfb, openbox and xdotool";
    }

    // A home the editor has never run in: its settings file holds nothing yet.
    std::filesystem::path freshHome(const std::string& name)
    {
        const auto home = folder / name;
        std::filesystem::create_directories(home / "config" / "orvane");
        std::ofstream(home / "config" / "orvane" / "defaults.json") << "{}";
        return home;
    }

    static bool waitFor(const PrivateScreen& screen, const QString& title, int milliseconds = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!screen.window(title) && timer.elapsed() < milliseconds)
            RunningEditor::wait(100);
        return screen.window(title).has_value();
    }

    // The frames of the shown windows by their titles.
    static std::map<QString, QRect> framesOn(const PrivateScreen& screen)
    {
        std::map<QString, QRect> frames;
        for (const auto& window : screen.shownWindows())
            frames[window.title] = window.frame;
        return frames;
    }

    static std::string described(const std::map<QString, QRect>& frames)
    {
        std::string text;
        for (const auto& [title, frame] : frames)
            text += "\n  " + title.toStdString() + " framed at " + OrvaneShellTests::describedFrame(frame);
        return text;
    }

    OrvaneTestSupport::TemporaryDirectory folder;
};

// A fresh home, the palettes arranged around the document window by the first launch, the
// settings window opened too; then quit and started again twice. Before, each launch put the
// window's own area where its frame had been: 20 pixels lower and 25 shorter every time.
TEST_F(EditorEndToEndRelaunchTest, EveryWindowComesBackWhereItWasLeftAtItsSizeLaunchAfterLaunch)
{
    PrivateScreen screen(relaunchScreen);
    ASSERT_TRUE(screen.running());
    const auto home = freshHome("home");
    std::map<QString, QRect> left;
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        std::filesystem::remove_all(home / "runtime");
        RunningEditor editor(home, {}, {screen.displayEntry()});
        ASSERT_TRUE(editor.waitForWindow("Untitled")) << editor.output().toStdString();
        // The document window, the tools, the layers, the inspector and the preview.
        QElapsedTimer timer;
        timer.start();
        while (screen.shownWindows().size() < 5 && timer.elapsed() < 15000)
            RunningEditor::wait(100);
        RunningEditor::wait(1500);
        editor.key({"ctrl+comma"});
        ASSERT_TRUE(waitFor(screen, "Orvane Settings"));
        RunningEditor::wait(1500);

        const auto frames = framesOn(screen);
        if (launch == 1) {
            EXPECT_GE(frames.size(), 6u) << described(frames);
            left = frames;
        } else {
            EXPECT_EQ(frames, left) << "left:" << described(left) << "\nback:" << described(frames);
        }
        if (launch == 3) {
            EXPECT_TRUE(
                OrvaneShellTests::matchesReference(screen.grab(), "relaunch-third-launch", 48, 0.025));
        }

        // Quit from the document window, with keys pressed and released as a person types them.
        ASSERT_TRUE(editor.waitForWindow("Untitled"));
        editor.key({"ctrl+q"});
        ASSERT_TRUE(editor.waitForExit(15000)) << "did not quit";
    }
}

// As the issue had it: a document open, its window activated and sent Ctrl+Q, then the editor
// started again on the document in a fresh home. Before, that editor heard the Ctrl+Q the server
// kept repeating: it quit by itself within seconds, or, when the key came while the document window
// was being presented, closed the document under the launch and crashed.
TEST_F(EditorEndToEndRelaunchTest, AnEditorStartedRightAfterOneQuitWithCtrlQStaysUpAndShowsItsDocument)
{
    PrivateScreen screen(relaunchScreen);
    ASSERT_TRUE(screen.running());
    const auto document = folder / "star.orv";
    std::filesystem::copy(std::filesystem::path(ORVANE_FIXTURES_DIR) / "documents" / "star.orv", document,
        std::filesystem::copy_options::recursive);
    {
        RunningEditor editor(folder / "first", {document}, {screen.displayEntry()});
        ASSERT_TRUE(editor.waitForWindow("star")) << editor.output().toStdString();
        RunningEditor::wait(1000);
        const QStringList found
            = QString::fromUtf8(RunningEditor::run("xdotool", {"search", "--onlyvisible", "--name", "star"}))
                  .split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(found.isEmpty());
        RunningEditor::run("xdotool", {"windowactivate", "--sync", found.last()});
        RunningEditor::run("xdotool", {"key", "--window", found.last(), "ctrl+q"});
        ASSERT_TRUE(editor.waitForExit(15000)) << "did not quit";
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 0);
    }

    RunningEditor next(freshHome("next"), {document}, {screen.displayEntry()});
    ASSERT_TRUE(next.waitForWindow("star")) << "no window: " << next.output().toStdString();
    // Longer than the six seconds within which it used to end, with the key still repeating.
    RunningEditor::wait(8000);
    ASSERT_TRUE(next.isRunning()) << "ended by itself, "
                                  << (next.exitStatus() == QProcess::CrashExit ? "crashed" : "exit code ")
                                  << next.exitCode() << ": " << next.output().toStdString();
    const auto window = screen.window("star");
    ASSERT_TRUE(window);
    EXPECT_TRUE(
        OrvaneShellTests::matchesReference(screen.grab(window->frame), "relaunch-after-ctrl-q", 48, 0.01));
}

} // namespace
