#include "OrvaneAppKit/Document/AssetCatalogChoice.h"
#include "OrvaneAppKit/Document/OrvaneDocumentController.h"
#include "OrvaneAppKit/Document/SymbolExportChoices.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/Alert.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/MenuItem.h"

using namespace OrvaneAppKit;
using OrvaneAppKitTests::DocumentTestFixture;

namespace {

// Gives these tests a suite name of their own; set-up and helpers come from the fixture.
class DocumentCommandsTest : public DocumentTestFixture { };

// Answers each request as a cancelled panel would, at once and with no location, so a test that
// reaches a panel does not wait for a user.
class NoPanels : public platform::FilePanelPresenter {
public:
    void chooseDocumentToOpen(Completion completion) override { completion(std::nullopt); }
    void chooseSaveLocation(const std::string&, const void*, Completion completion) override
    {
        completion(std::nullopt);
    }
};

} // namespace

TEST(SymbolExportChoicesTest, ScopeFormatAndNaming)
{
    const auto single = SymbolExportChoices::make("star", "star", 1, std::nullopt);
    EXPECT_FALSE(single.scopeItems);
    // Asking for all variants has no effect with one file: there are no scope items, so the answer
    // is still a single SVG.
    EXPECT_EQ(single.naming(true),
        (SymbolExportChoices::Naming {"star.svg", SymbolExportChoices::Destination::svgFile}));
    EXPECT_EQ(single.initialFormatIndex, 0);

    // Two is the smallest count that brings up the scope menu. The symbol name and the current
    // base name differ here, so the checks show which one each scope uses.
    const auto several = SymbolExportChoices::make("star", "star.fill", 2, "sfSymbols6");
    ASSERT_TRUE(several.scopeItems);
    EXPECT_EQ((*several.scopeItems)[0], "Export Current Variant (star.fill)");
    EXPECT_EQ((*several.scopeItems)[1], "Export All Variants (2)");
    EXPECT_EQ(several.naming(true),
        (SymbolExportChoices::Naming {"star", SymbolExportChoices::Destination::folder}));
    EXPECT_EQ(several.naming(false).proposedName, "star.fill.svg");
    EXPECT_EQ(several.initialFormatIndex, 1);
    EXPECT_EQ(several.formatItems[1], "SF Symbols 6 (compatible with macOS 15)");
    EXPECT_EQ(SymbolExportChoices::make("s", "s", 1, "sfSymbols7").initialFormatIndex, 0);
    // A version the code does not know opens the menu on the first format, just like a missing
    // setting.
    EXPECT_EQ(SymbolExportChoices::make("s", "s", 1, "sfSymbols8").initialFormatIndex, 0);
    EXPECT_EQ(SymbolExportChoices::templateVersion(1), OrvaneCore::SFTemplateVersion::sfSymbols6);
    EXPECT_EQ(SymbolExportChoices::templateVersion(0), OrvaneCore::SFTemplateVersion::sfSymbols7);
}

TEST_F(DocumentCommandsTest, AVariantWithoutAlternatesCountsButWritesNothing)
{
    auto document = makeDocument();
    OrvaneCore::SampleSymbol::populate(*document->modelController(), "star");
    // This second variant is given a z-order but no alternates. It raises the count offered in the
    // menu to two, yet there is nothing in it to write, so the list of exports below holds one
    // file.
    document->modelController()->variants()->newObject(
        std::nullopt, [](OrvaneCore::VariantModel& variant) { variant.setZOrder(5); });
    const auto choices = document->symbolExportChoices();
    ASSERT_TRUE(choices.scopeItems);
    EXPECT_EQ((*choices.scopeItems)[1], "Export All Variants (2)");
    EXPECT_EQ(document->symbolFileExports(folder / "out", std::nullopt).size(), 1u);
}

TEST_F(DocumentCommandsTest, ExportCommandRunsTheChosenExport)
{
    auto document = [&] {
        OrvaneDocument::Services services;
        services.defaults = &defaults;
        // Stands in for the panel and answers before returning, so the export is already under way
        // when performAction() comes back.
        services.exportPanel = [this](const SymbolExportChoices& choices, auto completion) {
            EXPECT_EQ(choices.naming(false).proposedName, "star.svg");
            completion(SymbolExportChoices::Answer {folder / "picked.svg", 1, false});
        };
        return std::make_unique<OrvaneDocument>(std::move(services));
    }();
    OrvaneCore::SampleSymbol::populate(*document->modelController(), "star");
    platform::MenuItem item("Export", "exportSFSymbol:");
    EXPECT_TRUE(document->validateMenuItem(item));
    EXPECT_TRUE(document->performAction("exportSFSymbol:", &item));
    // The command is refused while the export is still pending, so this check must come before the
    // background work is finished.
    EXPECT_FALSE(document->validateMenuItem(item));
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_TRUE(std::filesystem::exists(folder / "picked.svg"));
}

