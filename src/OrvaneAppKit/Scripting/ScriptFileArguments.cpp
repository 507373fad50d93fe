/*
 * Reads file arguments for script commands: the destination reader takes the running command's
 * argument through the general value-to-path conversion, and reports an error itself when that
 * yields nothing, so callers only have to stop.
 */
#include "OrvaneAppKit/Scripting/ScriptFileArguments.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptCommand.h"

namespace OrvaneAppKit {

std::optional<std::filesystem::path> scriptFilePath(const KQFileScripting::ScriptValue& value)
{
    std::string path;
    if (const auto* file = value.fileURL())
        path = file->path;
    else if (const auto* text = value.text())
        path = *text;
    if (path.empty())
        return std::nullopt;
    return std::filesystem::path(path);
}

std::optional<std::filesystem::path> exportDestination()
{
    const auto* command = KQFileScripting::ScriptCommand::currentCommand();
    // No running command counts as a missing argument, so both end in the same report.
    auto destination = command ? scriptFilePath(command->argument("ToFile")) : std::nullopt;
    if (!destination) {
        KQFileScripting::ModelFacade::reportScriptError(KQFileScripting::scriptMissingParameterErrorNumber,
            "Say where to export: e.g. 'to POSIX file \"\u2026\"'.");
    }
    return destination;
}

} // namespace OrvaneAppKit
