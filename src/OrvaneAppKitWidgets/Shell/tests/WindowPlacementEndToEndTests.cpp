// Where the running editor puts its windows on a desktop whose window manager frames them (openbox,
// on a screen of the test's own): on a fresh home every window opens with its title bar and
// borders on the screen and no palette over the document window, a palette shown later finds room
// too, a double click in the layers palette lands on the row under the pointer (no palette moves
// once placed), and frames saved on a larger screen come back whole and side by side on a smaller
// one, with further document windows kept off the palettes; where no column beside the document
// window is wide enough for a palette, the document window gives up the room, with a window manager
// and without one; the settings window, one height for all its tabs, and the symbol library open
// whole on the screen too.
#include "PrivateScreen.h"
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using OrvaneShellTests::PrivateScreen;
using OrvaneShellTests::RunningEditor;

const QSize placementLargeScreen(1600, 1000);
const QSize placementSmallScreen(1280, 800);

class EditorEndToEndWindowPlacementTest : public ::testing::Test {
protected:
    EditorEndToEndWindowPlacementTest() { OrvaneShellTests::testApplication(); }

    void SetUp() override
    {
        // Run with the other end-to-end tests, under X.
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

    // Waits for the document window and for the palettes that come with it to settle.
    static std::optional<PrivateScreen::Window> waitForDocument(
        PrivateScreen& screen, RunningEditor& editor, const QString& title, std::size_t windows)
    {
        if (!editor.waitForWindow(title))
            return std::nullopt;
        QElapsedTimer timer;
        timer.start();
        while (screen.shownWindows().size() < windows && timer.elapsed() < 15000)
            RunningEditor::wait(100);
        RunningEditor::wait(1500);
        return screen.window(title);
    }

    // Every window lies on the screen with its frame, and none but the document windows overlaps
    // one of them; answers how many windows there were.
    static std::size_t expectWholeAndBesideTheDocuments(const PrivateScreen& screen, const QString& context)
    {
        const auto windows = screen.shownWindows();
        std::vector<PrivateScreen::Window> documents;
        for (const auto& window : windows)
            if (window.title.contains(QStringLiteral("— Orvane")))
                documents.push_back(window);
        EXPECT_FALSE(documents.empty()) << context.toStdString();
        for (const auto& window : windows) {
            EXPECT_TRUE(screen.area().contains(window.frame))
                << context.toStdString() << ": " << OrvaneShellTests::describedWindow(window)
                << " leaves the screen";
            if (window.title.contains(QStringLiteral("— Orvane")))
                continue;
            for (const auto& document : documents)
                EXPECT_FALSE(window.frame.intersects(document.frame))
                    << context.toStdString() << ": " << OrvaneShellTests::describedWindow(window)
                    << " covers " << OrvaneShellTests::describedWindow(document);
        }
        return windows.size();
    }

    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(EditorEndToEndWindowPlacementTest, AFreshHomeOpensEveryWindowWholeBesideTheDocumentAndALaterPaletteToo)
{
    PrivateScreen screen(placementLargeScreen);
    ASSERT_TRUE(screen.running());
    RunningEditor editor(freshHome("home"), {}, {screen.displayEntry()});
    const auto document = waitForDocument(screen, editor, "Untitled", 5);
    ASSERT_TRUE(document) << editor.output().toStdString();
    // The document window, the tools, the layers, the first inspector and the preview.
    EXPECT_GE(expectWholeAndBesideTheDocuments(screen, "first run"), 5u);
    EXPECT_GE(document->inside.top(), document->frame.top() + 10) << "the title bar above the window";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(screen.grab(), "placement-fresh-home", 48, 0.025));

    // The animation preview, shown from the menu's key, opens whole and off the document as well.
    editor.key({"ctrl+alt+shift+p"});
    QElapsedTimer timer;
    timer.start();
    while (!screen.window("Animation") && timer.elapsed() < 10000)
        RunningEditor::wait(100);
    RunningEditor::wait(1000);
    ASSERT_TRUE(screen.window("Animation"));
    EXPECT_GE(expectWholeAndBesideTheDocuments(screen, "animation preview shown"), 6u);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(screen.grab(), "placement-animation-preview", 48, 0.025));
}

