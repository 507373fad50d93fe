// The single-file form of a document container, through libzip.

#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace platform {

namespace {

constexpr auto openOperation = DocumentError::Operation::open;
constexpr auto saveOperation = DocumentError::Operation::save;

// Discarding closes the archive without writing. That suits reading, and when packing fails
// halfway it drops the unfinished archive.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
// Sources are reference counted, so this gives up one reference; the bytes stay while an archive
// still holds another.
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// The text may belong to the error object, so it is copied and outlives it.
std::string libraryMessage(zip_error_t* error)
{
    const char* text = zip_error_strerror(error);
    return text ? text : "unknown libzip error";
}

[[noreturn]] void refuse(const std::filesystem::path& path, std::string cause, std::string_view detail = {})
{
    throw DocumentError::invalid(openOperation, path, std::move(cause), detail);
}

[[noreturn]] void failSave(const std::filesystem::path& path, zip_error_t* error)
{
    throw DocumentError::invalid(
        saveOperation, path, "the document could not be packed", libraryMessage(error));
}

// Splits an entry name into path components, refusing anything that is not a relative path of
// plain names. A trailing "/" marks a folder.
std::vector<std::string> componentsOf(
    const std::filesystem::path& path, std::string_view name, bool& isFolder)
{
    // "a/b/" gives the components "a" and "b" with isFolder set, while "a/b" gives the same two
    // without it. A lone "/" is empty once its slash is removed and is refused below.
    isFolder = !name.empty() && name.back() == '/';
    if (isFolder)
        name.remove_suffix(1);
    if (name.empty() || name.front() == '/')
        refuse(path, "it contains an entry with an absolute or empty name", name);
    std::vector<std::string> components;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        std::string component(name.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (!FileWrapper::isValidFileName(component))
            refuse(path, "it contains an entry whose name leads outside the document", name);
        components.push_back(std::move(component));
        if (slash == std::string_view::npos)
            return components;
        start = slash + 1;
    }
}

// Archives made on Unix keep the file mode in the upper 16 bits of the external attributes, hence
// the shift before the file type is compared.
bool isSymbolicLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The folder at the components, made on the way; refuses a file standing where a folder must be.
FileWrapper& folderAt(FileWrapper& root, const std::vector<std::string>& components, std::size_t count,
    const std::filesystem::path& path)
{
    // Folders need no entry of their own: "a/b/c.txt" with a count of 2 makes "a" and "a/b" when
    // they are missing. A count of 0 returns the root.
    FileWrapper* folder = &root;
    for (std::size_t i = 0; i < count; ++i) {
        const FileWrapper* existing = folder->child(components[i]);
        if (!existing)
            folder->setChild(components[i], FileWrapper::directory());
        else if (!existing->isDirectory())
            refuse(path, "it contains an entry that is both a file and a folder", components[i]);
        // child() hands out a const pointer, but the tree belongs to the caller's non-const root,
        // so casting the const away is allowed. The child is looked up again because it may just
        // have been made.
        folder = const_cast<FileWrapper*>(folder->child(components[i]));
    }
    return *folder;
}

// Reads one entry in chunks and takes its bytes off the budget, which the caller shares between
// entries. The declared size must already be checked against the limits, since memory is reserved
// for it before the first byte is read.
Data readEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t declaredSize, std::uint64_t& budget,
    const std::filesystem::path& path)
{
    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        refuse(path, "the file is damaged", libraryMessage(zip_get_error(archive)));
    Data contents;
    contents.reserve(static_cast<std::size_t>(declaredSize));
    std::uint8_t buffer[64 * 1024];
    while (true) {
        const zip_int64_t count = zip_fread(entry.get(), buffer, sizeof buffer);
        if (count < 0)
            refuse(path, "the file is damaged", libraryMessage(zip_file_get_error(entry.get())));
        if (count == 0)
            break;
        // The declared sizes were checked against the limit; a stream that inflates past them is
        // stopped here all the same.
        if (static_cast<std::uint64_t>(count) > budget)
            refuse(path, "it expands to more than the largest document allowed");
        // Tested before the chunk is appended, so the contents never grow past the declared size.
        // The comparison after the loop then catches an entry that ends early.
        if (contents.size() + static_cast<std::size_t>(count) > declaredSize)
            refuse(path, "the file is damaged", "entry longer than its header says");
        budget -= static_cast<std::uint64_t>(count);
        contents.insert(contents.end(), buffer, buffer + count);
    }
    if (contents.size() != declaredSize)
        refuse(path, "the file is damaged", "entry size differs from its header");
    return contents;
}

