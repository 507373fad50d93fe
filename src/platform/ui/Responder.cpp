/*
 * Looks actions up by name in a map of handlers and optional validators. Nothing here walks the
 * chain: performAction returns false for an unknown action, and the caller has to go on to the
 * next responder.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/MenuItem.h"

namespace platform {

bool Responder::respondsToAction(std::string_view action) const
{
    return m_actions.find(action) != m_actions.end();
}

bool Responder::performAction(std::string_view action, UserInterfaceItem* sender)
{
    const auto found = m_actions.find(action);
    if (found == m_actions.end())
        return false;
    // A copy: the handler may remove its own action.
    const Handler handler = found->second.handler;
    handler(sender);
    return true;
}

bool Responder::validateUserInterfaceItem(UserInterfaceItem& item)
{
    const auto found = m_actions.find(item.action());
    // An action that is not registered here also counts as enabled, just like one without a
    // validator.
    if (found == m_actions.end() || !found->second.validator)
        return true;
    return found->second.validator(item);
}

bool Responder::validateMenuItem(MenuItem& item)
{
    return validateUserInterfaceItem(item);
}

void Responder::addAction(std::string action, Handler handler, Validator validator)
{
    // Registering a name again replaces the whole entry, so leaving out the validator drops the
    // earlier one.
    m_actions.insert_or_assign(std::move(action), Entry {std::move(handler), std::move(validator)});
}

void Responder::removeAction(std::string_view action)
{
    // Removing an unknown action does nothing.
    if (const auto found = m_actions.find(action); found != m_actions.end())
        m_actions.erase(found);
}

} // namespace platform
