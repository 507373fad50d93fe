#pragma once

// Where a document's file is: the folder holding it, known by its identity (device and inode) and
// by its path with every link resolved, and whether the file is there. Moving the folder away,
// putting another folder or a link in its place, or moving, removing or linking the file itself
// changes it; a save compares it with the one the document last read or wrote, so that it never
// writes, unasked, anywhere but into the file the user opened.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace platform {

struct FileLocation {
    std::filesystem::path resolvedFolder;
    std::uint64_t folderDevice = 0;
    std::uint64_t folderInode = 0;
    // Something that is no link stands at the file's path.
    bool filePresent = false;

    // None when the folder is not there or cannot be resolved.
    static std::optional<FileLocation> of(const std::filesystem::path& file);

    friend bool operator==(const FileLocation&, const FileLocation&) = default;
};

} // namespace platform

template<> struct std::hash<platform::FileLocation> {
    std::size_t operator()(const platform::FileLocation& location) const noexcept
    {
        std::size_t seed = std::hash<std::filesystem::path::string_type> {}(location.resolvedFolder.native());
        for (std::uint64_t part :
            {location.folderDevice, location.folderInode, static_cast<std::uint64_t>(location.filePresent)})
            seed ^= std::hash<std::uint64_t> {}(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
