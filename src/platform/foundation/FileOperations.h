#pragma once

// The file-system steps a save is made of, behind one interface, so that a test can stop a save
// after any step as a crash would, or make a step fail (a full disk, a file system that cannot
// swap two folders), without timing. `system()` performs them on the real disk.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

namespace platform {

class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Every step answers the system's error code, empty on success.

    virtual std::error_code createFolder(const std::filesystem::path& path) = 0;
    // Creates the file, which must not exist yet, writes all the bytes and flushes them to disk.
    // The file gets the permissions given, whatever the umask; without any, what the umask allows.
    virtual std::error_code writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
        std::optional<std::filesystem::perms> permissions)
        = 0;
    // Makes the entries of a folder (its renames and new children) durable.
    virtual std::error_code syncFolder(const std::filesystem::path& path) = 0;
    // rename(2): a file replaces a file at `to` in one step; a folder replaces only an empty one.
    virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Swaps two existing entries in one step; EINVAL or ENOSYS where the file system cannot.
    virtual std::error_code exchange(const std::filesystem::path& first, const std::filesystem::path& second)
        = 0;
    // Removes a file, or a folder with everything in it; nothing at the path is no failure.
    virtual std::error_code removeAll(const std::filesystem::path& path) = 0;

    static FileOperations& system();
};

} // namespace platform
