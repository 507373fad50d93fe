#include "support/ScopedEnvironmentVariable.h"

#include "platform/foundation/BaseDirectories.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

namespace BaseDirectories = platform::BaseDirectories;
using Paths = std::vector<std::filesystem::path>;
using ScopedVariable = OrvaneTestSupport::ScopedEnvironmentVariable;

std::filesystem::path passwdHome()
{
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

struct FolderRule {
    const char* variable;
    std::function<std::filesystem::path()> folder;
    std::filesystem::path belowHome;
};

TEST(BaseDirectories, EachUserFolderTakesOnlyAnAbsoluteValueElseItsPlaceInTheHome)
{
    const FolderRule rules[] = {
        {"XDG_CONFIG_HOME", BaseDirectories::configHome, ".config"},
        {"XDG_DATA_HOME", BaseDirectories::dataHome, ".local/share"},
        {"XDG_STATE_HOME", BaseDirectories::stateHome, ".local/state"},
        {"XDG_CACHE_HOME", BaseDirectories::cacheHome, ".cache"},
    };
    ScopedVariable home("HOME", "/home/someone");
    struct Case {
        std::optional<std::string> value;
        std::optional<std::filesystem::path> expected; // nullopt: the place below the home
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"relative/folder", std::nullopt},
        {"./here", std::nullopt},
        {"/srv/elsewhere", "/srv/elsewhere"},
    };
    for (const auto& rule : rules) {
        for (const auto& entry : cases) {
            ScopedVariable variable(rule.variable, entry.value);
            EXPECT_EQ(rule.folder(), entry.expected.value_or("/home/someone" / rule.belowHome))
                << rule.variable << "=" << entry.value.value_or("(unset)");
        }
    }
}

TEST(BaseDirectories, TheHomeComesFromTheUsersEntryWhenTheVariableIsMissingOrRelative)
{
    for (const std::optional<std::string>& value : {std::optional<std::string>(),
             std::optional<std::string>(""), std::optional<std::string>("relative")}) {
        ScopedVariable home("HOME", value);
        ScopedVariable cache("XDG_CACHE_HOME", std::nullopt);
        EXPECT_EQ(BaseDirectories::home(), passwdHome()) << value.value_or("(unset)");
        // Never the shared temporary folder.
        EXPECT_EQ(BaseDirectories::cacheHome(), passwdHome() / ".cache");
    }
}

TEST(BaseDirectories, ListsKeepTheirAbsoluteEntriesInOrderElseTheirDefaults)
{
    struct Case {
        std::optional<std::string> value;
        Paths data;
        Paths config;
    };
    const Paths dataDefaults {"/usr/local/share", "/usr/share"};
    const Paths configDefaults {"/etc/xdg"};
    const Case cases[] = {
        {std::nullopt, dataDefaults, configDefaults},
        {"", dataDefaults, configDefaults},
        {"relative:also/relative", dataDefaults, configDefaults},
        {"/b:relative::/a:", {"/b", "/a"}, {"/b", "/a"}},
        {"/only", {"/only"}, {"/only"}},
    };
    for (const auto& entry : cases) {
        ScopedVariable data("XDG_DATA_DIRS", entry.value);
        ScopedVariable config("XDG_CONFIG_DIRS", entry.value);
        EXPECT_EQ(BaseDirectories::dataDirs(), entry.data) << entry.value.value_or("(unset)");
        EXPECT_EQ(BaseDirectories::configDirs(), entry.config) << entry.value.value_or("(unset)");
    }
}

TEST(BaseDirectories, TheRuntimeFolderHasNoDefault)
{
    {
        ScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
        EXPECT_EQ(BaseDirectories::runtimeDir(), std::nullopt);
    }
    {
        ScopedVariable runtime("XDG_RUNTIME_DIR", "run/user");
        EXPECT_EQ(BaseDirectories::runtimeDir(), std::nullopt);
    }
    ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(BaseDirectories::runtimeDir(), std::filesystem::path("/run/user/1000"));
}

} // namespace
