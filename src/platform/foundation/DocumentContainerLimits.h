#pragma once

// How much a document container may hold: the one set of limits that reading enforces and that
// saving, and whatever makes document content in bulk (imports), keep within, so that the editor
// never writes a document it would then refuse to open.

#include <cstddef>
#include <cstdint>

namespace platform {

// What bounds the time and memory one open may cost, so that any file opens or is refused within
// about 2 s and 512 MB. Checked from the folder's listing or the archive's directory before
// anything is read, and again while reading; a save over any of them is refused before anything is
// written. Symbol documents, even with embedded reference images, stay far below them.
struct DocumentContainerLimits {
    std::size_t maximumEntries = 10'000;
    // Every file together, "data.json" included, as it is once unpacked: 128 MiB of attachments
    // open in about 0.3 s and 135 MB.
    std::uint64_t maximumExpandedBytes = std::uint64_t {128} << 20;
    // "data.json" alone: it is parsed into a tree many times its size. 8 MiB of the costliest
    // JSON (empty objects) opens in about 1.2 s and 330 MB.
    std::uint64_t maximumDataBytes = std::uint64_t {8} << 20;
    // The archive's central directory, which the zip library reads whole.
    std::uint64_t maximumDirectoryBytes = std::uint64_t {16} << 20;
};

} // namespace platform
