// The settings window, the symbol library and the inspector's dash options open whole on a
// 1600×1000 and on a 1280×800 screen under a window manager (openbox, on a screen of the test's own),
// frame included, as a person opens them: the settings window keeps one frame through all of its
// tabs, the library opens whole from both of its menu items and after it was left large on a larger
// screen, the dash options stay whole where the inspector opens and where it was left, and
// the inspector's text pane shows its fields whole within the inspector's width.
#include "PrivateScreen.h"
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using OrvaneShellTests::PrivateScreen;
using OrvaneShellTests::RunningEditor;

struct WholeOnScreenSize {
    QSize size;
    const char* name;
};

const WholeOnScreenSize wholeOnScreenSizes[]
    = {{QSize(1600, 1000), "1600x1000"}, {QSize(1280, 800), "1280x800"}};

class EditorEndToEndWholeOnScreenTest : public ::testing::Test {
protected:
    EditorEndToEndWholeOnScreenTest() { OrvaneShellTests::testApplication(); }

    void SetUp() override
    {
        // Run with the other end-to-end tests, under X.
        if (QGuiApplication::platformName() != QStringLiteral("xcb") || !PrivateScreen::available())
            GTEST_SKIP() << "needs an X server, Xvfb, openbox and xdotool";
    }

    // A home the editor has never run in, or one whose settings hold the text given.
    std::filesystem::path home(const std::string& name, const std::string& settings = "{}")
    {
        const auto made = folder / name;
        std::filesystem::create_directories(made / "config" / "orvane");
        std::ofstream(made / "config" / "orvane" / "defaults.json") << settings;
        return made;
    }

    // Waits for the condition, a while at most.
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

    // The document window and the palettes that come with it, settled.
    static std::optional<PrivateScreen::Window> openedDocument(PrivateScreen& screen, RunningEditor& editor)
    {
        if (!editor.waitForWindow("Untitled"))
            return std::nullopt;
        waitUntil([&] { return screen.shownWindows().size() >= 5; }, 15000);
        RunningEditor::wait(1500);
        return screen.window("Untitled");
    }

    static std::optional<PrivateScreen::Window> shownWindow(PrivateScreen& screen, const QString& title)
    {
        waitUntil([&] { return screen.window(title).has_value(); });
        RunningEditor::wait(800);
        return screen.window(title);
    }

    // The topmost pop-up once it has stopped growing.
    static std::optional<QRect> settledPopup(PrivateScreen& screen)
    {
        waitUntil([&] { return !screen.shownPopups().empty(); });
        std::optional<QRect> last;
        for (int round = 0; round < 10; ++round) {
            RunningEditor::wait(300);
            const auto popups = screen.shownPopups();
            const std::optional<QRect> now = popups.empty() ? std::nullopt : std::optional(popups.back());
            if (now == last)
                break;
            last = now;
        }
        return last;
    }

    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(EditorEndToEndWholeOnScreenTest, TheSettingsWindowKeepsOneWholeFrameThroughEveryTab)
{
    // The toolbar's tabs, left to right, and the tallest, Icon Sources, once more at the end: the
    // window neither moves nor changes its size, lies whole on the screen and shows the tab's pane,
    // the same on either screen.
    const std::pair<int, const char*> tabs[] = {{36, "general"}, {135, "documentDefaults"}, {231, "output"},
        {308, "iconSources"}, {388, "updates"}, {308, "iconSources"}};
    const auto walkTabs = [&](PrivateScreen& screen, RunningEditor& editor,
                              const PrivateScreen::Window& opened, bool compared) {
        EXPECT_TRUE(screen.area().contains(opened.frame)) << OrvaneShellTests::describedFrame(opened.frame);
        for (const auto& [x, pane] : tabs) {
            editor.click(opened.inside.topLeft() + QPoint(x, 14));
            RunningEditor::wait(400);
            const auto shown = screen.window("Orvane Settings");
            ASSERT_TRUE(shown) << pane;
            EXPECT_EQ(shown->frame, opened.frame) << pane << ": the window moved or changed its size, to "
                                                  << OrvaneShellTests::describedFrame(shown->frame);
            if (compared) {
                EXPECT_TRUE(OrvaneShellTests::matchesReference(
                    screen.grab(shown->inside), std::string("settings-window-") + pane, 48, 0.01))
                    << pane;
            }
        }
    };
    for (const auto& screenSize : wholeOnScreenSizes) {
        SCOPED_TRACE(screenSize.name);
        PrivateScreen screen(screenSize.size);
        ASSERT_TRUE(screen.running());
        RunningEditor editor(home(std::string("home-") + screenSize.name), {}, {screen.displayEntry()});
        ASSERT_TRUE(openedDocument(screen, editor)) << editor.output().toStdString();
        editor.key({"ctrl+comma"});
        const auto opened = shownWindow(screen, "Orvane Settings");
        ASSERT_TRUE(opened);
        // The first time in the middle of the screen, title bar and all.
        EXPECT_LE(std::abs(opened->frame.center().x() - screen.area().center().x()), 2);
        EXPECT_LE(std::abs(opened->frame.center().y() - screen.area().center().y()), 2);
        walkTabs(screen, editor, *opened, true);

        // Dragged by its title bar until most of it is below the screen's bottom, closed with
        // Escape and opened again: whole on the screen once more.
        const QPoint title(opened->frame.center().x(), opened->frame.top() + 8);
        editor.drag(title, QPoint(title.x(), screen.area().bottom() - 40), 10);
        RunningEditor::wait(500);
        const auto low = screen.window("Orvane Settings");
        ASSERT_TRUE(low);
        EXPECT_GT(low->frame.bottom(), screen.area().bottom())
            << "not dragged low: " << OrvaneShellTests::describedFrame(low->frame);
        editor.key({"Escape"});
        ASSERT_TRUE(waitUntil([&] { return !screen.window("Orvane Settings"); })) << "not closed";
        editor.key({"ctrl+comma"});
        const auto reopened = shownWindow(screen, "Orvane Settings");
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->frame.size(), opened->frame.size());
        walkTabs(screen, editor, *reopened, false);
    }
}

