// One symbol-template file an export writes: where it goes and the prepared alternate it comes
// from, and the outcome of writing it — the exporter's warnings, and why the file was not
// written when it was not.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKit/Export/PreparedSymbolExport.h"
#include "OrvaneCore/Compile/CompileProgress.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

struct SymbolFileExport {
    struct Outcome {
        struct FailureKind {
            enum class Kind { nothingExported, writeFailed, unsafeName };
            Kind kind = Kind::nothingExported;
            std::filesystem::path url;
            // The file's name as the document made it (for a refused name, which the path
            // cannot hold).
            std::string fileName;
            // The system's text for a write that failed.
            std::string error;

            // The row that reports it.
            OrvaneWarning warning() const;
            friend bool operator==(const FailureKind&, const FailureKind&) = default;
        };

        std::vector<std::string> warnings;
        std::optional<FailureKind> failure;
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    std::filesystem::path url;
    PreparedSymbolExport prepared;
    // The name written: the last component of `url`, or for a file inside an export folder the
    // name made from the document's texts.
    std::string fileName;

    // A file inside the folder, named from the document's texts.
    static SymbolFileExport inFolder(
        const std::filesystem::path& folder, std::string fileName, PreparedSymbolExport prepared);

    // Compiles and writes the file atomically in UTF-8; a name that is not one plain entry of its
    // folder is refused before anything is compiled, so nothing is written outside it. Any thread.
    Outcome run(const std::shared_ptr<OrvaneCore::CompileProgress>& progress) const;
};

// "Couldn’t export “name”" with the detail.
OrvaneWarning couldNotExport(const std::string& name, const std::string& detail);
// The detail of a name from the document that cannot be a file name.
std::string unsafeNameDetail(const std::string& name);

} // namespace OrvaneAppKit
