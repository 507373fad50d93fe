#pragma once

// A file or a folder held in memory: a regular file with its contents, or a directory with named
// children, read from disk at once and written atomically. Document packages are built and read
// through it.
//
// A child's name is one path component: the empty name, ".", "..", and names containing "/" or
// NUL are refused with a FileError (errc::invalid_argument), so no name can reach outside the folder.
//
// Only regular files and directories are read; symbolic links, sockets, pipes and devices inside
// a folder are left out (a link at the top level is followed).

#include "platform/foundation/Data.h"
#include "platform/foundation/FileError.h"
#include "platform/foundation/FileOperations.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileWrapper {
public:
    using Children = std::map<std::string, FileWrapper, std::less<>>;

    static FileWrapper regularFile(Data contents);
    // FileError for a child name that is not one path component.
    static FileWrapper directory(Children children = {});

    // The file or folder at the path with everything in it; FileError when it cannot be read or is
    // neither a regular file nor a directory. The preferred filename is the path's last component.
    static FileWrapper read(const std::filesystem::path& path);
    // The same, taking in at most `maximumBytes` of contents in all: a file whose size would pass
    // them is refused before any of it is read (and one that grows while it is read, when it does),
    // with a FileError of errc::file_too_large, so that no file's stated size is ever allocated.
    static FileWrapper read(const std::filesystem::path& path, std::uint64_t maximumBytes);

    // Writes the tree to the path, replacing whatever is there, atomically: the tree is written
    // complete into a temporary sibling, which then takes the place of the old file or folder
    // (see `SaveSiblings` for the names and for what a crash leaves behind). On failure
    // (FileError) the old file or folder is left as it was and no copy of this save remains,
    // except when the old folder could not be put back after being moved aside: it then stays
    // beside the path under its recognisable name, the error says where, and
    // `SaveSiblings::recoverMissing` puts it back. The copies earlier interrupted saves left
    // beside the path are removed before the write when the path exists, and after it succeeds.
    // A regular file that replaces a regular file keeps its permissions.
    void write(
        const std::filesystem::path& path, FileOperations& operations = FileOperations::system()) const;

    static bool isValidFileName(std::string_view name);

    bool isRegularFile() const { return !m_isDirectory; }
    bool isDirectory() const { return m_isDirectory; }

    // The contents of a regular file; nullptr for a directory.
    const Data* regularFileContents() const { return m_isDirectory ? nullptr : &m_contents; }
    // The children of a directory; nullptr for a regular file.
    const Children* fileWrappers() const { return m_isDirectory ? &m_children : nullptr; }
    // The named child of a directory; nullptr when there is none or this is a regular file.
    const FileWrapper* child(std::string_view name) const;

    // Adds or replaces a child of a directory; FileError for an invalid name or a regular file.
    void setChild(std::string name, FileWrapper child);
    // Whether there was such a child.
    bool removeChild(std::string_view name);

    // The name the file or folder would like to have; not used by `write`, not part of equality.
    const std::optional<std::string>& preferredFilename() const { return m_preferredFilename; }
    void setPreferredFilename(std::optional<std::string> name) { m_preferredFilename = std::move(name); }

    // The same kind with the same contents, or children equal by name and value.
    friend bool operator==(const FileWrapper& left, const FileWrapper& right);

private:
    FileWrapper() = default;

    bool m_isDirectory = false;
    Data m_contents;
    Children m_children;
    std::optional<std::string> m_preferredFilename;
};

} // namespace platform