// Starts at the last byte, which is the most significant: 50 4b 05 06 becomes 0x06, 0x0605,
// 0x06054b and then 0x06054b50. The count may be at most 8, the bytes of the result.
std::uint64_t littleEndian(const std::uint8_t* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// Reads exactly count bytes or reports failure. pread may return fewer bytes than asked, so it is
// repeated for the rest; an interrupted call is retried, and the end of the file counts as
// failure.
bool readAt(int descriptor, std::uint64_t offset, std::uint8_t* into, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t result
            = ::pread(descriptor, into + done, count - done, static_cast<off_t>(offset + done));
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        done += static_cast<std::size_t>(result);
    }
    return true;
}

// Refuses an archive whose end-of-central-directory record (or its zip64 form) claims more entries
// or a larger central directory than a document may have, before the zip library reads the whole
// directory into memory. Every record found in the file's tail is checked, as the library may
// settle on any of them; what is not a record is left for the library to judge.
void checkDirectoryRecords(const std::filesystem::path& path, const DocumentContainer::Limits& limits)
{
    struct Opened {
        int descriptor;
        ~Opened()
        {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    } opened {::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    const int descriptor = opened.descriptor;
    // A file that can't be opened or read here isn't refused; zip_open runs next and reports the
    // failure with its own cause.
    if (descriptor < 0)
        return;
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    constexpr std::size_t recordSize = 22;
    constexpr std::size_t locatorSize = 20;
    constexpr std::size_t record64Size = 56;
    // The end record is 22 bytes and may be followed by a comment of up to 65535, with the 20-byte
    // zip64 locator in front of it. So at most the last 65577 bytes are needed, or the whole of a
    // shorter file.
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, recordSize + 0xFFFF + locatorSize);
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(tailSize));
    if (!readAt(descriptor, fileSize - tailSize, tail.data(), tail.size()))
        return;
    const auto refuseCount = [&] { refuse(path, "it holds more entries than a document may have"); };
    // Goes backwards from the last place where a full record fits. With a tail of 22 bytes, at
    // starts at 1 and the body runs once with 0; a shorter tail skips the loop. Reads within a
    // record thus stay inside the tail.
    for (std::size_t at = tail.size() >= recordSize ? tail.size() - recordSize + 1 : 0; at-- > 0;) {
        const std::uint8_t* record = tail.data() + at;
        if (littleEndian(record, 4) != 0x06054b50)
            continue;
        std::uint64_t entries = littleEndian(record + 10, 2);
        std::uint64_t directoryBytes = littleEndian(record + 12, 4);
        // These are the largest values the two fields can hold, and they mean that the real
        // numbers are in the zip64 record.
        if (entries == 0xFFFF || directoryBytes == 0xFFFFFFFF) {
            // A zip64 record, found through the locator just before this one.
            if (at < locatorSize || littleEndian(record - locatorSize, 4) != 0x07064b50) {
                // Without a locator the number is taken as it stands, as an archive may really
                // have 65535 entries.
                if (entries > limits.maximumEntries)
                    refuseCount();
                continue;
            }
            const std::uint64_t offset = littleEndian(record - locatorSize + 8, 8);
            std::uint8_t record64[record64Size];
            // The offset comes from the file itself, so it is compared with the file size before
            // it is used, and the signature must match before the fields count.
            if (offset > fileSize || !readAt(descriptor, offset, record64, sizeof record64)
                || littleEndian(record64, 4) != 0x06064b50)
                continue;
            // The zip64 record holds the entry count twice, for this disk and in total; the larger
            // one is held against the limit.
            entries = std::max(littleEndian(record64 + 24, 8), littleEndian(record64 + 32, 8));
            directoryBytes = littleEndian(record64 + 40, 8);
        }
        if (entries > limits.maximumEntries)
            refuseCount();
        if (directoryBytes > limits.maximumDirectoryBytes)
            refuse(path, "it holds more entries than a document may have", "central directory too large");
    }
}

} // namespace

