#include "KQFileScripting/ScriptCommand.h"

#include <utility>

namespace KQFileScripting {

namespace {

thread_local ScriptCommand* current = nullptr;

// Restores the command that was current before, also when the command throws.
class CurrentCommandScope {
public:
    explicit CurrentCommandScope(ScriptCommand* command)
        : m_previous(std::exchange(current, command))
    {
    }
    ~CurrentCommandScope() { current = m_previous; }
    CurrentCommandScope(const CurrentCommandScope&) = delete;
    CurrentCommandScope& operator=(const CurrentCommandScope&) = delete;

private:
    ScriptCommand* m_previous;
};

} // namespace

ScriptCommand* ScriptCommand::currentCommand()
{
    return current;
}

ScriptValue ScriptCommand::argument(std::string_view name) const
{
    for (const auto& [key, value] : m_arguments) {
        if (key == name)
            return value;
    }
    return {};
}

void ScriptCommand::report(int errorNumber, std::string message)
{
    if (!current)
        return;
    current->setScriptErrorNumber(errorNumber);
    current->setScriptErrorString(std::move(message));
}

std::any ScriptCommand::execute()
{
    const CurrentCommandScope scope(this);
    return performDefaultImplementation();
}

} // namespace KQFileScripting
