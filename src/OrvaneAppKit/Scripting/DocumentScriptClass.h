#pragma once

// The scripting class of documents, put together from the pieces that each own some of its keys:
// presentation, symbol name, window and selection, variants, asset catalog, open documents, path
// selection, view state and interface, in that order. Made once; the document object answers it.

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

const KQFileScripting::ScriptClass& documentScriptClass();

} // namespace OrvaneAppKit
