#pragma once

// What scripts read of where the editor stands in a document and where its icon came from: the
// variant and the layer the canvas edits (view state, set without undo) and the attribution of
// an imported icon (read only).

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit::DocumentViewStateScripting {

// Adds "scriptingAttribution", "scriptingActiveVariant" and "scriptingActiveLayer".
void addProperties(KQFileScripting::ScriptClass& documentClass);

} // namespace OrvaneAppKit::DocumentViewStateScripting
