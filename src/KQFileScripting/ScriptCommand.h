#pragma once

// The script command a script engine is running: what the model facades report their errors to.
// A command becomes the current one for as long as execute() runs it (commands may run inside
// each other); its error number and text are what the engine hands back to the script.

#include "KQFileScripting/ScriptValue.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace KQFileScripting {

// The platform's error numbers for a value of the wrong kind, a property that cannot be set or a
// value an object refuses, and a missing command argument.
inline constexpr int scriptValueErrorNumber = -1700;
inline constexpr int scriptCantSetErrorNumber = -10006;
inline constexpr int scriptMissingParameterErrorNumber = -1715;
// The platform's error number for a command the object does not handle.
inline constexpr int scriptNotUnderstoodErrorNumber = -1708;

class ScriptCommand {
public:
    virtual ~ScriptCommand() = default;

    // The command being executed on this thread, if any.
    static ScriptCommand* currentCommand();

    // Runs performDefaultImplementation() with this command as the current one.
    std::any execute();

    // The command's work; an empty value is "nothing".
    virtual std::any performDefaultImplementation() { return {}; }

    // Gives the current command, if any, the error number and message.
    static void report(int errorNumber, std::string message);

    // The arguments the command was given, by name ("ToFile" and the like), already evaluated.
    const ScriptRecord& evaluatedArguments() const { return m_arguments; }
    void setEvaluatedArguments(ScriptRecord arguments) { m_arguments = std::move(arguments); }
    // The named argument; missing value when the command was not given it.
    ScriptValue argument(std::string_view name) const;

    // 0 until an error is reported.
    int scriptErrorNumber() const { return m_errorNumber; }
    void setScriptErrorNumber(int number) { m_errorNumber = number; }
    const std::optional<std::string>& scriptErrorString() const { return m_errorString; }
    void setScriptErrorString(std::string text) { m_errorString = std::move(text); }

private:
    ScriptRecord m_arguments;
    int m_errorNumber = 0;
    std::optional<std::string> m_errorString;
};

} // namespace KQFileScripting
