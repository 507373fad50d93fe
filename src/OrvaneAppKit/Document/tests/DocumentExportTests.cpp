#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/AssetCatalogWriter.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/MenuItem.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

using namespace OrvaneAppKit;
using OrvaneAppKitTests::DocumentTestFixture;
using OrvaneTestSupport::namesIn;

namespace {

class DocumentExportTest : public DocumentTestFixture {
protected:
    // "star" with a plain variant at z-order 0 and a ".fill" variant at z-order 1, both drawn.
    std::unique_ptr<OrvaneDocument> makeStar()
    {
        auto document = makeDocument();
        auto& model = *document->modelController();
        OrvaneCore::SampleSymbol::populate(model, "star");
        auto fill = OrvaneCore::SampleSymbol::populate(model, "star");
        fill->setNameSuffix(".fill");
        fill->setZOrder(1);
        document->makeWindowControllers();
        return document;
    }

    std::string contents(const std::filesystem::path& file) const
    {
        std::ifstream stream(file);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }
};

} // namespace

TEST_F(DocumentExportTest, AllVariantsExportWritesEachFileInZOrder)
{
    auto document = makeStar();
    const auto exportFolder = folder / "Exported";
    const auto files = document->symbolFileExports(exportFolder, std::nullopt);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].url.filename(), "star.svg");
    EXPECT_EQ(files[1].url.filename(), "star.fill.svg");

    document->exportSymbols(exportFolder, OrvaneCore::SFTemplateVersion::sfSymbols7, true);
    EXPECT_TRUE(document->hasBackgroundWork());
    // A second job while one runs only beeps.
    document->exportSymbols(folder / "Second", OrvaneCore::SFTemplateVersion::sfSymbols7, true);
    EXPECT_EQ(beeps, 1);
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_FALSE(std::filesystem::exists(folder / "Second"));
    EXPECT_EQ(namesIn(exportFolder), (std::vector<std::string> {"star.fill.svg", "star.svg"}));
    EXPECT_NE(contents(exportFolder / "star.svg").find("<svg"), std::string::npos);
    EXPECT_EQ(window->activities, (std::vector<bool> {false}));
    EXPECT_EQ(window->ended, 1);
    EXPECT_TRUE(window->shown.empty());
}

// Artwork export puts its files in place only once every one is ready: stopped from the window's
// progress display, whether its jobs were still running or had all finished and only their
// results were on the way, it leaves nothing in the folder.
TEST_F(DocumentExportTest, AStoppedArtworkExportWritesNothing)
{
    auto document = makeStar();
    const auto all = document->modelController()->alternates()->all();
    const std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> alternates(all.begin(), all.end());
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto exportFolder = folder / ("Stopped " + std::to_string(attempt));
        document->exportPNGArtwork(exportFolder, alternates, true, 72);
        ASSERT_TRUE(window->canceller);
        // Later attempts give the jobs time to finish before the stop reaches them.
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 50));
        window->canceller();
        ASSERT_TRUE(finishBackgroundWork(*document));
        EXPECT_TRUE(namesIn(exportFolder).empty()) << "attempt " << attempt;
    }
    EXPECT_EQ(window->ended, 5);
}

TEST_F(DocumentExportTest, CurrentVariantExportWritesTheChosenFile)
{
    auto document = makeStar();
    document->exportSymbols(folder / "chosen.svg", OrvaneCore::SFTemplateVersion::sfSymbols6, false);
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_NE(contents(folder / "chosen.svg").find("<svg"), std::string::npos);

    // A folder that cannot be written: one row naming the file.
    document->exportSymbols(
        folder / "missing" / "chosen.svg", OrvaneCore::SFTemplateVersion::sfSymbols6, false);
    ASSERT_TRUE(finishBackgroundWork(*document));
    ASSERT_EQ(window->shown.size(), 1u);
    EXPECT_EQ(window->shown[0].title, "Couldn\u2019t export \u201cchosen.svg\u201d");
}

TEST_F(DocumentExportTest, ReportListsWarningsBeforeFailures)
{
    using Kind = SymbolFileExport::Outcome::FailureKind::Kind;
    std::vector<SymbolFileExport::Outcome> outcomes(2);
    outcomes[0].failure
        = SymbolFileExport::Outcome::FailureKind {Kind::nothingExported, "/out/a.svg", "a.svg", {}};
    outcomes[1].warnings = {"Layer 2 is empty"};
    const auto rows = OrvaneDocument::exportReport(outcomes, "/out");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (OrvaneWarning {"Exported \u201cout\u201d with warnings", "Layer 2 is empty"}));
    EXPECT_EQ(rows[1],
        (OrvaneWarning {"Nothing was exported",
            "The symbol couldn\u2019t be compiled for export, so \u201ca.svg\u201d was not written."}));
}

