#include "OrvaneAppKit/Import/NewDocumentImport.h"

#include "OrvaneAppKit/Document/DocumentWindow.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "platform/ui/DocumentController.h"

namespace OrvaneAppKit {

OrvaneDocument& NewDocumentImport::importIntoNewDocument(const std::string& name, bool display,
    const Populate& populate, const Factory& factory, const Discard& discard)
{
    platform::Document& made = factory();
    auto* document = dynamic_cast<OrvaneDocument*>(&made);
    if (!document) {
        if (discard)
            discard(made);
        throw CouldNotCreateDocument();
    }
    std::vector<std::string> texts;
    try {
        texts = populate(*document->modelController());
    } catch (...) {
        document->close();
        if (discard)
            discard(*document);
        throw;
    }
    if (display)
        document->makeWindowControllers();
    document->undoManager().removeAllActions();
    document->updateChangeCount(platform::Document::Change::done);

    std::vector<OrvaneWarning> warnings;
    for (auto& text : texts)
        warnings.push_back({"Imported \u201C" + name + "\u201D with warnings", std::move(text)});
    document->raiseWarnings(warnings);
    return *document;
}

OrvaneDocument& NewDocumentImport::importIntoNewDocument(
    platform::DocumentController& documents, const std::string& name, bool display, const Populate& populate)
{
    return importIntoNewDocument(
        name, display, populate, [&]() -> platform::Document& { return documents.newDocument(); },
        [&](platform::Document& document) { documents.closeDocument(document); });
}

NewDocumentImport::Populate NewDocumentImport::symbolTemplate(std::string data, std::string symbolName)
{
    return [data = std::move(data), symbolName = std::move(symbolName)](
               OrvaneCore::OrvaneModelController& controller) {
        std::vector<std::string> warnings;
        SFSymbolImporter::import(
            data, controller, symbolName, SFSymbolImporter::Destination::newPrimary(), warnings);
        return warnings;
    };
}

} // namespace OrvaneAppKit
