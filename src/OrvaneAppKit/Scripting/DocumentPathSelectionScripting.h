#pragma once

// The path points and subpaths selected in the path the document's canvas is editing, read in
// path order and replaced: setting them enters the path (showing its variant first) and selects
// exactly the given points or subpaths, all of which must belong to one path item.

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit::DocumentPathSelectionScripting {

// Adds "scriptingSelectedPathPoints" and "scriptingSelectedSubpaths" to the document's class.
void addProperties(KQFileScripting::ScriptClass& documentClass);

} // namespace OrvaneAppKit::DocumentPathSelectionScripting
