#pragma once

// The document's presentation as scripts see it: the canvas weight, rendering mode and size, the
// shading value and the five preview colours (view state, no undo), and the document's animation
// defaults (each change one undo step). Enumerations cross as four-character codes; values that
// are not finite numbers are refused with -1700.

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit::DocumentPresentationScripting {

// Adds the presentation keys to the document's class table.
void addProperties(KQFileScripting::ScriptClass& documentClass);

} // namespace OrvaneAppKit::DocumentPresentationScripting
