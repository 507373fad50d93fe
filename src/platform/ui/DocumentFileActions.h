#pragma once

// What a document's own file commands (save, revert, duplicate, move, close) ask of whoever keeps
// the document: the document hands itself over and the keeper does the work, with its panels and
// alerts. The document controller is the keeper of the documents it opens or makes.

namespace platform {

class Document;

class DocumentFileActions {
public:
    enum class Action { save, saveAs, saveTo, revertAsking, duplicate, move, close };

    virtual void performFileAction(Document& document, Action action) = 0;

protected:
    ~DocumentFileActions() = default;
};

} // namespace platform
