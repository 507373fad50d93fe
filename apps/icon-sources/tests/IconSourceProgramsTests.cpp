// The three icon-source programs started as the editor starts them, their base addresses set in
// their settings to the loopback server that serves the fixtures: each answers over the contract;
// a base address that is not a URL is ignored; two connections to the Phosphor program share the
// list it downloaded once; answers too large for a catalogue or an icon fail the call, and the
// program keeps serving; the manifests of the build tree name the built programs.
#include "icon-source-contract/IconSourceConnection.h"
#include "icon-source-contract/IconSourceError.h"
#include "support/IconSourceFixtureServer.h"
#include "support/TemporaryDirectory.h"

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/UserDefaults.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace {

using namespace KQIconSourceContract;
using OrvaneTestSupport::IconSourceFixtureServer;
using OrvaneTestSupport::LoopbackHTTPServer;
using OrvaneTestSupport::LoopbackMisbehaviour;
using OrvaneTestSupport::LoopbackRequest;
using OrvaneTestSupport::LoopbackResponse;

// The call's error and how long it took to fail.
std::pair<IconSourceError, std::chrono::duration<double>> failureOf(const std::function<void()>& call)
{
    // The steady clock is unaffected by changes to the system time, so the limits the tests put on
    // the duration hold.
    const auto start = std::chrono::steady_clock::now();
    try {
        call();
        // Records the failure without leaving the function: a call that succeeds falls through to
        // the empty result below, and the caller goes on to its next case. An exception of another
        // type is not caught here and reaches the test.
        ADD_FAILURE() << "no error";
    } catch (const IconSourceFailure& failure) {
        return {failure.error(), std::chrono::steady_clock::now() - start};
    }
    return {};
}

// Gives each test its own cache folder and fixture server, and points all three programs at that
// server. The members are built before the constructor's body uses them, and the destructor's body
// restores the environment before the folder goes.
class IconSourceProgramsTest : public ::testing::Test {
protected:
    IconSourceProgramsTest()
    {
        // The programs inherit the test's private settings folder; their caches go here too.
        if (const char* cache = std::getenv("XDG_CACHE_HOME"))
            previousCache = cache;
        // Child processes inherit the environment as it is when they start, so this has to be set
        // before the first start().
        setenv("XDG_CACHE_HOME", caches.path().c_str(), 1);
        // A test that wants another host overwrites these values before it starts the program,
        // since the Iconify program reads its address once at start.
        setting("IconifyFeed", "IconifyAPIBaseURL", fixtures.iconifyBaseURL());
        setting("MaterialFeed", "MaterialSymbolsMetadataBaseURL", fixtures.baseURL());
        setting("MaterialFeed", "MaterialSymbolsArtworkBaseURL", fixtures.baseURL());
        setting("PhosphorFeed", "PhosphorRawFilesBaseURL", fixtures.baseURL());
    }

    ~IconSourceProgramsTest() override
    {
        // A variable that was not set before is removed again rather than left behind as an empty
        // one.
        previousCache ? setenv("XDG_CACHE_HOME", previousCache->c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    }

    // The suite name and key have to match what the program itself reads, for example
    // "IconifyFeed" with "IconifyAPIBaseURL"; the path of the executable plays no part.
    static void setting(const char* program, const char* key, const std::string& value)
    {
        platform::UserDefaults::suite(program)->set(key, value);
    }

    // Each call makes a connection of its own, so a test that needs one running program for
    // several calls keeps the pointer.
    static std::shared_ptr<IconSourceConnection> start(const char* program)
    {
        return IconSourceConnection::connect(IconSourceLaunch {program, {}}, [] {});
    }

    static IconQuery search(const std::string& text)
    {
        IconQuery query;
        query.text = text;
        // Twenty is more than the four and five icons the tests expect, so icons.size() there
        // counts the whole answer and not just a page of it.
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
    // The subtitle is the host of the base address, so the loopback address here shows that the
    // setting was read.
    EXPECT_EQ(iconify->descriptor().subtitle, "127.0.0.1");
    EXPECT_EQ(iconify->icons(search("arrow-left"), {}).icons.size(), 4u);

    const auto material = start(ORVANE_MATERIAL_FEED);
    EXPECT_EQ(material->descriptor().displayName, "Material Symbols");
    const auto arrows = material->icons(search("arrow"), {});
    // Stops the test when the count is wrong, because the first icon is used next.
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
        // The expected error is built from the identifier that was asked for, so the check covers
        // more than the kind of failure.
        EXPECT_EQ(failure.error(), IconSourceError::iconNotFound(IconID {"bold:house"}));
    }
}

TEST_F(IconSourceProgramsTest, ABaseAddressThatIsNotAURLFallsBackToThePublicOneQuietly)
{
    // The last value has a proper scheme and fails only for the space in its host.
    for (const char* value : {"", "not a url", "http://exa mple.com"}) {
        setting("IconifyFeed", "IconifyAPIBaseURL", value);
        // A new program is started for each value, because one already running would keep the
        // address it read at its start.
        EXPECT_EQ(start(ORVANE_ICONIFY_FEED)->descriptor().subtitle, "api.iconify.design") << value;
    }
    // With no setting at all the program takes the same default address as with an unusable one.
    platform::UserDefaults::suite("IconifyFeed")->remove("IconifyAPIBaseURL");
    EXPECT_EQ(start(ORVANE_ICONIFY_FEED)->descriptor().subtitle, "api.iconify.design");
    EXPECT_TRUE(fixtures.server().requests().empty()); // nothing is fetched at start
}

TEST_F(IconSourceProgramsTest, ASecondConnectionReadsTheListTheFirstDownloaded)
{
    const auto first = start(ORVANE_PHOSPHOR_FEED);
    EXPECT_EQ(first->icons(search("arrow"), {}).approximateTotal, 6);
    // The first connection is still open here, and the second asks for another word, so its total
    // cannot be a repeat of the first answer.
    const auto second = start(ORVANE_PHOSPHOR_FEED);
    EXPECT_EQ(second->icons(search("house"), {}).approximateTotal, 3);
    // One request for two searches means the second was answered from the stored list. The cache
    // folder is new for this test, so the first search had to download it.
    EXPECT_EQ(fixtures.server().count("/phosphor-icons/core/main/src/icons.ts"), 1);
}

TEST_F(IconSourceProgramsTest, AnAnswerTooLargeFailsTheCallAndTheProgramKeepsServing)
{
    // Endless artwork and answers, and a catalogue that honestly declares 4 GiB.
    LoopbackHTTPServer hostile([](const LoopbackRequest& request) {
        auto response = LoopbackResponse::text(200, "<svg xmlns='http://www.w3.org/2000/svg'>");
        response.misbehaviour = LoopbackMisbehaviour::endlessBody;
        // Only the Phosphor catalogue has this path; every other request gets the endless body.
        if (request.path.ends_with("icons.ts")) {
            response.misbehaviour = LoopbackMisbehaviour::declaredLength;
            // The unsigned long long operand is needed: 4 shifted by 30 is 4,294,967,296, one more
            // than 32 bits can hold.
            response.declaredLength = 4ULL << 30;
        }
        return response;
    });
    setting("IconifyFeed", "IconifyAPIBaseURL", hostile.baseURL() + "/iconify");
    // Only the artwork host changes. The metadata still comes from the fixtures, so the Material
    // searches below succeed and yield an icon to ask artwork for.
    setting("MaterialFeed", "MaterialSymbolsArtworkBaseURL", hostile.baseURL());
    setting("PhosphorFeed", "PhosphorRawFilesBaseURL", hostile.baseURL());
    const auto iconify = start(ORVANE_ICONIFY_FEED);
    const auto material = start(ORVANE_MATERIAL_FEED);
    const auto phosphor = start(ORVANE_PHOSPHOR_FEED);
    const auto arrow = material->icons(search("arrow"), {}).icons.at(0).id;

    struct Case {
        const char* what;
        std::function<void()> call;
        // The text expected right after "larger than " in the error, so "32 MiB" for lists and "8
        // MiB" for artwork.
        const char* limit;
    };
    // The calls capture the connections by reference and run against the same three programs, so
    // the Iconify artwork case already depends on the program having survived the search before
    // it.
    const Case cases[] = {
        {"Iconify search", [&] { iconify->icons(search("arrow"), {}); }, "32 MiB"},
        {"Iconify artwork", [&] { iconify->importData(IconID {"bi:arrow"}, {}); }, "8 MiB"},
        {"Material artwork", [&] { material->importData(arrow, {}); }, "8 MiB"},
        {"Material thumbnail",
            [&] {
                material->thumbnail(arrow, {{40, 40}, 2}, {});
            },
            "8 MiB"},
        {"Phosphor catalogue", [&] { phosphor->icons(search("house"), {}); }, "32 MiB"},
    };
    for (const auto& test : cases) {
        const auto [error, took] = failureOf(test.call);
        EXPECT_EQ(error.kind, IconSourceError::Kind::network) << test.what;
        EXPECT_NE(error.text.find(std::string("larger than ") + test.limit), std::string::npos)
            << test.what << ": " << error.text;
        // An endless body never finishes by itself, so a prompt failure shows that the program
        // stopped reading at its limit.
        EXPECT_LT(took, std::chrono::seconds(10)) << test.what;
    }
    // Each program is still there to answer.
    EXPECT_EQ(material->icons(search("arrow"), {}).icons.size(), 5u);
    // The host still answers with endless bodies, so the title has to be found without a usable
    // answer from it.
    EXPECT_EQ(iconify->details(IconID {"bi:arrow"}, {}).title, "arrow");
    // Phosphor never obtained its list, so a further search meets the same refusal.
    EXPECT_EQ(
        failureOf([&] { phosphor->icons(search("house"), {}); }).first.kind, IconSourceError::Kind::network);
}

// A 60 MB artwork file, whole and honestly declared, or sent slowly enough that the user gives up.
TEST_F(IconSourceProgramsTest, ALargeArtworkFileIsRefusedAtOnceAndACancelledCallReturnsWithinASecond)
{
    LoopbackHTTPServer hostile([](const LoopbackRequest& request) {
        auto response = LoopbackResponse::text(200, "<svg xmlns='http://www.w3.org/2000/svg'>");
        // Matches both "bi:slow" and "bi:slower", the two names used for the cancelled calls; the
        // other artwork takes the branch below.
        if (request.path.find("slow") != std::string::npos) {
            response.misbehaviour = LoopbackMisbehaviour::drip;
            response.dripInterval = std::chrono::milliseconds(500);
        } else {
            response.misbehaviour = LoopbackMisbehaviour::declaredLength;
            // 60,000,000 bytes are about 57 MiB, well over the limit of 8 MiB, or 8,388,608 bytes.
            response.declaredLength = 60'000'000;
        }
        return response;
    });
    setting("IconifyFeed", "IconifyAPIBaseURL", hostile.baseURL() + "/iconify");
    setting("MaterialFeed", "MaterialSymbolsArtworkBaseURL", hostile.baseURL());
    const auto iconify = start(ORVANE_ICONIFY_FEED);
    const auto material = start(ORVANE_MATERIAL_FEED);
    const auto arrow = material->icons(search("arrow"), {}).icons.at(0).id;
    for (const auto& call : std::vector<std::function<void()>> {[&] { material->importData(arrow, {}); },
             [&] {
                 material->thumbnail(arrow, {{40, 40}, 2}, {});
             },
             [&] { iconify->importData(IconID {"bi:arrow"}, {}); }}) {
        const auto [error, took] = failureOf(call);
        EXPECT_NE(error.text.find("larger than 8 MiB"), std::string::npos) << error.text;
        // Tighter than the ten seconds allowed for endless bodies, since the declared length alone
        // is enough to refuse the file.
        EXPECT_LT(took, std::chrono::seconds(3));
    }

    // Two names make two separate downloads, and the second also shows that the program takes new
    // work after a cancelled call.
    for (const char* name : {"bi:slow", "bi:slower"}) {
        platform::CancellationSource cancellation;
        // The call blocks, so it runs on another thread while this one cancels it. The future is
        // declared after the cancellation source and waits for its task when destroyed, so the
        // references stay valid even if an assertion leaves the loop early.
        auto call = std::async(std::launch::async, [&] {
            iconify->thumbnail(IconID {name}, {{40, 40}, 2}, cancellation.token());
        });
        // Lets the call get under way before it is cancelled; the wait is shorter than one drip
        // interval of 500 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto cancelled = std::chrono::steady_clock::now();
        cancellation.cancel();
        // Fatal on purpose: get() below would wait for a call that has not ended.
        ASSERT_EQ(call.wait_for(std::chrono::seconds(1)), std::future_status::ready) << name;
        // get() rethrows on this thread what the call threw on the other, which has to be the
        // cancellation and not a network error.
        EXPECT_THROW(call.get(), platform::CancellationError) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(1)) << name;
    }
    // The program still answers.
    EXPECT_EQ(iconify->details(IconID {"bi:arrow"}, {}).title, "arrow");
}

TEST_F(IconSourceProgramsTest, TheBuildTreesManifestsNameTheBuiltPrograms)
{
    std::map<std::string, std::string> found;
    // Every entry of the folder is read as a manifest, so a stray file there fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_ICON_SOURCE_MANIFESTS)) {
        std::ifstream stream(entry.path());
        const auto manifest = platform::JSONSerialization::parse(
            std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>()));
        found[manifest["bundleIdentifier"].get<std::string>()] = manifest["executable"].get<std::string>();
        EXPECT_EQ(manifest["extensionPoint"], "com.fernwick.orvane.icon-source");
    }
    // Comparing whole maps catches a missing manifest, an additional one and a wrong path alike.
    EXPECT_EQ(found,
        (std::map<std::string, std::string> {{"com.fernwick.orvane.IconifyFeed", ORVANE_ICONIFY_FEED},
            {"com.fernwick.orvane.MaterialFeed", ORVANE_MATERIAL_FEED},
            {"com.fernwick.orvane.PhosphorFeed", ORVANE_PHOSPHOR_FEED}}));
}

} // namespace
