#include "platform/foundation/FileWrapper.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/SaveSiblings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Closes a descriptor on every path out of a scope.
class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }
    int release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor;
};

// What is left of the contents a read may take in.
struct ReadBudget {
    std::uint64_t bytes;
};

[[noreturn]] void throwTooLarge(const fs::path& shownPath)
{
    throw FileError::failed("read", shownPath, std::make_error_code(std::errc::file_too_large));
}

Data readContents(int descriptor, off_t sizeHint, const fs::path& shownPath, ReadBudget& budget)
{
    const auto stated = static_cast<std::uint64_t>(std::max<off_t>(sizeHint, 0));
    if (stated > budget.bytes)
        throwTooLarge(shownPath);
    Data contents;
    contents.reserve(static_cast<std::size_t>(stated));
    std::uint8_t buffer[65536];
    while (true) {
        const ssize_t result = ::read(descriptor, buffer, sizeof buffer);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno("read", shownPath);
        }
        if (result == 0)
            return contents;
        if (static_cast<std::uint64_t>(result) > budget.bytes)
            throwTooLarge(shownPath);
        budget.bytes -= static_cast<std::uint64_t>(result);
        contents.insert(contents.end(), buffer, buffer + result);
    }
}

FileWrapper readOpened(Descriptor& descriptor, const fs::path& shownPath, ReadBudget& budget);

