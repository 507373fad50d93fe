/*
 * Tests the registry that finds icon source programs through JSON manifests, lists them beside one
 * in-process source and connects to them on request. The tests write manifests into temporary
 * folders, run discovery and compare the resulting lists; some also launch a fake program to see
 * connections shared, lost and renewed. The fixture installs a manual main queue, so queued work
 * and restart delays move only when a test runs or advances it. Choices and the last used source
 * live in the process-wide user defaults, which the tests that touch them must tidy up afterwards.
 */
#include "icon-source-contract/IconSourceError.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/SymbolLibrary/tests/SymbolLibraryTestSupport.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace OrvaneAppKit {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, because an output stream does not create them. The temporary
// stream closes at the end of its statement, so the text is on disk before discovery reads it.
void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Gives a relative executable, which lets tests see which folder it is resolved against. The extra
// text is pasted in before the closing brace, so it must begin with a comma, and nothing is
// escaped for JSON.
std::string manifest(const std::string& id, const std::string& name, const std::string& extra = {})
{
    return "{\"bundleIdentifier\": \"" + id + "\", \"localizedName\": \"" + name
        + "\", \"executable\": \"bin/source\"" + extra + "}";
}

std::string readAll(std::FILE* stream)
{
    // The smoke test leaves the position at the end of what it wrote. Rewinding also lets the same
    // stream be read more than once.
    std::rewind(stream);
    std::string text;
    // The character is held as an int so that EOF stays distinct from any byte value.
    for (int character; (character = std::fgetc(stream)) != EOF;)
        text += static_cast<char>(character);
    return text;
}

// Points at a fake program that can really be launched, unlike the plain manifest. The macro is
// joined to its neighbours as a string literal at compile time; the optional argument tells the
// program how to behave, as with "crash-at-launch".
std::string programManifest(const std::string& id, const std::string& name, const std::string& argument = {})
{
    std::string text = "{\"bundleIdentifier\": \"" + id + "\", \"localizedName\": \"" + name
        + "\", \"executable\": \"" ORVANE_FAKE_ICON_SOURCE "\"";
    if (!argument.empty())
        text += ", \"arguments\": [\"" + argument + "\"]";
    return text + "}";
}

std::vector<std::string> idsOf(const std::vector<IconSourceRegistry::Source>& sources)
{
    std::vector<std::string> ids;
    for (const auto& source : sources)
        ids.push_back(source.id);
    return ids;
}

// Replaces the global main queue for the length of one test. Registries are locals of the test
// bodies, so they are gone before the fixture puts the previous queue back.
class IconSourceRegistryTest : public ::testing::Test {
protected:
    // A registry whose in-process source is a scripted provider, named to sort last.
    std::unique_ptr<IconSourceRegistry> makeRegistry(std::vector<fs::path> folders)
    {
        auto provider = std::make_shared<testing::ScriptedProvider>();
        provider->describedAs.displayName = "Zed Symbols";
        // The factory captures the provider, so repeated calls hand out the same object.
        return std::make_unique<IconSourceRegistry>(std::move(folders), [provider] { return provider; });
    }

    // Runs the main queue until the registry has answered, with the connection made on a thread.
    IconSourceRegistry::ProviderResult providerOf(IconSourceRegistry& registry,
        const IconSourceRegistry::Source& source, std::function<void()> onInterruption = {})
    {
        std::optional<IconSourceRegistry::ProviderResult> answer;
        registry.provider(
            source, std::move(onInterruption), [&](auto result) { answer = std::move(result); });
        pumpUntil([&] { return answer.has_value(); });
        // If the wait runs out, the caller gets an error result rather than an empty optional, and
        // its own assertion reports the failure.
        return answer.value_or(std::unexpected(std::make_exception_ptr(std::runtime_error("no answer"))));
    }

