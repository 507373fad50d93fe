#include "KQFileScripting/ScriptClass.h"

#include "KQFileScripting/ScriptObject.h"

#include <algorithm>

namespace KQFileScripting {

const ScriptClass& ScriptObject::scriptClass() const
{
    return ScriptClass::root();
}

const ScriptClass& ScriptClass::root()
{
    static const ScriptClass rootClass("item", nullptr);
    return rootClass;
}

bool ScriptClass::isKindOf(std::string_view className) const
{
    for (const ScriptClass* each = this; each; each = each->m_parent) {
        if (each->m_name == className)
            return true;
    }
    return false;
}

ScriptClass& ScriptClass::add(ScriptProperty property)
{
    auto found = std::find_if(m_properties.begin(), m_properties.end(),
        [&](const ScriptProperty& each) { return each.key == property.key; });
    if (found != m_properties.end())
        *found = std::move(property);
    else
        m_properties.push_back(std::move(property));
    return *this;
}

ScriptClass& ScriptClass::add(ScriptElement element)
{
    auto found = std::find_if(m_elements.begin(), m_elements.end(),
        [&](const ScriptElement& each) { return each.key == element.key; });
    if (found != m_elements.end())
        *found = std::move(element);
    else
        m_elements.push_back(std::move(element));
    return *this;
}

ScriptClass& ScriptClass::add(ScriptCommandHandler command)
{
    auto found = std::find_if(m_commands.begin(), m_commands.end(),
        [&](const ScriptCommandHandler& each) { return each.key == command.key; });
    if (found != m_commands.end())
        *found = std::move(command);
    else
        m_commands.push_back(std::move(command));
    return *this;
}

const ScriptProperty* ScriptClass::property(std::string_view key) const
{
    for (const ScriptClass* each = this; each; each = each->m_parent) {
        for (const auto& property : each->m_properties) {
            if (property.key == key)
                return &property;
        }
    }
    return nullptr;
}

const ScriptElement* ScriptClass::element(std::string_view key) const
{
    for (const ScriptClass* each = this; each; each = each->m_parent) {
        for (const auto& element : each->m_elements) {
            if (element.key == key)
                return &element;
        }
    }
    return nullptr;
}

const ScriptCommandHandler* ScriptClass::command(std::string_view key) const
{
    for (const ScriptClass* each = this; each; each = each->m_parent) {
        for (const auto& command : each->m_commands) {
            if (command.key == key)
                return &command;
        }
    }
    return nullptr;
}

namespace {

template<class Entry>
std::vector<std::string> scriptClassKeys(
    const ScriptClass& scriptClass, const std::vector<Entry>& (ScriptClass::*own)() const)
{
    std::vector<const ScriptClass*> chain;
    for (const ScriptClass* each = &scriptClass; each; each = each->parent())
        chain.push_back(each);
    std::vector<std::string> keys;
    for (auto each = chain.rbegin(); each != chain.rend(); ++each) {
        for (const auto& entry : ((**each).*own)()) {
            if (std::find(keys.begin(), keys.end(), entry.key) == keys.end())
                keys.push_back(entry.key);
        }
    }
    return keys;
}

} // namespace

std::vector<std::string> ScriptClass::allPropertyKeys() const
{
    return scriptClassKeys(*this, &ScriptClass::ownProperties);
}

std::vector<std::string> ScriptClass::allElementKeys() const
{
    return scriptClassKeys(*this, &ScriptClass::ownElements);
}

std::vector<std::string> ScriptClass::allCommandKeys() const
{
    return scriptClassKeys(*this, &ScriptClass::ownCommands);
}

} // namespace KQFileScripting