TEST_F(EditorEndToEndWindowPlacementTest, ADoubleClickInTheLayersPaletteOnAFreshHomeRenamesTheRowClicked)
{
    PrivateScreen screen(placementLargeScreen);
    ASSERT_TRUE(screen.running());
    RunningEditor editor(freshHome("home"), {}, {screen.displayEntry()});
    const auto document = waitForDocument(screen, editor, "Untitled", 5);
    ASSERT_TRUE(document) << editor.output().toStdString();
    const auto layersBefore = screen.window("Layers");
    ASSERT_TRUE(layersBefore);

    // One rectangle, dragged out with the rectangle tool's key.
    const QPoint middle = document->inside.center();
    editor.click(middle);
    editor.key({"r"});
    editor.drag(middle - QPoint(60, 40), middle + QPoint(60, 40));
    RunningEditor::wait(500);

    // The rectangle's row is the second, under the layer's: a double click on its name, a new
    // name typed and Return.
    const QPoint row(layersBefore->inside.left() + 100, layersBefore->inside.top() + 32);
    RunningEditor::run("xdotool",
        {"mousemove", QString::number(row.x()), QString::number(row.y()), "sleep", "0.2", "click", "--repeat",
            "2", "--delay", "120", "1"});
    RunningEditor::wait(600);
    editor.key({"ctrl+a"});
    editor.type("Renamed");
    editor.key({"Return"});
    RunningEditor::wait(500);

    const auto layersAfter = screen.window("Layers");
    ASSERT_TRUE(layersAfter);
    EXPECT_EQ(layersAfter->frame, layersBefore->frame)
        << "the palette moved: " << OrvaneShellTests::describedWindow(*layersAfter);
    // "Layer 1" above and "Renamed" in the rectangle's row.
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        screen.grab(QRect(layersAfter->inside.topLeft(), QSize(layersAfter->inside.width(), 80))),
        "placement-layers-row-renamed"));
}

TEST_F(EditorEndToEndWindowPlacementTest,
    FramesSavedOnALargerScreenComeBackWholeAndBesideTheDocumentsOnASmallerOne)
{
    const auto home = freshHome("home");
    {
        // A first session on the large screen, the animation preview out, then quit.
        PrivateScreen screen(placementLargeScreen);
        ASSERT_TRUE(screen.running());
        RunningEditor editor(home, {}, {screen.displayEntry()});
        ASSERT_TRUE(waitForDocument(screen, editor, "Untitled", 5)) << editor.output().toStdString();
        editor.key({"ctrl+alt+shift+p"});
        RunningEditor::wait(1500);
        editor.key({"ctrl+q"});
        ASSERT_TRUE(editor.waitForExit(15000));
    }
    std::filesystem::remove_all(home / "runtime");
    PrivateScreen screen(placementSmallScreen);
    ASSERT_TRUE(screen.running());
    RunningEditor editor(home, {}, {screen.displayEntry()});
    const auto document = waitForDocument(screen, editor, "Untitled", 6);
    ASSERT_TRUE(document) << editor.output().toStdString();
    EXPECT_GE(expectWholeAndBesideTheDocuments(screen, "smaller screen"), 6u);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(screen.grab(), "placement-smaller-screen", 48, 0.025));

    // Two more documents step down and to the right of the first, but no further than it reaches.
    for (const char* title : {"Untitled 2", "Untitled 3"}) {
        editor.key({"ctrl+n"});
        QElapsedTimer timer;
        timer.start();
        while (!screen.window(title) && timer.elapsed() < 10000)
            RunningEditor::wait(100);
        ASSERT_TRUE(screen.window(title)) << title;
    }
    RunningEditor::wait(1000);
    EXPECT_GE(expectWholeAndBesideTheDocuments(screen, "three documents"), 8u);
}

// A returning user whose document window was left where a first launch puts it on this screen,
// in the middle at its first size, with the layers palette and the inspector shown: neither column
// beside it is as wide as the layers palette. The document window gives up the room, so that the
// palette keeps at least its least width (its rows' names readable), whole on the screen and off
// the document, on a desktop with a window manager and on a bare X server alike.
TEST_F(EditorEndToEndWindowPlacementTest, WhereNoColumnBesideTheDocumentIsWideEnoughTheDocumentGivesWay)
{
    struct Screen {
        PrivateScreen::Frames frames;
        const char* reference;
    };
    for (const Screen& each :
        {Screen {PrivateScreen::Frames::windowManager, "placement-no-wide-column-framed"},
            Screen {PrivateScreen::Frames::none, "placement-no-wide-column-bare"}}) {
        SCOPED_TRACE(each.reference);
        const auto home = freshHome(each.reference);
        std::ofstream(home / "config" / "orvane" / "defaults.json")
            << R"({"WindowFrame OrvaneMainWindow": {"x": 140, "y": 60, "width": 1000, "height": 680}})";
        PrivateScreen screen(placementSmallScreen, each.frames);
        ASSERT_TRUE(screen.running());
        RunningEditor editor(home, {}, {screen.displayEntry()});
        // The document window, the tools, the layers and the inspector.
        const auto document = waitForDocument(screen, editor, "Untitled", 4);
        ASSERT_TRUE(document) << editor.output().toStdString();
        EXPECT_GE(expectWholeAndBesideTheDocuments(screen, each.reference), 4u);
        const auto layers = screen.window("Layers");
        ASSERT_TRUE(layers);
        EXPECT_GE(layers->inside.width(), OrvaneAppKitWidgets::LayersPanel::leastWidth)
            << "squeezed: " << OrvaneShellTests::describedWindow(*layers);
        EXPECT_TRUE(OrvaneShellTests::matchesReference(screen.grab(), each.reference, 48, 0.025));
    }
}

