/*
 * Writes one prepared symbol to one file and reports what happened as a value. A run checks the
 * name, then compiles the snapshot to SVG text, then writes it, and stops at the first step that
 * fails. The failure it records can later be turned into a warning with a title and a detail.
 */
#include "OrvaneAppKit/Document/SymbolFileExport.h"

#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "platform/foundation/AtomicFile.h"

#include <exception>

namespace OrvaneAppKit {

OrvaneWarning couldNotExport(const std::string& name, const std::string& detail)
{
    std::string title = "Couldn\u2019t export \u201c";
    title += name;
    title += "\u201d";
    return {std::move(title), detail};
}

std::string unsafeNameDetail(const std::string& name)
{
    std::string detail = "The name \u201c";
    detail += name;
    detail
        += "\u201d can\u2019t be used as a file name. Rename the symbol or the variant so that it holds no "
           "\u201c/\u201d and is not \u201c.\u201d or \u201c..\u201d.";
    return detail;
}

// The name shown is the stored one if there is one, else the last component of the path. A refused
// name is therefore quoted as the document made it, though the path lacks it.
OrvaneWarning SymbolFileExport::Outcome::FailureKind::warning() const
{
    const auto name = fileName.empty() ? url.filename().string() : fileName;
    switch (kind) {
    case Kind::nothingExported: {
        std::string detail = "The symbol couldn\u2019t be compiled for export, so \u201c";
        detail += name;
        detail += "\u201d was not written.";
        return {"Nothing was exported", std::move(detail)};
    }
    case Kind::writeFailed:
        return couldNotExport(name, error);
    case Kind::unsafeName:
        return couldNotExport(name, unsafeNameDetail(name));
    }
    return couldNotExport(name, error);
}

SymbolFileExport SymbolFileExport::inFolder(
    const std::filesystem::path& folder, std::string fileName, PreparedSymbolExport prepared)
{
    // An unsafe name is kept out of the path; run() refuses it.
    auto url = isSafeFileName(fileName) ? folder / fileName : folder;
    // The original name travels along even when the path is only the folder. For "a/b" in "out",
    // the path is "out" and the name "a/b", which run() reports as unsafe.
    return {std::move(url), std::move(prepared), std::move(fileName)};
}

SymbolFileExport::Outcome SymbolFileExport::run(
    const std::shared_ptr<OrvaneCore::CompileProgress>& progress) const
{
    Outcome outcome;
    const auto name = fileName.empty() ? url.filename().string() : fileName;
    // The second test ties the path to the name: "a.svg" with a path ending in "b.svg" is refused
    // although both names are plain.
    if (!isSafeFileName(name) || url.filename().string() != name) {
        outcome.failure = Outcome::FailureKind {Outcome::FailureKind::Kind::unsafeName, url, name, {}};
        return outcome;
    }
    // Without a snapshot the exporter is not called. Warnings it adds go straight into the
    // outcome, so they are kept even if no SVG results.
    const auto svg = prepared.snapshot ? prepared.exporter.svg(*prepared.snapshot, prepared.symbolName,
                         prepared.defaults, prepared.baseSymbolName, progress, nullptr, outcome.warnings)
                                       : std::nullopt;
    if (!svg) {
        outcome.failure = Outcome::FailureKind {Outcome::FailureKind::Kind::nothingExported, url, name, {}};
        return outcome;
    }
    // Only the write is covered: a standard exception from it becomes a writeFailed outcome, while
    // one thrown by the exporter would leave run().
    try {
        platform::AtomicFile::write(url, *svg);
    } catch (const std::exception& error) {
        outcome.failure
            = Outcome::FailureKind {Outcome::FailureKind::Kind::writeFailed, url, name, error.what()};
    }
    return outcome;
}

} // namespace OrvaneAppKit