TEST_F(DocumentExportTest, NamesFromTheDocumentNeverWriteOutsideTheFolder)
{
    auto document = makeStar();
    document->modelController()->document()->setSymbolName("../escaped");
    const auto exportFolder = folder / "inside" / "Exported";
    document->exportSymbols(exportFolder, OrvaneCore::SFTemplateVersion::sfSymbols7, true);
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_TRUE(namesIn(exportFolder).empty());
    EXPECT_EQ(namesIn(folder / "inside"), (std::vector<std::string> {"Exported"}));
    ASSERT_EQ(window->shown.size(), 2u);
    EXPECT_EQ(window->shown[0].title, "Couldn\u2019t export \u201c../escaped.svg\u201d");

    std::vector<std::string> warnings;
    std::vector<OrvaneWarning> failures;
    document->writeSymbolFiles(exportFolder, std::nullopt, warnings, failures);
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_TRUE(namesIn(exportFolder).empty());
}

TEST_F(DocumentExportTest, SyncWritesOneSetPerVariantAndRecordsIt)
{
    auto document = makeStar();
    const auto catalog = folder / "Assets.xcassets";
    chosenCatalog = catalog;
    std::filesystem::create_directories(catalog);
    EXPECT_FALSE(document->hasAssetCatalog());
    document->syncToAssetCatalog();
    EXPECT_TRUE(document->hasAssetCatalog());
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_TRUE(window->shown.empty()) << window->shown.front().title << ": " << window->shown.front().detail;
    EXPECT_EQ(namesIn(catalog),
        (std::vector<std::string> {"Contents.json", "star.fill.symbolset", "star.symbolset"}));
    EXPECT_EQ(namesIn(catalog / "star.fill.symbolset"),
        (std::vector<std::string> {"Contents.json", "star.fill.svg"}));
    const auto manifest = nlohmann::json::parse(contents(catalog / "star.symbolset" / "Contents.json"));
    EXPECT_EQ(manifest["symbols"][0]["filename"], "star.svg");
    EXPECT_FALSE(document->assetCatalogNeedsSync());
    EXPECT_EQ(window->activities, (std::vector<bool> {true}));

    // A change of the output settings alone makes it need a sync; changing back undoes that.
    OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet::threeSmallWeights);
    EXPECT_TRUE(document->assetCatalogNeedsSync());
    OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet::allWeights);
    EXPECT_FALSE(document->assetCatalogNeedsSync());

    // The presentation is not part of what is synced; an edit is, and undoing it does not clear it.
    document->storePresentation(OrvaneCore::PresentationContext {}, true);
    EXPECT_FALSE(document->assetCatalogNeedsSync());
    document->undoManager().beginUndoGrouping();
    document->modelController()->shapes()->all().front()->setName("Moved");
    document->undoManager().endUndoGrouping();
    EXPECT_TRUE(document->assetCatalogNeedsSync());
    document->undoManager().undo();
    EXPECT_TRUE(document->assetCatalogNeedsSync());

    // The second sync goes to the linked catalog without asking.
    chosenCatalog.reset();
    document->syncToAssetCatalog();
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_FALSE(document->assetCatalogNeedsSync());
}

