/*
 * Joins the verb lists of the separate scripting commands into one list, built on the first call
 * and shared by later callers.
 */
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"

#include "OrvaneAppKit/ScriptingCommands/CanvasOperationVerbs.h"
#include "OrvaneAppKit/ScriptingCommands/DocumentCreationCommand.h"
#include "OrvaneAppKit/ScriptingCommands/DuplicateCommand.h"
#include "OrvaneAppKit/ScriptingCommands/ExportCommand.h"
#include "OrvaneAppKit/ScriptingCommands/ImportCommand.h"
#include "OrvaneAppKit/ScriptingCommands/MoveCommand.h"
#include "OrvaneAppKit/ScriptingCommands/RenderCommand.h"

namespace OrvaneAppKit::ScriptingCommandVerbs {

const KQFileScripting::ScriptVerbs& all()
{
    // The list is a function static, so the reference returned stays valid until the process ends;
    // a script engine needs that, since its verbs must outlive it.
    static const KQFileScripting::ScriptVerbs verbs = [] {
        KQFileScripting::ScriptVerbs list = CanvasOperationVerbs::all();
        const auto& duplicates = DuplicateCommand::verbs();
        list.insert(list.end(), duplicates.begin(), duplicates.end());
        const auto& moves = MoveCommand::verbs();
        list.insert(list.end(), moves.begin(), moves.end());
        // The braces hold addresses of the commands' own lists, so only the verbs themselves are
        // copied.
        for (const auto* more : {&RenderCommand::verbs(), &ExportCommand::verbs(), &ImportCommand::verbs(),
                 &DocumentCreationCommand::verbs()})
            list.insert(list.end(), more->begin(), more->end());
        return list;
    }();
    return verbs;
}

} // namespace OrvaneAppKit::ScriptingCommandVerbs
