// The one way every "import as a new document" route ends: a new untitled document filled by the
// caller's import, shown when asked, left as a fresh unsaved edit with nothing to undo, and the
// import's warnings raised in its warnings panel. A failed import leaves no document behind and
// returns its error.
#pragma once

#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Import/SFSymbolImportError.h"

#include <expected>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
}

namespace platform {
class Document;
class DocumentController;
} // namespace platform

namespace OrvaneAppKit {

class OrvaneDocument;

// The document made was not one the editor can fill.
struct CouldNotCreateDocument {
    static constexpr const char* description = "Couldn't create a document.";
    friend bool operator==(const CouldNotCreateDocument&, const CouldNotCreateDocument&) { return true; }
};

struct NewDocumentImport {
    // Why an import into a new document failed: the document, or the import's own error.
    using Failure = std::variant<CouldNotCreateDocument, SFSymbolImportError, MultiWeightImportError>;
    // Fills the new document's model; returns the import's warnings or its error.
    using Populate
        = std::function<std::expected<std::vector<std::string>, Failure>(OrvaneCore::OrvaneModelController&)>;
    // Makes the new document.
    using Factory = std::function<platform::Document&()>;
    // Takes a document whose import failed away from its owner.
    using Discard = std::function<void(platform::Document&)>;

    // The failure in the words shown to the user.
    static std::string description(const Failure& failure);

    // The filled document, or populate's error.
    static std::expected<OrvaneDocument*, Failure> importIntoNewDocument(const std::string& name,
        bool display, const Populate& populate, const Factory& factory, const Discard& discard = {});
    // Over the application's document controller: its new untitled document, closed again on failure.
    static std::expected<OrvaneDocument*, Failure> importIntoNewDocument(
        platform::DocumentController& documents, const std::string& name, bool display,
        const Populate& populate);

    // The population step of a symbol template: the template as the new document's primary variant.
    static Populate symbolTemplate(std::string data, std::string symbolName);
};

} // namespace OrvaneAppKit