// The same screen with the layers palette and the inspector put away: the document window keeps
// its size while the palette is hidden, and gives up the room once it is shown from the menu's key.
TEST_F(EditorEndToEndWindowPlacementTest, APalettePutAwayTakesItsRoomFromTheDocumentOnlyOnceShown)
{
    const auto home = freshHome("home");
    std::ofstream(home / "config" / "orvane" / "defaults.json")
        << R"({"WindowFrame OrvaneMainWindow": {"x": 140, "y": 60, "width": 1000, "height": 680},)"
        << R"( "Orvane.layers.shown": false, "Orvane.inspector.shown": false})";
    PrivateScreen screen(placementSmallScreen);
    ASSERT_TRUE(screen.running());
    RunningEditor editor(home, {}, {screen.displayEntry()});
    // The document window and the tools.
    const auto document = waitForDocument(screen, editor, "Untitled", 2);
    ASSERT_TRUE(document) << editor.output().toStdString();
    EXPECT_FALSE(screen.window("Layers"));
    EXPECT_GE(document->frame.width(), 990)
        << "the document gave up room for a hidden palette: " << OrvaneShellTests::describedWindow(*document);

    editor.key({"ctrl+alt+l"});
    QElapsedTimer timer;
    timer.start();
    while (!screen.window("Layers") && timer.elapsed() < 10000)
        RunningEditor::wait(100);
    RunningEditor::wait(1000);
    const auto layers = screen.window("Layers");
    ASSERT_TRUE(layers) << "the menu's key showed no layers palette";
    EXPECT_GE(layers->inside.width(), OrvaneAppKitWidgets::LayersPanel::leastWidth)
        << "squeezed: " << OrvaneShellTests::describedWindow(*layers);
    EXPECT_GE(expectWholeAndBesideTheDocuments(screen, "layers shown"), 3u);
}

TEST_F(EditorEndToEndWindowPlacementTest, TheSettingsWindowAndTheSymbolLibraryStayWholeOnTheScreen)
{
    // The settings window was last left low on the screen, with its shortest tab showing.
    const auto home = freshHome("home");
    std::ofstream(home / "config" / "orvane" / "defaults.json")
        << R"({"WindowFrame OrvaneSettings": {"x": 500, "y": 560, "width": 560, "height": 189}})";
    PrivateScreen screen(placementLargeScreen);
    ASSERT_TRUE(screen.running());
    RunningEditor editor(home, {}, {screen.displayEntry()});
    ASSERT_TRUE(waitForDocument(screen, editor, "Untitled", 5)) << editor.output().toStdString();

    editor.key({"ctrl+comma"});
    QElapsedTimer timer;
    timer.start();
    while (!screen.window("Orvane Settings") && timer.elapsed() < 10000)
        RunningEditor::wait(100);
    const auto opened = screen.window("Orvane Settings");
    ASSERT_TRUE(opened);
    // Each tab in the toolbar along its top, left to right: the window keeps one height, the
    // tallest tab's, and never reaches past the screen.
    for (const int x : {36, 135, 231, 308, 388, 36}) {
        const auto settings = screen.window("Orvane Settings");
        ASSERT_TRUE(settings);
        editor.click(settings->inside.topLeft() + QPoint(x, 14));
        RunningEditor::wait(400);
        const auto shown = screen.window("Orvane Settings");
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->frame.size(), opened->frame.size())
            << "tab at " << x << ": " << OrvaneShellTests::describedWindow(*shown);
        EXPECT_TRUE(screen.area().contains(shown->frame))
            << "tab at " << x << ": " << OrvaneShellTests::describedWindow(*shown);
    }
    editor.key({"ctrl+w"});

    const auto document = screen.window("Untitled");
    ASSERT_TRUE(document);
    editor.click(document->frame.topLeft() + QPoint(document->frame.width() / 2, 8));
    editor.key({"ctrl+shift+b"});
    timer.restart();
    while (!screen.window("Symbol Library") && timer.elapsed() < 10000)
        RunningEditor::wait(100);
    RunningEditor::wait(800);
    const auto library = screen.window("Symbol Library");
    ASSERT_TRUE(library);
    EXPECT_TRUE(screen.area().contains(library->frame)) << OrvaneShellTests::describedWindow(*library);
}

