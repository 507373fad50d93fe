#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"
#include "support/ScopedEnvironmentVariable.h"

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "platform/foundation/ResourceBundles.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DocumentVersionStore.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

namespace fs = std::filesystem;
using OrvaneTestSupport::ScopedEnvironmentVariable;

bool isInside(const fs::path& path, const fs::path& folder)
{
    const auto relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Every place the program keeps or looks for the user's files, with the folder it must be in.
struct Place {
    const char* name;
    fs::path path;
};

std::vector<Place> userPlaces()
{
    return {
        {"settings", platform::UserDefaults::configurationFolder()},
        {"saved versions", platform::DocumentVersionStore::defaultFolder()},
        {"scripts", ScriptsMenuController::standardScriptsFolder()},
        {"icon source extensions", IconSourceRegistry::standardFolders().front()},
        {"symbolic icons", SFSymbolsSource::FreedesktopSymbolicIcons::iconBaseDirectories().front()},
    };
}

// The rules the variables are read by are tested with the helper that reads them; this checks
// that every place takes its folders from it, so none keeps a rule of its own.
TEST(UserFolderRules, RelativeValuesAreIgnoredInEveryPlace)
{
    ScopedEnvironmentVariable home("HOME", "/home/someone");
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", "relative/config");
    ScopedEnvironmentVariable data("XDG_DATA_HOME", "relative/data");
    ScopedEnvironmentVariable state("XDG_STATE_HOME", "relative/state");
    for (const auto& place : userPlaces())
        EXPECT_TRUE(isInside(place.path, "/home/someone")) << place.name << ": " << place.path;
}

TEST(UserFolderRules, SystemListsDropRelativeEntriesInEveryPlace)
{
    ScopedEnvironmentVariable dataDirs("XDG_DATA_DIRS", "relative/share:/opt/share");
    const auto extensions = IconSourceRegistry::standardFolders();
    const auto icons = SFSymbolsSource::FreedesktopSymbolicIcons::iconBaseDirectories();
    const auto bundles = platform::resourceBundleCandidates("Example.bundle");
    for (const auto* list : {&extensions, &icons, &bundles}) {
        EXPECT_TRUE(std::ranges::none_of(*list, [](const fs::path& path) { return path.is_relative(); }));
        EXPECT_TRUE(
            std::ranges::any_of(*list, [](const fs::path& path) { return isInside(path, "/opt/share"); }));
    }
}

} // namespace
} // namespace OrvaneAppKit
