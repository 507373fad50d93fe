#pragma once

// What a document's scripting object offers of the interface: its warnings palette, and the
// application, through which scripts reach the palettes and inspectors.

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit::DocumentInterfaceScripting {

// Adds "scriptingWarningsPalette" and "scriptingApplication".
void addProperties(KQFileScripting::ScriptClass& documentClass);

} // namespace OrvaneAppKit::DocumentInterfaceScripting
