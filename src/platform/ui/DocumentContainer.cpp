#include "platform/ui/DocumentContainer.h"

#include "platform/foundation/DocumentFileMessages.h"
#include "platform/foundation/SaveSiblings.h"
#include "platform/ui/DocumentError.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuseEntries(const fs::path& path)
{
    throw DocumentError::invalid(
        DocumentError::Operation::open, path, "it holds more entries than a document may have");
}

[[noreturn]] void refuseSize(const fs::path& path)
{
    throw DocumentError::invalid(
        DocumentError::Operation::open, path, "it expands to more than the largest document allowed");
}

// Holds a folder to the same rules and limits as an archive from its listing alone, before any file
// is read: a sparse file of many gigabytes costs nothing on disk and must cost nothing here either,
// and a link (to "/etc", to a file outside) is refused as an archive's link entry is, wherever it
// stands in the tree. Counts what `FileWrapper::read` takes in: regular files and folders. A
// listing that cannot be read is left for the read itself to report.
void checkListing(const fs::path& path, const DocumentContainer::Limits& limits)
{
    std::error_code code;
    fs::recursive_directory_iterator entry(path, code);
    std::size_t entries = 0;
    std::uint64_t bytes = 0;
    for (; !code && entry != fs::recursive_directory_iterator(); entry.increment(code)) {
        const fs::file_status status = entry->symlink_status(code);
        if (code)
            return;
        if (fs::is_symlink(status))
            throw DocumentError::invalid(DocumentError::Operation::open, path, "it contains a symbolic link",
                entry->path().lexically_relative(path).string());
        if (fs::is_directory(status)) {
            if (++entries > limits.maximumEntries)
                refuseEntries(path);
            continue;
        }
        if (!fs::is_regular_file(status))
            continue;
        if (++entries > limits.maximumEntries)
            refuseEntries(path);
        const std::uint64_t size = entry->file_size(code);
        if (code)
            return;
        if (entry.depth() == 0 && entry->path().filename() == "data.json" && size > limits.maximumDataBytes)
            refuseSize(path);
        if (size > limits.maximumExpandedBytes - bytes)
            refuseSize(path);
        bytes += size;
    }
}

DocumentContainer::Contents readContainer(
    const fs::path& path, const DocumentContainer::Limits& limits, std::optional<std::string> note)
{
    std::error_code code;
    const auto status = fs::status(path, code);
    if (code)
        throw DocumentError::fromCode(DocumentError::Operation::open, path, code);
    // A pipe or a device would block the read or never end.
    if (!fs::is_directory(status) && !fs::is_regular_file(status))
        throw DocumentError::invalid(
            DocumentError::Operation::open, path, "it isn\u2019t a file or a folder");
    if (!fs::is_directory(status))
        return {DocumentContainer::decodeArchive(path, limits), DocumentContainer::Format::singleFile,
            std::move(note)};

    checkListing(path, limits);
    try {
        // Bounded again while reading, for a file that grows after it was listed.
        FileWrapper package = FileWrapper::read(path, limits.maximumExpandedBytes);
        const FileWrapper* data = package.child("data.json");
        if (data && data->isRegularFile() && data->regularFileContents()->size() > limits.maximumDataBytes)
            refuseSize(path);
        return {std::move(package), DocumentContainer::Format::directory, std::move(note)};
    } catch (const FileError& error) {
        if (error.code() == std::errc::file_too_large)
            refuseSize(path);
        throw DocumentError::fromCode(DocumentError::Operation::open, path, error.code(), error.what());
    }
}

struct PackageSize {
    std::size_t entries = 0;
    std::uint64_t bytes = 0;
};

void measure(const FileWrapper& folder, PackageSize& size)
{
    for (const auto& [name, child] : *folder.fileWrappers()) {
        ++size.entries;
        if (child.isDirectory())
            measure(child, size);
        else
            size.bytes += child.regularFileContents()->size();
    }
}

// What of a package passes the limits: the first limit it passes, with what it needs.
struct Excess {
    enum class Kind { entries, dataBytes, expandedBytes } kind;
    std::uint64_t needed = 0;
    std::uint64_t limit = 0;
};

