#include "KQFile/PackageFile.h"

#include "platform/foundation/DocumentFileMessages.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SaveSiblings.h"

#include <algorithm>

namespace KQFile {

namespace {

namespace fs = std::filesystem;
using platform::DocumentFileAction;
using platform::SaveSibling;

const platform::Log& log()
{
    static const platform::Log shared("KQFile");
    return shared;
}

// Whether a failed save left the document's path empty with a complete copy beside it, which the
// next open puts back.
bool leftACopyToPutBack(const fs::path& path)
{
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(path, ignored)))
        return false;
    const auto siblings = platform::SaveSiblings::find(path);
    return std::any_of(siblings.begin(), siblings.end(),
        [](const SaveSibling& sibling) { return sibling.kind != SaveSibling::Kind::partial; });
}

} // namespace

std::expected<void, PackageFile::Error> PackageFile::save(
    const platform::FileWrapper& package, const fs::path& path, platform::FileOperations& operations)
{
    try {
        package.write(path, operations);
        return {};
    } catch (const platform::FileError& error) {
        log().error("Saving \u201C{}\u201D failed: {}", path.string(), error.what());
        std::string description
            = platform::documentFileFailureMessage(DocumentFileAction::save, path, error.code());
        if (leftACopyToPutBack(path))
            description
                += " Its last saved version was kept and comes back when the document is opened again.";
        return std::unexpected(Error {std::move(description), error.code()});
    }
}

std::expected<PackageFile::Opened, PackageFile::Error> PackageFile::open(
    const fs::path& path, platform::FileOperations& operations)
{
    std::optional<std::string> note;
    if (const auto recovery = platform::SaveSiblings::recoverMissing(path, operations))
        note = platform::documentRecoveryNote(path, recovery->kind);
    try {
        return Opened {platform::FileWrapper::read(path), std::move(note)};
    } catch (const platform::FileError& error) {
        log().error("Opening \u201C{}\u201D failed: {}", path.string(), error.what());
        return std::unexpected(
            Error {platform::documentFileFailureMessage(DocumentFileAction::open, path, error.code()),
                error.code()});
    }
}

} // namespace KQFile
