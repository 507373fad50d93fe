#pragma once

// The document's variants as scripts see them: its elements under "scriptingVariants", in z order
// (back first), found by the unique identifier of their model and made by the make command.

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit::DocumentVariantsScripting {

// Adds the "scriptingVariants" element to the document's class.
void addElement(KQFileScripting::ScriptClass& documentClass);

} // namespace OrvaneAppKit::DocumentVariantsScripting
