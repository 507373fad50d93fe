#pragma once

// What a script's make command creates among a document's variants: a plain variant on the
// primary variant's metrics, or a badge, enclosure, slash, custom or blank one through the editor,
// with an adornment preset where the kind takes one. Every request is checked before anything is
// made, so a refused one leaves the document as it was.

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptValue.h"

#include <memory>

namespace KQFileScripting {
class ScriptObject;
}

namespace OrvaneAppKit {

class ORVScriptingRegistry;

// The new variant's scripting object with the remaining properties applied; none, with the error
// reported, when the kind or preset is refused.
std::shared_ptr<KQFileScripting::ScriptObject> makeScriptedVariant(
    ORVScriptingRegistry& registry, const KQFileScripting::ScriptRecord& properties);

// The make handler of a document's variants.
KQFileScripting::ScriptElement::Make variantMaker();

} // namespace OrvaneAppKit
