/*
 * Writes the bytes to a temporary file beside the document, flushes them, and renames it into
 * place. Until the rename, each failure goes through one clean-up path that removes the temporary
 * and throws. An observer shared by the whole process is told of each step passed.
 */
#include "platform/ui/FileReplacement.h"

#include "platform/ui/DocumentError.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Allocated once and never destroyed, so it stays usable while other static objects are torn down
// at exit.
FileReplacement::StepObserver& stepObserver()
{
    static auto* observer = new FileReplacement::StepObserver;
    return *observer;
}

void passed(FileReplacement::Step step)
{
    if (auto& observer = stepObserver())
        observer(step);
}

std::filesystem::path folderOf(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

[[noreturn]] void fail(const std::filesystem::path& document, int code, std::string_view step)
{
    throw DocumentError::fromCode(
        DocumentError::Operation::save, document, std::error_code(code, std::generic_category()), step);
}

// A single write may take fewer bytes than asked, so this continues from where it stopped and
// retries after an interrupting signal. On false, errno holds the cause.
bool writeAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

} // namespace

// The sibling shares the document's folder because rename cannot cross file systems.
std::filesystem::path FileReplacement::temporarySibling(
    const std::filesystem::path& document, unsigned long n)
{
    // Keeps the temporary name within the length limit of a file name.
    const std::string name = document.filename().string().substr(0, 200);
    return folderOf(document)
        / ("." + name + ".orvane-save-" + std::to_string(::getpid()) + "-" + std::to_string(n));
}

void FileReplacement::setStepObserverForTesting(StepObserver observer)
{
    stepObserver() = std::move(observer);
}

void FileReplacement::replace(const std::filesystem::path& document, std::span<const std::uint8_t> bytes)
{
    static std::atomic<unsigned long> counter {0};

    // The umask can only be read by setting it, so it is put straight back. With a mask of 022 a
    // new document gets 0644.
    mode_t mode = 0666 & ~[] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }();
    struct stat existing { };
    if (::stat(document.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            fail(document, EISDIR, "replace");
        mode = existing.st_mode & 07777;
    }

    std::filesystem::path temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        temporary = temporarySibling(document, ++counter);
        // O_EXCL refuses a name already taken, and the next attempt uses a new number. The file
        // stays private to its owner until fchmod.
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno != EEXIST)
            fail(document, errno, "create " + temporary.string());
    }
    if (descriptor < 0)
        fail(document, EEXIST, "create " + temporary.string());

    // The error code arrives as an argument, so it is read before close and unlink can change
    // errno. The call always ends in a throw.
    auto abandon = [&](int code, std::string_view step) {
        if (descriptor >= 0)
            ::close(descriptor);
        ::unlink(temporary.c_str());
        fail(document, code, step);
    };
    passed(Step::createdTemporary);

    const std::size_t half = bytes.size() / 2;
    if (!writeAll(descriptor, bytes.first(half)))
        abandon(errno, "write");
    passed(Step::wroteHalf);
    if (!writeAll(descriptor, bytes.subspan(half)))
        abandon(errno, "write");
    passed(Step::wroteAll);
    // Set before the flush, and through fchmod because the umask does not limit it.
    if (::fchmod(descriptor, mode) != 0)
        abandon(errno, "set permissions");
    if (::fsync(descriptor) != 0)
        abandon(errno, "flush");
    // The descriptor is cleared first, so that abandon does not close it a second time.
    if (::close(std::exchange(descriptor, -1)) != 0)
        abandon(errno, "close");
    // The folder is flushed before the rename, so that the temporary's entry is on disk, and after
    // it, so that the rename is. A file system that cannot flush a folder renames all the same.
    const int folder = ::open(folderOf(document).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
        ::fsync(folder);
    passed(Step::flushedTemporary);

    if (::rename(temporary.c_str(), document.c_str()) != 0) {
        // Saved now, since closing the folder could overwrite errno.
        const int code = errno;
        if (folder >= 0)
            ::close(folder);
        abandon(code, "rename");
    }
    passed(Step::renamed);

    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    passed(Step::flushedFolder);
}

} // namespace platform
