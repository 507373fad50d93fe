#pragma once

// The canvas-operation verbs scripts send: group, make clipping mask, the boolean operations,
// combine paths, align and distribute on a list of items given as "Items" (sent to the document),
// and ungroup, release, break apart, convert to path, outline strokes, reset weights, make sides
// equal and flip on one item. Each runs the editor's own command through the selection runner.

#include "KQFileScripting/ScriptVerb.h"

#include <cstdint>

namespace OrvaneAppKit::CanvasOperationVerbs {

// Every verb, for the engine to offer.
const KQFileScripting::ScriptVerbs& all();

// The list verb of the call's event code; the document's verbs.
KQFileScripting::ScriptValue performItemsVerb(const KQFileScripting::ScriptVerbCall& call);

} // namespace OrvaneAppKit::CanvasOperationVerbs
