/*
 * Checks the preview bundles CarSymbolPreviewRenderer keeps on disk: which folder a key gets, what
 * is written there and when it is deleted. Each test works in its own temporary directory and
 * compares the folder names left under the root, so leftovers count as failures too. The build
 * test follows a SymbolBuild from prepareSymbol through run on another thread to adopt, and also
 * lets builds be dropped or outlive their renderer.
 */
#include "SyntheticCatalog.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/PreviewCatalog/CarSymbolPreviewRenderer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace OrvaneAppKit;
using OrvaneAppKit::TestSupport::SyntheticCatalog;
using OrvaneTestSupport::namesIn;
using OrvaneTestSupport::TemporaryDirectory;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// writeBundle stores the bytes as they are given, so these three do for tests that are about
// folders only.
const std::vector<std::uint8_t> catalog {'c', 'a', 'r'};

// Regular in the small scale exists in the preview template and for both donors of the pair
// template, so this one master is enough for either kind of build.
CarBuilder::Master regularMaster()
{
    return {OrvaneCore::SFGlyphWeight::regular, OrvaneCore::Scale::small, "<svg/>", 1, 2, 3, 4, 5, 6, 7};
}

} // namespace

TEST(CarSymbolPreviewRendererTest, KeysKeepTheirLettersAndDigits)
{
    // Letters and digits are meant in the Unicode sense: "ß", the Arabic digit and the ideographs
    // stay, while the middle dot and the spaces go. A byte that is not valid UTF-8 is dropped and
    // the text after it kept. That literal is in two pieces because "\xFFa" would be read as one
    // hexadecimal escape.
    const std::pair<std::string_view, std::string_view> cases[] {
        {"preview12-Alternate/5C1D", "preview12Alternate5C1D"},
        {"scripting-render", "scriptingrender"},
        {"Größe·٣ 名前!", "Größe٣名前"},
        {"--/.", ""},
        {"\xFF"
         "a",
            "a"},
    };
    for (const auto& [key, sanitised] : cases)
        EXPECT_EQ(CarSymbolPreviewRenderer::sanitisedKey(key), sanitised) << key;
}

TEST(CarSymbolPreviewRendererTest, ABundleHoldsTheCatalogAndItsPropertyList)
{
    const TemporaryDirectory temporary;
    CarSymbolPreviewRenderer renderer(temporary / "previews");
    const auto bundle = renderer.writeBundle(catalog, "preview12-Alternate/5C1D", 7);
    ASSERT_TRUE(bundle);
    // The folder is the sanitised key, a hyphen and the serial. The root did not exist before;
    // writing the bundle creates it.
    EXPECT_EQ(bundle->path, temporary / "previews" / "preview12Alternate5C1D-7" / "Preview.bundle");
    // The serial is part of the identifier as well, so bundles with different serials never share
    // one.
    EXPECT_EQ(bundle->identifier, "com.orvane.symbolpreview.b7");
    EXPECT_EQ(contents(bundle->catalogPath()), "car");
    EXPECT_EQ(contents(bundle->infoPath()),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "\t<key>CFBundleIdentifier</key>\n\t<string>com.orvane.symbolpreview.b7</string>\n"
        "\t<key>CFBundleName</key>\n\t<string>SymbolPreview</string>\n"
        "\t<key>CFBundlePackageType</key>\n\t<string>BNDL</string>\n"
        "\t<key>CFBundleInfoDictionaryVersion</key>\n\t<string>6.0</string>\n"
        "</dict>\n</plist>\n");
    EXPECT_EQ(namesIn(bundle->path / "Contents"), (std::vector<std::string> {"Info.plist", "Resources"}));
}

TEST(CarSymbolPreviewRendererTest, EachKeyKeepsOnlyItsNewestBundle)
{
    const TemporaryDirectory temporary;
    const auto root = temporary / "previews";
    CarSymbolPreviewRenderer renderer(root);
    ASSERT_TRUE(renderer.writeBundle(catalog, "preview-A", 1));
    ASSERT_TRUE(renderer.writeBundle(catalog, "previewA", 2));
    // The third write replaces serial 1, the earlier bundle of the very same key, and leaves
    // serial 2 alone although its sanitised key is equal.
    ASSERT_TRUE(renderer.writeBundle(catalog, "preview-A", 3));
    // Keys that sanitise alike are separate slots; their serials keep them apart on disk.
    EXPECT_EQ(namesIn(root), (std::vector<std::string> {"previewA-2", "previewA-3"}));
    EXPECT_EQ(renderer.directory("preview-A"), root / "previewA-3");
    EXPECT_EQ(renderer.directory("previewA"), root / "previewA-2");

    // Nothing of this key survives sanitising, so its folder is just the hyphen and the serial.
    // The slot is still found under the key as it was passed in.
    ASSERT_TRUE(renderer.writeBundle(catalog, "?!", 4));
    EXPECT_EQ(renderer.directory("?!"), root / "-4");

    // Both the folders and the record of them go, but the renderer stays usable: the next write
    // makes the root again.
    renderer.removeAllBundles();
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_EQ(renderer.directory("preview-A"), std::nullopt);
    ASSERT_TRUE(renderer.writeBundle(catalog, "preview-A", 5));
    EXPECT_EQ(namesIn(root), (std::vector<std::string> {"previewA-5"}));
}