FileWrapper DocumentContainer::decodeArchive(const std::filesystem::path& path, const Limits& limits)
{
    // Must come before zip_open, which loads the whole central directory.
    checkDirectoryRecords(path, limits);
    int code = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The message and the system code are read out before zip_error_fini releases the error.
        const std::string message = libraryMessage(&error);
        const int system = zip_error_code_system(&error);
        const bool systemError = zip_error_system_type(&error) == ZIP_ET_SYS && system != 0;
        zip_error_fini(&error);
        // The consistency check finds names that occur twice before we see the entries.
        if (code == ZIP_ER_EXISTS)
            refuse(path, "it contains two entries with the same name", message);
        if (systemError)
            throw DocumentError::fromCode(
                openOperation, path, std::error_code(system, std::generic_category()), message);
        refuse(path, "it isn\u2019t an Orvane document or it is damaged", message);
    }

    // Two passes follow. The first checks names, kinds and declared sizes of the entries and
    // unpacks nothing but the mimetype; the second builds the tree. A document over the limits is
    // thus refused before its contents are unpacked.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maximumEntries)
        refuse(path, "it holds more entries than a document may have");

    struct Item {
        zip_uint64_t index;
        std::vector<std::string> components;
        bool isFolder;
        zip_uint64_t size;
    };
    std::vector<Item> items;
    std::set<std::string, std::less<>> names;
    std::uint64_t expanded = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        // The name is asked for raw, as the bytes stored in the archive, with no conversion of its
        // encoding.
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            refuse(path, "the file is damaged", libraryMessage(zip_get_error(archive.get())));
        const std::string_view name = stat.name;
        if (isSymbolicLink(archive.get(), index))
            refuse(path, "it contains a symbolic link", name);
        bool isFolder = false;
        auto components = componentsOf(path, name, isFolder);
        // The key leaves out the trailing slash, so a folder "a/" and a file "a" both become "/a"
        // and count as duplicates.
        std::string key;
        for (const auto& component : components)
            key += "/" + component;
        if (!names.insert(key).second)
            refuse(path, "it contains two entries with the same name", name);
        // Subtracting avoids the overflow that adding a huge declared size could cause, and
        // expanded never exceeds the limit, so the difference can't wrap. With a limit of 100 and
        // 80 taken, an entry of 30 is refused because 30 is more than 20.
        if (stat.size > limits.maximumExpandedBytes - expanded
            || (components.size() == 1 && components.front() == "data.json"
                && stat.size > limits.maximumDataBytes))
            refuse(path, "it expands to more than the largest document allowed");
        expanded += stat.size;
        if (components.size() == 1 && components.front() == mimeTypeEntryName && !isFolder) {
            // File managers recognise the document by its first entry alone.
            if (index != 0)
                refuse(path, "it isn\u2019t an Orvane document", "the mimetype entry is not the first");
            // The mimetype has a small budget of its own and is not added to items, so it doesn't
            // appear in the document's tree.
            std::uint64_t budget = 256;
            if (stat.size > budget
                || stringView(readEntry(archive.get(), index, stat.size, budget, path)) != mimeType)
                refuse(path, "it isn\u2019t an Orvane document", "wrong mimetype entry");
            continue;
        }
        items.push_back({index, std::move(components), isFolder, stat.size});
    }

    FileWrapper root = FileWrapper::directory();
    // Counts the bytes really unpacked, where the first pass summed the declared ones.
    std::uint64_t budget = limits.maximumExpandedBytes;
    for (const Item& item : items) {
        if (item.isFolder) {
            folderAt(root, item.components, item.components.size(), path);
            continue;
        }
        FileWrapper& folder = folderAt(root, item.components, item.components.size() - 1, path);
        // The name set can't catch this: "a/b" and "a" are different keys, but the first has
        // already made "a" a folder.
        if (folder.child(item.components.back()))
            refuse(path, "it contains an entry that is both a file and a folder", item.components.back());
        folder.setChild(item.components.back(),
            FileWrapper::regularFile(readEntry(archive.get(), item.index, item.size, budget, path)));
    }
    // Checked once the entries are known to be sound, so that a damaged one is named as such.
    if (count == 0 || static_cast<zip_uint64_t>(count) == items.size())
        refuse(path, "it isn\u2019t an Orvane document", "no mimetype entry");
    root.setPreferredFilename(path.filename().string());
    return root;
}

