#pragma once

// The commands scripts send to placed instances: reset to natural size and to natural position
// (proxies and adornments), run as the editor's own selection commands, and detach (proxies,
// adornments and slashes), one undo step named "Detach" that answers whether anything was detached.

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

// Adds the two reset commands to the class of proxies or adornments.
void addPlacedInstanceResetCommands(KQFileScripting::ScriptClass& table);
// Adds the detach command to the class of proxies, adornments or slashes.
void addPlacedInstanceDetachCommand(KQFileScripting::ScriptClass& table);

} // namespace OrvaneAppKit
