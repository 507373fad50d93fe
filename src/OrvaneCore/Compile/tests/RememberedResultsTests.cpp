/*
 * Checks a table that computes the result for a key on its first request and returns the stored
 * one afterwards, including across threads. Counters inside the compute callbacks show when a
 * result was really computed.
 */
#include "OrvaneCore/Compile/RememberedResults.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace OrvaneCore {
namespace {

// Every key in one bucket, so that only equality tells keys apart.
struct OneBucket {
    // Any constant would do.
    std::size_t operator()(const std::string&) const noexcept { return 7; }
};

TEST(RememberedResults, AResultComputedOnOneThreadServesAnother)
{
    RememberedResults<std::string, std::string, std::hash<std::string>> table(8);
    std::atomic<int> computed = 0;
    const auto upper = [&](const std::string& key) {
        return table.value(key, [&] {
            ++computed;
            return key + "!";
        });
    };
    std::string fromThread;
    // Joined before fromThread is read, so the second lookup is certain to find a finished entry.
    std::thread([&] { fromThread = upper("a"); }).join();
    EXPECT_EQ(fromThread, "a!");
    EXPECT_EQ(upper("a"), "a!");
    EXPECT_EQ(computed, 1);
}

TEST(RememberedResults, KeysWithOneHashStayApartAndAFullTableStartsAfresh)
{
    RememberedResults<std::string, std::string, OneBucket> table(3);
    int computed = 0;
    // Doubling the key makes each result tell which key it came from, so a mix-up within the
    // bucket would show.
    const auto lookUp = [&](const std::string& key) {
        return table.value(key, [&] {
            ++computed;
            return key + key;
        });
    };
    EXPECT_EQ(lookUp("x"), "xx");
    EXPECT_EQ(lookUp("y"), "yy");
    EXPECT_EQ(lookUp("x"), "xx");
    EXPECT_EQ(computed, 2);
    EXPECT_EQ(lookUp("z"), "zz");
    EXPECT_EQ(table.size(), 3u);
    // The table holds three entries at most, so the fourth key empties it and is then stored
    // alone.
    EXPECT_EQ(lookUp("w"), "ww");
    EXPECT_EQ(table.size(), 1u) << "the full table was emptied before the new entry";
    EXPECT_EQ(lookUp("x"), "xx");
    // x, y, z and w make four computations, and x is computed a fifth time because the emptying
    // dropped it.
    EXPECT_EQ(computed, 5);
    table.clear();
    EXPECT_EQ(table.size(), 0u);

    // A bucket of more keys than are compared outside the lock is searched under it.
    RememberedResults<std::string, std::string, OneBucket> crowded(16);
    const std::vector<std::string> keys {"a", "b", "c", "d", "e", "f", "g"};
    // The first round fills the bucket with seven keys; the second finds them there.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& key : keys)
            EXPECT_EQ(crowded.value(key, [&] { return key + "?"; }), key + "?");
    }
    EXPECT_EQ(crowded.size(), keys.size());
}

// Many threads asking for the same few keys at once always get their own key's result.
TEST(RememberedResults, ThreadsAskingAtOnceGetTheirOwnResults)
{
    RememberedResults<int, int, std::hash<int>> table(64);
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < 500; ++round) {
                // The offset makes threads ask for neighbouring keys in the same round, while all
                // of them share keys 0 to 15.
                const int key = (round + thread) % 16;
                if (table.value(key, [key] { return key * key; }) != key * key)
                    ++wrong;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    // Leaves room for every thread to have added its own entry for a key.
    EXPECT_LE(table.size(), 16u * 8u);
}

} // namespace
} // namespace OrvaneCore
