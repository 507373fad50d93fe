#include "platform/foundation/AtomicFile.h"

#include "platform/foundation/SaveSiblings.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::filesystem::path folderOf(const std::filesystem::path& destination)
{
    std::filesystem::path folder = destination.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

void writeAll(int descriptor, std::span<const std::uint8_t> bytes, const std::filesystem::path& shownPath)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno("write", shownPath);
        }
        written += static_cast<std::size_t>(result);
    }
}

} // namespace

void AtomicFile::syncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

AtomicFile::AtomicFile(std::filesystem::path destination)
    : m_destination(std::move(destination))
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path candidate = SaveSiblings(m_destination).path(SaveSibling::Kind::partial);
        m_descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor >= 0) {
            m_temporaryPath = std::move(candidate);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    throw FileError::fromErrno("create a temporary file to write", m_destination);
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::append(std::span<const std::uint8_t> bytes)
{
    if (m_descriptor < 0)
        throw FileError::failed("write", m_destination, std::make_error_code(std::errc::bad_file_descriptor));
    writeAll(m_descriptor, bytes, m_destination);
}

void AtomicFile::append(std::string_view text)
{
    append(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void AtomicFile::flush()
{
    if (m_descriptor < 0)
        throw FileError::failed("write", m_destination, std::make_error_code(std::errc::bad_file_descriptor));
    if (::fsync(m_descriptor) != 0) {
        const FileError error = FileError::fromErrno("write", m_destination);
        discard();
        throw error;
    }
    const int descriptor = std::exchange(m_descriptor, -1);
    if (::close(descriptor) != 0) {
        const FileError error = FileError::fromErrno("write", m_destination);
        discard();
        throw error;
    }
}

void AtomicFile::commit(FolderSync folderSync)
{
    if (m_descriptor < 0 && m_temporaryPath.empty())
        throw FileError::failed("write", m_destination, std::make_error_code(std::errc::bad_file_descriptor));
    if (m_descriptor >= 0)
        flush();
    if (::rename(m_temporaryPath.c_str(), m_destination.c_str()) != 0) {
        const FileError error = FileError::fromErrno("replace", m_destination);
        discard();
        throw error;
    }
    m_temporaryPath.clear();
    if (folderSync == FolderSync::now)
        syncFolder(folderOf(m_destination));
}

void AtomicFile::write(const std::filesystem::path& destination, std::span<const std::uint8_t> bytes)
{
    AtomicFile file(destination);
    file.append(bytes);
    file.commit();
}

void AtomicFile::write(const std::filesystem::path& destination, std::string_view text)
{
    AtomicFile file(destination);
    file.append(text);
    file.commit();
}

void AtomicFile::discard() noexcept
{
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
    if (!m_temporaryPath.empty()) {
        ::unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
    }
}

} // namespace platform
