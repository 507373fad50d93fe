#pragma once

// How a document's file is named once known: absolute and without dots or links, so that two
// ways of naming one file find the same open document and the same recent entry.

#include <filesystem>

namespace platform {

struct DocumentPath {
    // The path made absolute and resolved as far as it exists; as written, tidied, when it cannot be.
    static std::filesystem::path normalised(const std::filesystem::path& path);
};

} // namespace platform
