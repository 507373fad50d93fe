#pragma once

// What the user reads when saving or opening a document fails: the document's name and the cause
// in plain words. Paths, above all those of the copies a save makes beside the document, belong in
// the log, never in these texts.

#include "platform/foundation/SaveSiblings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace platform {

enum class DocumentFileAction { save, open };

// "the disk is full", "you don’t have permission", …; the system's own text for anything else.
std::string fileProblemCause(DocumentFileAction action, std::error_code code);

// The name the user knows the document by: the path's last component ("Doc.orv").
std::string documentName(const std::filesystem::path& document);

// "Couldn’t save “Doc.orv”: the disk is full."
std::string documentFileFailureMessage(
    DocumentFileAction action, const std::filesystem::path& document, std::error_code code);
// The same with a cause in words of the caller's ("it isn’t an Orvane document or it is damaged").
std::string documentFileFailureMessage(
    DocumentFileAction action, const std::filesystem::path& document, std::string_view cause);

// Two sizes as a message compares them, each precise enough that the two read differently: in MB
// with one decimal ("8.2 MB", "8.0 MB"), or in bytes ("8,388,700 bytes", "8,388,608 bytes") when
// that would make them look the same. A MB is 2^20 bytes, as the limits are set.
std::pair<std::string, std::string> documentSizesApart(std::uint64_t first, std::uint64_t second);

// Said when opening found the document missing and put back the copy of the given kind that an
// interrupted save left: "“Doc.orv” was missing after a save was interrupted; its last saved
// version was put back."
std::string documentRecoveryNote(const std::filesystem::path& document, SaveSibling::Kind kind);

} // namespace platform
