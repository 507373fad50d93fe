/*
 * Makes a document through a factory, hands its model controller to a populate callback, and
 * either finishes the document or takes it away again. The overload that takes a document
 * controller only supplies the factory and discard callbacks to the general one. symbolTemplate
 * builds a populate step for a symbol template, and description turns a returned failure into
 * text.
 */
#include "OrvaneAppKit/Import/NewDocumentImport.h"

#include "OrvaneAppKit/Document/DocumentWindow.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "platform/ui/DocumentController.h"

namespace OrvaneAppKit {

std::expected<OrvaneDocument*, NewDocumentImport::Failure> NewDocumentImport::importIntoNewDocument(
    const std::string& name, bool display, const Populate& populate, const Factory& factory,
    const Discard& discard)
{
    platform::Document& made = factory();
    auto* document = dynamic_cast<OrvaneDocument*>(&made);
    if (!document) {
        if (discard)
            discard(made);
        return std::unexpected(CouldNotCreateDocument {});
    }
    // Shared by both ways populate can fail, a thrown exception and a returned error. The document
    // is closed before discard runs, so discard receives one that is already closed.
    const auto leave = [&] {
        document->close();
        if (discard)
            discard(*document);
    };
    std::expected<std::vector<std::string>, Failure> populated;
    try {
        populated = populate(*document->modelController());
    } catch (...) {
        // Not a failure of the import (memory, a broken invariant): still no document is left.
        leave();
        throw;
    }
    if (!populated) {
        leave();
        return std::unexpected(std::move(populated.error()));
    }
    std::vector<std::string>& texts = *populated;
    // Reached only after populate has succeeded, so a failed import never makes window
    // controllers.
    if (display)
        document->makeWindowControllers();
    // Undo actions registered while the model was filled are dropped; one change is then counted,
    // so the document still reads as edited.
    document->undoManager().removeAllActions();
    document->updateChangeCount(platform::Document::Change::done);

    std::vector<OrvaneWarning> warnings;
    for (auto& text : texts)
        warnings.push_back({"Imported \u201C" + name + "\u201D with warnings", std::move(text)});
    document->raiseWarnings(warnings);
    return document;
}

std::expected<OrvaneDocument*, NewDocumentImport::Failure> NewDocumentImport::importIntoNewDocument(
    platform::DocumentController& documents, const std::string& name, bool display, const Populate& populate)
{
    return importIntoNewDocument(
        name, display, populate, [&]() -> platform::Document& { return documents.newDocument(); },
        [&](platform::Document& document) { documents.closeDocument(document); });
}

std::string NewDocumentImport::description(const Failure& failure)
{
    if (const auto* templateError = std::get_if<SFSymbolImportError>(&failure))
        return templateError->description();
    if (const auto* svgError = std::get_if<MultiWeightImportError>(&failure))
        return svgError->description();
    return CouldNotCreateDocument::description;
}

NewDocumentImport::Populate NewDocumentImport::symbolTemplate(std::string data, std::string symbolName)
{
    // The lambda owns both strings, so it can run after this call has returned. Warnings gathered
    // before an import error are not passed on, only the error.
    return [data = std::move(data), symbolName = std::move(symbolName)](
               OrvaneCore::OrvaneModelController& controller)
               -> std::expected<std::vector<std::string>, Failure> {
        std::vector<std::string> warnings;
        const auto imported = SFSymbolImporter::import(
            data, controller, symbolName, SFSymbolImporter::Destination::newPrimary(), warnings);
        if (!imported)
            return std::unexpected(imported.error());
        return warnings;
    };
}

} // namespace OrvaneAppKit
