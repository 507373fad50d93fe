/*
 * Derives a program's cache path and reads its settings by program name. cacheFolder only computes
 * a path and creates nothing.
 */
#include "icon-feed-kit/FeedFolders.h"

#include "icon-feed-kit/FeedURL.h"

#include "platform/foundation/BaseDirectories.h"
#include "platform/foundation/UserDefaults.h"

#include <cstdlib>

namespace KQIconFeedKit::FeedFolders {

std::filesystem::path cacheFolder(std::string_view program)
{
    return platform::BaseDirectories::cacheHome() / "orvane" / std::string(program);
}

std::shared_ptr<platform::UserDefaults> settings(std::string_view program)
{
    return platform::UserDefaults::suite(program);
}

std::optional<std::string> urlSetting(std::string_view program, std::string_view key)
{
    const auto defaults = settings(program);
    if (!defaults)
        return std::nullopt;
    const auto text = defaults->stringValue(key);
    if (!text)
        return std::nullopt;
    // The caller gets the URL as FeedURL rebuilds it, with scheme and host in lower case, not the
    // exact text of the setting.
    return FeedURL::parsed(*text);
}

} // namespace KQIconFeedKit::FeedFolders
