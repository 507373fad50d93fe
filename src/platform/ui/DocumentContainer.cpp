#include "platform/ui/DocumentContainer.h"

#include "platform/foundation/DocumentFileMessages.h"
#include "platform/foundation/SaveSiblings.h"
#include "platform/ui/DocumentError.h"

#include <system_error>

namespace platform {

namespace {

// Holds a folder read from disk to the same limits as an archive.
void checkLimits(const FileWrapper& folder, const DocumentContainer::Limits& limits, std::size_t& entries,
    std::uint64_t& bytes, const std::filesystem::path& path)
{
    for (const auto& [name, child] : *folder.fileWrappers()) {
        if (++entries > limits.maximumEntries)
            throw DocumentError::invalid(
                DocumentError::Operation::open, path, "it holds more entries than a document may have");
        if (child.isDirectory()) {
            checkLimits(child, limits, entries, bytes, path);
            continue;
        }
        const std::uint64_t size = child.regularFileContents()->size();
        if (size > limits.maximumExpandedBytes - bytes)
            throw DocumentError::invalid(
                DocumentError::Operation::open, path, "it expands to more than the largest document allowed");
        bytes += size;
    }
}

} // namespace

DocumentContainer::Contents DocumentContainer::read(
    const std::filesystem::path& path, const Limits& limits, FileOperations& operations)
{
    std::optional<std::string> note;
    if (const auto recovery = SaveSiblings::recoverMissing(path, operations))
        note = documentRecoveryNote(path, recovery->kind);
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (code)
        throw DocumentError::fromCode(DocumentError::Operation::open, path, code);
    if (!std::filesystem::is_directory(status))
        return {decodeArchive(path, limits), Format::singleFile, std::move(note)};

    try {
        FileWrapper package = FileWrapper::read(path);
        std::size_t entries = 0;
        std::uint64_t bytes = 0;
        checkLimits(package, limits, entries, bytes, path);
        return {std::move(package), Format::directory, std::move(note)};
    } catch (const FileError& error) {
        throw DocumentError::fromCode(DocumentError::Operation::open, path, error.code(), error.what());
    }
}

void DocumentContainer::write(
    const FileWrapper& package, const std::filesystem::path& path, Format format, FileOperations& operations)
{
    try {
        if (format == Format::directory) {
            package.write(path, operations);
            return;
        }
        std::error_code ignored;
        if (std::filesystem::is_directory(std::filesystem::status(path, ignored)))
            throw DocumentError::fromCode(
                DocumentError::Operation::save, path, std::make_error_code(std::errc::is_a_directory));
        FileWrapper::regularFile(encodeArchive(package, path)).write(path, operations);
    } catch (const FileError& error) {
        throw DocumentError::fromCode(DocumentError::Operation::save, path, error.code(), error.what());
    }
}

} // namespace platform