// Documents opened one after another, as a person opens them with Ctrl+N: six on a small screen
// under openbox's own title bars (they wrap back to the top-left corner), six on a large screen
// under title bars taller than the old fixed step. Every frame stays whole on the screen, every
// title bar keeps a part no document window in front of it hides, and a click there brings that
// document forward.
TEST_F(EditorEndToEndWindowPlacementTest, DocumentsOpenedOneAfterAnotherKeepEveryTitleBarInReach)
{
    struct Screen {
        QSize size;
        PrivateScreen::Frames frames;
        const char* reference;
    };
    for (const Screen& each :
        {Screen {placementSmallScreen, PrivateScreen::Frames::windowManager, "cascade-small-screen"},
            Screen {placementLargeScreen, PrivateScreen::Frames::tallTitleBars, "cascade-tall-title-bars"}}) {
        SCOPED_TRACE(each.reference);
        PrivateScreen screen(each.size, each.frames);
        ASSERT_TRUE(screen.running());
        RunningEditor editor(folder / each.reference, {}, {screen.displayEntry()});
        ASSERT_TRUE(editor.waitForWindow("Untitled")) << editor.output().toStdString();
        RunningEditor::wait(1500);
        for (int number = 2; number <= 6; ++number) {
            const QString title = QStringLiteral("Untitled %1").arg(number);
            editor.key({"ctrl+n"});
            ASSERT_TRUE(editor.waitForWindow(title)) << title.toStdString();
            RunningEditor::wait(800);
        }
        RunningEditor::wait(1000);
        // The document windows from the backmost to the frontmost.
        std::vector<PrivateScreen::Window> documents;
        for (const auto& window : screen.shownWindows())
            if (window.title.contains(QStringLiteral("— Orvane")))
                documents.push_back(window);
        ASSERT_EQ(documents.size(), 6u);
        const int titleHeight = documents.front().inside.top() - documents.front().frame.top();
        if (each.frames == PrivateScreen::Frames::tallTitleBars) {
            EXPECT_GE(titleHeight, 30) << "the title font did not grow the title bars";
        }
        for (const auto& window : documents)
            EXPECT_TRUE(screen.area().contains(window.frame))
                << OrvaneShellTests::describedWindow(window) << " leaves the screen";
        // Each title bar's widest part that no document window in front of it reaches into.
        std::vector<QRect> strips;
        for (std::size_t index = 0; index < documents.size(); ++index) {
            const QRect bar(
                documents[index].frame.topLeft(), QSize(documents[index].frame.width(), titleHeight));
            std::vector<std::pair<int, int>> hidden;
            for (std::size_t above = index + 1; above < documents.size(); ++above)
                if (documents[above].frame.intersects(bar))
                    hidden.emplace_back(documents[above].frame.left(), documents[above].frame.right());
            std::sort(hidden.begin(), hidden.end());
            QRect widest;
            int from = bar.left();
            hidden.emplace_back(bar.right() + 1, bar.right() + 1);
            for (const auto& [left, right] : hidden) {
                const int to = std::min(left, bar.right() + 1);
                if (to - from > widest.width())
                    widest = QRect(from, bar.top(), to - from, titleHeight);
                from = std::max(from, right + 1);
            }
            strips.push_back(widest);
            // Wider than the three buttons at one end, each about as wide as the bar is tall: the
            // click below shows that what is left of the label beside them takes hold of it.
            EXPECT_GE(widest.width(), 3 * titleHeight)
                << OrvaneShellTests::describedWindow(documents[index]) << ": "
                << OrvaneShellTests::describedFrame(widest) << " of its title bar in sight";
        }
        EXPECT_TRUE(OrvaneShellTests::matchesReference(screen.grab(), each.reference, 48, 0.02));

        // A click on the backmost document's title bar, beside the windows in front of it and off the
        // buttons and the window menu at its ends, brings it to the front.
        const QRect strip = strips.front();
        const QRect bar(
            documents.front().frame.topLeft(), QSize(documents.front().frame.width(), titleHeight));
        const int x = strip.right() == bar.right() ? strip.left() + titleHeight / 2
            : strip.left() == bar.left()           ? strip.right() - titleHeight / 2
                                                   : strip.center().x();
        editor.click(QPoint(x, bar.center().y()));
        RunningEditor::wait(1000);
        const auto after = screen.shownWindows();
        std::optional<PrivateScreen::Window> front;
        for (const auto& window : after)
            if (window.title.contains(QStringLiteral("— Orvane")))
                front = window;
        ASSERT_TRUE(front);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Untitled(?! \\d)")).match(front->title).hasMatch())
            << "in front after the click at " << x << "," << bar.center().y() << ": "
            << front->title.toStdString();
        EXPECT_EQ(front->frame, documents.front().frame) << "the window clicked moved";
    }
}

} // namespace
