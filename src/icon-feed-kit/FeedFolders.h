// Where an icon-source program keeps what it caches ($XDG_CACHE_HOME/orvane/<program>, else
// ~/.cache/orvane/<program>) and the settings it reads (its own file
// among the user's settings).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class UserDefaults;
}

namespace KQIconFeedKit::FeedFolders {

std::filesystem::path cacheFolder(std::string_view program);
// The program's settings, "<program>.json" in the user's settings folder.
std::shared_ptr<platform::UserDefaults> settings(std::string_view program);
// A setting holding an absolute URL; none when unset, empty or not a URL.
std::optional<std::string> urlSetting(std::string_view program, std::string_view key);

} // namespace KQIconFeedKit::FeedFolders
