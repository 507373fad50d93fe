#pragma once

// A failed open or save of a document: a message for the user that names the document and the
// cause ("Couldn’t save “Doc.orv”: the disk is full."), and the technical detail (paths, library
// messages) that belongs in the log only.

#include "platform/foundation/Error.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class DocumentError : public Error {
public:
    enum class Operation { open, save };

    DocumentError(Operation operation, std::string documentName, std::string cause, std::string detail);

    // From a system error code, with the cause said in words ("the disk is full").
    static DocumentError fromCode(Operation operation, const std::filesystem::path& path,
        std::error_code code, std::string_view detail = {});
    // A container that cannot be read as a document, with the reason.
    static DocumentError invalid(Operation operation, const std::filesystem::path& path, std::string cause,
        std::string_view detail = {});

    Operation operation() const { return m_operation; }
    const std::string& documentName() const { return m_documentName; }
    // The cause as shown to the user, lower case, no final stop.
    const std::string& cause() const { return m_cause; }
    // For the log: paths and library messages.
    const std::string& detail() const { return m_detail; }
    // "Couldn’t open “<name>”: <cause>." (what() gives the same text).
    std::string userMessage() const { return what(); }

    // The words for a system error code ("the disk is full", "you don’t have permission"), as
    // `fileProblemCause` says them for an open.
    static std::string describe(std::error_code code);

private:
    Operation m_operation;
    std::string m_documentName;
    std::string m_cause;
    std::string m_detail;
};

} // namespace platform
