#include "platform/foundation/FileOperations.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

class SystemFileOperations final : public FileOperations {
public:
    std::error_code createFolder(const std::filesystem::path& path) override
    {
        return ::mkdir(path.c_str(), 0777) == 0 ? std::error_code() : lastError();
    }

    std::error_code writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
        std::optional<std::filesystem::perms> permissions) override
    {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0)
            return lastError();
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
            if (result < 0) {
                if (errno == EINTR)
                    continue;
                const std::error_code error = lastError();
                ::close(descriptor);
                return error;
            }
            written += static_cast<std::size_t>(result);
        }
        // Set before the flush, so that the file never reaches the disk with other permissions.
        if (permissions && ::fchmod(descriptor, static_cast<mode_t>(*permissions) & 07777) != 0) {
            const std::error_code error = lastError();
            ::close(descriptor);
            return error;
        }
        if (::fsync(descriptor) != 0) {
            const std::error_code error = lastError();
            ::close(descriptor);
            return error;
        }
        return ::close(descriptor) == 0 ? std::error_code() : lastError();
    }

    std::error_code syncFolder(const std::filesystem::path& path) override
    {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return lastError();
        const std::error_code error = ::fsync(descriptor) == 0 ? std::error_code() : lastError();
        ::close(descriptor);
        return error;
    }

    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
    }

    std::error_code exchange(const std::filesystem::path& first, const std::filesystem::path& second) override
    {
        return ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0
            ? std::error_code()
            : lastError();
    }

    std::error_code removeAll(const std::filesystem::path& path) override
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
        return error;
    }
};

} // namespace

FileOperations& FileOperations::system()
{
    static SystemFileOperations operations;
    return operations;
}

} // namespace platform
