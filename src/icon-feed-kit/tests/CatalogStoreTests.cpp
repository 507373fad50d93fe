// The catalogue store over a scripted download and a movable clock: memory first, a fresh disk
// copy without the network, a download past the maximum age, the old copy when the download or its
// bytes fail, and a broken download that never replaces a good copy.
#include "icon-feed-kit/CatalogSourceError.h"
#include "icon-feed-kit/CatalogStore.h"
#include "support/TemporaryDirectory.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;
using KQIconFeedKit::CatalogStore;

// Bytes "catalogue:<text>" decode to <text>; anything else does not decode.
std::string decodeTestCatalogue(const platform::Data& bytes)
{
    const std::string text(bytes.begin(), bytes.end());
    if (text.rfind("catalogue:", 0) != 0)
        throw CatalogSourceFailure(CatalogSourceError::badCatalog("not a catalogue"));
    return text.substr(10);
}

class ScriptedHTTP : public KQIconFeedKit::CatalogHTTP {
public:
    std::function<platform::Data()> answer;
    std::atomic<int> calls {0};
    std::atomic<bool> lastRevalidate {true};

    platform::Data get(const std::string&, bool revalidate, const platform::CancellationToken&) override
    {
        ++calls;
        lastRevalidate = revalidate;
        return answer();
    }
};

class CatalogStoreTest : public ::testing::Test {
protected:
    static constexpr double week = 604800;

    std::unique_ptr<CatalogStore<std::string>> makeStore(const std::string& fileName = "feed.json")
    {
        return std::make_unique<CatalogStore<std::string>>(
            http, "http://127.0.0.1:9/feed", folder.path() / "cache", fileName, week, [this] { return now; },
            decodeTestCatalogue);
    }

    void seed(const std::string& bytes, const std::string& stamp, const std::string& fileName = "feed.json")
    {
        std::filesystem::create_directories(folder.path() / "cache");
        std::ofstream(folder.path() / "cache" / fileName) << bytes;
        std::ofstream(KQIconFeedKit::CatalogStoreFiles::stampFile(folder.path() / "cache" / fileName))
            << stamp;
    }

    std::string fileText(const std::filesystem::path& file)
    {
        std::ifstream stream(file);
        return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }

    static platform::Data bytes(const std::string& text) { return platform::Data(text.begin(), text.end()); }

    OrvaneTestSupport::TemporaryDirectory folder;
    std::shared_ptr<ScriptedHTTP> http = std::make_shared<ScriptedHTTP>();
    double now = 1'700'000'000.5;
};

TEST_F(CatalogStoreTest, ADownloadIsWrittenWithItsStampAndThenServedFromMemoryForever)
{
    http->answer = [] { return bytes("catalogue:fresh"); };
    auto store = makeStore();
    EXPECT_EQ(*store->catalog(), "fresh");
    EXPECT_FALSE(http->lastRevalidate); // the catalogue bypasses the HTTP cache
    // The folder did not exist: it is made, and holds the raw bytes and the time of the download.
    EXPECT_EQ(fileText(store->cacheFile()), "catalogue:fresh");
    EXPECT_EQ(fileText(store->stampFile()), "1700000000.5");
    EXPECT_EQ(store->stampFile().filename(), "feed.stamp");

    // Neither the disk nor the network is consulted again, whatever the clock says.
    std::filesystem::remove(store->cacheFile());
    now += 10 * week;
    EXPECT_EQ(*store->catalog(), "fresh");
    EXPECT_EQ(http->calls, 1);
}

TEST_F(CatalogStoreTest, TheStampDecidesBetweenTheDiskCopyAndADownload)
{
    struct Case {
        const char* stamp;
        bool downloads;
    };
    const double base = now;
    const Case cases[] = {
        {"1700000000.5", false}, // just written
        {"  1699395201.5 \n", false}, // a second less than the maximum age, spaced out
        {"1699395200.5", true}, // exactly the maximum age: stale
        {"1800000000", false}, // in the future: fresh
        {"yesterday", true}, // not a number
        {"", true}, // empty
    };
    for (const auto& each : cases) {
        seed("catalogue:disk", each.stamp);
        http->calls = 0;
        http->answer = [] { return bytes("catalogue:network"); };
        now = base;
        auto store = makeStore();
        EXPECT_EQ(*store->catalog(), each.downloads ? "network" : "disk") << each.stamp;
        EXPECT_EQ(http->calls, each.downloads ? 1 : 0) << each.stamp;
    }
}

