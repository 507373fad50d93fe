#pragma once

// Writes zip archives byte by byte, stored entries only, so that tests can make archives no zip
// library would: names leading outside, duplicates, links, sizes that lie.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

struct RawZipEntry {
    std::string name;
    std::string contents;
    // Unix mode in the high half of the external attributes; 0 leaves them empty.
    std::uint32_t unixMode = 0;
};

std::vector<std::uint8_t> rawZip(const std::vector<RawZipEntry>& entries);
void writeRawZip(const std::filesystem::path& path, const std::vector<RawZipEntry>& entries);

} // namespace platform::testing
