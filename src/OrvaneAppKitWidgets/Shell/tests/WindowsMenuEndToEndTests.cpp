// The Window menu of the running editor on a desktop whose window manager frames its windows
// (openbox, on a screen of the test's own), as a person uses it: with several documents open it
// ends with their list, the front one checked, and choosing one brings its window to the front.
#include "PrivateScreen.h"
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

using OrvaneShellTests::PrivateScreen;
using OrvaneShellTests::RunningEditor;

class EditorEndToEndWindowsMenuTest : public ::testing::Test {
protected:
    EditorEndToEndWindowsMenuTest() { OrvaneShellTests::testApplication(); }

    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb") || !PrivateScreen::available())
            GTEST_SKIP() << "needs an X server, Xvfb, openbox and xdotool";
    }

    static QString activeWindowName()
    {
        return QString::fromUtf8(RunningEditor::run("xdotool", {"getactivewindow", "getwindowname"}))
            .trimmed();
    }

    // The Window menu opened from the keyboard, once it has stopped growing.
    static std::optional<QRect> openWindowMenu(PrivateScreen& screen, RunningEditor& editor)
    {
        editor.key({"alt+w"});
        std::optional<QRect> last;
        for (int round = 0; round < 15; ++round) {
            RunningEditor::wait(300);
            const auto popups = screen.shownPopups();
            const std::optional<QRect> now = popups.empty() ? std::nullopt : std::optional(popups.back());
            if (now && now == last)
                break;
            last = now;
        }
        return last;
    }

    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(EditorEndToEndWindowsMenuTest, TheWindowMenuListsTheOpenDocumentsAndBringsTheChosenOneForward)
{
    PrivateScreen screen(QSize(1280, 800));
    ASSERT_TRUE(screen.running());
    RunningEditor editor(folder.path() / "home", {}, {screen.displayEntry()});
    ASSERT_TRUE(editor.waitForWindow("Untitled")) << editor.output().toStdString();
    RunningEditor::wait(1500);
    // Three documents, the last made in front.
    for (const char* title : {"Untitled 2", "Untitled 3"}) {
        editor.key({"ctrl+n"});
        ASSERT_TRUE(editor.waitForWindow(title)) << title;
        RunningEditor::wait(800);
    }
    ASSERT_TRUE(activeWindowName().startsWith("Untitled 3")) << activeWindowName().toStdString();

    const auto menu = openWindowMenu(screen, editor);
    ASSERT_TRUE(menu) << "the Window menu did not open";
    EXPECT_TRUE(
        OrvaneShellTests::matchesReference(screen.grab(*menu), "windows-menu-three-documents", 48, 0.01));
    // The list ends the menu, in the order the documents were opened: Up from the top wraps to the
    // last entry, and two more reach the first document.
    editor.key({"Up", "Up", "Up", "Return"});
    RunningEditor::wait(1000);
    const QString front = activeWindowName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Untitled(?! \\d)")).match(front).hasMatch())
        << "in front: " << front.toStdString();

    // Opened again from the window now in front, the menu checks that document.
    const auto again = openWindowMenu(screen, editor);
    ASSERT_TRUE(again);
    EXPECT_TRUE(
        OrvaneShellTests::matchesReference(screen.grab(*again), "windows-menu-first-in-front", 48, 0.01));
    editor.key({"Escape"});
}

} // namespace
