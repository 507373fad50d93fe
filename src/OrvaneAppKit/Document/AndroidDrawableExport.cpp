// The document's Android drawable export: a folder of vector drawables, one per master weight of
// every alternate of the current variant or of all variants, in the chosen rendering mode, compiled
// and written on the main thread.
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "OrvaneAppKit/Export/ExportPanelSession.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Template/AndroidVectorDrawableExporter.h"
#include "OrvaneCore/Values/CanvasColorPreset.h"
#include "platform/foundation/AtomicFile.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace OrvaneAppKit {

namespace {

// Picks the palette from the canvas colour scheme: dark uses the dark preset and custom uses the
// colours held by the presentation. System and light both leave the switch and take the light
// preset, so system never follows the appearance in use.
OrvaneCore::PaletteColors drawablePaletteColours(const OrvaneCore::PresentationContext& presentation)
{
    switch (presentation.canvasColourScheme) {
    case OrvaneCore::CanvasColorScheme::dark:
        return OrvaneCore::CanvasColorPreset::dark().palette;
    case OrvaneCore::CanvasColorScheme::custom:
        return presentation.paletteColours;
    case OrvaneCore::CanvasColorScheme::system:
    case OrvaneCore::CanvasColorScheme::light:
        break;
    }
    return OrvaneCore::CanvasColorPreset::light().palette;
}

// Looks for the variant in three steps: the parent of the alternate being edited, then the first
// variant with the primary role, then the first in the collection. An edited alternate without a
// parent falls through to the later steps. The result is null only for an empty collection, which
// the caller rules out before it dereferences the result.
std::shared_ptr<OrvaneCore::VariantModel> drawableCurrentVariant(
    const OrvaneCore::OrvaneModelController& controller, const std::shared_ptr<DocumentEditor>& editor)
{
    if (editor) {
        if (const auto alternate = editor->activeAlternate()) {
            if (auto variant = alternate->parentVariant())
                return variant;
        }
    }
    const auto variants = controller.variants()->all();
    for (const auto& variant : variants) {
        if (variant->role() == OrvaneCore::VariantRole::primary)
            return variant;
    }
    return variants.empty() ? nullptr : variants.front();
}

} // namespace

