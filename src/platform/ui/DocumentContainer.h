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
// itself is missing. Save failures are DocumentError (save), with the old document left as it was;
// a package that reading would refuse (past the limits) is not written at all.

#include "platform/foundation/Data.h"
#include "platform/foundation/DocumentContainerLimits.h"
#include "platform/foundation/FileOperations.h"
#include "platform/foundation/FileWrapper.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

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
    // A single file is not saved over a folder: DocumentError (save) "it is a folder". A package
    // past `limits` fails (save) with the limit it passes, and nothing is written.
    static void write(const FileWrapper& package, const std::filesystem::path& path, Format format,
        FileOperations& operations = FileOperations::system(), const Limits& limits = {});

    // Refuses (DocumentError, open) a document whose own encoding, `encoded`, passes the limits in
    // the format: read from a file another program wrote more tightly, it opens, but could not be
    // saved back. Measured exactly as `write` measures, so that whatever opens saves.
    static void checkSavesBack(const FileWrapper& encoded, const std::filesystem::path& path, Format format,
        const Limits& limits = {});

    // The single-file form in memory, and back; `path` only names the document in errors.
    static Data encodeArchive(const FileWrapper& package, const std::filesystem::path& path);
    static FileWrapper decodeArchive(const std::filesystem::path& path, const Limits& limits = {});
};

} // namespace platform
