/*
 * Turns an imported icon into items of a document. importIcon picks the window, a new document's
 * or the frontmost, and place runs the import that fits the payload's kind; the import succeeds
 * only if at least one item was made.
 */
#include "OrvaneAppKit/Shell/SymbolLibraryDocumentImporter.h"

#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Shell/OrvaneApplication.h"
#include "OrvaneAppKit/Shell/ShellWindow.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

using namespace KQIconSourceContract;

bool SymbolLibraryDocumentImporter::canPlace() const
{
    return m_application.frontmostWindow() != nullptr;
}

std::size_t SymbolLibraryDocumentImporter::place(const IconImportResult& result, OrvaneViewModel& viewModel)
{
    ForeignImport import(viewModel);
    const auto placement = PastePlacement::inPlace();
    switch (result.payload.kind) {
    case IconImportPayload::Kind::svg:
    case IconImportPayload::Kind::sfSymbolTemplateSVG:
        return import.makeItemsFromSVG(result.payload.data, placement, {}).size();
    case IconImportPayload::Kind::multiWeightSVG: {
        // Each drawing is paired with its weight as a plain number, the form importWeightScenes
        // takes.
        std::vector<std::pair<int, platform::Data>> scenes;
        for (const auto& drawing : result.payload.weights)
            scenes.emplace_back(int(drawing.weight), drawing.svg);
        try {
            return import
                .importWeightScenes(scenes, result.suggestedName.empty() ? "untitled" : result.suggestedName,
                    placement, {}, result.importOptions.inferHierarchyFromOpacity)
                .size();
        } catch (const std::exception& error) {
            // The failure is reported on the document's view model and counted as no items, so
            // importIcon returns false instead of throwing.
            ForeignImport::raise(viewModel, {{"The icon couldn\u2019t be imported", error.what()}});
            return 0;
        }
    }
    }
    return 0;
}

bool SymbolLibraryDocumentImporter::importIcon(
    const IconImportResult& result, const SymbolLibraryImportOptions& options)
{
    ShellWindow* window = nullptr;
    if (options.mode == SymbolLibraryMode::newDocument) {
        if (auto* document = m_application.newDocument())
            window = m_application.windowOf(*document);
    } else {
        window = m_application.frontmostWindow();
    }
    // Covers a new document that could not be made, no frontmost window, and a window without a
    // view model.
    if (!window || !window->viewModel())
        return false;
    return place(result, *window->viewModel()) > 0;
}

} // namespace OrvaneAppKit
