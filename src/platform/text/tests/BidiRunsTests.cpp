#include "platform/text/BidiRuns.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(BidiRuns, SplitTextWhereTheReadingDirectionChanges)
{
    EXPECT_TRUE(bidiRuns(u"").empty());
    EXPECT_EQ(bidiRuns(u"abc"), (std::vector<BidiRun> {{{0, 3}, 0}}));
    // Hebrew letters and the space between them read right to left inside the Latin text.
    const std::vector<BidiRun> mixed = bidiRuns(u"ab \u05E9\u05DC \u05DD cd");
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0], (BidiRun {{0, 3}, 0}));
    EXPECT_EQ(mixed[1], (BidiRun {{3, 4}, 1}));
    EXPECT_TRUE(mixed[1].isRightToLeft());
    EXPECT_EQ(mixed[2], (BidiRun {{7, 3}, 0}));
}

} // namespace
} // namespace platform
