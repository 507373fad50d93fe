#pragma once

// The commands every canvas item handles for scripts: convert to path, outline strokes, reset
// weights, make sides equal and flip. Each runs the editor's own command on the item as the
// selection for a moment and answers the items selected afterwards (flip answers nothing).

namespace KQFileScripting {
class ScriptClass;
class ScriptObject;
struct ScriptValue;
} // namespace KQFileScripting

namespace OrvaneAppKit {

void addCanvasItemCommands(KQFileScripting::ScriptClass& table);

// Flips the item over the axis whose code is given (none when the argument is missing), as the
// editor's Flip command does; reports a missing or unknown axis. The command handler and the
// flip verb both come here.
void flipCanvasItem(KQFileScripting::ScriptObject& item, const KQFileScripting::ScriptValue* axis);

} // namespace OrvaneAppKit
