#pragma once

// The move command: a canvas item into a layer, group or clip mask (at its front, at its back,
// or just before or after another item there), a layer into a variant (at the top or the
// bottom), a variant to another place among the variants, a subpath within its path item or into
// another path item of its variant. One undo step named "Move". A move out of the object's
// document, a group or clip mask into itself, and a move that would make a proxy show its own
// variant are refused.

#include "KQFileScripting/ScriptVerb.h"

namespace OrvaneAppKit::MoveCommand {

// Arguments: "ToLocation", the container (or, before and after, the neighbouring item), and
// "Position", one of "beginning", "end", "before", "after" (the end when none).
const KQFileScripting::ScriptVerbs& verbs();

} // namespace OrvaneAppKit::MoveCommand
