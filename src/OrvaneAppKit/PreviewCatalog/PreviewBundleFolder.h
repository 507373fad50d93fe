// Writing one preview bundle into a folder: the catalog and the bundle's property list, named
// after the build serial. Any thread: it keeps no record of the folder.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/PreviewBundle.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace OrvaneAppKit::PreviewBundleFolder {

// The bundle's property list for a build serial.
std::string infoPropertyList(std::int64_t serial);
// The bundle's files in the folder; none, and nothing left, when one could not be written.
std::optional<PreviewBundle> write(
    std::span<const std::uint8_t> catalog, const std::filesystem::path& directory, std::int64_t seed);

} // namespace OrvaneAppKit::PreviewBundleFolder
