/*
 * Identifies a file's folder by resolved path, device and inode, and gives no location if that
 * folder cannot be resolved.
 */
#include "platform/ui/FileLocation.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace platform {

std::optional<FileLocation> FileLocation::of(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent path and means the current directory.
    if (folder.empty())
        folder = ".";
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(folder.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    struct stat status { };
    if (::stat(resolved.get(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    FileLocation location;
    location.resolvedFolder = resolved.get();
    location.folderDevice = static_cast<std::uint64_t>(status.st_dev);
    location.folderInode = static_cast<std::uint64_t>(status.st_ino);
    struct stat fileStatus { };
    // lstat does not follow links, so a link at the path counts as absent.
    location.filePresent = ::lstat(file.c_str(), &fileStatus) == 0 && !S_ISLNK(fileStatus.st_mode);
    return location;
}

} // namespace platform
