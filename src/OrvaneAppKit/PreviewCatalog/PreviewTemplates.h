// What every preview build shares in the process: the two template catalogs, read once from the
// editor library's resource bundle on first use, and the build serial that names each build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace OrvaneAppKit::PreviewTemplates {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::string_view previewTemplateName = "SymbolPreviewTemplate.car";
inline constexpr std::string_view replacePairTemplateName = "SymbolReplacePairTemplate.car";

// The resource in the first resource bundle holding it, looked for where the editor library looks
// for its resources: the folder ORVANE_RESOURCE_DIR names, beside the program, in the
// installation's data folder, then in the system's data folders. None when missing or unreadable.
std::optional<Bytes> resource(std::string_view name);

// Read at most once per process; none when the resource is missing or unreadable.
const std::optional<Bytes>& previewTemplateData();
const std::optional<Bytes>& replacePairTemplateData();

// The next build serial, 1 for the first build of the process.
std::int64_t nextBuildSerial();

} // namespace OrvaneAppKit::PreviewTemplates
