#include "support/PrivateUserFolders.h"

#include "platform/foundation/UserDefaults.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

using OrvaneTestSupport::PrivateUserFolders;
using platform::UserDefaults;

std::filesystem::path realConfigurationFolder()
{
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return std::filesystem::path(found->pw_dir) / ".config" / "orvane";
    return {};
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

TEST(PrivateUserFoldersTest, TheTestProcessNeverUsesTheUsersFolders)
{
    const auto folder = UserDefaults::configurationFolder();
    EXPECT_NE(folder, realConfigurationFolder());
    EXPECT_TRUE(isInside(folder, std::filesystem::temp_directory_path())) << folder;
    EXPECT_TRUE(isInside(UserDefaults::standard().file(), folder)) << UserDefaults::standard().file();
    const char* data = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(isInside(data, std::filesystem::temp_directory_path())) << data;
}

TEST(PrivateUserFoldersTest, SuccessiveFoldersNeverSeeEachOthersSettings)
{
    const std::string processFolder = UserDefaults::configurationFolder();
    std::filesystem::path innerRoot;
    {
        PrivateUserFolders outer;
        UserDefaults(UserDefaults::configurationFolder() / "defaults.json").set("owner", "outer");
        {
            PrivateUserFolders inner;
            innerRoot = inner.root();
            EXPECT_NE(inner.root(), outer.root());
            EXPECT_EQ(UserDefaults::configurationFolder(), inner.configuration() / "orvane");
            UserDefaults defaults(UserDefaults::configurationFolder() / "defaults.json");
            EXPECT_EQ(defaults.stringValue("owner"), std::nullopt);
            defaults.set("owner", "inner");
        }
        EXPECT_FALSE(std::filesystem::exists(innerRoot));
        EXPECT_EQ(UserDefaults::configurationFolder(), outer.configuration() / "orvane");
        EXPECT_EQ(UserDefaults(UserDefaults::configurationFolder() / "defaults.json").stringValue("owner"),
            "outer");
    }
    EXPECT_EQ(UserDefaults::configurationFolder(), processFolder);
}

} // namespace