TEST(CarSymbolPreviewRendererTest, AFailedWriteLeavesNothingAndKeepsTheSlot)
{
    const TemporaryDirectory temporary;
    const auto root = temporary / "previews";
    CarSymbolPreviewRenderer renderer(root);
    ASSERT_TRUE(renderer.writeBundle(catalog, "key", 1));
    // A file where the build's folder would go stops its folders from being made.
    std::ofstream(root / "key-2") << "in the way";
    EXPECT_FALSE(renderer.writeBundle(catalog, "key", 2));
    // The clean-up after the failure also removes the file that was in the way, since it stood at
    // the build's own path. The bundle of serial 1 is untouched and remains the key's.
    EXPECT_EQ(namesIn(root), (std::vector<std::string> {"key-1"}));
    EXPECT_EQ(renderer.directory("key"), root / "key-1");

    // A root that is a file makes every build fail.
    std::ofstream(temporary / "file") << "x";
    CarSymbolPreviewRenderer blocked(temporary / "file");
    EXPECT_FALSE(blocked.writeBundle(catalog, "key", 3));
    EXPECT_EQ(blocked.directory("key"), std::nullopt);
}

TEST(CarSymbolPreviewRendererTest, SymbolsAreBuiltIntoBundlesUnderFreshNames)
{
    const TemporaryDirectory temporary;
    CarSymbolPreviewRenderer renderer(temporary / "previews");
    const auto templateData = std::optional(SyntheticCatalog::previewTemplate().bytes());
    // Both calls use one key and equal masters, yet each must give a new name.
    const auto first = renderer.loadSymbol({regularMaster()}, "preview", std::nullopt, templateData);
    const auto second = renderer.loadSymbol({regularMaster()}, "preview", std::nullopt, templateData);
    ASSERT_TRUE(first && second);
    EXPECT_NE((*first)->name, (*second)->name);
    EXPECT_EQ((*second)->name.size(), 15U);
    // The name handed back has to occur in the written catalog, or looking the symbol up by it
    // would find nothing.
    EXPECT_NE(contents((*second)->bundle.catalogPath()).find((*second)->name), std::string::npos);
    // The second load deleted the first bundle even though first is still held: a symbol reference
    // keeps its name and paths readable, not its files on disk.
    EXPECT_FALSE(std::filesystem::exists((*first)->bundle.path));

    // A missing template, or one that does not build, gives no symbol and writes nothing.
    EXPECT_FALSE(renderer.loadSymbol({regularMaster()}, "other", std::nullopt, std::nullopt));
    EXPECT_FALSE(
        renderer.loadSymbol({regularMaster()}, "other", std::nullopt, std::vector<std::uint8_t> {1, 2, 3}));
    EXPECT_EQ(renderer.directory("other"), std::nullopt);

    const auto pair = renderer.loadReplacePair(
        {regularMaster()}, {regularMaster()}, "animation", SyntheticCatalog::pairTemplate().bytes());
    ASSERT_TRUE(pair);
    // A pair is one catalog in one bundle with two names in it, so both symbols point to the same
    // place.
    EXPECT_EQ(pair->first->bundle, pair->second->bundle);
    EXPECT_EQ(pair->first->name.substr(0, 4), "orvf");
    EXPECT_EQ(pair->second->name.substr(0, 4), "orvt");
    EXPECT_FALSE(renderer.loadReplacePair({regularMaster()}, {regularMaster()}, "animation", std::nullopt));
}

