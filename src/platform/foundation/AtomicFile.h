#pragma once

// Replaces a file's contents all at once: the bytes go into a temporary sibling, which is flushed to
// disk and then renamed over the destination, so readers (and a crash) see the old file or the new
// one, never a part. Until `commit`, the destination is untouched; an uncommitted file is discarded.
//
//     AtomicFile::write(path, bytes);
//
//     AtomicFile file(path);       // streaming
//     file.append(header);
//     file.append(body);
//     file.commit();

#include "platform/foundation/FileError.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    // Creates the temporary sibling under the partial name of `SaveSiblings`, so that one a crash
    // leaves behind is recognised and swept (permissions as the process's umask allows); FileError when the
    // folder does not exist or cannot be written.
    explicit AtomicFile(std::filesystem::path destination);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const std::filesystem::path& destination() const { return m_destination; }

    void append(std::span<const std::uint8_t> bytes);
    void append(std::string_view text);

    // Flushes the bytes to disk and closes the temporary file, which waits beside the destination
    // until `commit` puts it in place (or the object is destroyed and it is discarded). Lets slow
    // disk work happen early, on any thread, and the replacement itself later. FileError on failure,
    // and the temporary file is discarded. Nothing can be appended afterwards.
    void flush();

    // Whether commit makes the rename durable at once, or leaves that to one `syncFolder` after
    // many files of a folder have been put in place.
    enum class FolderSync { now, later };

    // Flushes the bytes to disk (unless `flush` did), renames the temporary file over the
    // destination and flushes the folder. FileError on failure, and the destination keeps its old
    // contents. Once only.
    void commit(FolderSync folderSync = FolderSync::now);

    // Makes the renames in the folder durable. Some file systems cannot sync a folder; the renames
    // have happened anyway, so that is not a failure.
    static void syncFolder(const std::filesystem::path& folder);

    // Writes all of the bytes and commits.
    static void write(const std::filesystem::path& destination, std::span<const std::uint8_t> bytes);
    static void write(const std::filesystem::path& destination, std::string_view text);

private:
    void discard() noexcept;

    std::filesystem::path m_destination;
    std::filesystem::path m_temporaryPath;
    int m_descriptor = -1;
};

} // namespace platform
