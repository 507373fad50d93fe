// The symbol library in the running editor: browse the system symbols (a small symbolic icon
// theme stands in for the desktop's), search "arrow", see the thumbnails drawn, import an icon as
// a new document and place one into the current document by keyboard. Runs on the offscreen
// platform and, registered again, in a private X server, where the screenshot is kept. In that
// server the editor program itself is also walked through as a person uses it: the library opened
// by its shortcut, the search typed, an icon clicked and placed, each step's picture held against
// its stored reference.
#include "EditorEndToEndFixture.h"
#include "RunningEditor.h"
#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"
#include "SFSymbolsSource/SFSymbolsProvider.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryDocumentImporter.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <fstream>

namespace {

using OrvaneAppKitWidgets::SymbolBrowserWindow;
using OrvaneTestSupport::UiTestDriver;

void write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string arrow(const std::string& transform)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
           R"(<path fill="#2e3436" transform=")"
        + transform + R"(" d="M2 7h8V3l5 5-5 5V9H2z"/></svg>)";
}

// Three arrows and a square in a theme named as the desktop's, under `icons`.
void writeSymbolicTheme(const std::filesystem::path& icons)
{
    const auto theme = icons / "Adwaita";
    write(theme / "index.theme",
        "[Icon "
        "Theme]\nName=Adwaita\nDirectories=scalable/actions\n\n[scalable/actions]\nContext=Actions\n"
        "Size=16\nType=Scalable\n");
    write(theme / "scalable/actions/arrow-right-symbolic.svg", arrow(""));
    write(theme / "scalable/actions/arrow-left-symbolic.svg", arrow("rotate(180 8 8)"));
    write(theme / "scalable/actions/arrow-down-symbolic.svg", arrow("rotate(90 8 8)"));
    write(theme / "scalable/actions/edit-copy-symbolic.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect x="3" y="3" width="10" height="10"/></svg>)");
}

class EditorEndToEndSymbolLibraryTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    EditorEndToEndSymbolLibraryTest()
    {
        writeSymbolicTheme(folder / "icons");
        icons = SFSymbolsSource::FreedesktopSymbolicIcons::load({"Adwaita"}, {folder / "icons"});
    }

    static std::size_t shapeCount(OrvaneAppKit::OrvaneDocument& document)
    {
        return document.modelController()->shapes()->all().size();
    }

    // Thumbnails are drawn on the background pool: under the sanitizers on a busy machine they
    // take several seconds, so the wait is as long as the other end-to-end fixtures'.
    static bool waitFor(const std::function<bool()>& done, int milliseconds = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < milliseconds)
            settle(25);
        return done();
    }

    SFSymbolsSource::FreedesktopSymbolicIcons icons;
};

