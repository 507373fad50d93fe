// A shared value behaves as the value it holds: copies share one instance, equality and hashing
// look at the contents, and a holder changes only by being given a new value.

#include "OrvaneCore/Values/SharedValue.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using OrvaneCore::SharedValue;

TEST(SharedValue, CopiesShareOneInstanceAndCompareByContents)
{
    const SharedValue<std::string> original(std::string("centreline"));
    const SharedValue<std::string> copy = original;
    EXPECT_TRUE(copy.sharesWith(original));
    EXPECT_EQ(copy->size(), 10u);

    const SharedValue<std::string> separate(std::string("centreline"));
    EXPECT_FALSE(separate.sharesWith(original));
    EXPECT_EQ(separate, original) << "equal contents are equal values, shared or not";
    EXPECT_EQ(std::hash<SharedValue<std::string>> {}(separate), std::hash<std::string> {}("centreline"));
    EXPECT_NE(separate, SharedValue<std::string>(std::string("centre")));

    // Default holders all hold the empty value, equal to an empty value made apart.
    const SharedValue<std::vector<int>> empty;
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(empty.sharesWith(SharedValue<std::vector<int>>()));
    EXPECT_EQ(empty, SharedValue<std::vector<int>>(std::vector<int> {}));
}

TEST(SharedValue, AssigningANewValueLeavesEarlierCopiesAlone)
{
    SharedValue<std::map<int, std::string>> held(std::map<int, std::string> {{1, "one"}});
    const auto kept = held;
    auto changed = *held;
    changed.emplace(2, "two");
    held = std::move(changed);
    EXPECT_EQ(held->size(), 2u);
    EXPECT_EQ(kept->size(), 1u);
    EXPECT_FALSE(held.sharesWith(kept));
}

} // namespace
