#include "icon-feed-kit/FeedFolders.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

namespace {

using OrvaneTestSupport::ScopedEnvironmentVariable;

// The temporary folder is shared with every user of the machine: a download cache there could be
// planted by another.
TEST(FeedFolders, TheCacheNeverFallsBackToTheSharedTemporaryFolder)
{
    ScopedEnvironmentVariable home("HOME", std::nullopt);
    ScopedEnvironmentVariable cache("XDG_CACHE_HOME", "relative");
    const auto folder = KQIconFeedKit::FeedFolders::cacheFolder("IconifyFeed");
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(folder.lexically_relative(std::filesystem::temp_directory_path()).string().starts_with(".."))
        << folder;
}

} // namespace