TEST_F(EditorEndToEndSymbolLibraryTest, BrowsesSearchesShowsThumbnailsAndImportsAndPlacesAnIcon)
{
    auto application = start({});
    auto& frontmost = shown(*application);
    auto& untitled = document(*application);
    const std::size_t untitledShapes = shapeCount(untitled);

    OrvaneAppKit::IconSourceRegistry registry({folder / "no-sources"}, [this] {
        return std::make_shared<SFSymbolsSource::SFSymbolsProvider>(
            icons.catalog(), icons.glyphSource(), "The GNOME Project");
    });
    SymbolBrowserWindow window(registry, nullptr, OrvaneAppKit::ProviderCallRunner::background(),
        [this](const std::string& name) { return icons.file(name); });
    window.setImporter(std::make_shared<OrvaneAppKitWidgets::SymbolLibraryDocumentImporter>(*application));
    window.showWindow();
    ASSERT_TRUE(waitFor([&] { return window.grid()->count() == 4; }));
    EXPECT_EQ(window.sourcePopup()->currentText(), "SF Symbols");
    EXPECT_EQ(window.activeSourceID(), "builtin.sfsymbols");
    EXPECT_GE(window.sidebar().model()->rowCount(), 2); // "All" and the theme's one context

    UiTestDriver::typeText(*window.searchField(), "arrow");
    ASSERT_TRUE(waitFor([&] { return window.grid()->count() == 3 && window.thumbnailsShown() >= 7; }));
    for (int row = 0; row < window.grid()->count(); ++row)
        EXPECT_TRUE(window.grid()->item(row)->text().startsWith("arrow")) << row;
    settle();

    // The grid's first cell holds a drawn arrow: dark pixels where the thumbnail sits.
    UiTestDriver::saveScreenshot(window, OrvaneShellTests::screenshotFolder() / "symbol-library-arrow.png");
    const QImage shot = UiTestDriver::screenshot(window);
    const QRect cell = window.grid()->visualItemRect(window.grid()->item(0));
    const QPoint origin = window.grid()->viewport()->mapTo(&window, cell.topLeft());
    int dark = 0;
    for (int y = origin.y(); y < origin.y() + cell.height() && y < shot.height(); ++y)
        for (int x = origin.x(); x < origin.x() + cell.width() && x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 40);

    // Import: a new document holding the icon's shapes.
    window.grid()->setCurrentRow(0);
    ASSERT_TRUE(window.importButton()->isEnabled());
    const std::size_t documents = application->documentController().documents().size();
    window.importButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return application->documentController().documents().size() == documents + 1; }));
    auto* imported = static_cast<OrvaneAppKit::OrvaneDocument*>(
        application->documentController().documents().back().get());
    ASSERT_TRUE(waitFor([&] { return shapeCount(*imported) > 0; }));
    EXPECT_EQ(shapeCount(untitled), untitledShapes);

    // Place, chosen with Return: into the frontmost document, with no new one.
    frontmost.mainWindow()->activateWindow();
    settle();
    auto* current = application->frontmostWindow();
    ASSERT_NE(current, nullptr);
    window.setMode(OrvaneAppKit::SymbolLibraryMode::placeIntoCurrentDocument);
    EXPECT_EQ(window.importButton()->text(), "Place");
    OrvaneAppKit::OrvaneDocument* found = nullptr;
    for (const auto& each : application->documentController().documents())
        if (application->windowOf(*each) == current)
            found = static_cast<OrvaneAppKit::OrvaneDocument*>(each.get());
    ASSERT_NE(found, nullptr);
    auto& target = *found;
    const std::size_t before = shapeCount(target);
    window.grid()->setCurrentRow(1);
    UiTestDriver::pressKey(*window.grid(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shapeCount(target) > before; }));
    EXPECT_EQ(application->documentController().documents().size(), documents + 1);
}