FileWrapper readDirectory(Descriptor& descriptor, const fs::path& shownPath, ReadBudget& budget)
{
    DIR* directory = ::fdopendir(descriptor.get());
    if (!directory)
        throw FileError::fromErrno("read the folder", shownPath);
    descriptor.release();
    const auto closeDirectory = [](DIR* opened) { ::closedir(opened); };
    const std::unique_ptr<DIR, decltype(closeDirectory)> owner(directory, closeDirectory);

    FileWrapper::Children children;
    while (true) {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (!entry) {
            if (errno != 0)
                throw FileError::fromErrno("read the folder", shownPath);
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status { };
        if (::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            throw FileError::fromErrno("read", shownPath / name);
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            continue;
        Descriptor child(
            ::openat(::dirfd(directory), entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (child.get() < 0)
            throw FileError::fromErrno("read", shownPath / name);
        FileWrapper wrapper = readOpened(child, shownPath / name, budget);
        wrapper.setPreferredFilename(std::string(name));
        children.emplace(std::string(name), std::move(wrapper));
    }
    return FileWrapper::directory(std::move(children));
}

FileWrapper readOpened(Descriptor& descriptor, const fs::path& shownPath, ReadBudget& budget)
{
    struct stat status { };
    if (::fstat(descriptor.get(), &status) != 0)
        throw FileError::fromErrno("read", shownPath);
    if (S_ISREG(status.st_mode))
        return FileWrapper::regularFile(readContents(descriptor.get(), status.st_size, shownPath, budget));
    if (S_ISDIR(status.st_mode))
        return readDirectory(descriptor, shownPath, budget);
    throw FileError("\u201C" + shownPath.string() + "\u201D is neither a file nor a folder", shownPath,
        std::make_error_code(std::errc::invalid_argument));
}

[[noreturn]] void throwFailure(std::string_view operation, const fs::path& path, std::error_code code)
{
    throw FileError::failed(operation, path, code);
}

void writeTree(const FileWrapper& wrapper, const fs::path& path, FileOperations& operations,
    std::optional<fs::perms> permissions = std::nullopt)
{
    if (const Data* contents = wrapper.regularFileContents()) {
        if (const std::error_code error = operations.writeFile(path, *contents, permissions))
            throwFailure("write", path, error);
        return;
    }
    if (const std::error_code error = operations.createFolder(path))
        throwFailure("create the folder", path, error);
    for (const auto& [name, child] : *wrapper.fileWrappers())
        writeTree(child, path / name, operations);
    operations.syncFolder(path);
}

fs::path folderOf(const fs::path& destination)
{
    fs::path folder = destination.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

const Log& saveLog()
{
    static const Log shared("Saving");
    return shared;
}

// Removes a copy of this save that is no longer wanted. It is renamed to the partial name first,
// so that a crash while it is being removed never leaves a half-removed tree under a name that
// stands for a complete one.
void discard(const SaveSiblings& names, const fs::path& copy, FileOperations& operations) noexcept
{
    const fs::path partial = names.path(SaveSibling::Kind::partial);
    if (operations.rename(copy, partial))
        return;
    operations.removeAll(partial);
}

// Puts the finished copy in the destination's place. A missing destination, or a file replaced
// by a file, takes one rename. Otherwise the two are swapped in one step where the file system
// can; where it cannot, the old version is renamed aside and the new one into place, so that the
// path is empty for one rename only, and a crash in between leaves copies that the next open puts
// back (`SaveSiblings::recoverMissing`). The old version is removed only once the new one is in
// place.
void moveIntoPlace(const SaveSiblings& names, bool isRegularFile, FileOperations& operations)
{
    const fs::path& destination = names.document();
    const fs::path finished = names.path(SaveSibling::Kind::finished);
    struct stat status { };
    const bool exists = ::lstat(destination.c_str(), &status) == 0;
    if (!exists || (isRegularFile && !S_ISDIR(status.st_mode))) {
        if (const std::error_code error = operations.rename(finished, destination)) {
            discard(names, finished, operations);
            throwFailure(exists ? "replace" : "write", destination, error);
        }
        return;
    }
    const std::error_code swapError = operations.exchange(finished, destination);
    if (!swapError) {
        discard(names, finished, operations);
        return;
    }
    if (swapError != std::errc::invalid_argument && swapError != std::errc::function_not_supported) {
        discard(names, finished, operations);
        throwFailure("replace", destination, swapError);
    }

    const fs::path aside = names.path(SaveSibling::Kind::aside);
    if (const std::error_code error = operations.rename(destination, aside)) {
        discard(names, finished, operations);
        throwFailure("replace", destination, error);
    }
    if (const std::error_code error = operations.rename(finished, destination)) {
        FileError failure = FileError::failed("replace", destination, error);
        // The save has failed either way; its new copy goes, so that the old version is the one
        // copy the next open can put back should it stay aside.
        discard(names, finished, operations);
        if (const std::error_code backError = operations.rename(aside, destination)) {
            saveLog().error("Could not move \u201C{}\u201D back to \u201C{}\u201D after a failed save: {}; "
                            "it is put back when the document is next opened",
                aside.string(), destination.string(), backError.message());
            throw FileError(std::string(failure.what()) + "; the previous version was left at \u201C"
                    + aside.string() + "\u201D",
                destination, error);
        }
        throw failure;
    }
    discard(names, aside, operations);
}

[[noreturn]] void throwInvalidName(std::string_view name)
{
    throw FileError("\u201C" + std::string(name) + "\u201D is not a valid file name",
        fs::path(std::string(name)), std::make_error_code(std::errc::invalid_argument));
}

} // namespace

FileWrapper FileWrapper::regularFile(Data contents)
{
    FileWrapper wrapper;
    wrapper.m_contents = std::move(contents);
    return wrapper;
}

FileWrapper FileWrapper::directory(Children children)
{
    for (const auto& [name, child] : children) {
        if (!isValidFileName(name))
            throwInvalidName(name);
    }
    FileWrapper wrapper;
    wrapper.m_isDirectory = true;
    wrapper.m_children = std::move(children);
    return wrapper;
}

bool FileWrapper::isValidFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == name.npos
        && name.find('\0') == name.npos;
}

FileWrapper FileWrapper::read(const fs::path& path)
{
    return read(path, std::numeric_limits<std::uint64_t>::max());
}

FileWrapper FileWrapper::read(const fs::path& path, std::uint64_t maximumBytes)
{
    Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (descriptor.get() < 0)
        throw FileError::fromErrno("read", path);
    ReadBudget budget {maximumBytes};
    FileWrapper wrapper = readOpened(descriptor, path, budget);
    const fs::path name = path.has_filename() ? path.filename() : path.parent_path().filename();
    if (!name.empty())
        wrapper.setPreferredFilename(name.string());
    return wrapper;
}

void FileWrapper::write(const fs::path& path, FileOperations& operations) const
{
    const SaveSiblings names(path.has_filename() ? path : path.parent_path());
    // While the document is there, copies of earlier interrupted saves are of no use; gone
    // before this save begins, they cannot make the copies of this one ambiguous should it be
    // interrupted too.
    struct stat status { };
    const bool exists = ::lstat(names.document().c_str(), &status) == 0;
    if (exists)
        names.sweep(operations);
    // A file that replaces a file keeps its permissions.
    std::optional<fs::perms> permissions;
    if (exists && isRegularFile() && S_ISREG(status.st_mode))
        permissions = static_cast<fs::perms>(status.st_mode & 07777);
    const fs::path partial = names.path(SaveSibling::Kind::partial);
    try {
        try {
            writeTree(*this, partial, operations, permissions);
        } catch (const FileError& error) {
            // The copy is this save's own business: the failure is the document's, and a file
            // inside a folder package is named by its place in the document.
            const fs::path inside = error.path().lexically_relative(partial);
            const bool within = !inside.empty() && *inside.begin() != "..";
            throwFailure("write", within && inside != "." ? names.document() / inside : names.document(),
                error.code());
        }
        if (const std::error_code error = operations.rename(partial, names.path(SaveSibling::Kind::finished)))
            throwFailure("write", names.document(), error);
    } catch (...) {
        operations.removeAll(partial);
        throw;
    }
    operations.syncFolder(folderOf(names.document()));
    moveIntoPlace(names, isRegularFile(), operations);
    operations.syncFolder(folderOf(names.document()));
    names.sweep(operations);
}

const FileWrapper* FileWrapper::child(std::string_view name) const
{
    if (!m_isDirectory)
        return nullptr;
    const auto found = m_children.find(name);
    return found == m_children.end() ? nullptr : &found->second;
}

void FileWrapper::setChild(std::string name, FileWrapper child)
{
    if (!isValidFileName(name))
        throwInvalidName(name);
    if (!m_isDirectory)
        throw FileError("Cannot add \u201C" + name + "\u201D to a regular file", fs::path(name),
            std::make_error_code(std::errc::not_a_directory));
    m_children.insert_or_assign(std::move(name), std::move(child));
}

bool FileWrapper::removeChild(std::string_view name)
{
    const auto found = m_children.find(name);
    if (found == m_children.end())
        return false;
    m_children.erase(found);
    return true;
}

bool operator==(const FileWrapper& left, const FileWrapper& right)
{
    if (left.m_isDirectory != right.m_isDirectory)
        return false;
    return left.m_isDirectory ? left.m_children == right.m_children : left.m_contents == right.m_contents;
}

} // namespace platform
