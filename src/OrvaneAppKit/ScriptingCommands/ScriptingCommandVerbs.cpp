#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"

#include "OrvaneAppKit/ScriptingCommands/CanvasOperationVerbs.h"
#include "OrvaneAppKit/ScriptingCommands/DuplicateCommand.h"
#include "OrvaneAppKit/ScriptingCommands/MoveCommand.h"

namespace OrvaneAppKit::ScriptingCommandVerbs {

const KQFileScripting::ScriptVerbs& all()
{
    static const KQFileScripting::ScriptVerbs verbs = [] {
        KQFileScripting::ScriptVerbs list = CanvasOperationVerbs::all();
        const auto& duplicates = DuplicateCommand::verbs();
        list.insert(list.end(), duplicates.begin(), duplicates.end());
        const auto& moves = MoveCommand::verbs();
        list.insert(list.end(), moves.begin(), moves.end());
        return list;
    }();
    return verbs;
}

} // namespace OrvaneAppKit::ScriptingCommandVerbs
