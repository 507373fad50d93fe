#pragma once

// Every verb the scripting commands offer, for the script engine: the canvas-operation verbs, the
// duplicate and move commands, render, export and import, and the making of documents and
// inspectors.

#include "KQFileScripting/ScriptVerb.h"

namespace OrvaneAppKit::ScriptingCommandVerbs {

const KQFileScripting::ScriptVerbs& all();

} // namespace OrvaneAppKit::ScriptingCommandVerbs
