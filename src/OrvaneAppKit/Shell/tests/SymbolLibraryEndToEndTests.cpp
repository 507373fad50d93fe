// The symbol library in the running editor: browse the system symbols (a small symbolic icon
// theme stands in for the desktop's), search "arrow", see the thumbnails drawn, import an icon as
// a new document and place one into the current document by keyboard. Runs on the offscreen
// platform and, registered again, in a private X server, where the screenshot is kept.
#include "EditorEndToEndFixture.h"
#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"
#include "SFSymbolsSource/SFSymbolsProvider.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKit/Shell/SymbolBrowserWindow.h"
#include "OrvaneAppKit/Shell/SymbolLibraryDocumentImporter.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <fstream>

namespace {

using OrvaneAppKit::SymbolBrowserWindow;
using OrvaneTestSupport::UiTestDriver;

// The folders are made first because ofstream does not create them. The unnamed stream closes at
// the end of its statement, so the text is on disk before the theme is loaded.
void write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// One right-pointing arrow serves for three icons. The rotations turn about 8 8, the middle of the
// 16 by 16 view box, so the shape stays inside it: the tip at (15, 8) moves to (1, 8) under
// rotate(180 8 8). An empty transform leaves it pointing right.
std::string arrow(const std::string& transform)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
           R"(<path fill="#2e3436" transform=")"
        + transform + R"(" d="M2 7h8V3l5 5-5 5V9H2z"/></svg>)";
}

class EditorEndToEndSymbolLibraryTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    EditorEndToEndSymbolLibraryTest()
    {
        // The theme has one directory with one context and four icons, three of them with "arrow"
        // in their names. The counts 4 and 3 in the test rest on this, so an icon added here
        // changes them.
        const auto theme = folder / "icons" / "Adwaita";
        write(theme / "index.theme",
            "[Icon "
            "Theme]\nName=Adwaita\nDirectories=scalable/actions\n\n[scalable/actions]\nContext=Actions\n"
            "Size=16\nType=Scalable\n");
        write(theme / "scalable/actions/arrow-right-symbolic.svg", arrow(""));
        write(theme / "scalable/actions/arrow-left-symbolic.svg", arrow("rotate(180 8 8)"));
        write(theme / "scalable/actions/arrow-down-symbolic.svg", arrow("rotate(90 8 8)"));
        write(theme / "scalable/actions/edit-copy-symbolic.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect x="3" y="3" width="10" height="10"/></svg>)");
        // Loaded last, once the index and the icon files exist.
        icons = SFSymbolsSource::FreedesktopSymbolicIcons::load({"Adwaita"}, {folder / "icons"});
    }

    static std::size_t shapeCount(OrvaneAppKit::OrvaneDocument& document)
    {
        return document.modelController()->shapes()->all().size();
    }

    static bool waitFor(const std::function<bool()>& done)
    {
        // The condition is tested before the first settle, so a state already reached costs no
        // waiting. It is asked once more after the loop, so one that turns true during the last
        // settle still counts.
        for (int attempt = 0; attempt < 200 && !done(); ++attempt)
            settle(25);
        return done();
    }

    // The test's provider factory and file lookup reach this member through the captured fixture.
    SFSymbolsSource::FreedesktopSymbolicIcons icons;
};

TEST_F(EditorEndToEndSymbolLibraryTest, BrowsesSearchesShowsThumbnailsAndImportsAndPlacesAnIcon)
{
    auto application = start({});
    auto& frontmost = shown(*application);
    auto& untitled = document(*application);
    // Taken before anything is imported, to show later that the import left this document alone.
    const std::size_t untitledShapes = shapeCount(untitled);

    OrvaneAppKit::IconSourceRegistry registry({folder / "no-sources"}, [this] {
        return std::make_shared<SFSymbolsSource::SFSymbolsProvider>(
            icons.catalog(), icons.glyphSource(), "The GNOME Project");
    });
    SymbolBrowserWindow window(registry, nullptr, OrvaneAppKit::ProviderCallRunner::background(),
        [this](const std::string& name) { return icons.file(name); });
    window.setImporter(std::make_shared<OrvaneAppKit::SymbolLibraryDocumentImporter>(*application));
    window.showWindow();
    // The grid fills some time after the window is shown, so its count is polled.
    ASSERT_TRUE(waitFor([&] { return window.grid()->count() == 4; }));
    EXPECT_EQ(window.sourcePopup()->currentText(), "SF Symbols");
    EXPECT_EQ(window.activeSourceID(), "builtin.sfsymbols");
    EXPECT_GE(window.categoryOutline()->model()->rowCount(), 2); // all icons and the theme's one context

    UiTestDriver::typeText(*window.searchField(), "arrow");
    // The grid now has three cells, so a count of seven spans both listings: 4 thumbnails before
    // the search and 3 after it. Waiting for the cell count alone could let the screenshot run
    // ahead of the drawing.
    ASSERT_TRUE(waitFor([&] { return window.grid()->count() == 3 && window.thumbnailsShown() >= 7; }));
    for (int row = 0; row < window.grid()->count(); ++row)
        EXPECT_TRUE(window.grid()->item(row)->text().startsWith("arrow")) << row;
    settle();

    // The grid's first cell holds a drawn arrow: dark pixels where the thumbnail sits.
    UiTestDriver::saveScreenshot(window, OrvaneShellTests::screenshotFolder() / "symbol-library-arrow.png");
    const QImage shot = UiTestDriver::screenshot(window);
    const QRect cell = window.grid()->visualItemRect(window.grid()->item(0));
    // The item's rectangle is in viewport coordinates while the image covers the whole window, so
    // the corner is mapped across. The loops take one widget unit as one image pixel and stop at
    // the image's edge.
    const QPoint origin = window.grid()->viewport()->mapTo(&window, cell.topLeft());
    // The arrow's fill #2e3436 has a qGray of 50, from (46*11 + 52*16 + 54*5) / 32, well under the
    // limit of 100.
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
    // The new document is taken to be the last in the list.
    auto* imported = static_cast<OrvaneAppKit::OrvaneDocument*>(
        application->documentController().documents().back().get());
    // A second wait, since the document can be listed before its shapes arrive.
    ASSERT_TRUE(waitFor([&] { return shapeCount(*imported) > 0; }));
    EXPECT_EQ(shapeCount(untitled), untitledShapes);

    // Place, chosen with Return: into the frontmost document, with no new one.
    frontmost.mainWindow()->activateWindow();
    // Lets the activation take effect before the frontmost window is read.
    settle();
    auto* current = application->frontmostWindow();
    ASSERT_NE(current, nullptr);
    window.setMode(OrvaneAppKit::SymbolLibraryMode::placeIntoCurrentDocument);
    EXPECT_EQ(window.importButton()->text(), "Place");
    // The target is looked up by its window, so the check follows whichever document is current.
    OrvaneAppKit::OrvaneDocument* found = nullptr;
    for (const auto& each : application->documentController().documents())
        if (application->windowOf(*each) == current)
            found = static_cast<OrvaneAppKit::OrvaneDocument*>(each.get());
    ASSERT_NE(found, nullptr);
    auto& target = *found;
    const std::size_t before = shapeCount(target);
    // Row 1 is a different icon from the imported one in row 0.
    window.grid()->setCurrentRow(1);
    UiTestDriver::pressKey(*window.grid(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shapeCount(target) > before; }));
    // The one extra document is the earlier import; placing adds none.
    EXPECT_EQ(application->documentController().documents().size(), documents + 1);
}

} // namespace
