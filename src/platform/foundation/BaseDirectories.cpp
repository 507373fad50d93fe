#include "platform/foundation/BaseDirectories.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace platform::BaseDirectories {

namespace {

std::optional<std::filesystem::path> absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

std::filesystem::path homeOr(const char* variable, const std::filesystem::path& belowHome)
{
    return absoluteVariable(variable).value_or(home() / belowHome);
}

std::vector<std::filesystem::path> absoluteEntries(std::string_view list)
{
    std::vector<std::filesystem::path> entries;
    while (!list.empty()) {
        const auto colon = list.find(':');
        std::filesystem::path entry(list.substr(0, colon));
        if (entry.is_absolute())
            entries.push_back(entry);
        list = colon == std::string_view::npos ? std::string_view {} : list.substr(colon + 1);
    }
    return entries;
}

std::vector<std::filesystem::path> absoluteList(const char* variable, std::string_view fallback)
{
    const char* value = std::getenv(variable);
    auto entries = absoluteEntries(value ? value : "");
    // A list with no usable entry would leave the program nowhere to look: it counts as unset.
    if (entries.empty())
        return absoluteEntries(fallback);
    return entries;
}

} // namespace

std::filesystem::path home()
{
    if (auto home = absoluteVariable("HOME"))
        return *home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir
        && std::filesystem::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    return "/";
}

std::filesystem::path configHome()
{
    return homeOr("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path dataHome()
{
    return homeOr("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path stateHome()
{
    return homeOr("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
}

std::filesystem::path cacheHome()
{
    return homeOr("XDG_CACHE_HOME", ".cache");
}

std::vector<std::filesystem::path> dataDirs()
{
    return absoluteList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

std::vector<std::filesystem::path> configDirs()
{
    return absoluteList("XDG_CONFIG_DIRS", "/etc/xdg");
}

std::optional<std::filesystem::path> runtimeDir()
{
    return absoluteVariable("XDG_RUNTIME_DIR");
}

} // namespace platform::BaseDirectories