// Measures the package as reading would measure it once written in the format.
std::optional<Excess> excessOf(
    const FileWrapper& package, DocumentContainer::Format format, const DocumentContainer::Limits& limits)
{
    if (!package.isDirectory())
        return std::nullopt;
    PackageSize size;
    measure(package, size);
    // The archive holds the "mimetype" entry besides, which reading counts with the rest.
    if (format == DocumentContainer::Format::singleFile) {
        ++size.entries;
        size.bytes += std::string_view(DocumentContainer::mimeType).size();
    }
    if (size.entries > limits.maximumEntries)
        return Excess {Excess::Kind::entries, size.entries, limits.maximumEntries};
    const FileWrapper* data = package.child("data.json");
    if (data && data->isRegularFile() && data->regularFileContents()->size() > limits.maximumDataBytes)
        return Excess {Excess::Kind::dataBytes, data->regularFileContents()->size(), limits.maximumDataBytes};
    if (size.bytes > limits.maximumExpandedBytes)
        return Excess {Excess::Kind::expandedBytes, size.bytes, limits.maximumExpandedBytes};
    return std::nullopt;
}

// "its drawing needs 8.2 MB, more than the 8.0 MB a document may hold"
std::string excessText(const Excess& excess, std::string_view needs)
{
    if (excess.kind == Excess::Kind::entries)
        return "it holds more than the " + std::to_string(excess.limit) + " files a document may have";
    const auto [needed, limit] = documentSizesApart(excess.needed, excess.limit);
    return std::string(excess.kind == Excess::Kind::dataBytes ? "its drawing " : "it ") + std::string(needs)
        + " " + needed + ", more than the " + limit + " a document may hold";
}

// Refuses, before anything is written, a package that reading would refuse: saved, it could not
// be opened again, and the user would find out only then, with the work in it lost.
void checkSavable(const FileWrapper& package, const fs::path& path, DocumentContainer::Format format,
    const DocumentContainer::Limits& limits)
{
    const auto excess = excessOf(package, format, limits);
    if (!excess)
        return;
    std::string cause = excessText(*excess, "needs") + ", so it couldn\u2019t be opened again";
    if (excess->kind == Excess::Kind::dataBytes)
        cause += "; remove some shapes or points and save again";
    else if (excess->kind == Excess::Kind::expandedBytes)
        cause += "; remove some images and save again";
    throw DocumentError::invalid(DocumentError::Operation::save, path, std::move(cause));
}

} // namespace

DocumentContainer::Contents DocumentContainer::read(
    const std::filesystem::path& path, const Limits& limits, FileOperations& operations)
{
    std::optional<std::string> note;
    if (const auto recovery = SaveSiblings::recoverMissing(path, operations))
        note = documentRecoveryNote(path, recovery->kind);
    try {
        return readContainer(path, limits, std::move(note));
    } catch (const std::bad_alloc&) {
        // Within the limits this should not happen; on a machine short of memory it still must not
        // take the editor down.
        throw DocumentError::invalid(
            DocumentError::Operation::open, path, "there isn\u2019t enough memory to open it");
    }
}

DocumentContainer::Contents DocumentContainer::readOnly(
    const std::filesystem::path& path, const Limits& limits)
{
    try {
        return readContainer(path, limits, std::nullopt);
    } catch (const std::bad_alloc&) {
        throw DocumentError::invalid(
            DocumentError::Operation::open, path, "there isn\u2019t enough memory to open it");
    }
}

void DocumentContainer::checkSavesBack(
    const FileWrapper& encoded, const std::filesystem::path& path, Format format, const Limits& limits)
{
    if (const auto excess = excessOf(encoded, format, limits))
        throw DocumentError::invalid(DocumentError::Operation::open, path,
            "as saved, " + excessText(*excess, "would need") + ", so it couldn\u2019t be saved back");
}

void DocumentContainer::write(const FileWrapper& package, const std::filesystem::path& path, Format format,
    FileOperations& operations, const Limits& limits)
{
    checkSavable(package, path, format, limits);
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