// Builds the panel and hands back its session, or null when there is no model or no variant. The
// names and the current variant are fixed here as the panel opens, while the pop-ups are read when
// the panel is accepted.
std::shared_ptr<ExportPanelSession> OrvaneDocument::presentAndroidDrawableExport()
{
    if (!m_modelController || m_modelController->variants()->all().empty())
        return nullptr;
    const auto variant = drawableCurrentVariant(*m_modelController, m_editor);
    const std::string symbolName = m_modelController->document()->symbolName();
    const std::string variantName = symbolName + variant->nameSuffix();
    const auto mode = exportPresentation().renderMode;
    const auto variantCount = m_modelController->variants()->all().size();

    auto session = ExportPanelSession::make();
    // The session holds the row, the row's pop-up and thereby its action, so a strong pointer in
    // the action would keep the session alive for good.
    std::weak_ptr<ExportPanelSession> target = session;
    std::shared_ptr<ExportPopUpButton> scope;
    // With a single variant the scope stays null, and the closures below read that as the current
    // variant.
    if (variantCount > 1) {
        scope = std::make_shared<ExportPopUpButton>(
            std::vector<std::string> {"Export Current Variant (" + variantName + ")",
                "Export All Variants (" + std::to_string(variantCount) + ")"});
        scope->objectName = "scopePopUp";
        scope->action = [target] {
            if (auto panel = target.lock())
                panel->popupChanged();
        };
        session->rows.push_back(ExportPanelSession::labeledRow("Scope:", scope));
    }
    const auto& modes = OrvaneCore::allRenderModes;
    const auto found = std::find(modes.begin(), modes.end(), mode);
    // The pop-up's index doubles as the index into allRenderModes, so these titles must stay in
    // that list's order. A mode at position 2 selects the third title; a mode that is not in the
    // list selects the first.
    auto modePopUp = std::make_shared<ExportPopUpButton>(
        std::vector<std::string> {"Monochrome", "Hierarchical", "Palette", "Multicolor"},
        found == modes.end() ? 0 : static_cast<int>(found - modes.begin()));
    modePopUp->objectName = "colourModePopUp";
    session->rows.push_back(ExportPanelSession::labeledRow("Colour Mode:", modePopUp));
    // Worked out again from the current selection when called: all variants are named after the
    // symbol alone, one variant with its suffix added.
    session->naming = [scope, symbolName, variantName] {
        const bool all = scope && scope->selectedIndex() == 1;
        return ExportPanelSession::Naming {
            OrvaneCore::AndroidVectorDrawableExporter::resourceName(all ? symbolName : variantName),
            {std::string(ExportPanelSession::folderType)}};
    };
    // A weak handle, so accepting the panel after the document has gone does nothing.
    std::weak_ptr<OrvaneDocument*> self = m_self;
    session->begin(m_window.get(), [self, scope, modePopUp, variant](const std::filesystem::path& url) {
        auto document = self.lock();
        if (!document)
            return;
        // Keeps the index inside the list, so a pop-up with nothing selected, at -1, gives the
        // first mode.
        const int index = std::clamp(
            modePopUp->selectedIndex(), 0, static_cast<int>(OrvaneCore::allRenderModes.size()) - 1);
        std::vector<std::shared_ptr<OrvaneCore::VariantModel>> variants;
        if (scope && scope->selectedIndex() == 1) {
            // The collection is read on acceptance, so variants added while the panel was open are
            // included. The sort is stable, so equal z-orders keep collection order.
            variants = (*document)->modelController()->variants()->all();
            std::stable_sort(variants.begin(), variants.end(),
                [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
        } else {
            variants.push_back(variant);
        }
        (*document)->exportAndroidDrawables(
            url, variants, OrvaneCore::allRenderModes[static_cast<std::size_t>(index)]);
    });
    return session;
}

// Makes the folder first and stops with one warning if that fails. After that a failure concerns a
// single file or alternate: it is noted, the loop goes on, and everything is raised together at
// the end.
void OrvaneDocument::exportAndroidDrawables(const std::filesystem::path& folder,
    const std::vector<std::shared_ptr<OrvaneCore::VariantModel>>& variants, OrvaneCore::RenderMode mode)
{
    const std::string folderName = folder.filename().string();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second test covers a path that gave no error and still is not a directory; the message
    // is then built from not_a_directory, since the error code is empty.
    if (error || !std::filesystem::is_directory(folder)) {
        raiseWarnings({couldNotExport(folderName,
            error ? error.message() : std::make_error_code(std::errc::not_a_directory).message())});
        return;
    }
    auto host = ensureViewModel().compileHost();
    const auto palette = drawablePaletteColours(exportPresentation());
    const std::string symbolName = m_modelController->document()->symbolName();
    const OrvaneCore::AndroidVectorDrawableExporter exporter(
        OrvaneCore::SFSymbolCompiler(OrvaneCore::SFSymbolCompiler::defaultStroker()),
        OrvaneCore::AndroidVectorDrawableWriter {});

    // Texts from the exporter gather here over all alternates, apart from the failures, which
    // carry titles of their own.
    std::vector<std::string> warnings;
    std::vector<OrvaneWarning> failures;
    for (const auto& variant : variants) {
        for (const auto& alternate : variant->orderedAlternates()) {
            // For a symbol "star", a variant suffix ".fill" and an empty alternate suffix, this
            // gives "star.fill", from which the exporter derives its file names.
            const std::string name = symbolName + variant->nameSuffix() + alternate->exportSuffix();
            const auto files = exporter.files(alternate, name, mode, host->compileTransform(*alternate),
                host->textOutliner(), palette, warnings);
            for (const auto& file : files) {
                // The exporter's names are bare resource names; a damaged one is refused, not followed.
                if (!isSafeFileName(file.fileName)) {
                    failures.push_back(couldNotExport(file.fileName, unsafeNameDetail(file.fileName)));
                    continue;
                }
                // Catching inside the loop lets the remaining files be written when one write
                // throws.
                try {
                    platform::AtomicFile::write(folder / file.fileName, std::string_view(file.xml));
                } catch (const std::exception& failure) {
                    failures.push_back(couldNotExport(file.fileName, failure.what()));
                }
            }
            // An empty list means that nothing came out for this alternate, so one row names it.
            // Files that were refused or failed to write have already been reported above.
            if (files.empty()) {
                std::string detail = "The symbol couldn\u2019t be compiled for export, so \u201c";
                detail += OrvaneCore::AndroidVectorDrawableExporter::resourceName(name);
                detail += "\u201d was not written.";
                failures.push_back({"Nothing was exported", std::move(detail)});
            }
        }
    }
    std::string title = "Exported \u201c";
    title += folderName;
    title += "\u201d with warnings";
    std::vector<OrvaneWarning> rows;
    // The exporter's texts share the title with the folder's name and come first, followed by the
    // failures. After a flawless export the list passed on is empty.
    for (auto& warning : warnings)
        rows.push_back({title, std::move(warning)});
    rows.insert(rows.end(), failures.begin(), failures.end());
    raiseWarnings(rows);
}

} // namespace OrvaneAppKit
