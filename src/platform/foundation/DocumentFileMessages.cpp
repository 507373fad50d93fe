#include "platform/foundation/DocumentFileMessages.h"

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
            return "the disk is read-only";
        case ENOENT:
        case ENOTDIR:
            return action == DocumentFileAction::save ? "the folder it belongs in can\u2019t be found"
                                                      : "it can\u2019t be found";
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

std::string documentFileFailureMessage(
    DocumentFileAction action, const std::filesystem::path& document, std::error_code code)
{
    const std::filesystem::path name
        = document.has_filename() ? document.filename() : document.parent_path().filename();
    return std::string(action == DocumentFileAction::save ? "Couldn\u2019t save" : "Couldn\u2019t open")
        + " \u201C" + name.string() + "\u201D: " + fileProblemCause(action, code);
}

} // namespace platform
