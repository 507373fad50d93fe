#pragma once

// The halves of the move command that reorder rather than re-home: a variant among the
// document's variants, and a subpath within its path item or into another path item of the same
// variant. Used by the move command only.

#include "KQFileScripting/ScriptValue.h"

#include <memory>

namespace KQFileScripting {
class ScriptObject;
}

namespace OrvaneAppKit {
class ORVSubpath;
class ORVVariant;
} // namespace OrvaneAppKit

namespace OrvaneAppKit::MoveCommand {

enum class MovePosition { beginning, end, before, after };

// Inside the command's "Move" edit. Before and after name the neighbouring variant.
void moveScriptVariant(ORVVariant& variant, const std::shared_ptr<KQFileScripting::ScriptObject>& reference,
    MovePosition position);

// Runs its own "Move" edit and answers the subpath where it now stands. The destination is a
// path item (its beginning or end) or, before and after, a subpath of one.
KQFileScripting::ScriptValue moveScriptSubpath(ORVSubpath& subpath,
    const std::shared_ptr<KQFileScripting::ScriptObject>& destination, MovePosition position);

} // namespace OrvaneAppKit::MoveCommand
