// The symbol library in the running editor with the three icon-source programs installed, as the
// build tree's manifests announce them: the pop-up lists the four sources; Iconify, Material
// Symbols and Phosphor, their base addresses pointing at the loopback server that serves the
// fixtures, each search and draw their thumbnails; a three-weight Material icon becomes a new
// document. With the real addresses unreachable, the source shows why and the window stays alive.
// Runs on the offscreen platform and, registered again, in a private X server.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/IconSourceFixtureServer.h"
#include "support/ui/UiTestDriver.h"

#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryDocumentImporter.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <cstdlib>

namespace {

using OrvaneAppKitWidgets::SymbolBrowserWindow;
using OrvaneTestSupport::UiTestDriver;

// Gives each test a loopback server with the fixtures, a registry that reads the build tree's
// manifests and a cache folder of its own. A test decides for itself whether the programs use the
// server, by calling pointProgramsAtTheFixtures or forgetSettings before it activates a source.
class EditorEndToEndIconSourcesTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    EditorEndToEndIconSourcesTest()
    {
        // The programs inherit the private settings folder; their caches go into the test's.
        if (const char* cache = std::getenv("XDG_CACHE_HOME"))
            previousCache = cache;
        // Has to be in place before a program starts, since a child process receives a copy of the
        // environment as it is at that moment. It also keeps thumbnails cached by an earlier run
        // from answering in place of the server.
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    }

