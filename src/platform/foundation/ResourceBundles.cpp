#include "platform/foundation/ResourceBundles.h"

#include "platform/foundation/BaseDirectories.h"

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
    for (const auto& folder : BaseDirectories::dataDirs())
        bundles.push_back(folder / "orvane" / bundleName);
    return bundles;
}

} // namespace platform
