#pragma once

// The commands every canvas item handles for scripts: convert to path, outline strokes, reset
// weights, make sides equal and flip. Each runs the editor's own command on the item as the
// selection for a moment and answers the items selected afterwards (flip answers nothing).

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

void addCanvasItemCommands(KQFileScripting::ScriptClass& table);

} // namespace OrvaneAppKit
