// The disk side of the catalogue store: the raw catalogue bytes and, beside them, a stamp file with
// the time of the download in seconds since 1970. Reads fail quietly (a copy that cannot be read
// counts as absent); writes replace files atomically and report only whether the bytes landed.
#pragma once

#include "platform/foundation/Data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace KQIconFeedKit::CatalogStoreFiles {

// The cache file's name without its last extension, plus ".stamp", in the same folder.
std::filesystem::path stampFile(const std::filesystem::path& cacheFile);
// The shortest decimal text that reads back as the same double, with a fractional part.
std::string stampText(double secondsSince1970);
// The stamp's time; none for a missing or unreadable file or text that is not a number (white
// space and line breaks around it are ignored).
std::optional<double> readStamp(const std::filesystem::path& stampFile);
std::optional<platform::Data> readFile(const std::filesystem::path& file);
// Creates the folder, writes the bytes, then the stamp; a stamp is written only after the bytes.
// False when the bytes could not be written.
bool writeCache(const std::filesystem::path& cacheFile, const std::filesystem::path& stampFile,
    const platform::Data& bytes, double nowSecondsSince1970);

} // namespace KQIconFeedKit::CatalogStoreFiles
