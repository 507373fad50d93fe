#pragma once

// The copies a save keeps beside a document while it runs, named so that the next save and the
// next open recognise them: ".<name>.orvane-save-<pid>-<n>.<kind>", where the kind says what the
// copy holds. A crash can leave them behind; the next successful save of the document sweeps them
// away, and opening a document whose path is missing puts a complete one back in its place.
//
//     const SaveSiblings save(path);       // fresh names for one save
//     ... write save.path(SaveSibling::Kind::partial), rename it to finished, move it into place
//     save.sweep(operations);              // after success: the leftovers of earlier saves go
//
//     if (const auto recovery = SaveSiblings::recoverMissing(path, operations)) ...   // on open

#include "platform/foundation/FileOperations.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct SaveSibling {
    enum class Kind {
        // Being written, or being removed: never a whole document.
        partial,
        // Written completely and flushed, not yet in the document's place.
        finished,
        // The document's previous version, moved out of the way of the new one.
        aside,
    };

    std::filesystem::path path;
    Kind kind = Kind::partial;
    // The save the copy belongs to: the saving process and its count of saves.
    std::int64_t processID = 0;
    std::uint64_t serial = 0;

    // The sibling a file name stands for, when it is one of this document's; names of the earlier
    // scheme (".<name>.<8 hex digits>.tmp" or ".old") count as partial copies of process 0.
    static std::optional<SaveSibling> parse(const std::filesystem::path& document, std::string_view fileName);

    friend bool operator==(const SaveSibling&, const SaveSibling&) = default;
};

std::string_view toString(SaveSibling::Kind kind);

class SaveSiblings {
public:
    // The names of one new save of the document, unique to this process and this save.
    explicit SaveSiblings(std::filesystem::path document);

    const std::filesystem::path& document() const { return m_document; }
    std::filesystem::path path(SaveSibling::Kind kind) const;

    // The siblings of the document in its folder, in no particular order; none when the folder
    // cannot be listed.
    static std::vector<SaveSibling> find(const std::filesystem::path& document);

    // Removes the copies earlier saves of the document left behind; copies of this save and of
    // saves another running process is making are kept. Failures are logged, not reported: the
    // save they follow has succeeded.
    void sweep(FileOperations& operations = FileOperations::system()) const;

    struct Recovery {
        // The copy that now stands at the document's path, and what it held.
        std::filesystem::path from;
        SaveSibling::Kind kind = SaveSibling::Kind::finished;
        friend bool operator==(const Recovery&, const Recovery&) = default;
    };

    // When nothing is at the document's path and interrupted saves left exactly one complete
    // copy of it, moves that copy into place. A save interrupted between moving the old version
    // aside and putting the new one in place leaves both; the finished new one stands for it.
    // Nothing is done when the path exists, when no copy or more than one is complete, or when
    // the copy belongs to a save still running in another process.
    static std::optional<Recovery> recoverMissing(
        const std::filesystem::path& document, FileOperations& operations = FileOperations::system());

private:
    std::filesystem::path m_document;
    std::uint64_t m_serial;
};

} // namespace platform

template<> struct std::hash<platform::SaveSibling> {
    std::size_t operator()(const platform::SaveSibling& sibling) const noexcept;
};