TEST_F(EditorEndToEndSymbolLibraryTest, AnIconDraggedOntoTheCanvasIsPlacedWhereItIsDropped)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "a real drag needs an X server and xdotool";
    auto application = start({});
    auto& frontmost = shown(*application);
    auto& untitled = document(*application);
    const std::size_t before = shapeCount(untitled);

    OrvaneAppKit::IconSourceRegistry registry({folder / "no-sources"}, [this] {
        return std::make_shared<SFSymbolsSource::SFSymbolsProvider>(
            icons.catalog(), icons.glyphSource(), "The GNOME Project");
    });
    SymbolBrowserWindow window(registry, nullptr, OrvaneAppKit::ProviderCallRunner::background(),
        [this](const std::string& name) { return icons.file(name); });
    window.setImporter(std::make_shared<OrvaneAppKitWidgets::SymbolLibraryDocumentImporter>(*application));
    window.setMode(OrvaneAppKit::SymbolLibraryMode::placeIntoCurrentDocument);
    window.showWindow();
    ASSERT_TRUE(waitFor([&] { return window.grid()->count() == 4 && window.thumbnailsShown() >= 4; }));
    // Side by side, so that the drag crosses from one window into the other.
    frontmost.mainWindow()->move(0, 0);
    frontmost.mainWindow()->resize(760, 700);
    window.move(800, 0);
    window.resize(460, 520);
    settle(300);

    auto& canvas = canvasOf(frontmost);
    auto* grid = window.grid();
    const QRect cell = grid->visualItemRect(grid->item(0));
    const QPoint from = grid->viewport()->mapToGlobal(cell.center());
    const QPoint dropAt(canvas.width() / 2 + 60, canvas.height() / 2 - 40);
    const QPoint to = canvas.mapToGlobal(dropAt);
    dragThroughTheServer(from, to, 12, "0.05");
    ASSERT_TRUE(waitFor([&] { return shapeCount(untitled) > before; })) << "the dropped icon was placed";
    EXPECT_EQ(application->documentController().documents().size(), 1u) << "a drop opens no document";
    EXPECT_EQ(untitled.undoManager().undoActionName(), "Place Symbol");
    settle(300);

    // The new items are centred on the drop point.
    auto viewModel = frontmost.viewModel();
    ASSERT_TRUE(viewModel);
    auto& engine = *viewModel->engine();
    const auto selected = engine.selection().selectedItems();
    ASSERT_FALSE(selected.empty());
    platform::Rect bounds = platform::Rect::null();
    for (const auto& item : selected)
        bounds = bounds.unionWith(engine.canvasVisualBounds(*item));
    const auto dropped
        = canvas.canvasPoint(canvas.viewPointFromWidget({double(dropAt.x()), double(dropAt.y())}));
    EXPECT_NEAR(bounds.midX(), dropped.x, 1.5);
    EXPECT_NEAR(bounds.midY(), dropped.y, 1.5);
    UiTestDriver::saveScreenshot(
        *frontmost.mainWindow(), OrvaneShellTests::screenshotFolder() / "symbol-library-dropped.png");
}

// The editor program in the test's X server, on a home whose only icon theme is the small one
// above, so that the built-in source serves exactly its four icons; no other source is listed.
class EditorEndToEndSymbolLibraryProgramTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    void SetUp() override
    {
        if (!OrvaneShellTests::RunningEditor::available())
            GTEST_SKIP() << "needs an X server, xdotool and xclip";
    }
};

TEST_F(EditorEndToEndSymbolLibraryProgramTest, OpensTheLibrarySearchesArrowAndPlacesTheClickedIcon)
{
    using OrvaneShellTests::matchesReference;
    using OrvaneShellTests::RunningEditor;
    // Under a quarter of one cell's icon and title may differ: an icon too many or too few, or
    // a selection not drawn, is a failure.
    constexpr double librarySlack = 0.0005;
    const auto home = folder / "home";
    writeSymbolicTheme(home / "data" / "icons");
    std::filesystem::create_directories(home / "no-system-data");
    RunningEditor editor(
        home, {}, {QString::fromStdString("XDG_DATA_DIRS=" + (home / "no-system-data").string())});
    ASSERT_TRUE(editor.waitForWindow("Untitled"));
    const QRect canvas = editor.canvasArea();
    const QImage empty = editor.grab(canvas);

    // File > Place > Browse Symbol Library, by its shortcut: the window lists the four icons.
    editor.key({"ctrl+alt+shift+b"});
    const auto library = editor.waitForWindow("Symbol Library");
    ASSERT_TRUE(library);
    EXPECT_TRUE(matchesReference(editor.grab(*library), "library-walk-1-opened", 48, librarySlack));

    // Typed into the search field: only the three arrows stay.
    editor.click(library->topLeft() + QPoint(400, 22));
    editor.type("arrow");
    EXPECT_TRUE(matchesReference(editor.grab(*library), "library-walk-2-arrow", 48, librarySlack));

    // The first arrow clicked: selected, its details shown and the Place button enabled.
    editor.click(library->topLeft() + QPoint(250, 95));
    EXPECT_TRUE(matchesReference(editor.grab(*library), "library-walk-3-selected", 48, librarySlack));

    // Return places it into the document; Escape puts the library away, uncovering the canvas.
    editor.key({"Return"});
    RunningEditor::wait(1000);
    editor.key({"Escape"});
    const QImage placed = editor.grab(canvas);
    EXPECT_NE(placed, empty);
    EXPECT_TRUE(matchesReference(placed, "library-walk-4-placed"));
}

} // namespace