namespace {

// Adds a folder's children under the prefix, going into subfolders: "a" is added first, then its
// children as "a/b". Folders get their own entries, so an empty one survives a save. The folder
// passed in must be a directory, as its children are dereferenced unchecked.
void addTree(
    zip_t* archive, const FileWrapper& folder, const std::string& prefix, const std::filesystem::path& path)
{
    for (const auto& [name, child] : *folder.fileWrappers()) {
        const std::string entryName = prefix + name;
        if (child.isDirectory()) {
            if (zip_dir_add(archive, entryName.c_str(), ZIP_FL_ENC_UTF_8) < 0)
                failSave(path, zip_get_error(archive));
            addTree(archive, child, entryName + "/", path);
            continue;
        }
        const Data& contents = *child.regularFileContents();
        // The last argument leaves the bytes with the package. They are not copied, so the package
        // must stay unchanged until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        if (!source)
            failSave(path, zip_get_error(archive));
        if (zip_file_add(archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over the source when adding succeeds; after a failure it is still
            // ours to free.
            zip_source_free(source);
            failSave(path, zip_get_error(archive));
        }
    }
}

} // namespace

Data DocumentContainer::encodeArchive(const FileWrapper& package, const std::filesystem::path& path)
{
    if (!package.isDirectory())
        throw DocumentError::invalid(saveOperation, path, "the document is not a package");
    // The name is needed for the entry added below, and decodeArchive refuses an archive with the
    // same name twice.
    if (package.child(mimeTypeEntryName))
        throw DocumentError::invalid(
            saveOperation, path, "the document holds a reserved name", mimeTypeEntryName);

    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer in memory that libzip writes the finished archive into. It is declared
    // before the archive, so on a throw the archive is discarded first and our reference is
    // dropped last.
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        failSave(path, &error);
    // Truncating makes libzip start a new archive instead of looking for one in the empty buffer.
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive)
        failSave(path, &error);
    // The archive now holds a reference; ours survives its close so that the bytes can be read.
    zip_source_keep(buffer.get());

    const std::string_view type = mimeType;
    zip_source_t* typeSource = zip_source_buffer(archive.get(), type.data(), type.size(), 0);
    if (!typeSource)
        failSave(path, zip_get_error(archive.get()));
    // Added before the tree so that it gets index 0, where decodeArchive requires it.
    const zip_int64_t typeIndex = zip_file_add(archive.get(), mimeTypeEntryName, typeSource, 0);
    if (typeIndex < 0) {
        zip_source_free(typeSource);
        failSave(path, zip_get_error(archive.get()));
    }
    // Stored without compression, so the type stands as plain bytes near the start of the file.
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(typeIndex), ZIP_CM_STORE, 0) != 0)
        failSave(path, zip_get_error(archive.get()));
    addTree(archive.get(), package, "", path);

    // The sources are read and compressed here, so most packing errors surface at this call. On
    // failure the archive stays open and its owner discards it.
    if (zip_close(archive.get()) != 0)
        failSave(path, zip_get_error(archive.get()));
    // A successful close has already freed the archive; without the release it would be freed a
    // second time.
    archive.release();

    // The buffer now holds the finished archive and is opened like any source to read it back.
    if (zip_source_open(buffer.get()) != 0)
        failSave(path, zip_source_error(buffer.get()));
    zip_stat_t stat;
    zip_stat_init(&stat);
    Data bytes;
    if (zip_source_stat(buffer.get(), &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        zip_source_close(buffer.get());
        failSave(path, zip_source_error(buffer.get()));
    }
    bytes.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    // A short read is a failure too, since the tail of bytes would be zeros instead of the
    // archive's directory.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        failSave(path, zip_source_error(buffer.get()));
    return bytes;
}

} // namespace platform
