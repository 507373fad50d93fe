#pragma once

// The duplicate command: copies one canvas item (with the shapes, groups and clip masks below
// it) to the top of its own container, one layer to just above itself with a "copy" name, or one
// variant through the editor's Duplicate Variant; one undo step named "Duplicate". A copy that
// cannot be decoded whole is refused with 1011 and nothing of it is inserted.

#include "KQFileScripting/ScriptVerb.h"

namespace OrvaneAppKit::DuplicateCommand {

// The duplicate verb for every scripting class that can receive it.
const KQFileScripting::ScriptVerbs& verbs();

KQFileScripting::ScriptValue duplicate(KQFileScripting::ScriptObject& receiver);

} // namespace OrvaneAppKit::DuplicateCommand
