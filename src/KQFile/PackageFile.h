#pragma once

// A document package at its place on disk: saving one there (every copy the save makes is named
// so that a crash leaves nothing the next save or open would not recognise) and opening one,
// putting back the copy an interrupted save left when the document itself is missing. Errors name
// the document and the cause for the user; the technical paths go to the log only.

#include "platform/foundation/FileOperations.h"
#include "platform/foundation/FileWrapper.h"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace KQFile {

class PackageFile {
public:
    struct Error {
        // For the user: "Couldn’t save “Doc.orv”: the disk is full."
        std::string description;
        std::error_code code;
        friend bool operator==(const Error&, const Error&) = default;
    };

    struct Opened {
        platform::FileWrapper package;
        // Set when the document was missing and a copy left by an interrupted save took its place.
        std::optional<std::string> recoveryNote;
    };

    // Writes the package to the path, replacing what is there in one step (see
    // `platform::FileWrapper::write`); afterwards nothing but the document is left of this save
    // and of earlier interrupted ones.
    static std::expected<void, Error> save(const platform::FileWrapper& package,
        const std::filesystem::path& path,
        platform::FileOperations& operations = platform::FileOperations::system());

    static std::expected<Opened, Error> open(const std::filesystem::path& path,
        platform::FileOperations& operations = platform::FileOperations::system());
};

} // namespace KQFile
