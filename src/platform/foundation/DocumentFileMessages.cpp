#include "platform/foundation/DocumentFileMessages.h"

#include "platform/foundation/NumberText.h"

#include <cerrno>

namespace platform {

std::string fileProblemCause(DocumentFileAction action, std::error_code code)
{
    if (code.category() == std::generic_category() || code.category() == std::system_category()) {
        switch (code.value()) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EACCES:
        case EPERM:
            return "you don\u2019t have permission";
        case EROFS:
            return "the volume is read-only";
        case ENOENT:
        case ENOTDIR:
            // A save that cannot find its path is missing the folder, not the file it is about to make.
            return action == DocumentFileAction::save ? "the folder doesn\u2019t exist"
                                                      : "the file doesn\u2019t exist";
        case EISDIR:
            return "it is a folder";
        case EFBIG:
            return "the file is too large";
        case ENAMETOOLONG:
            return "its name is too long";
        case EIO:
            return "the disk reported an error";
        case EMFILE:
        case ENFILE:
            return "too many files are open";
        default:
            break;
        }
    }
    std::string message = code.message();
    if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z')
        message[0] = static_cast<char>(message[0] - 'A' + 'a');
    return message;
}

namespace {

// A cause is a clause ("the disk is full"); the message is a sentence and ends like one, once.
std::string sentenceEnd(std::string_view cause)
{
    std::string sentence(cause);
    if (!sentence.empty() && sentence.back() != '.' && sentence.back() != '!' && sentence.back() != '?')
        sentence += '.';
    return sentence;
}

std::string megabytes(std::uint64_t bytes)
{
    // Tenths of a MB, rounded to the nearest.
    const std::uint64_t tenths = (bytes * 10 + (std::uint64_t {1} << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

std::string groupedBytes(std::uint64_t bytes)
{
    return NumberText::groupedDigits(bytes) + (bytes == 1 ? " byte" : " bytes");
}

} // namespace

std::pair<std::string, std::string> documentSizesApart(std::uint64_t first, std::uint64_t second)
{
    auto shown = std::make_pair(megabytes(first), megabytes(second));
    if (shown.first == shown.second && first != second)
        shown = {groupedBytes(first), groupedBytes(second)};
    return shown;
}

std::string documentName(const std::filesystem::path& document)
{
    return (document.has_filename() ? document.filename() : document.parent_path().filename()).string();
}

std::string documentFileFailureMessage(
    DocumentFileAction action, const std::filesystem::path& document, std::string_view cause)
{
    return std::string(action == DocumentFileAction::save ? "Couldn\u2019t save" : "Couldn\u2019t open")
        + " \u201C" + documentName(document) + "\u201D: " + sentenceEnd(cause);
}

std::string documentFileFailureMessage(
    DocumentFileAction action, const std::filesystem::path& document, std::error_code code)
{
    return documentFileFailureMessage(action, document, fileProblemCause(action, code));
}

std::string documentRecoveryNote(const std::filesystem::path& document, SaveSibling::Kind kind)
{
    return "\u201C" + documentName(document) + "\u201D was missing after a save was interrupted; "
        + (kind == SaveSibling::Kind::finished ? "the version that save had finished writing was put back."
                                               : "its last saved version was put back.");
}

} // namespace platform
