#include "platform/foundation/ResourceBundles.h"

#include <cstdlib>
#include <system_error>

namespace platform {

std::vector<std::filesystem::path> resourceBundleCandidates(std::string_view bundleName)
{
    std::vector<std::filesystem::path> bundles;
    if (const char* override = std::getenv(resourceFolderVariable); override && *override)
        bundles.push_back(std::filesystem::path(override) / bundleName);
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !program.empty()) {
        bundles.push_back(program.parent_path() / bundleName);
        bundles.push_back(program.parent_path() / ".." / "share" / "orvane" / bundleName);
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string_view remaining = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    while (!remaining.empty()) {
        const auto colon = remaining.find(':');
        const auto entry = remaining.substr(0, colon);
        if (!entry.empty())
            bundles.push_back(std::filesystem::path(entry) / "orvane" / bundleName);
        remaining = colon == std::string_view::npos ? std::string_view {} : remaining.substr(colon + 1);
    }
    return bundles;
}

} // namespace platform
