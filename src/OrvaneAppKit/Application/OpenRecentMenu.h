// The File menu's Open Recent submenu, refilled from the recent documents each time it opens: one
// item per file, titled with its name, carrying its path; a separator; "Clear Menu".
#pragma once

#include "platform/ui/Menu.h"

#include <filesystem>
#include <vector>

namespace OrvaneAppKit {

struct OpenRecentMenu {
    OpenRecentMenu() = delete;

    static constexpr const char* openRecentAction = "openRecent:";
    static constexpr const char* clearAction = "clearRecentDocuments:";

    // An "Open Recent" item whose submenu asks for the recent files each time it opens.
    static std::shared_ptr<platform::MenuItem> makeMenuItem(
        std::function<std::vector<std::filesystem::path>()> recentDocuments);
    static void rebuild(platform::Menu& menu, const std::vector<std::filesystem::path>& files);
};

} // namespace OrvaneAppKit