    ~EditorEndToEndIconSourcesTest() override
    {
        // Restores the old value, or removes the variable if there was none, so the next test in
        // this process does not inherit a path into a deleted folder.
        previousCache ? setenv("XDG_CACHE_HOME", previousCache->c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    }

    // Writes the server's addresses into each program's own settings. Material takes two, one for
    // its metadata and one for its artwork, and both lead to the same server here.
    void pointProgramsAtTheFixtures()
    {
        setting("IconifyFeed", "IconifyAPIBaseURL", fixtures.iconifyBaseURL());
        setting("MaterialFeed", "MaterialSymbolsMetadataBaseURL", fixtures.baseURL());
        setting("MaterialFeed", "MaterialSymbolsArtworkBaseURL", fixtures.baseURL());
        setting("PhosphorFeed", "PhosphorRawFilesBaseURL", fixtures.baseURL());
    }

    static void setting(const char* program, const char* key, const std::string& value)
    {
        platform::UserDefaults::suite(program)->set(key, value);
    }

    // Removes every key from every program's settings, twelve removals in all, without matching
    // keys to programs. Addresses stored by another test would otherwise keep the programs on the
    // loopback server.
    static void forgetSettings()
    {
        for (const char* program : {"IconifyFeed", "MaterialFeed", "PhosphorFeed"}) {
            const auto defaults = platform::UserDefaults::suite(program);
            for (const char* key : {"IconifyAPIBaseURL", "MaterialSymbolsMetadataBaseURL",
                     "MaterialSymbolsArtworkBaseURL", "PhosphorRawFilesBaseURL"})
                defaults->remove(key);
        }
    }

    // Asks the condition, then lets the event loop run for 25 milliseconds, up to 800 times with
    // the default limit. The limit adds up the pauses and not the time the condition takes. The
    // condition is asked once more at the end, even after it has held, so it must be harmless to
    // repeat.
    static bool waitFor(const std::function<bool()>& done, int milliseconds = 20000)
    {
        for (int waited = 0; waited < milliseconds && !done(); waited += 25)
            settle(25);
        return done();
    }

    static std::size_t shapeCount(OrvaneAppKit::OrvaneDocument& document)
    {
        return document.modelController()->shapes()->all().size();
    }

    static std::vector<std::string> sourceNames(SymbolBrowserWindow& window)
    {
        std::vector<std::string> names;
        for (int index = 0; index < window.sourcePopup()->count(); ++index)
            names.push_back(window.sourcePopup()->itemText(index).toStdString());
        return names;
    }

    // Searches the active source and waits until the grid holds exactly the hits, every one with
    // the text in its title, and their thumbnails are drawn.
    static bool searchAndDraw(SymbolBrowserWindow& window, const QString& text, int hits)
    {
        // Selects the earlier search, so that typing replaces it and does not add to it.
        window.searchField()->selectAll();
        // Read before typing, since thumbnails may start to arrive while the text is being
        // entered.
        const int before = window.thumbnailsShown();
        UiTestDriver::typeText(*window.searchField(), text);
        // Only the part before the first hyphen is looked for in the titles: "arrow-left" gives
        // "arrow", while "home" stays whole.
        const QString word = text.section('-', 0, 0);
        return waitFor([&] {
            if (window.grid()->count() != hits || window.statusLabel()->isVisible())
                return false;
            // The count alone could be met by the previous search's rows, so each title is checked
            // as well.
            for (int row = 0; row < hits; ++row)
                if (!window.grid()->item(row)->text().contains(word))
                    return false;
            // The window's count is compared with the one from before the search. If 10 were shown
            // then and 4 hits are expected, the search is finished at 14.
            return window.thumbnailsShown() >= before + hits;
        });
    }

    // Empty when XDG_CACHE_HOME was not set before the test.
    std::optional<std::string> previousCache;
    OrvaneTestSupport::IconSourceFixtureServer fixtures {ORVANE_ICON_SOURCE_FIXTURES};
    std::unique_ptr<OrvaneAppKit::IconSourceRegistry> registry
        = std::make_unique<OrvaneAppKit::IconSourceRegistry>(
            std::vector<std::filesystem::path> {ORVANE_ICON_SOURCE_MANIFESTS});
};

// Takes the three programs through the same browser window one after another, then imports the
// Material icon as a document and checks its weights and the requests the server received.
TEST_F(EditorEndToEndIconSourcesTest, ListsSearchesAndImportsFromTheThreeProgramsOverTheLoopbackServer)
{
    // Done before the editor and the browser start, so that no program can read its settings
    // without these addresses.
    pointProgramsAtTheFixtures();
    auto application = start({});
    shown(*application);
    SymbolBrowserWindow window(*registry);
    window.setImporter(std::make_shared<OrvaneAppKitWidgets::SymbolLibraryDocumentImporter>(*application));
    window.resize(900, 600);
    window.showWindow();
    // The three programs and the built-in source make four. They are waited for because the pop-up
    // need not be complete when the window appears.
    ASSERT_TRUE(waitFor([&] { return window.sourcePopup()->count() == 4; }));
    EXPECT_EQ(sourceNames(window),
        (std::vector<std::string> {"SF Symbols", "Iconify", "Material Symbols", "Phosphor"}));

    window.activate("com.fernwick.orvane.IconifyFeed");
    // Waits for the sidebar too, so the search begins only after the source has filled in at least
    // two rows.
    ASSERT_TRUE(waitFor(
        [&] { return window.activeProvider() != nullptr && window.sidebar().model()->rowCount() >= 2; }));
    ASSERT_TRUE(searchAndDraw(window, "arrow-left", 4));
    EXPECT_TRUE(window.grid()->item(0)->text().contains("arrow-left"));
    UiTestDriver::saveScreenshot(window, OrvaneShellTests::screenshotFolder() / "icon-sources-iconify.png");

    window.activate("com.fernwick.orvane.PhosphorFeed");
    ASSERT_TRUE(waitFor([&] { return window.activeProvider() != nullptr; }));
    ASSERT_TRUE(searchAndDraw(window, "house", 3));
    UiTestDriver::saveScreenshot(window, OrvaneShellTests::screenshotFolder() / "icon-sources-phosphor.png");

    window.activate("com.fernwick.orvane.MaterialFeed");
    // Material is ready for the search only once its style pane shows as well as its provider
    // being there.
    ASSERT_TRUE(
        waitFor([&] { return window.activeProvider() != nullptr && window.stylePane()->isVisible(); }));
    ASSERT_TRUE(searchAndDraw(window, "home", 1));
    settle();
    EXPECT_EQ(window.grid()->item(0)->text(), "home");
    UiTestDriver::saveScreenshot(window, OrvaneShellTests::screenshotFolder() / "icon-sources-material.png");
    // The drawn thumbnail of Material's house, held against its reference.
    const QImage shot = UiTestDriver::screenshot(window);
    const QRect cell = window.grid()->visualItemRect(window.grid()->item(0));
    // The cell's rectangle belongs to the grid's viewport but the picture is of the whole window,
    // so the corner is mapped from one to the other.
    const QPoint origin = window.grid()->viewport()->mapTo(&window, cell.topLeft());
    // Cuts out the thumbnail alone, centred across the cell and 2 pixels below its top. In a cell
    // 100 wide, a side of 60 would start 20 pixels in. The title below it stays out of the
    // comparison.
    const QRect icon((cell.width() - SymbolBrowserWindow::thumbnailSide) / 2 + origin.x(), origin.y() + 2,
        SymbolBrowserWindow::thumbnailSide, SymbolBrowserWindow::thumbnailSide);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(shot.copy(icon), "icon-sources-material-home", 64, 0.03));

