#pragma once

// What scripts reach of the running application beyond the document they talk to: its document
// controller, for new and imported documents, and the opening of inspector windows. The program
// installs them at launch; a program without them (a test, a tool) can make no document and no
// inspector. The open documents are elements of every document's scripting object under
// "scriptingDocuments", found by the unique identifier of their document model, so that a script
// keeps a reference to a document it made. Main thread only.

#include "KQFileScripting/ScriptObjectSpecifier.h"

#include <functional>
#include <memory>
#include <string>

namespace KQFileScripting {
class ScriptClass;
class ScriptObject;
} // namespace KQFileScripting
namespace platform {
class DocumentController;
}

namespace OrvaneAppKit {

class OrvaneDocument;

struct ScriptingApplication {
    // The application's documents; none without them.
    platform::DocumentController* documents = nullptr;
    // Opens another inspector window and answers its scripting object; none when it has none.
    std::function<std::shared_ptr<KQFileScripting::ScriptObject>()> newInspector;

    static ScriptingApplication& shared();

    // The specifier by which a script names the document again, from any document.
    static std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> documentSpecifier(
        OrvaneDocument& document);
    // A scripting object standing for the document in a command's result, named by
    // documentSpecifier(); only its specifier is of use.
    static std::shared_ptr<KQFileScripting::ScriptObject> documentReference(OrvaneDocument& document);
};

// Declares the open-documents element on the document class.
void addOpenDocumentsScripting(KQFileScripting::ScriptClass& documentClass);

} // namespace OrvaneAppKit
