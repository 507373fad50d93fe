#pragma once

// The make commands of the application itself: a new untitled document, shown unless the script
// asks otherwise and given the properties it names, and another inspector window. They reach the
// application through the scripting application's services; without them the document cannot be
// made (8) and no inspector opens.

#include "KQFileScripting/ScriptVerb.h"

namespace OrvaneAppKit::DocumentCreationCommand {

// The makeDocument and makeInspector verbs, sent to any document.
const KQFileScripting::ScriptVerbs& verbs();

// The new document's reference; the properties are keyed ("scriptingVisible", "scriptingSymbolName").
KQFileScripting::ScriptValue makeDocument(const KQFileScripting::ScriptRecord& properties);
// The new inspector's reference; the properties, a record of the inspector's terms or keys, are set
// on its scripting object one by one.
KQFileScripting::ScriptValue makeInspector(const KQFileScripting::ScriptValue& properties);

} // namespace OrvaneAppKit::DocumentCreationCommand