TEST_F(EditorEndToEndWholeOnScreenTest, TheSymbolLibraryOpensWholeFromBothMenuItemsAndAfterItWasLeftLarge)
{
    const auto opensWhole = [&](PrivateScreen& screen, RunningEditor& editor, const char* how) {
        const auto library = shownWindow(screen, "Symbol Library");
        EXPECT_TRUE(library) << how;
        if (library) {
            EXPECT_TRUE(screen.area().contains(library->frame))
                << how << ": " << OrvaneShellTests::describedFrame(library->frame);
        }
        // Closed as the window manager closes the window in front.
        editor.key({"alt+F4"});
        EXPECT_TRUE(waitUntil([&] { return !screen.window("Symbol Library"); })) << how << ": not closed";
    };
    for (const auto& screenSize : wholeOnScreenSizes) {
        SCOPED_TRACE(screenSize.name);
        PrivateScreen screen(screenSize.size);
        ASSERT_TRUE(screen.running());
        RunningEditor editor(home(std::string("home-") + screenSize.name), {}, {screen.displayEntry()});
        const auto document = openedDocument(screen, editor);
        ASSERT_TRUE(document) << editor.output().toStdString();
        // File ▸ Import ▸ Browse Symbol Library…, by its keys.
        editor.key({"ctrl+shift+b"});
        opensWhole(screen, editor, "from the Import menu");
        // Window ▸ Show Symbol Library, the seventh item of the Window menu, by the keyboard.
        editor.click(document->frame.topLeft() + QPoint(document->frame.width() / 2, 8));
        editor.key({"alt+w"});
        editor.key({"Down", "Down", "Down", "Down", "Down", "Down", "Return"});
        opensWhole(screen, editor, "from the Window menu");
    }

    // Left large on a larger screen, then opened on a smaller one.
    const auto returning = home("home-returning");
    {
        PrivateScreen screen(QSize(1600, 1000));
        ASSERT_TRUE(screen.running());
        RunningEditor editor(returning, {}, {screen.displayEntry()});
        ASSERT_TRUE(openedDocument(screen, editor)) << editor.output().toStdString();
        editor.key({"ctrl+shift+b"});
        const auto library = shownWindow(screen, "Symbol Library");
        ASSERT_TRUE(library);
        // Its bottom-right corner dragged to the screen's, as a person makes it larger.
        editor.drag(library->frame.bottomRight() - QPoint(2, 2), QPoint(1590, 990), 12);
        RunningEditor::wait(800);
        const auto large = screen.window("Symbol Library");
        ASSERT_TRUE(large);
        EXPECT_GT(large->frame.height(), 700) << OrvaneShellTests::describedFrame(large->frame);
        editor.key({"ctrl+q"});
        ASSERT_TRUE(editor.waitForExit(15000));
    }
    std::filesystem::remove_all(returning / "runtime");
    PrivateScreen screen(QSize(1280, 800));
    ASSERT_TRUE(screen.running());
    RunningEditor editor(returning, {}, {screen.displayEntry()});
    ASSERT_TRUE(openedDocument(screen, editor)) << editor.output().toStdString();
    editor.key({"ctrl+shift+b"});
    const auto library = shownWindow(screen, "Symbol Library");
    ASSERT_TRUE(library);
    EXPECT_TRUE(screen.area().contains(library->frame)) << OrvaneShellTests::describedFrame(library->frame);
}