// A document file can name any folder as its catalog. One that is no asset catalog is not used: the
// sync asks for a catalog instead, and the folder named and the files in it stay as they were.
TEST_F(DocumentExportTest, ALinkReadFromADocumentIsUsedOnlyWhenItIsAnAssetCatalog)
{
    const auto projects = folder / "Projects";
    std::filesystem::create_directories(projects / "star.symbolset");
    std::ofstream(projects / "star.symbolset" / "notes.txt") << "mine";
    std::ofstream(folder / "plain-file.xcassets") << "not a folder";
    const auto catalog = folder / "Assets.xcassets";
    std::filesystem::create_directories(catalog);

    for (const auto& linked : {projects, folder / "plain-file.xcassets", folder / "Missing.xcassets"}) {
        auto source = makeStar();
        auto model = source->modelController()->document();
        model->setAssetCatalogBookmark(platform::dataFromString(linked.string()));
        model->setAssetCatalogPath(linked.string());
        auto document = makeDocument();
        document->readFromPackage(source->packageForSaving());
        document->makeWindowControllers();
        ASSERT_TRUE(document->hasAssetCatalog()) << linked;
        EXPECT_EQ(document->resolvedAssetCatalogURL(), std::nullopt) << linked;

        // Cancelling the chooser does nothing; choosing a catalog links and syncs it.
        chosenCatalog.reset();
        document->syncToAssetCatalog();
        EXPECT_FALSE(document->hasBackgroundWork()) << linked;
        chosenCatalog = catalog;
        document->syncToAssetCatalog();
        ASSERT_TRUE(finishBackgroundWork(*document));
        EXPECT_EQ(document->resolvedAssetCatalogURL(), catalog) << linked;
        EXPECT_EQ(namesIn(projects), (std::vector<std::string> {"star.symbolset"})) << linked;
        EXPECT_EQ(namesIn(projects / "star.symbolset"), (std::vector<std::string> {"notes.txt"})) << linked;
        EXPECT_EQ(contents(folder / "plain-file.xcassets"), "not a folder");
        EXPECT_FALSE(std::filesystem::exists(folder / "Missing.xcassets"));
    }
    EXPECT_EQ(namesIn(catalog / "star.symbolset"), (std::vector<std::string> {"Contents.json", "star.svg"}));
}

// A sync replaces only what a sync wrote into a set's folder (its manifest and the files that
// lists); anything else there is kept, and a set whose file name is taken by such an item is
// refused with the reason rather than overwrite it.
TEST_F(DocumentExportTest, ASyncKeepsWhatItDidNotWriteInASetsFolder)
{
    const auto catalog = folder / "Assets.xcassets";
    const auto set = catalog / "star.symbolset";
    const AssetCatalogWriter::Symbolset star {"star", {{"star.svg", "<svg/>"}}, {{"star.svg", {}, {}}}};
    const auto writeStar = [&] { return AssetCatalogWriter::write({star}, catalog); };

    // A set a sync wrote, listing an older file, with a note and a folder of the user's added.
    std::filesystem::create_directories(set / "Sketches");
    std::ofstream(set / "Sketches" / "a.txt") << "sketch";
    std::ofstream(set / "notes.txt") << "mine";
    std::ofstream(set / "star-old.svg") << "old";
    std::ofstream(set / "Contents.json")
        << R"({"symbols":[{"filename":"star-old.svg"},{"filename":"../x"}]})";
    EXPECT_TRUE(writeStar().empty());
    EXPECT_EQ(
        namesIn(set), (std::vector<std::string> {"Contents.json", "Sketches", "notes.txt", "star.svg"}));
    EXPECT_EQ(contents(set / "notes.txt"), "mine");
    EXPECT_EQ(contents(set / "Sketches" / "a.txt"), "sketch");
    EXPECT_EQ(contents(set / "star.svg"), "<svg/>");
    // Its own files are replaced on the next sync, the user's still kept.
    EXPECT_TRUE(writeStar().empty());
    EXPECT_EQ(
        namesIn(set), (std::vector<std::string> {"Contents.json", "Sketches", "notes.txt", "star.svg"}));

    // A name the set writes, held by what no sync wrote: refused, and the folder left as it is.
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"a file of the user's named as the template",
            [&] { std::ofstream(set / "star.svg") << "the user's"; }},
        {"a manifest that is a folder", [&] { std::filesystem::create_directories(set / "Contents.json"); }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(set);
        std::filesystem::create_directories(set);
        std::ofstream(set / "notes.txt") << "mine";
        c.prepare();
        const auto before = namesIn(set);
        const auto failures = writeStar();
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].title, "Couldn\u2019t export \u201cstar.symbolset\u201d") << c.what;
        EXPECT_NE(failures[0].detail.find("which no sync wrote"), std::string::npos) << failures[0].detail;
        EXPECT_EQ(namesIn(set), before) << c.what;
        EXPECT_EQ(contents(set / "notes.txt"), "mine") << c.what;
    }
    // No staging or backup folder is left beside the sets.
    for (const auto& name : namesIn(catalog))
        EXPECT_FALSE(name.starts_with(".")) << name;
}

