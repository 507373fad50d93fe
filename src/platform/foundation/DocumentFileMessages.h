#pragma once

// What the user reads when saving or opening a document fails: the document's name and the cause
// in plain words. Paths, above all those of the copies a save makes beside the document, belong in
// the log, never in these texts.

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

enum class DocumentFileAction { save, open };

// "the disk is full", "you don’t have permission", …; the system's own text for anything else.
std::string fileProblemCause(DocumentFileAction action, std::error_code code);

// "Couldn’t save “Doc.orv”: the disk is full"
std::string documentFileFailureMessage(
    DocumentFileAction action, const std::filesystem::path& document, std::error_code code);

} // namespace platform
