/*
 * Keeps two kinds of files under one folder: copies of saved documents with their stamps, and
 * autosaves of untitled documents. A document's path is hashed into a key that names both its copy
 * and its stamp, so no index is needed. keepSavedVersion drops any earlier stamp, so noteAutosaved
 * has to come after it; restoreSavedVersion and discardSavedVersion end the cycle by removing
 * both. Failed copies throw, while stamps and clean-up are best effort.
 */
#include "platform/ui/DocumentVersionStore.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BaseDirectories.h"
#include "platform/foundation/FileError.h"
#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/UUID.h"
#include "platform/ui/DocumentError.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

// The same document always finds the same entry, whatever folder the store is in.
std::string versionStoreKey(const std::filesystem::path& document)
{
    // The hash is spelled out because the key names files that later runs must find again, and
    // std::hash promises no stable values between runs.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : document.lexically_normal().string()) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    // A 64-bit value has at most 16 hexadecimal digits, so the conversion always fits.
    char digits[17] = {};
    auto [end, error] = std::to_chars(digits, digits + 16, hash, 16);
    (void)error;
    std::string key(digits, end);
    // Pads to a fixed width: a hash of 0xab becomes fourteen zeros followed by "ab".
    return std::string(16 - key.size(), '0') + key;
}

// Keeps the code and message of the lower-level error, and reports a failed restore as a save
// failure too.
DocumentError versionStoreFailure(const std::filesystem::path& document, const FileError& error)
{
    return DocumentError::fromCode(DocumentError::Operation::save, document, error.code(), error.what());
}

} // namespace

DocumentVersionStore::DocumentVersionStore(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

std::filesystem::path DocumentVersionStore::defaultFolder()
{
    return BaseDirectories::stateHome() / "orvane";
}

std::filesystem::path DocumentVersionStore::savedPlace(const std::filesystem::path& document) const
{
    return m_folder / "saved" / (versionStoreKey(document) + "." + DocumentContainer::fileExtension);
}

std::filesystem::path DocumentVersionStore::stampPlace(const std::filesystem::path& document) const
{
    return m_folder / "saved" / (versionStoreKey(document) + ".stamp");
}

std::filesystem::path DocumentVersionStore::untitledFolder() const
{
    return m_folder / "untitled";
}

bool DocumentVersionStore::hasSavedVersion(const std::filesystem::path& document) const
{
    std::error_code code;
    // An error while looking counts as no saved version.
    return std::filesystem::exists(savedPlace(document), code);
}

void DocumentVersionStore::keepSavedVersion(const std::filesystem::path& document)
{
    const auto place = savedPlace(document);
    try {
        std::error_code code;
        std::filesystem::create_directories(place.parent_path(), code);
        if (code)
            throw FileError::failed("create", place.parent_path(), code);
        // Either form, file or folder, is copied exactly as it is.
        FileWrapper::read(document).write(place);
    } catch (const FileError& error) {
        throw versionStoreFailure(document, error);
    }
    // An older stamp describes an autosave made before this copy. It goes only once the copy has
    // succeeded, and autosavedStamp then finds none until noteAutosaved writes a new one.
    std::error_code ignored;
    std::filesystem::remove(stampPlace(document), ignored);
}

void DocumentVersionStore::restoreSavedVersion(const std::filesystem::path& document)
{
    const auto place = savedPlace(document);
    try {
        FileWrapper::read(place).write(document);
    } catch (const FileError& error) {
        throw versionStoreFailure(document, error);
    }
    // Reached only after the write succeeded; a failed restore throws before this and leaves the
    // saved version for another try.
    discardSavedVersion(document);
}

void DocumentVersionStore::discardSavedVersion(const std::filesystem::path& document)
{
    std::error_code ignored;
    // The saved version may be a folder package, which plain remove would refuse unless empty.
    // Having nothing to remove is not an error.
    std::filesystem::remove_all(savedPlace(document), ignored);
    std::filesystem::remove(stampPlace(document), ignored);
}

void DocumentVersionStore::noteAutosaved(const std::filesystem::path& document, const FileStamp& stamp)
{
    // The document's path comes first, for whoever looks into the folder.
    std::string text = document.lexically_normal().string() + "\n";
    // The second line holds device, inode, size and modification time, as in "8 1234 560
    // 1700000000". autosavedStamp reads them in this order.
    for (const std::uint64_t value : {stamp.device, stamp.inode, stamp.size})
        text += std::to_string(value) + " ";
    text += std::to_string(stamp.modificationNanoseconds) + "\n";
    try {
        AtomicFile::write(stampPlace(document), text);
    } catch (const FileError&) {
        // Without the stamp a later run only forgets the saved version; this run keeps it.
    }
}

std::optional<FileStamp> DocumentVersionStore::autosavedStamp(const std::filesystem::path& document) const
{
    std::ifstream stream(stampPlace(document));
    std::string path;
    // A missing stamp file fails the read. The path comparison rejects a stamp left by another
    // document whose path hashes to the same key.
    if (!std::getline(stream, path) || path != document.lexically_normal().string())
        return std::nullopt;
    std::string line;
    std::getline(stream, line);
    FileStamp stamp;
    const char* at = line.data();
    const char* end = line.data() + line.size();
    for (std::uint64_t* field : {&stamp.device, &stamp.inode, &stamp.size}) {
        auto [next, error] = std::from_chars(at, end, *field);
        // A number that ends the line here means later ones are missing. Rejecting that also keeps
        // the step over the separating space within the line.
        if (error != std::errc {} || next == end)
            return std::nullopt;
        at = next + 1;
    }
    auto [next, error] = std::from_chars(at, end, stamp.modificationNanoseconds);
    // The last number must use up the line, so trailing text makes the whole stamp invalid.
    if (error != std::errc {} || next != end)
        return std::nullopt;
    return stamp;
}

std::filesystem::path DocumentVersionStore::newUntitledAutosavePath() const
{
    return untitledFolder() / (UUID::random().uuidString() + "." + DocumentContainer::fileExtension);
}

void DocumentVersionStore::writeUntitledAutosave(
    const FileWrapper& package, const std::filesystem::path& place)
{
    std::error_code code;
    std::filesystem::create_directories(place.parent_path(), code);
    if (code)
        throw DocumentError::fromCode(DocumentError::Operation::save, place, code);
    // The single-file form matters: untitledAutosaves lists only regular files and would pass over
    // a folder package.
    DocumentContainer::write(package, place, DocumentContainer::Format::singleFile);
}

std::vector<std::filesystem::path> DocumentVersionStore::untitledAutosaves() const
{
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code code;
    // A folder that does not exist yet gives an empty iteration, and so an empty result.
    for (const auto& entry : std::filesystem::directory_iterator(untitledFolder(), code)) {
        std::error_code each;
        if (entry.path().extension() != std::string(".") + DocumentContainer::fileExtension
            || !entry.is_regular_file(each))
            continue;
        found.emplace_back(entry.last_write_time(each), entry.path());
    }
    // Pairs compare by time first, then by path, so autosaves with equal times still come in a
    // fixed order.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> result;
    for (auto& [time, path] : found)
        result.push_back(std::move(path));
    return result;
}

void DocumentVersionStore::setAsideUntitledAutosave(const std::filesystem::path& place) const
{
    std::error_code ignored;
    auto aside = place;
    // Appended after the existing extension, this becomes the path's extension, which
    // untitledAutosaves does not match. If the rename fails, the file keeps its name and is listed
    // again.
    aside += ".unreadable";
    std::filesystem::rename(place, aside, ignored);
}

} // namespace platform
