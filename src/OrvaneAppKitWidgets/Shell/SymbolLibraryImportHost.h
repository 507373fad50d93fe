// What an icon from the symbol library needs of the editor to become a document or to be placed
// into one: the document controller, the front window and a way to show a failure. The editor's
// application object provides it; the importer sees nothing else of it.
#pragma once

#include "OrvaneAppKit/Document/OrvaneDocumentController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <string>

namespace OrvaneAppKitWidgets {

class SymbolLibraryImportHost {
public:
    virtual OrvaneDocumentController& documentController() = 0;
    // The window with the keyboard, else the last one shown; none when no document is open.
    virtual ShellWindow* frontmostWindow() const = 0;
    // An alert with one OK button, on the frontmost document window when there is one.
    virtual void presentError(const std::string& message, const std::string& detail) = 0;

protected:
    ~SymbolLibraryImportHost() = default;
};

} // namespace OrvaneAppKitWidgets
