/*
 * Turns a failed open or save into two texts, a user message built from the action, name and
 * cause, and a log line that starts with the full path.
 */
#include "platform/ui/DocumentError.h"

#include "platform/foundation/DocumentFileMessages.h"

namespace platform {

namespace {

DocumentFileAction actionOf(DocumentError::Operation operation)
{
    return operation == DocumentError::Operation::open ? DocumentFileAction::open : DocumentFileAction::save;
}

std::string technicalDetail(const std::filesystem::path& path, std::string_view what, std::string_view detail)
{
    // For /a/Doc.orv, "bad header" and "offset 12" this gives "/a/Doc.orv: bad header (offset
    // 12)"; an empty detail leaves off the parentheses.
    std::string technical = path.string() + ": " + std::string(what);
    if (!detail.empty())
        technical += " (" + std::string(detail) + ")";
    return technical;
}

} // namespace

// The base is initialized first, so the message reads the name and cause before the members move
// them away.
DocumentError::DocumentError(
    Operation operation, std::string documentName, std::string cause, std::string detail)
    : Error(documentFileFailureMessage(actionOf(operation), documentName, cause))
    , m_operation(operation)
    , m_documentName(std::move(documentName))
    , m_cause(std::move(cause))
    , m_detail(std::move(detail))
{
}

DocumentError DocumentError::fromCode(
    Operation operation, const std::filesystem::path& path, std::error_code code, std::string_view detail)
{
    // Qualified because the member documentName() hides the free function here.
    return DocumentError(operation, platform::documentName(path), fileProblemCause(actionOf(operation), code),
        technicalDetail(path, code.message(), detail));
}

DocumentError DocumentError::invalid(
    Operation operation, const std::filesystem::path& path, std::string cause, std::string_view detail)
{
    // Built before the cause is moved, since arguments of one call have no fixed evaluation order.
    std::string technical = technicalDetail(path, cause, detail);
    return DocumentError(operation, platform::documentName(path), std::move(cause), std::move(technical));
}

std::string DocumentError::describe(std::error_code code)
{
    return fileProblemCause(DocumentFileAction::open, code);
}

} // namespace platform