    // Waits for work that is split between the main queue and other threads. The loop is bounded:
    // 2000 rounds of 0.01 move the queue's clock by 20 at most, and the 5 ms sleeps give threads
    // real time to finish.
    void pumpUntil(const std::function<bool()>& done)
    {
        for (int round = 0; round < 2000 && !done(); ++round) {
            // Moves the clock too, so that a delayed restart of a program comes due.
            queue->advance(0.01);
            if (!done())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The order of these members matters, as they are initialised from top to bottom: the queue
    // must exist before it is installed, and the temporary folder before the two paths built from
    // it.
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    OrvaneTestSupport::TemporaryDirectory temporary;
    fs::path user = temporary / "user";
    fs::path system = temporary / "system";

    // The body runs before the members are destroyed, so the manual queue is still alive while it
    // is being replaced.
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

    // Of eight files three survive. The others are switched off, carry the replaced identifier,
    // are not JSON, lack the .json extension or repeat an id: the user folder is passed first, so
    // its "Material Symbols" beats "Older Material". A folder that does not exist is skipped.
    const auto sources = IconSourceRegistry::discover({user, system, temporary / "missing"});
    ASSERT_EQ(sources.size(), 3u);
    // With bundleDir the executable resolves against that folder, and without it against the
    // manifest's own, as the next source shows. No program was written at user/bin/source, so
    // discovery does not require one.
    EXPECT_EQ(sources[0],
        (IconSourceRegistry::Source {"org.example.iconify", "Iconify", "/opt/iconify/bin/source", {}}));
    EXPECT_EQ(sources[1],
        (IconSourceRegistry::Source {"org.example.material", "Material Symbols", user / "bin/source", {}}));
    EXPECT_EQ(sources[2].id, "org.example.phosphor");
}

TEST_F(IconSourceRegistryTest, TheUsersChoiceEnablesASourceItsManifestLeavesOffAndDisablesOthers)
{
    write(user / "own.json", manifest("org.example.own", "Own"));
    write(user / "other.json", manifest("org.example.other", "Other", ", \"enabled\": false"));
    auto registry = makeRegistry({user});
    // A separate store without choices, to compare with the standard one below.
    platform::UserDefaults defaults(temporary / "choices.json");
    auto& standard = platform::UserDefaults::standard();
    // The standard defaults are shared by the whole process, so an existing choice is saved,
    // cleared for the test and restored at the end.
    const auto before = standard.object(IconSourceRegistry::enabledSourcesDefaultsKey);
    standard.remove(IconSourceRegistry::enabledSourcesDefaultsKey);
    registry->restartDiscovery();
    EXPECT_EQ(
        idsOf(registry->sources()), (std::vector<std::string> {"builtin.sfsymbols", "org.example.own"}));
    EXPECT_EQ(idsOf(registry->announcedSources()),
        (std::vector<std::string> {"org.example.other", "org.example.own"}))
        << "the settings list both programs, not the in-process source";

    // The new choices show up in sources() without another discovery.
    registry->setEnabled("org.example.other", true);
    registry->setEnabled("org.example.own", false);
    EXPECT_EQ(
        idsOf(registry->sources()), (std::vector<std::string> {"builtin.sfsymbols", "org.example.other"}));
    EXPECT_TRUE(IconSourceRegistry::isEnabled(registry->announcedSources()[0], standard));
    EXPECT_FALSE(IconSourceRegistry::isEnabled(registry->announcedSources()[0], defaults))
        << "without a choice the manifest decides";
    // A choice that is no flag counts as none.
    standard.set(IconSourceRegistry::enabledSourcesDefaultsKey,
        platform::DefaultsValue(
            platform::DefaultsValue::Dictionary {{"org.example.other", platform::DefaultsValue("yes")}}));
    // The dictionary just stored replaced both earlier choices, so each program falls back to its
    // manifest: own is listed again and other is not.
    registry->restartDiscovery();
    EXPECT_EQ(
        idsOf(registry->sources()), (std::vector<std::string> {"builtin.sfsymbols", "org.example.own"}));
    if (before)
        standard.set(IconSourceRegistry::enabledSourcesDefaultsKey, *before);
    else
        standard.remove(IconSourceRegistry::enabledSourcesDefaultsKey);
}

TEST_F(IconSourceRegistryTest, DiscoveryStartsOnceOnTheMainQueueAndTellsItsObservers)
{
    write(user / "one.json", manifest("org.example.one", "One"));
    auto owned = makeRegistry({user});
    IconSourceRegistry& registry = *owned;
    int rebuilds = 0;
    const int key = registry.observeSources([&] { ++rebuilds; });
    registry.startDiscovery();
    // Starting only queues the work; nothing is found until the queue runs.
    EXPECT_FALSE(registry.hasDiscovered());
    queue->runUntilIdle();
    EXPECT_TRUE(registry.hasDiscovered());
    ASSERT_TRUE(registry.source("org.example.one"));
    EXPECT_FALSE(registry.source("org.example.two"));

    write(user / "two.json", manifest("org.example.two", "Two"));
    // A second start does nothing, so two.json stays unseen and the list holds the in-process
    // source and One.
    registry.startDiscovery();
    queue->runUntilIdle();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(registry.sources().size(), 2u);
    // Restarting scans at once, without the queue being run, and finds the third source.
    registry.restartDiscovery();
    EXPECT_EQ(registry.sources().size(), 3u);
    registry.removeObserver(key);
    registry.restartDiscovery();
    // One call came from the first discovery and one from the first restart; the second restart
    // came after the observer was removed.
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(IconSourceRegistryTest, TheInProcessSourceComesFirstAndTheOthersByNameAsPeopleOrderThem)
{
    write(user / "b10.json", manifest("org.example.b10", "Beta 10"));
    write(user / "b2.json", manifest("org.example.b2", "beta 2"));
    write(user / "a.json", manifest("org.example.a", "Alpha"));
    // Repeats the id of a.json within one folder, so it must not add a second entry.
    write(user / "twin.json", manifest("org.example.a", "Alpha Twin"));
    write(user / "own.json", manifest(IconSourceRegistry::replacedSourceIdentifier, "SF Symbols"));
    auto registry = makeRegistry({user});
    registry->restartDiscovery();
    EXPECT_EQ(idsOf(registry->sources()),
        (std::vector<std::string> {
            "builtin.sfsymbols", "org.example.a", "org.example.b2", "org.example.b10"}));
    EXPECT_EQ(registry->sources()[0].displayName, "Zed Symbols");
    EXPECT_TRUE(registry->sources()[0].inProcess);

    auto none = makeRegistry({temporary / "none"});
    none->restartDiscovery();
    EXPECT_TRUE(none->hasDiscovered());
    EXPECT_EQ(idsOf(none->sources()), (std::vector<std::string> {"builtin.sfsymbols"}));

    // Runs of digits compare as numbers and letter case is ignored: "beta 2" precedes "Beta 10"
    // because 2 is less than 10, where a plain byte comparison would put the capital B first.
    const struct {
        const char* left;
        const char* right;
        bool ascending;
    } names[] = {{"beta 2", "Beta 10", true}, {"Beta 10", "beta 2", false}, {"a", "A", false},
        {"icon 007", "icon 8", true}, {"Alpha", "Alphabet", true}};
    for (const auto& each : names) {
        EXPECT_EQ(IconSourceRegistry::namesAscending(each.left, each.right), each.ascending)
            << each.left << " / " << each.right;
    }
}

TEST_F(IconSourceRegistryTest, ThePreferredSourceIsTheLastActivatedWhileItIsListed)
{
    write(user / "one.json", manifest("org.example.one", "One"));
    auto registry = makeRegistry({user});
    // Before discovery there is no list to choose from, not even the in-process source.
    EXPECT_FALSE(registry->preferredSource());
    registry->restartDiscovery();
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(IconSourceRegistry::lastSourceDefaultsKey, std::string("org.example.one"));
    EXPECT_EQ(registry->preferredSource()->id, "org.example.one");
    // An id that is not listed falls back to the in-process source. The stored id is looked up on
    // each call, so no rebuild is needed in between.
    defaults.set(IconSourceRegistry::lastSourceDefaultsKey, std::string("org.example.gone"));
    EXPECT_EQ(registry->preferredSource()->id, "builtin.sfsymbols");
    defaults.remove(IconSourceRegistry::lastSourceDefaultsKey);
}

TEST_F(IconSourceRegistryTest, OneConnectionPerProgramUntilItEndsAndItsOwnNameAtTheNextRebuild)
{
    write(user / "fake.json", programManifest("org.example.fake", "Manifest Name"));
    auto registry = makeRegistry({user});
    registry->restartDiscovery();
    const auto source = *registry->source("org.example.fake");

    int interruptions = 0;
    auto first = providerOf(*registry, source, [&] { ++interruptions; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->descriptor.displayName, "Fake Source");
    auto again = providerOf(*registry, source);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->provider, first->provider);
    // Connecting reveals the program's own name, but the list keeps the manifest's until it is
    // rebuilt.
    EXPECT_EQ(registry->sources()[1].displayName, "Manifest Name");
    registry->restartDiscovery();
    EXPECT_EQ(registry->sources()[1].displayName, "Fake Source");

    // The program ends in the middle of a call: the connection is dropped and the owner told once.
    EXPECT_ANY_THROW(first->provider->details({"abort"}, {}));
    // The throw reaches the caller directly, whereas the owner's callback may still need the main
    // queue to run.
    pumpUntil([&] { return interruptions > 0; });
    EXPECT_EQ(interruptions, 1);
    EXPECT_FALSE(registry->connection("org.example.fake"));
    EXPECT_EQ(registry->interruptions("org.example.fake"), 1);

    // The next request starts the program anew, after a short wait.
    auto renewed = providerOf(*registry, source);
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed->provider, first->provider);
    EXPECT_EQ(interruptions, 1);

    const auto inProcess = providerOf(*registry, registry->sources()[0]);
    ASSERT_TRUE(inProcess);
    EXPECT_EQ(inProcess->descriptor.displayName, "Zed Symbols");
}

// Launches the crashing program up to the limit, checking the growing delay and the count, then
// checks the refusal and the reset.
TEST_F(IconSourceRegistryTest, AProgramThatKeepsDyingAtLaunchIsGivenUpOnUntilDiscoveryRestarts)
{
    write(user / "crash.json", programManifest("org.example.crash", "Crash", "crash-at-launch"));
    auto registry = makeRegistry({user});
    registry->restartDiscovery();
    const auto source = *registry->source("org.example.crash");
    for (int attempt = 1; attempt <= IconSourceRegistry::interruptionsBeforeGivingUp; ++attempt) {
        std::optional<IconSourceRegistry::ProviderResult> answer;
        const double before = queue->now();
        registry->provider(source, {}, [&](auto result) { answer = std::move(result); });
        // Later attempts wait on the main queue's clock before the program is started again.
        for (int round = 0; round < 4000 && !answer; ++round) {
            queue->advance(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(answer);
        EXPECT_FALSE(*answer);
        if (attempt > 1) {
            // The delay doubles with each failure: attempt 2 waits at least firstRespawnDelay * 1,
            // attempt 3 twice that and attempt 4, if the limit allows it, four times. The first
            // attempt has no minimum, and the guard also avoids a shift by a negative count.
            EXPECT_GE(queue->now() - before, IconSourceRegistry::firstRespawnDelay * (1 << (attempt - 2)));
        }
        EXPECT_EQ(registry->interruptions(source.id), attempt);
    }
    std::optional<IconSourceRegistry::ProviderResult> refused;
    registry->provider(source, {}, [&](auto result) { refused = std::move(result); });
    // The queue is not advanced after the request, so the answer must arrive within the call
    // itself.
    ASSERT_TRUE(refused); // at once, without starting the program
    ASSERT_FALSE(*refused);
    EXPECT_THROW(std::rethrow_exception(refused->error()), IconSourceRegistry::RepeatedlyInterrupted);

    registry->restartDiscovery();
    EXPECT_EQ(registry->interruptions(source.id), 0);
}

TEST_F(IconSourceRegistryTest, TheSmokeTestExercisesTheInProcessSourceAndChecksEveryProgram)
{
    write(user / "one.json", manifest("org.example.one", "One"));
    // No provider factory is passed, so the registry uses its default in-process source, the "SF
    // Symbols" expected below.
    IconSourceRegistry registry({user});
    std::FILE* out = std::tmpfile();
    // Discovery was not started here; the smoke test sees to it and returns 1 when a check fails.
    EXPECT_EQ(runIconSourceSmokeTest(registry, out), 1);
    const std::string missing = readAll(out);
    std::fclose(out);
    EXPECT_NE(
        missing.find("[icon-source-smoke] sources: builtin.sfsymbols, org.example.one\n"), std::string::npos);
    EXPECT_NE(missing.find("[icon-source-smoke] FAIL: the program of org.example.one is missing ("
                  + (user / "bin/source").string() + ")\n"),
        std::string::npos);
    EXPECT_EQ(missing.find("PASS"), std::string::npos);

    // The file is written without execute permission, so its presence alone satisfies the check on
    // a program.
    write(user / "bin" / "source", "#!/bin/sh\n");
    out = std::tmpfile();
    EXPECT_EQ(runIconSourceSmokeTest(registry, out), 0) << readAll(out);
    const std::string passed = readAll(out);
    std::fclose(out);
    // Only fixed fragments are looked for, so the test does not depend on the counts and sizes
    // printed around them.
    for (const char* step : {"connected: SF Symbols, latency instantLocal\n", "categories: ", "search '",
             "thumbnail: ", "details(", "importData(", "bytes of SF template SVG\n"})
        EXPECT_NE(passed.find(step), std::string::npos) << step << "\n" << passed;
    EXPECT_TRUE(passed.ends_with("[icon-source-smoke] PASS\n")) << passed;
}

} // namespace
} // namespace OrvaneAppKit
