#pragma once

// A document on disk: the package tree (data.json and attachments) in one of two forms. The
// single-file form is a zip archive whose first entry is a stored "mimetype" file holding
// "application/x-orvane-document", so that file managers recognise it; the directory form is the
// same tree as a folder. Reading checks the whole container before anything is handed out and
// refuses entries that could reach outside the document (absolute names, "..", links), duplicate
// names, and containers past the limits; failures are DocumentError (open). Saving is atomic in
// both forms, through `FileWrapper::write`: the single file is written to a temporary sibling,
// flushed with its folder and renamed over the document, and the copies a crash leaves (named
// by `SaveSiblings`) are swept by the next save and put back by the next open when the document
// itself is missing. Save failures are DocumentError (save), with the old document left as it was.

#include "platform/foundation/Data.h"
#include "platform/foundation/FileOperations.h"
#include "platform/foundation/FileWrapper.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// How much a container may hold before reading refuses it: what bounds the time and memory one
// open may cost, so that any file opens or is refused within about 2 s and 512 MB. Checked from
// the folder's listing or the archive's directory before anything is read, and again while
// reading. Symbol documents, even with embedded reference images, stay far below them.
struct DocumentContainerLimits {
    std::size_t maximumEntries = 10'000;
    // Every file together, "data.json" included, as it is once unpacked: 128 MiB of attachments
    // open in about 0.3 s and 135 MB.
    std::uint64_t maximumExpandedBytes = std::uint64_t {128} << 20;
    // "data.json" alone: it is parsed into a tree many times its size. 8 MiB of the costliest
    // JSON (empty objects) opens in about 1.2 s and 330 MB.
    std::uint64_t maximumDataBytes = std::uint64_t {8} << 20;
    // The archive's central directory, which the zip library reads whole.
    std::uint64_t maximumDirectoryBytes = std::uint64_t {16} << 20;
};

class DocumentContainer {
public:
    enum class Format { singleFile, directory };

    using Limits = DocumentContainerLimits;

    struct Contents {
        FileWrapper package;
        Format format;
        // Set when the document was missing and a copy left by an interrupted save took its place.
        std::optional<std::string> recoveryNote;
    };

    static constexpr const char* mimeType = "application/x-orvane-document";
    static constexpr const char* mimeTypeEntryName = "mimetype";
    static constexpr const char* fileExtension = "orv";

    static Contents read(const std::filesystem::path& path, const Limits& limits = {},
        FileOperations& operations = FileOperations::system());
    // Reads and writes nothing: a missing document stays missing even when an interrupted save
    // left a copy beside it. For the tools that only look at documents (thumbnails, previews).
    static Contents readOnly(const std::filesystem::path& path, const Limits& limits = {});
    // A single file is not saved over a folder: DocumentError (save) "it is a folder".
    static void write(const FileWrapper& package, const std::filesystem::path& path, Format format,
        FileOperations& operations = FileOperations::system());

    // The single-file form in memory, and back; `path` only names the document in errors.
    static Data encodeArchive(const FileWrapper& package, const std::filesystem::path& path);
    static FileWrapper decodeArchive(const std::filesystem::path& path, const Limits& limits = {});
};

} // namespace platform