    // Import: three weights become one new document.
    const std::size_t documents = application->documentController().documents().size();
    window.grid()->setCurrentRow(0);
    ASSERT_TRUE(window.importButton()->isEnabled());
    window.importButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return application->documentController().documents().size() == documents + 1; }));
    // The controller hands out its documents by a base type, and the new one is taken to be the
    // last. The cast is unchecked and relies on the import making an OrvaneDocument.
    auto* imported = static_cast<OrvaneAppKit::OrvaneDocument*>(
        application->documentController().documents().back().get());
    // The document can be there before its drawing is, so its shapes are waited for separately.
    ASSERT_TRUE(waitFor([&] { return shapeCount(*imported) > 0; }));
    EXPECT_FALSE(window.statusLabel()->isVisible()) << window.statusLabel()->text().toStdString();
    // Each master holds its own weight's drawing.
    int distinct = 0;
    // Counts the shapes whose ultralight and black both differ from their regular. One such shape
    // is enough, since a part of an icon may look the same in two weights; if one drawing had been
    // used for all three, the count would be zero.
    for (const auto& shape : imported->modelController()->shapes()->all())
        distinct
            += shape->geometry(OrvaneCore::Weight::ultralight) != shape->geometry(OrvaneCore::Weight::regular)
                && shape->geometry(OrvaneCore::Weight::black) != shape->geometry(OrvaneCore::Weight::regular)
            ? 1
            : 0;
    EXPECT_GT(distinct, 0);
    // Counts the requests for one weight's file of the home icon. The lightest and the heaviest
    // must each have been fetched exactly once, so the import neither skips a weight nor asks for
    // it twice.
    const auto weightRequests = [&](const char* suffix) {
        return fixtures.server().count(
            std::string("/google/material-design-icons/master/symbols/web/home/materialsymbolsoutlined/home")
            + suffix);
    };
    EXPECT_EQ(weightRequests("_wght100_24px.svg"), 1);
    EXPECT_EQ(weightRequests("_wght700_24px.svg"), 1);
    settle();
    if (auto* front = application->frontmostWindow())
        UiTestDriver::saveScreenshot(
            *front->mainWindow(), OrvaneShellTests::screenshotFolder() / "icon-sources-imported.png");
    window.close();
}

// Searches each source with no server to answer, then presses Retry, and checks that the error,
// the progress and the second error follow one another while the search field goes on taking text.
TEST_F(EditorEndToEndIconSourcesTest, WithoutANetworkEachSourceSaysSoAndNothingHangs)
{
    // The programs' own addresses, the public hosts, which this machine cannot reach.
    forgetSettings();
    auto application = start({});
    shown(*application);
    SymbolBrowserWindow window(*registry);
    window.resize(900, 600);
    window.showWindow();
    ASSERT_TRUE(waitFor([&] { return window.sourcePopup()->count() == 4; }));
    for (const char* id : {"com.fernwick.orvane.IconifyFeed", "com.fernwick.orvane.MaterialFeed",
             "com.fernwick.orvane.PhosphorFeed"}) {
        window.activate(id);
        ASSERT_TRUE(waitFor([&] { return window.activeProvider() != nullptr; })) << id;
        window.searchField()->selectAll();
        UiTestDriver::typeText(*window.searchField(), "home");
        ASSERT_TRUE(waitFor(
            [&] {
                return window.statusLabel()->isVisible()
                    && window.statusLabel()->text().contains("network error");
            },
            // Beyond the transfers' time-out, should a resolver never answer.
            90000))
            << id << ": " << window.statusLabel()->text().toStdString();
        EXPECT_EQ(window.grid()->count(), 0);
        // Retry shows that it tries again before the same answer comes back.
        ASSERT_TRUE(window.retryButton() && window.retryButton()->isVisible()) << id;
        UiTestDriver::click(*window.retryButton(), window.retryButton()->rect().center());
        // Kept short, because the next checks look at the state between the click and the new
        // answer; after a longer pause the error could be back already.
        settle(100);
        EXPECT_FALSE(window.retryButton()->isVisible()) << id << ": Retry stays while it tries";
        EXPECT_FALSE(window.statusLabel()->text().contains("network error"))
            << id << ": no progress before the answer: " << window.statusLabel()->text().toStdString();
        // The string_view makes this a comparison of the text, where two char pointers would
        // compare addresses. One source's progress line is enough for the picture.
        if (std::string_view(id) == "com.fernwick.orvane.IconifyFeed") {
            EXPECT_TRUE(OrvaneShellTests::matchesReference(
                UiTestDriver::screenshot(*window.statusLabel()), "icon-sources-retrying"));
        }
        // Waits for the error and the button together, since both were gone while the source was
        // trying again.
        ASSERT_TRUE(waitFor(
            [&] {
                return window.statusLabel()->text().contains("network error")
                    && window.retryButton()->isVisible();
            },
            90000))
            << id << ": " << window.statusLabel()->text().toStdString();
        // The window still answers: the search field takes more text at once.
        UiTestDriver::typeText(*window.searchField(), "s");
        settle(50);
        // The field still held "home", so one more letter gives "homes"; a retry that cleared or
        // selected the text would give something else.
        EXPECT_EQ(window.searchField()->text(), "homes");
    }
    UiTestDriver::saveScreenshot(window, OrvaneShellTests::screenshotFolder() / "icon-sources-offline.png");
    // The loopback server runs in this test too, so an empty list shows that the fixture addresses
    // were really forgotten and the errors did not come from it.
    EXPECT_TRUE(fixtures.server().requests().empty());
    window.close();
}

} // namespace
