#pragma once

// Every verb the scripting commands offer, for the script engine: the canvas-operation verbs and
// the duplicate and move commands.

#include "KQFileScripting/ScriptVerb.h"

namespace OrvaneAppKit::ScriptingCommandVerbs {

const KQFileScripting::ScriptVerbs& all();

} // namespace OrvaneAppKit::ScriptingCommandVerbs
