#include "platform/ui/FileStamp.h"

#include <algorithm>
#include <sys/stat.h>

namespace platform {

namespace {

std::optional<FileStamp> fileStampOfOne(const std::filesystem::path& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::uint64_t>(status.st_size);
    stamp.modificationNanoseconds
        = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return stamp;
}

} // namespace

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& path)
{
    auto stamp = fileStampOfOne(path);
    std::error_code code;
    if (!stamp || !std::filesystem::is_directory(path, code))
        return stamp;
    if (const auto model = fileStampOfOne(path / "data.json")) {
        // The model's inode and time stand in for the folder's own where they differ, so that
        // either one changing changes the stamp.
        stamp->size ^= model->size << 1;
        stamp->inode ^= model->inode << 1;
        stamp->modificationNanoseconds
            = std::max(stamp->modificationNanoseconds, model->modificationNanoseconds);
    }
    return stamp;
}

} // namespace platform