TEST_F(EditorEndToEndWholeOnScreenTest, TheDashOptionsLieWholeWhereTheInspectorOpensAndWhereItWasLeft)
{
    // Where a fresh home opens the inspector (at the screen's bottom right), and where the user left
    // it last time, over on the left halfway down.
    struct InspectorPlace {
        const char* where;
        const char* home;
        const char* settings;
    };
    const InspectorPlace places[] = {{"where the inspector opens", "opened", "{}"},
        {"where the inspector was left", "left", R"({"Orvane.inspector.lastTopLeft": "{40, 240}"})"}};
    for (const auto& screenSize : wholeOnScreenSizes) {
        for (const auto& place : places) {
            // Left elsewhere, it is tried on the smaller screen only, where room is scarcer.
            if (&place != &places[0] && &screenSize == &wholeOnScreenSizes[0])
                continue;
            SCOPED_TRACE(std::string(screenSize.name) + ", " + place.where);
            PrivateScreen screen(screenSize.size);
            ASSERT_TRUE(screen.running());
            RunningEditor editor(
                home(std::string("home-") + screenSize.name + "-" + place.home, place.settings), {},
                {screen.displayEntry()});
            const auto document = openedDocument(screen, editor);
            ASSERT_TRUE(document) << editor.output().toStdString();
            // A rectangle, dragged out with the rectangle tool's key, stays selected.
            const QPoint middle = document->inside.center();
            editor.click(middle);
            editor.key({"r"});
            editor.drag(middle - QPoint(60, 40), middle + QPoint(60, 40));
            const auto inspector = screen.window("Document");
            ASSERT_TRUE(inspector) << "no inspector";
            EXPECT_TRUE(screen.area().contains(inspector->frame))
                << OrvaneShellTests::describedFrame(inspector->frame);

            // The stroke tab, Dashed ticked, Options… pressed.
            const QPoint corner = inspector->inside.topLeft();
            editor.click(corner + QPoint(156, 17));
            editor.click(corner + QPoint(102, 298));
            editor.click(corner + QPoint(117, 440));
            const auto opened = settledPopup(screen);
            ASSERT_TRUE(opened) << "no dash options";
            EXPECT_TRUE(screen.area().contains(*opened))
                << "opened at " << OrvaneShellTests::describedFrame(*opened);
            // Its length, ratio and phase rows and the reset button, whole.
            EXPECT_TRUE(
                OrvaneShellTests::matchesReference(screen.grab(*opened), "dash-options-one-row", 48, 0.01));
            // Two more dash rows, each added with the add button of the last row, at the right.
            QRect shown = *opened;
            for (int added = 1; added <= 2; ++added) {
                editor.click(QPoint(shown.right() - 26, shown.top() + 80 + (added - 1) * 56));
                RunningEditor::wait(600);
                const auto grown = settledPopup(screen);
                ASSERT_TRUE(grown) << "the dash options closed";
                EXPECT_GT(grown->height(), shown.height()) << added << " added: no row came";
                EXPECT_TRUE(screen.area().contains(*grown))
                    << added << " added: " << OrvaneShellTests::describedFrame(*grown);
                shown = *grown;
            }
            EXPECT_TRUE(
                OrvaneShellTests::matchesReference(screen.grab(shown), "dash-options-three-rows", 48, 0.01));
            editor.key({"Escape"});
            EXPECT_TRUE(waitUntil([&] { return screen.shownPopups().empty(); })) << "not closed";
        }
    }
}

TEST_F(EditorEndToEndWholeOnScreenTest, TheTextPaneShowsEveryFieldWholeInsideTheInspector)
{
    PrivateScreen screen(QSize(1280, 800));
    ASSERT_TRUE(screen.running());
    RunningEditor editor(home("home"), {}, {screen.displayEntry()});
    const auto document = openedDocument(screen, editor);
    ASSERT_TRUE(document) << editor.output().toStdString();
    const auto tools = screen.window("Tools");
    const auto inspector = screen.window("Document");
    ASSERT_TRUE(tools && inspector);
    // The text tool from the tools palette, a click in the canvas and a word typed; then the
    // selection tool, which leaves the text selected, and the inspector's text tab.
    editor.click(tools->inside.topLeft() + QPoint(71, 229));
    editor.click(document->inside.center());
    editor.type("Hi");
    editor.click(tools->inside.topLeft() + QPoint(29, 27));
    editor.click(inspector->inside.topLeft() + QPoint(226, 21));
    const auto pane = shownWindow(screen, "Text");
    ASSERT_TRUE(pane) << "no text pane";
    const QImage shot = screen.grab(pane->inside);
    // The family above its face, then size, kerning and tracking, each with its per-weight button
    // beside it, and the alignment: all whole inside the inspector, none cut at its right edge.
    EXPECT_TRUE(OrvaneShellTests::matchesReference(shot, "inspector-text-pane-whole", 48, 0.01));
}

} // namespace
