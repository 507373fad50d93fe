#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "platform/foundation/ManualMainQueue.h"

#include <fstream>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string manifest(const std::string& id, const std::string& name, const std::string& extra = {})
{
    return "{\"bundleIdentifier\": \"" + id + "\", \"localizedName\": \"" + name
        + "\", \"executable\": \"bin/source\"" + extra + "}";
}

std::string readAll(std::FILE* stream)
{
    std::rewind(stream);
    std::string text;
    for (int character; (character = std::fgetc(stream)) != EOF;)
        text += static_cast<char>(character);
    return text;
}

class IconSourceRegistryTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    OrvaneTestSupport::TemporaryDirectory temporary;
    fs::path user = temporary / "user";
    fs::path system = temporary / "system";

    ~IconSourceRegistryTest() override { platform::MainQueue::install(previousQueue); }
};

TEST_F(IconSourceRegistryTest, ManifestsBecomeSourcesByNameWithTheFirstOfEachWinning)
{
    write(user / "phosphor.json", manifest("org.example.phosphor", "phosphor"));
    write(user / "material.json", manifest("org.example.material", "Material Symbols"));
    write(user / "off.json", manifest("org.example.off", "Disabled", ", \"enabled\": false"));
    write(user / "own.json", manifest(IconSourceRegistry::replacedSourceIdentifier, "SF Symbols"));
    write(user / "broken.json", "{ not json");
    write(user / "notes.txt", manifest("org.example.text", "Text"));
    write(system / "material.json", manifest("org.example.material", "Older Material"));
    write(system / "iconify.json",
        manifest("org.example.iconify", "Iconify", ", \"bundleDir\": \"/opt/iconify\""));

    const auto sources = IconSourceRegistry::discover({user, system, temporary / "missing"});
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0],
        (IconSourceRegistry::Source {"org.example.iconify", "Iconify", "/opt/iconify/bin/source"}));
    EXPECT_EQ(sources[1],
        (IconSourceRegistry::Source {"org.example.material", "Material Symbols", user / "bin/source"}));
    EXPECT_EQ(sources[2].id, "org.example.phosphor");
}

TEST_F(IconSourceRegistryTest, DiscoveryStartsOnceOnTheMainQueueAndTellsItsObservers)
{
    write(user / "one.json", manifest("org.example.one", "One"));
    IconSourceRegistry registry({user});
    int rebuilds = 0;
    const int key = registry.observeSources([&] { ++rebuilds; });
    registry.startDiscovery();
    EXPECT_FALSE(registry.hasDiscovered());
    queue->runUntilIdle();
    EXPECT_TRUE(registry.hasDiscovered());
    ASSERT_TRUE(registry.source("org.example.one"));
    EXPECT_FALSE(registry.source("org.example.two"));

    write(user / "two.json", manifest("org.example.two", "Two"));
    registry.startDiscovery();
    queue->runUntilIdle();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(registry.sources().size(), 1u);
    registry.restartDiscovery();
    EXPECT_EQ(registry.sources().size(), 2u);
    registry.removeObserver(key);
    registry.restartDiscovery();
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(IconSourceRegistryTest, TheSmokeTestPassesOnlyWhenEverySourcesProgramIsThere)
{
    write(user / "one.json", manifest("org.example.one", "One"));
    IconSourceRegistry registry({user});
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(runIconSourceSmokeTest(registry, out), 1);
    EXPECT_EQ(readAll(out),
        "[icon-source-smoke] sources: org.example.one\n[icon-source-smoke] FAIL: the program of "
        "org.example.one is "
        "missing ("
            + (user / "bin/source").string() + ")\n");
    std::fclose(out);

    write(user / "bin" / "source", "#!/bin/sh\n");
    out = std::tmpfile();
    EXPECT_EQ(runIconSourceSmokeTest(registry, out), 0);
    EXPECT_EQ(readAll(out), "[icon-source-smoke] sources: org.example.one\n[icon-source-smoke] PASS\n");
    std::fclose(out);

    IconSourceRegistry empty({temporary / "none"});
    out = std::tmpfile();
    EXPECT_EQ(runIconSourceSmokeTest(empty, out), 0);
    EXPECT_EQ(readAll(out), "[icon-source-smoke] sources: \n[icon-source-smoke] PASS\n");
    std::fclose(out);
}

} // namespace
} // namespace OrvaneAppKit