// A build prepared on the main thread and run on another writes only its own folder: the key keeps
// its bundle until the build is adopted, and a build dropped unadopted, or one that outlives its
// renderer, deletes what it wrote.
TEST(CarSymbolPreviewRendererTest, ABuildRunElsewhereIsTheKeysOnlyOnceAdopted)
{
    const TemporaryDirectory temporary;
    const auto root = temporary / "previews";
    const auto templateData = std::optional(SyntheticCatalog::previewTemplate().bytes());
    // The thread is joined before the lambda returns, so ran and the build are used by one thread
    // at a time and may be captured by reference.
    const auto run = [&](SymbolBuild& build, const std::optional<PreviewTemplates::Bytes>& data) {
        bool ran = false;
        std::thread([&] { ran = build.run({regularMaster()}, std::nullopt, data); }).join();
        return ran;
    };
    // Held by pointer so that the renderer can be destroyed halfway through the test, while a
    // build made by it is still around.
    auto renderer = std::make_unique<CarSymbolPreviewRenderer>(root);
    const auto shown = renderer->loadSymbol({regularMaster()}, "preview", std::nullopt, templateData);
    ASSERT_TRUE(shown);
    const auto shownFolder = renderer->directory("preview");

    auto adopted = renderer->prepareSymbol("preview");
    // The folder is settled when the build is prepared, before anything is written to it.
    EXPECT_EQ(adopted.directory(), root / ("preview-" + std::to_string(adopted.serial())));
    ASSERT_TRUE(run(adopted, templateData));
    EXPECT_EQ(renderer->directory("preview"), shownFolder) << "the key's bundle stays until adopted";
    // For now the shown bundle and the finished build lie side by side.
    EXPECT_EQ(namesIn(root).size(), 2u);
    const auto symbol = renderer->adopt(std::move(adopted));
    ASSERT_TRUE(symbol);
    EXPECT_EQ(renderer->directory("preview"), symbol->bundle.path.parent_path());
    EXPECT_EQ(namesIn(root), (std::vector {symbol->bundle.path.parent_path().filename().string()}))
        << "the older bundle goes once the newer is adopted";
    EXPECT_NE(symbol->name, (*shown)->name);

    {
        // The inner scope ends the build's life without an adopt call, and its destructor does the
        // deleting.
        auto dropped = renderer->prepareSymbol("preview");
        ASSERT_TRUE(run(dropped, templateData));
        EXPECT_TRUE(std::filesystem::exists(dropped.directory()));
    }
    EXPECT_EQ(namesIn(root), (std::vector {symbol->bundle.path.parent_path().filename().string()}))
        << "a dropped build takes its bundle with it";

    auto failed = renderer->prepareSymbol("preview");
    // Without template data run fails. Adopting such a build must give no symbol and must not cost
    // the key the bundle it has.
    EXPECT_FALSE(run(failed, std::nullopt));
    EXPECT_FALSE(renderer->adopt(std::move(failed))) << "a build that did not run gives no symbol";
    EXPECT_EQ(renderer->directory("preview"), symbol->bundle.path.parent_path());

    // The renderer goes while a build is under way: the build's bundle goes with the build, and
    // the folder with the last of them.
    auto orphan = renderer->prepareSymbol("preview");
    renderer.reset();
    EXPECT_FALSE(std::filesystem::exists(root));
    // The renderer has already deleted the root, and the build makes it again: it carries its own
    // copy of the path and needs nothing from the renderer to run.
    ASSERT_TRUE(run(orphan, templateData));
    EXPECT_TRUE(std::filesystem::exists(orphan.directory()));
    {
        // Moving hands over the duty to delete. gone removes the bundle at the closing brace,
        // while orphan lives on until the end of the test with nothing left to remove.
        [[maybe_unused]] const auto gone = std::move(orphan);
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(CarSymbolPreviewRendererTest, TheRendererTakesItsFolderWithIt)
{
    const TemporaryDirectory temporary;
    const auto root = temporary / "previews";
    {
        CarSymbolPreviewRenderer renderer(root);
        ASSERT_TRUE(renderer.writeBundle(catalog, "key", 1));
        EXPECT_TRUE(std::filesystem::exists(root));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix. The part behind it varies and is not compared.
    EXPECT_EQ(CarSymbolPreviewRenderer().root().filename().string().rfind("OrvaneSymbolPreview-", 0), 0U);
}

// An editor that was killed leaves its preview folder behind; the next one clears it, and only
// folders named for a process that is gone.
TEST(CarSymbolPreviewRendererTest, FoldersOfEndedProcessesAreCleared)
{
    const TemporaryDirectory temporary;
    // A child that ends at once supplies a process number known to have ended. _exit leaves
    // without running the exit handlers or flushing the buffers the child copied from the test
    // process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, an ended child stays in the process table and its number still
    // counts as taken, so the wait has to come before the clearing.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    // Each folder has a subfolder with a file in it, so clearing one means removing a whole tree
    // and not just an empty directory.
    const auto folder = [&](const std::string& name) {
        std::filesystem::create_directories(temporary / name / "key-1");
        std::ofstream(temporary / name / "key-1" / "Assets.car") << "catalog";
        return temporary / name;
    };
    const auto ended = folder("OrvaneSymbolPreview-" + std::to_string(child));
    // This process and its parent are both running, so their folders must stay. The next two fail
    // on the name: one has no number after the prefix, the other has the ended number behind a
    // different prefix.
    const auto own = folder("OrvaneSymbolPreview-" + std::to_string(::getpid()));
    const auto parent = folder("OrvaneSymbolPreview-" + std::to_string(::getppid()));
    const auto notAProcess = folder("OrvaneSymbolPreview-notes");
    const auto other = folder("Elsewhere-" + std::to_string(child));
    // The name has the right form, for example 12347 when the child was 1234, but it belongs to a
    // plain file. Only folders are cleared, so it stays whether or not such a process exists.
    std::ofstream(temporary / ("OrvaneSymbolPreview-" + std::to_string(child) + "7")) << "a file";

    CarSymbolPreviewRenderer::removeFoldersOfEndedProcesses(temporary.path());

    EXPECT_FALSE(std::filesystem::exists(ended));
    for (const auto& kept : {own, parent, notAProcess, other})
        EXPECT_TRUE(std::filesystem::exists(kept / "key-1" / "Assets.car")) << kept;
    EXPECT_TRUE(std::filesystem::exists(temporary / ("OrvaneSymbolPreview-" + std::to_string(child) + "7")));
}
