#pragma once

// What a document's file looked like when it was last read or written: its identity (device and
// inode), its size and its modification time. Another program that saves over the file, edits it
// in place or replaces it changes at least one of them, which is how a save notices that it would
// overwrite someone else's changes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace platform {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modificationNanoseconds = 0;

    // None when nothing is at the path. A folder package is stamped by the folder and its
    // "data.json" together, since an edit of the model inside it leaves the folder's own time alone.
    static std::optional<FileStamp> of(const std::filesystem::path& path);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

} // namespace platform

template<> struct std::hash<platform::FileStamp> {
    std::size_t operator()(const platform::FileStamp& stamp) const noexcept
    {
        std::size_t seed = std::hash<std::uint64_t> {}(stamp.device);
        for (std::uint64_t part :
            {stamp.inode, stamp.size, static_cast<std::uint64_t>(stamp.modificationNanoseconds)})
            seed ^= std::hash<std::uint64_t> {}(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
