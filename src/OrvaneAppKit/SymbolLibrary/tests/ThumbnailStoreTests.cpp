/*
 * Checks the store's keys, its sharing and eviction of fetches, and its behaviour when destroyed
 * early. Fetches go through a held runner, so a test decides when a reply arrives and can make
 * further requests, or destroy the store, before it does.
 */
#include "OrvaneAppKit/SymbolLibrary/ThumbnailStore.h"
#include "OrvaneAppKit/SymbolLibrary/tests/SymbolLibraryTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneAppKit {
namespace {

using namespace KQIconSourceContract;

TEST(ThumbnailStoreTest, KeysNameTheIconAndTheTruncatedSizeAndRefuseUnusableSizes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The second case loses its fractions and gets the first one's key, so both sizes share one
    // cache entry.
    const struct {
        ThumbnailSpec spec;
        std::optional<std::string> key;
    } cases[] = {
        {{{40, 34}, 2}, "bell|40x34@2"},
        {{{40.9, 34.2}, 2.5}, "bell|40x34@2"},
        {{{nan, 34}, 2}, std::nullopt},
        {{{40, 34}, std::numeric_limits<double>::infinity()}, std::nullopt},
        {{{1e300, 34}, 1}, std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ThumbnailStore::key({"bell"}, each.spec), each.key) << each.spec.pointSize.width;
}

TEST(ThumbnailStoreTest, EachThumbnailIsFetchedOnceAndFailuresAreAskedAgain)
{
    auto runner = std::make_shared<testing::HeldRunner>();
    auto provider = std::make_shared<testing::ScriptedProvider>();
    ThumbnailStore store(provider, runner, 2);
    const ThumbnailSpec spec {{40, 40}, 2};
    std::vector<std::string> answers;
    const auto record = [&](const std::optional<IconRendition>& rendition) {
        answers.push_back(rendition ? rendition->name : "none");
    };

    // Nothing is answered until finishAll, so the second request finds the first still waiting and
    // adds no call.
    store.thumbnail({"bell"}, spec, record);
    store.thumbnail({"bell"}, spec, record); // joins the fetch on its way
    EXPECT_EQ(runner->calls.size(), 1u);
    runner->finishAll();
    store.thumbnail({"bell"}, spec, record); // from the cache, at once
    EXPECT_EQ(answers, (std::vector<std::string> {"bell", "bell", "bell"}));
    EXPECT_EQ(provider->thumbnailCalls["bell"], 1);
    EXPECT_TRUE(store.cached({"bell"}, spec));
    // The same icon at another size has its own key, here bell|20x20@2, and was never fetched.
    EXPECT_FALSE(store.cached({"bell"}, {{20, 20}, 2}));

    store.thumbnail({"missing"}, spec, record);
    runner->finishAll();
    store.thumbnail({"missing"}, spec, record);
    runner->finishAll();
    // The failure left nothing in the cache, so the second request reached the provider again.
    EXPECT_EQ(provider->thumbnailCalls["missing"], 2);
    EXPECT_EQ(answers.back(), "none");

    // Past the limit the oldest goes first.
    for (const char* name : {"a", "b"}) {
        store.thumbnail({name}, spec, record);
        runner->finishAll();
    }
    // The limit is 2 and "missing" was never stored: bell and a fill the cache, then b pushes out
    // bell. Its earlier cache hit did not make bell any newer.
    EXPECT_EQ(store.count(), 2u);
    EXPECT_FALSE(store.cached({"bell"}, spec));
    EXPECT_TRUE(store.cached({"b"}, spec));
}

TEST(ThumbnailStoreTest, AnAnswerArrivingAfterTheStoreIsGoneReachesNobody)
{
    auto runner = std::make_shared<testing::HeldRunner>();
    auto provider = std::make_shared<testing::ScriptedProvider>();
    int answers = 0;
    {
        ThumbnailStore store(provider, runner);
        store.thumbnail({"bell"}, {{40, 40}, 1}, [&](const auto&) { ++answers; });
    }
    // The inner scope has destroyed the store, whose destructor cancels the token. The work still
    // runs below, but its completion finds the weak pointer expired and calls nobody.
    EXPECT_TRUE(runner->calls[0].token.isCancelled());
    runner->finishAll();
    EXPECT_EQ(answers, 0);
}

} // namespace
} // namespace OrvaneAppKit