TEST_F(DocumentExportTest, FailingVariantKeepsItsOldSetAndUnsafeNamesAreRefused)
{
    auto document = makeStar();
    const auto catalog = folder / "Assets.xcassets";
    std::filesystem::create_directories(catalog / "star.fill.symbolset");
    std::ofstream(catalog / "star.fill.symbolset" / "old.svg") << "old";
    const auto plans = document->assetCatalogVariantPlans();
    ASSERT_EQ(plans.size(), 2u);
    const std::vector<OrvaneDocument::SyncResult> results {{"<svg/>", {"a warning"}}, {std::nullopt, {}}};
    auto [warnings, failures] = OrvaneDocument::writeAssetCatalog(plans, results, catalog);
    EXPECT_EQ(warnings, (std::vector<std::string> {"a warning"}));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].title, "Nothing was exported");
    EXPECT_EQ(namesIn(catalog / "star.fill.symbolset"), (std::vector<std::string> {"old.svg"}));
    EXPECT_EQ(namesIn(catalog / "star.symbolset"), (std::vector<std::string> {"Contents.json", "star.svg"}));

    // A set named to climb out of the catalog is refused and nothing beside the catalog changes.
    std::filesystem::create_directories(folder / "victim.symbolset");
    const auto refused
        = AssetCatalogWriter::write({{"../victim", {{"x.svg", "<svg/>"}}, {{"x.svg", {}, {}}}}}, catalog);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].title, "Couldn\u2019t export \u201c../victim\u201d");
    EXPECT_TRUE(std::filesystem::exists(folder / "victim.symbolset"));
    EXPECT_TRUE(AssetCatalogWriter::write({{"star", {{"../x.svg", "<svg/>"}}, {}}}, catalog).size() == 1);
    EXPECT_EQ(namesIn(catalog / "star.symbolset"), (std::vector<std::string> {"Contents.json", "star.svg"}));
}

TEST_F(DocumentExportTest, SyncMenuItemFollowsTheLinkAndTheBackgroundJob)
{
    auto document = makeStar();
    platform::MenuItem item("", "syncToAssetCatalog:");
    EXPECT_TRUE(document->validateMenuItem(item));
    EXPECT_EQ(item.title(), "Sync to Asset Catalog\u2026");
    document->linkAssetCatalog(folder / "Assets.xcassets");
    EXPECT_TRUE(document->isDocumentEdited());
    document->exportSymbols(folder / "out", OrvaneCore::SFTemplateVersion::sfSymbols7, true);
    EXPECT_FALSE(document->validateMenuItem(item));
    EXPECT_EQ(item.title(), "Sync to Asset Catalog");
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_TRUE(document->validateMenuItem(item));
}

TEST_F(DocumentExportTest, ClosingStopsTheCompileButLetsAnExportFinish)
{
    auto document = makeStar();
    auto store = CompiledSymbolStore::of(document->ensureViewModel().compileHost());
    const auto exportFolder = folder / "Exported";
    document->exportSymbols(exportFolder, OrvaneCore::SFTemplateVersion::sfSymbols7, true);
    document->close();
    EXPECT_TRUE(store->isClosed());
    EXPECT_TRUE(document->isClosed());
    document.reset();
    ASSERT_TRUE(pumpUntil([&] {
        return std::filesystem::exists(exportFolder / "star.svg")
            && std::filesystem::exists(exportFolder / "star.fill.svg");
    }));
    // Let the job's completion run and find the document gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue->runUntilIdle();
    EXPECT_EQ(namesIn(exportFolder), (std::vector<std::string> {"star.fill.svg", "star.svg"}));
}

TEST_F(DocumentExportTest, ChoosingACatalogLinksOnlyAnAcceptedChoiceAndClearingIsNoUndoStep)
{
    auto document = makeStar();
    const auto catalog = folder / "Assets.xcassets";
    std::filesystem::create_directories(catalog);
    struct Case {
        std::optional<std::filesystem::path> chosen;
        bool links;
    };
    const std::vector<Case> cases {{std::nullopt, false}, {catalog.parent_path(), false}, {catalog, true}};
    for (const auto& c : cases) {
        chosenCatalog = c.chosen;
        document->chooseAndLinkAssetCatalog();
        EXPECT_EQ(document->hasAssetCatalog(), c.links) << (c.chosen ? c.chosen->string() : "cancelled");
    }
    EXPECT_EQ(document->resolvedAssetCatalogURL(), catalog);
    EXPECT_TRUE(namesIn(catalog).empty()) << "linking writes nothing";

    document->updateChangeCount(platform::Document::Change::cleared);
    document->undoManager().removeAllActions();
    document->unlinkAssetCatalog();
    EXPECT_FALSE(document->hasAssetCatalog());
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(document->undoManager().canUndo()) << "the unlink is no undo step";
    document->updateChangeCount(platform::Document::Change::cleared);
    document->unlinkAssetCatalog();
    EXPECT_FALSE(document->isDocumentEdited()) << "nothing to clear";
}
