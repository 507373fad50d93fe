#pragma once

// Where the program's resource bundles (folders of data files it ships) may be, most wanted
// first: the folder the ORVANE_RESOURCE_DIR variable names, beside the running program (a build
// tree), the installation's share/orvane beside its bin, then orvane/ in each of the
// XDG_DATA_DIRS (else /usr/local/share and /usr/share). Candidates only: none is checked.

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr const char* resourceFolderVariable = "ORVANE_RESOURCE_DIR";

std::vector<std::filesystem::path> resourceBundleCandidates(std::string_view bundleName);

} // namespace platform
