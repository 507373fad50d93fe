#include "platform/ui/DocumentError.h"

#include <cctype>

namespace platform {

namespace {

std::string message(DocumentError::Operation operation, const std::string& name, const std::string& cause)
{
    const char* verb = operation == DocumentError::Operation::open ? "open" : "save";
    return "Couldn\u2019t " + std::string(verb) + " \u201C" + name + "\u201D: " + cause;
}

} // namespace

DocumentError::DocumentError(
    Operation operation, std::string documentName, std::string cause, std::string detail)
    : Error(message(operation, documentName, cause))
    , m_operation(operation)
    , m_documentName(std::move(documentName))
    , m_cause(std::move(cause))
    , m_detail(std::move(detail))
{
}

DocumentError DocumentError::fromCode(
    Operation operation, const std::filesystem::path& path, std::error_code code, std::string_view detail)
{
    std::string technical = path.string() + ": " + code.message();
    if (!detail.empty())
        technical += " (" + std::string(detail) + ")";
    // A save that cannot find its path is missing the folder, not the file it is about to make.
    std::string cause = operation == Operation::save && code == std::errc::no_such_file_or_directory
        ? "the folder doesn\u2019t exist"
        : describe(code);
    return DocumentError(operation, path.filename().string(), std::move(cause), std::move(technical));
}

DocumentError DocumentError::invalid(
    Operation operation, const std::filesystem::path& path, std::string cause, std::string_view detail)
{
    std::string technical = path.string() + ": " + cause;
    if (!detail.empty())
        technical += " (" + std::string(detail) + ")";
    return DocumentError(operation, path.filename().string(), std::move(cause), std::move(technical));
}

std::string DocumentError::describe(std::error_code code)
{
    const auto condition = code.default_error_condition();
    if (condition.category() == std::generic_category()) {
        switch (static_cast<std::errc>(condition.value())) {
        case std::errc::no_space_on_device:
            return "the disk is full";
        case std::errc::permission_denied:
        case std::errc::operation_not_permitted:
            return "you don\u2019t have permission";
        case std::errc::read_only_file_system:
            return "the volume is read-only";
        case std::errc::no_such_file_or_directory:
            return "the file doesn\u2019t exist";
        case std::errc::is_a_directory:
            return "it is a folder";
        case std::errc::file_too_large:
            return "the file is too large";
        case std::errc::filename_too_long:
            return "the name is too long";
        case std::errc::io_error:
            return "the disk could not be read or written";
        default:
            break;
        }
#ifdef EDQUOT
        if (condition.value() == EDQUOT)
            return "the disk quota is exceeded";
#endif
    }
    std::string text = code.message();
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace platform