TEST_F(CatalogStoreTest, AFailedOrUndecodableDownloadServesTheOldCopyAndLeavesItsFilesAlone)
{
    const std::string oldStamp = KQIconFeedKit::CatalogStoreFiles::stampText(now - 2 * week);
    const std::function<platform::Data()> failures[] = {
        []() -> platform::Data { throw CatalogSourceFailure(CatalogSourceError::network("offline")); },
        []() -> platform::Data { throw CatalogSourceFailure(CatalogSourceError::http(503, "u")); },
        [] { return bytes("<html>maintenance</html>"); },
    };
    for (const auto& failure : failures) {
        seed("catalogue:old", oldStamp);
        http->answer = failure;
        auto store = makeStore();
        EXPECT_EQ(*store->catalog(), "old");
        EXPECT_EQ(fileText(store->cacheFile()), "catalogue:old");
        EXPECT_EQ(fileText(store->stampFile()), oldStamp);
        // Kept in memory: no second attempt in this process.
        const int calls = http->calls;
        EXPECT_EQ(*store->catalog(), "old");
        EXPECT_EQ(http->calls, calls);
    }
}

TEST_F(CatalogStoreTest, WithoutAUsableCopyTheFailureComesThroughAndTheNextCallTriesAgain)
{
    // A fresh stamp over a copy that does not decode counts as no copy.
    seed("garbage", KQIconFeedKit::CatalogStoreFiles::stampText(now));
    http->answer = []() -> platform::Data { throw CatalogSourceFailure(CatalogSourceError::http(404, "u")); };
    auto store = makeStore();
    try {
        store->catalog();
        FAIL() << "no catalogue to be had";
    } catch (const CatalogSourceFailure& failure) {
        EXPECT_EQ(failure.error(), CatalogSourceError::http(404, "u"));
    }
    http->answer = [] { return bytes("not one either"); };
    try {
        store->catalog();
        FAIL() << "undecodable";
    } catch (const CatalogSourceFailure& failure) {
        EXPECT_EQ(failure.error().kind, CatalogSourceError::Kind::badCatalog);
    }
    EXPECT_EQ(fileText(store->cacheFile()), "garbage");
    http->answer = [] { return bytes("catalogue:back"); };
    EXPECT_EQ(*store->catalog(), "back");
    EXPECT_EQ(http->calls, 3);
}

TEST_F(CatalogStoreTest, ACancelledDownloadIsNotMistakenForAFailure)
{
    seed("catalogue:old", "0");
    http->answer = []() -> platform::Data { throw platform::CancellationError(); };
    auto store = makeStore();
    EXPECT_THROW(store->catalog(), platform::CancellationError);
}

TEST_F(CatalogStoreTest, AnUnwritableFolderStillAnswersAndAStampNameWithoutExtensionGetsOne)
{
    EXPECT_EQ(KQIconFeedKit::CatalogStoreFiles::stampFile("/x/phosphor").filename(), "phosphor.stamp");
    EXPECT_EQ(KQIconFeedKit::CatalogStoreFiles::stampFile("/x/icons.ts").filename(), "icons.stamp");
    // The cache folder's place is taken by a file: nothing can be written there.
    std::ofstream(folder.path() / "cache") << "in the way";
    http->answer = [] { return bytes("catalogue:unsaved"); };
    auto store = makeStore();
    EXPECT_EQ(*store->catalog(), "unsaved");
    EXPECT_FALSE(std::filesystem::exists(store->stampFile()));
}

TEST_F(CatalogStoreTest, TwoCallsThatBothMissEachDownloadAndTheLastToFinishStays)
{
    seed("catalogue:stale", "0");
    std::atomic<int> inside {0};
    http->answer = [&] {
        const int order = ++inside;
        // Both downloads are under way before either answers; the first one answers last.
        while (inside < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (order == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return bytes(order == 1 ? "catalogue:slow" : "catalogue:quick");
    };
    auto store = makeStore();
    auto slow = std::async(std::launch::async, [&] { return *store->catalog(); });
    while (inside < 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto quick = std::async(std::launch::async, [&] { return *store->catalog(); });
    EXPECT_EQ(quick.get(), "quick");
    EXPECT_EQ(slow.get(), "slow");
    EXPECT_EQ(*store->catalog(), "slow");
    EXPECT_EQ(fileText(store->cacheFile()), "catalogue:slow");
    EXPECT_EQ(http->calls, 2);
}

} // namespace
