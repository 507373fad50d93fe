#pragma once

// The document's own scripting properties: its symbol name (renamed as one "Rename Symbol"
// step, refused with 1016 when it is no dot-separated lowercase name), whether it has a window
// (a document opened without one can be shown),
// and the canvas selection as scripting objects of canvas items, read and replaced.

#include "KQFileScripting/ScriptValue.h"

#include <string_view>

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

class ORVDocumentObject;

namespace DocumentScriptingProperties {

bool isValidSymbolName(std::string_view name);

KQFileScripting::ScriptValue symbolName(const ORVDocumentObject& document);
void setSymbolName(ORVDocumentObject& document, const KQFileScripting::ScriptValue& value);
KQFileScripting::ScriptValue visible(const ORVDocumentObject& document);
// Showing makes and shows the window once; a shown document cannot be hidden again.
void setVisible(ORVDocumentObject& document, const KQFileScripting::ScriptValue& value);
// Reading never makes the editor; a document without one has nothing selected.
KQFileScripting::ScriptValue selection(const ORVDocumentObject& document);
void setSelection(ORVDocumentObject& document, const KQFileScripting::ScriptValue& value);

// Adds "scriptingSymbolName", "scriptingVisible" and "scriptingSelection" to the document's class.
void addProperties(KQFileScripting::ScriptClass& documentClass);

} // namespace DocumentScriptingProperties

} // namespace OrvaneAppKit
