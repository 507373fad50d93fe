// The three icon-source programs started as the editor starts them, their base addresses set in
// their settings to the loopback server that serves the fixtures: each answers over the contract;
// a base address that is not a URL is ignored; two connections to the Phosphor program share the
// list it downloaded once; the manifests of the build tree name the built programs.
#include "icon-source-contract/IconSourceConnection.h"
#include "icon-source-contract/IconSourceError.h"
#include "support/IconSourceFixtureServer.h"
#include "support/TemporaryDirectory.h"

#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/UserDefaults.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace KQIconSourceContract;
using OrvaneTestSupport::IconSourceFixtureServer;

class IconSourceProgramsTest : public ::testing::Test {
protected:
    IconSourceProgramsTest()
    {
        // The programs inherit the test's private settings folder; their caches go here too.
        if (const char* cache = std::getenv("XDG_CACHE_HOME"))
            previousCache = cache;
        setenv("XDG_CACHE_HOME", caches.path().c_str(), 1);
        setting("IconifyFeed", "IconifyAPIBaseURL", fixtures.iconifyBaseURL());
        setting("MaterialFeed", "MaterialSymbolsMetadataBaseURL", fixtures.baseURL());
        setting("MaterialFeed", "MaterialSymbolsArtworkBaseURL", fixtures.baseURL());
        setting("PhosphorFeed", "PhosphorRawFilesBaseURL", fixtures.baseURL());
    }

    ~IconSourceProgramsTest() override
    {
        previousCache ? setenv("XDG_CACHE_HOME", previousCache->c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    }

    static void setting(const char* program, const char* key, const std::string& value)
    {
        platform::UserDefaults::suite(program)->set(key, value);
    }

    static std::shared_ptr<IconSourceConnection> start(const char* program)
    {
        return IconSourceConnection::connect(IconSourceLaunch {program, {}}, [] {});
    }

    static IconQuery search(const std::string& text)
    {
        IconQuery query;
        query.text = text;
        query.pageSize = 20;
        return query;
    }

    std::optional<std::string> previousCache;
    OrvaneTestSupport::TemporaryDirectory caches;
    IconSourceFixtureServer fixtures {ORVANE_ICON_SOURCE_FIXTURES};
};

TEST_F(IconSourceProgramsTest, EachProgramServesItsSourceFromTheConfiguredHost)
{
    const auto iconify = start(ORVANE_ICONIFY_FEED);
    EXPECT_EQ(iconify->descriptor().displayName, "Iconify");
    EXPECT_EQ(iconify->descriptor().subtitle, "127.0.0.1");
    EXPECT_EQ(iconify->icons(search("arrow-left"), {}).icons.size(), 4u);

    const auto material = start(ORVANE_MATERIAL_FEED);
    EXPECT_EQ(material->descriptor().displayName, "Material Symbols");
    const auto arrows = material->icons(search("arrow"), {});
    ASSERT_EQ(arrows.icons.size(), 5u);
    const auto imported = material->importData(arrows.icons[0].id, {});
    EXPECT_EQ(imported.payload.weights.size(), 3u);

    const auto phosphor = start(ORVANE_PHOSPHOR_FEED);
    EXPECT_EQ(phosphor->descriptor().displayName, "Phosphor");
    EXPECT_EQ(phosphor->icons(search("house"), {}).approximateTotal, 3);
    EXPECT_EQ(
        phosphor->thumbnail(IconID {"outline:house"}, {{40, 40}, 2}, {}).kind, IconRendition::Kind::svg);
    // Contract errors travel back as they were raised.
    try {
        phosphor->details(IconID {"bold:house"}, {});
        FAIL();
    } catch (const IconSourceFailure& failure) {
        EXPECT_EQ(failure.error(), IconSourceError::iconNotFound(IconID {"bold:house"}));
    }
}

TEST_F(IconSourceProgramsTest, ABaseAddressThatIsNotAURLFallsBackToThePublicOneQuietly)
{
    for (const char* value : {"", "not a url", "http://exa mple.com"}) {
        setting("IconifyFeed", "IconifyAPIBaseURL", value);
        EXPECT_EQ(start(ORVANE_ICONIFY_FEED)->descriptor().subtitle, "api.iconify.design") << value;
    }
    platform::UserDefaults::suite("IconifyFeed")->remove("IconifyAPIBaseURL");
    EXPECT_EQ(start(ORVANE_ICONIFY_FEED)->descriptor().subtitle, "api.iconify.design");
    EXPECT_TRUE(fixtures.server().requests().empty()); // nothing is fetched at start
}

TEST_F(IconSourceProgramsTest, ASecondConnectionReadsTheListTheFirstDownloaded)
{
    const auto first = start(ORVANE_PHOSPHOR_FEED);
    EXPECT_EQ(first->icons(search("arrow"), {}).approximateTotal, 6);
    const auto second = start(ORVANE_PHOSPHOR_FEED);
    EXPECT_EQ(second->icons(search("house"), {}).approximateTotal, 3);
    EXPECT_EQ(fixtures.server().count("/phosphor-icons/core/main/src/icons.ts"), 1);
}

TEST_F(IconSourceProgramsTest, TheBuildTreesManifestsNameTheBuiltPrograms)
{
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_ICON_SOURCE_MANIFESTS)) {
        std::ifstream stream(entry.path());
        const auto manifest = platform::JSONSerialization::parse(
            std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>()));
        found[manifest["bundleIdentifier"].get<std::string>()] = manifest["executable"].get<std::string>();
        EXPECT_EQ(manifest["extensionPoint"], "com.fernwick.orvane.icon-source");
    }
    EXPECT_EQ(found,
        (std::map<std::string, std::string> {{"com.fernwick.orvane.IconifyFeed", ORVANE_ICONIFY_FEED},
            {"com.fernwick.orvane.MaterialFeed", ORVANE_MATERIAL_FEED},
            {"com.fernwick.orvane.PhosphorFeed", ORVANE_PHOSPHOR_FEED}}));
}

} // namespace
