// The one way every "import as a new document" route ends: a new untitled document filled by the
// caller's import, shown when asked, left as a fresh unsaved edit with nothing to undo, and the
// import's warnings raised in its warnings panel. A failed import leaves no document behind.
#pragma once

#include <exception>
#include <functional>
#include <string>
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

class CouldNotCreateDocument : public std::exception {
public:
    const char* what() const noexcept override { return "Couldn't create a document."; }
    friend bool operator==(const CouldNotCreateDocument&, const CouldNotCreateDocument&) { return true; }
};

struct NewDocumentImport {
    // Fills the new document's model; returns the import's warnings. May throw.
    using Populate = std::function<std::vector<std::string>(OrvaneCore::OrvaneModelController&)>;
    // Makes the new document, or throws its own error.
    using Factory = std::function<platform::Document&()>;
    // Takes a document whose import failed away from its owner.
    using Discard = std::function<void(platform::Document&)>;

    // Errors of the factory and of populate reach the caller unchanged.
    static OrvaneDocument& importIntoNewDocument(const std::string& name, bool display,
        const Populate& populate, const Factory& factory, const Discard& discard = {});
    // Over the application's document controller: its new untitled document, closed again on failure.
    static OrvaneDocument& importIntoNewDocument(platform::DocumentController& documents,
        const std::string& name, bool display, const Populate& populate);

    // The population step of a symbol template: the template as the new document's primary variant.
    static Populate symbolTemplate(std::string data, std::string symbolName);
};

} // namespace OrvaneAppKit
