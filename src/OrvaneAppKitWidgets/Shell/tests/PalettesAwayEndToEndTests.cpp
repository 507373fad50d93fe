// The palettes go away only while another program is in front, in the running editor under a
// window manager (openbox, on a screen of the test's own), as a person meets it: a palette dragged
// slowly by its title bar follows the pointer while every palette stays shown (the window
// manager's move takes the keyboard from the editor for as long as the button is held), and stays
// where it was let go, and so do the palettes while the document window is dragged; another program's window
// brought to the front puts every palette away, and a click on the document window's title bar brings them
// back where they were.
#include "PrivateScreen.h"
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using OrvaneShellTests::PrivateScreen;
using OrvaneShellTests::RunningEditor;

// The palettes a fresh home shows beside its first document window.
const QString awayPaletteTitles[] = {"Tools", "Layers", "Document", "Preview"};

class EditorEndToEndPalettesAwayTest : public ::testing::Test {
protected:
    EditorEndToEndPalettesAwayTest() { OrvaneShellTests::testApplication(); }

    void SetUp() override
    {
        // Run with the other end-to-end tests, under X.
        if (QGuiApplication::platformName() != QStringLiteral("xcb") || !PrivateScreen::available())
            GTEST_SKIP() << "needs an X server, Xvfb, openbox and xdotool";
    }

    // A home the editor has never run in.
    std::filesystem::path freshHome(const std::string& name)
    {
        const auto made = folder / name;
        std::filesystem::create_directories(made / "config" / "orvane");
        std::ofstream(made / "config" / "orvane" / "defaults.json") << "{}";
        return made;
    }

    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds)
                return false;
            RunningEditor::wait(100);
        }
        return true;
    }

    // The frames of the palettes shown now, by title.
    static std::map<QString, QRect> shownPalettes(const PrivateScreen& screen)
    {
        std::map<QString, QRect> shown;
        for (const auto& window : screen.shownWindows())
            if (std::find(std::begin(awayPaletteTitles), std::end(awayPaletteTitles), window.title)
                != std::end(awayPaletteTitles))
                shown[window.title] = window.frame;
        return shown;
    }

    static std::string describeShown(const std::map<QString, QRect>& shown)
    {
        std::string text;
        for (const auto& [title, frame] : shown)
            text += title.toStdString() + " at " + OrvaneShellTests::describedFrame(frame) + "; ";
        return text.empty() ? "none" : text;
    }

    // The document window with every palette of a fresh home beside it, settled.
    static std::optional<PrivateScreen::Window> openedDocument(PrivateScreen& screen, RunningEditor& editor)
    {
        if (!editor.waitForWindow("Untitled"))
            return std::nullopt;
        waitUntil([&] { return shownPalettes(screen).size() == std::size(awayPaletteTitles); }, 15000);
        RunningEditor::wait(1500);
        return screen.window("Untitled");
    }

    // xdotool's pointer steps, from one point towards another, a step every 50 ms.
    static QStringList pointerSteps(QPoint from, QPoint to, int steps)
    {
        QStringList arguments;
        for (int step = 1; step <= steps; ++step) {
            const QPoint at = from + (to - from) * step / steps;
            arguments << "sleep"
                      << "0.05"
                      << "mousemove" << QString::number(at.x()) << QString::number(at.y());
        }
        return arguments;
    }

    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(EditorEndToEndPalettesAwayTest, AWindowDraggedByItsTitleBarMovesWhileEveryPaletteStaysShown)
{
    PrivateScreen screen(QSize(1600, 1000));
    ASSERT_TRUE(screen.running());
    RunningEditor editor(freshHome("home"), {}, {screen.displayEntry()});
    ASSERT_TRUE(openedDocument(screen, editor)) << editor.output().toStdString();
    const auto before = shownPalettes(screen);
    ASSERT_EQ(before.size(), std::size(awayPaletteTitles)) << describeShown(before);

    // The palettes' frames and the document window's.
    const QString documentTitle = QStringLiteral("Untitled — Orvane");
    const auto framesNow = [&] {
        auto frames = shownPalettes(screen);
        if (const auto document = screen.window(documentTitle))
            frames[documentTitle] = document->frame;
        return frames;
    };

    // The document window, a little to the right; the inspector, from the screen's right edge
    // over the document window; the preview, the palette placed beside the document by a frame of
    // its own, up over the document's bottom.
    const std::pair<QString, QPoint> drags[]
        = {{documentTitle, QPoint(40, 0)}, {"Document", QPoint(-400, -200)}, {"Preview", QPoint(60, -220)}};
    auto frames = framesNow();
    ASSERT_TRUE(frames.count(documentTitle)) << describeShown(frames);
    for (const auto& [title, by] : drags) {
        SCOPED_TRACE(title.toStdString());
        const QRect frame = frames.at(title);
        const QPoint grip(frame.center().x(), frame.top() + 9);
        // Pressed on the title bar and moved slowly, half the way in a second and a half; the
        // button still held.
        QStringList pressed {"mousemove", QString::number(grip.x()), QString::number(grip.y()), "sleep",
            "0.2", "mousedown", "1"};
        pressed << pointerSteps(grip, grip + by / 2, 30);
        RunningEditor::run("xdotool", pressed);
        RunningEditor::wait(400);
        const auto held = framesNow();
        EXPECT_EQ(held.size(), frames.size()) << "while held: " << describeShown(held);
        // Following the pointer; the window manager may lag a few points behind it while the
        // window redraws.
        if (held.count(title)) {
            EXPECT_LE((held.at(title).topLeft() - (frame.topLeft() + by / 2)).manhattanLength(), 12)
                << "while held: " << OrvaneShellTests::describedFrame(held.at(title));
        }
        // The rest of the way, a moment's stillness, and the button let go.
        QStringList released = pointerSteps(grip + by / 2, grip + by, 30);
        released << "sleep"
                 << "0.3"
                 << "mouseup"
                 << "1";
        RunningEditor::run("xdotool", released);
        RunningEditor::wait(1500);
        const auto after = framesNow();
        EXPECT_EQ(after.size(), frames.size()) << "let go: " << describeShown(after);
        for (const auto& [each, was] : frames) {
            if (!after.count(each))
                continue;
            const QRect expected = each == title ? was.translated(by) : was;
            EXPECT_EQ(after.at(each), expected)
                << each.toStdString() << " is at " << OrvaneShellTests::describedFrame(after.at(each))
                << ", not at " << OrvaneShellTests::describedFrame(expected);
        }
        frames = after;
    }
    // The inspector over the document window and the preview over its bottom, the document window
    // moved, every palette drawn.
    EXPECT_TRUE(OrvaneShellTests::matchesReference(screen.grab(), "palettes-dragged-by-title", 48, 0.01));
}