TEST_F(DocumentCommandsTest, ScriptsCanOpenADocumentWithoutAWindow)
{
    auto source = makeDocument();
    OrvaneCore::SampleSymbol::populate(*source->modelController(), "star");
    const auto file = folder / "star.orv";
    // The controller opens documents from disk, so the sample is first written as a real file.
    platform::DocumentContainer::write(
        source->packageForSaving(), file, platform::DocumentContainer::Format::singleFile);

    platform::HeadlessAlertPresenter alerts;
    NoPanels panels;
    // Counts across all documents the factory makes. The factory captures it by reference, so it
    // is declared before the controller and outlives it.
    int windows = 0;
    OrvaneDocumentController controller(
        [&] {
            OrvaneDocument::Services services;
            services.defaults = &defaults;
            services.windowFactory = [&](OrvaneDocument&) {
                ++windows;
                return std::make_shared<OrvaneAppKitTests::RecordingWindow>();
            };
            return std::make_unique<OrvaneDocument>(std::move(services));
        },
        defaults, alerts, panels);
    // The last argument suppresses the window even though the second one is true, as the count of
    // zero shows.
    auto* hidden = controller.openDocument(file, true, false);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(windows, 0);
    // The same pointer comes back because the file is already open; no second document is made for
    // it.
    EXPECT_EQ(controller.openDocument(file, false), hidden);
    EXPECT_EQ(windows, 0);
    // Opened again by the user, the same document now gets its window, once.
    EXPECT_EQ(controller.openDocument(file, true), hidden);
    EXPECT_EQ(controller.openDocument(file, true), hidden);
    EXPECT_EQ(windows, 1);
    // A file that does not exist gives a null document.
    EXPECT_FALSE(controller.openDocument(folder / "missing.orv", true));
}

TEST_F(DocumentCommandsTest, OnlyAssetCatalogsCanBeChosenWhileOtherFoldersStayBrowsable)
{
    std::filesystem::create_directories(folder / "Project" / "Assets.xcassets");
    std::filesystem::create_directories(folder / "Project" / "Sources");
    EXPECT_TRUE(AssetCatalogChoice::shouldEnable(folder / "Project" / "Assets.xcassets"));
    // An ordinary folder is enabled so that the user can go through it to a catalog, but
    // validate() below refuses it as the choice itself.
    EXPECT_TRUE(AssetCatalogChoice::shouldEnable(folder / "Project" / "Sources"));
    EXPECT_FALSE(AssetCatalogChoice::shouldEnable(folder / "Project" / "missing"));
    // validate() returns an error or nothing, so false here means the catalog is accepted.
    EXPECT_FALSE(AssetCatalogChoice::validate(folder / "Project" / "Assets.xcassets"));
    const auto refusal = AssetCatalogChoice::validate(folder / "Project" / "Sources");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->description, "That isn\u2019t an asset catalog.");

    // A folder that is not a catalog links nothing, nor does a link named as a catalog that leads
    // to one.
    const auto link = folder / "Project" / "link.xcassets";
    // The link has the right extension but leads to an ordinary folder, so a check of the name
    // alone would wrongly accept it.
    std::filesystem::create_directory_symlink(folder / "Project" / "Sources", link);
    EXPECT_TRUE(AssetCatalogChoice::validate(link));
    EXPECT_FALSE(AssetCatalogChoice::isExistingAssetCatalog(link));
    for (const auto& chosen : {folder / "Project" / "Sources", link}) {
        // A new document for each choice keeps the result of the first from affecting the second.
        auto document = makeDocument();
        chosenCatalog = chosen;
        document->syncToAssetCatalog();
        EXPECT_FALSE(document->hasAssetCatalog()) << chosen;
        // No background work may remain either, which shows that the refusal happens before a sync
        // is started.
        EXPECT_FALSE(document->hasBackgroundWork()) << chosen;
    }
    // Covers both passes, since the link leads to this same folder: anything written through it
    // would show up here.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Project" / "Sources"));
}
