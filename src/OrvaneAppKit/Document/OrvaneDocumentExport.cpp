/*
 * Exports the document's symbols as SVG files, either the active alternate to one file or every
 * variant and alternate into a folder. Each export is first prepared from the model as a
 * SymbolFileExport, which can then run without the document. exportSymbols runs them as background
 * jobs with shared progress, while writeSymbolFiles runs them one after another on the calling
 * thread.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace OrvaneAppKit {

namespace {

} // namespace

// Joins the symbol name, the variant's suffix and the alternate's suffix, in the order
// symbolFileExports uses. Without an active alternate it is the bare symbol name.
std::string OrvaneDocument::currentBaseName()
{
    std::string name = m_modelController->document()->symbolName();
    auto alternate = ensureViewModel().activeAlternate();
    if (alternate) {
        if (auto variant = alternate->parentVariant())
            name += variant->nameSuffix();
        name += alternate->exportSuffix();
    }
    return name;
}

SymbolExportChoices OrvaneDocument::symbolExportChoices()
{
    return SymbolExportChoices::make(m_modelController->document()->symbolName(), currentBaseName(),
        allVariantsFileCount(),
        OutputPreferences::defaults().stringValue(OutputPreferences::templateVersionKey));
}

void OrvaneDocument::exportSFSymbol()
{
    if (!m_services.exportPanel)
        return;
    std::weak_ptr<OrvaneDocument*> self = m_self;
    m_services.exportPanel(symbolExportChoices(), [self](std::optional<SymbolExportChoices::Answer> answer) {
        auto document = self.lock();
        // No answer means nothing is exported, and neither does an answer that arrives after the
        // document has closed.
        if (!document || !answer)
            return;
        (*document)->exportSymbols(
            answer->url, SymbolExportChoices::templateVersion(answer->formatIndex), answer->allVariants);
    });
}

// A variant without alternates counts as one file: variants with 3, 0 and 1 alternates give 3 + 1
// + 1 = 5.
std::int64_t OrvaneDocument::allVariantsFileCount() const
{
    std::int64_t count = 0;
    for (const auto& variant : m_modelController->variants()->all())
        count += std::max<std::int64_t>(1, static_cast<std::int64_t>(variant->alternates().size()));
    return count;
}

std::vector<SymbolFileExport> OrvaneDocument::symbolFileExports(
    const std::filesystem::path& folder, std::optional<OrvaneCore::SFTemplateVersion> templateVersion)
{
    const std::string symbolName = m_modelController->document()->symbolName();
    auto host = ensureViewModel().compileHost();
    std::vector<SymbolFileExport> exports;
    for (const auto& variant : variantsByZOrder(*m_modelController)) {
        for (const auto& alternate : variant->orderedAlternates()) {
            std::string fileName = symbolName;
            fileName += variant->nameSuffix();
            fileName += alternate->exportSuffix();
            fileName += ".svg";
            exports.push_back(SymbolFileExport::inFolder(
                folder, std::move(fileName), prepareSymbolExport(*host, alternate, templateVersion)));
        }
    }
    return exports;
}

// One file's failure does not stop the rest; warnings and failures are appended to the caller's
// lists in file order.
void OrvaneDocument::writeSymbolFiles(const std::filesystem::path& folder,
    std::optional<OrvaneCore::SFTemplateVersion> templateVersion, std::vector<std::string>& warnings,
    std::vector<OrvaneWarning>& failures)
{
    // With an error code the call reports a failure instead of throwing, and a folder that already
    // exists is not an error. If the folder can't be made, that is the only failure added and no
    // file is tried.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        failures.push_back(couldNotExport(folder.filename().string(), error.message()));
        return;
    }
    for (const auto& file : symbolFileExports(folder, templateVersion)) {
        const auto outcome = file.run(nullptr);
        warnings.insert(warnings.end(), outcome.warnings.begin(), outcome.warnings.end());
        if (outcome.failure)
            failures.push_back(outcome.failure->warning());
    }
}

// Goes through the outcomes twice so that all warnings come before the first failure. Warnings
// share one title naming the destination, while each failure brings its own.
std::vector<OrvaneWarning> OrvaneDocument::exportReport(
    const std::vector<SymbolFileExport::Outcome>& outcomes, const std::filesystem::path& destination)
{
    std::string title = "Exported \u201c";
    title += destination.filename().string();
    title += "\u201d with warnings";
    std::vector<OrvaneWarning> rows;
    for (const auto& outcome : outcomes) {
        for (const auto& warning : outcome.warnings)
            rows.push_back({title, warning});
    }
    for (const auto& outcome : outcomes) {
        if (outcome.failure)
            rows.push_back(outcome.failure->warning());
    }
    return rows;
}

// The destination is a folder when all variants are exported and the file itself otherwise.
// Nothing starts while other background work is running.
void OrvaneDocument::exportSymbols(
    const std::filesystem::path& destination, OrvaneCore::SFTemplateVersion templateVersion, bool allVariants)
{
    if (m_backgroundWork) {
        beep();
        return;
    }
    std::vector<SymbolFileExport> files;
    if (allVariants) {
        std::error_code error;
        std::filesystem::create_directories(destination, error);
        if (error) {
            raiseWarnings({couldNotExport(destination.filename().string(), error.message())});
            return;
        }
        files = symbolFileExports(destination, templateVersion);
    } else {
        auto& editor = ensureViewModel();
        auto alternate = editor.activeAlternate();
        if (!alternate) {
            raiseWarnings({SymbolFileExport::Outcome::FailureKind {
                SymbolFileExport::Outcome::FailureKind::Kind::nothingExported, destination, {},
                {}}.warning()});
            return;
        }
        // The destination is used exactly as given; no name or extension is added to it.
        files.push_back(
            {destination, prepareSymbolExport(*editor.compileHost(), alternate, templateVersion), {}});
    }

    // Summed before the jobs are made, because the loop below moves each file, with its shape
    // count, into its job.
    std::int64_t total = 0;
    for (const auto& file : files)
        total += file.prepared.shapeCount();
    auto progress = std::make_shared<OrvaneCore::CompileProgress>(total);
    std::vector<BackgroundSymbolWork::Job<SymbolFileExport::Outcome>> jobs;
    for (auto& file : files)
        jobs.push_back([file = std::move(file), progress] { return file.run(progress); });
    // The report is built from the outcomes and the destination alone; the document is held weakly
    // and passed on only for showing it.
    std::weak_ptr<OrvaneDocument*> self = m_self;
    runBackgroundWork<SymbolFileExport::Outcome>(false, std::move(jobs), progress,
        [self, destination](std::vector<SymbolFileExport::Outcome> outcomes) {
            raiseWarnings(self, exportReport(outcomes, destination));
        });
}

} // namespace OrvaneAppKit