TEST_F(EditorEndToEndPalettesAwayTest, AnotherProgramInFrontPutsThePalettesAwayUntilTheEditorIsBack)
{
    if (QStandardPaths::findExecutable("xlogo").isEmpty())
        GTEST_SKIP() << "needs xlogo, another program's window";
    PrivateScreen screen(QSize(1600, 1000));
    ASSERT_TRUE(screen.running());
    RunningEditor editor(freshHome("home"), {}, {screen.displayEntry()});
    const auto document = openedDocument(screen, editor);
    ASSERT_TRUE(document) << editor.output().toStdString();
    const auto before = shownPalettes(screen);
    ASSERT_EQ(before.size(), std::size(awayPaletteTitles)) << describeShown(before);

    // Another program's window, brought to the front: the palettes go, the document window stays.
    QProcess other;
    other.start("xlogo", {"-geometry", "320x240+640+380"});
    ASSERT_TRUE(other.waitForStarted(5000));
    QString otherWindow;
    ASSERT_TRUE(waitUntil([&] {
        otherWindow = QString::fromUtf8(
            RunningEditor::run("xdotool", {"search", "--onlyvisible", "--class", "xlogo"}))
                          .section('\n', 0, 0)
                          .trimmed();
        return !otherWindow.isEmpty();
    })) << "no other window";
    RunningEditor::run("xdotool", {"windowactivate", "--sync", otherWindow});
    EXPECT_TRUE(waitUntil([&] { return shownPalettes(screen).empty(); }, 5000))
        << "still shown: " << describeShown(shownPalettes(screen));
    EXPECT_TRUE(screen.window("Untitled")) << "the document window went too";
    EXPECT_TRUE(
        OrvaneShellTests::matchesReference(screen.grab(), "palettes-away-behind-another-program", 48, 0.01));

    // A click on the document window's title bar: every palette back where it was.
    editor.click(QPoint(document->frame.center().x(), document->frame.top() + 9));
    EXPECT_TRUE(waitUntil([&] { return shownPalettes(screen).size() == before.size(); }, 5000))
        << "back: " << describeShown(shownPalettes(screen));
    RunningEditor::wait(500);
    EXPECT_EQ(shownPalettes(screen), before) << describeShown(shownPalettes(screen));
    other.kill();
    other.waitForFinished(3000);
}

} // namespace
