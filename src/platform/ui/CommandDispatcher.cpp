/*
 * Finds the responder for an action and then either has it perform the action or asks it whether
 * the item may be enabled. Sending and validating share the lookup in targetForAction, so an item
 * is judged by the same responder that would perform its action. A key equivalent is first matched
 * to a menu item, then validated if that item's menu enables automatically, and finally sent like
 * a chosen item. The lookup is repeated on each call, so a new first responder counts at once.
 */
#include "platform/ui/CommandDispatcher.h"

#include "platform/ui/Menu.h"
#include "platform/ui/Responder.h"

#include <unordered_set>

namespace platform {

Responder* CommandDispatcher::targetForAction(std::string_view action, Responder* explicitTarget) const
{
    if (action.empty())
        return nullptr;
    if (explicitTarget)
        return explicitTarget->respondsToAction(action) ? explicitTarget : nullptr;
    // A chain that loops back on itself is walked once.
    std::unordered_set<const Responder*> seen;
    for (Responder* responder = m_firstResponder; responder && seen.insert(responder).second;
         responder = responder->nextResponder()) {
        if (responder->respondsToAction(action))
            return responder;
    }
    // If the walk already passed the application responder, it has declined the action and is not
    // asked again.
    if (m_applicationResponder && !seen.contains(m_applicationResponder)
        && m_applicationResponder->respondsToAction(action))
        return m_applicationResponder;
    return nullptr;
}

bool CommandDispatcher::sendAction(
    std::string_view action, Responder* explicitTarget, UserInterfaceItem* sender)
{
    Responder* target = targetForAction(action, explicitTarget);
    return target && target->performAction(action, sender);
}

bool CommandDispatcher::validate(UserInterfaceItem& item) const
{
    Responder* target = targetForAction(item.action(), item.target());
    const bool enabled = target && target->validateUserInterfaceItem(item);
    item.setEnabled(enabled);
    return enabled;
}

bool CommandDispatcher::validate(MenuItem& item) const
{
    Responder* target = targetForAction(item.action(), item.target());
    const bool enabled = target && target->validateMenuItem(item);
    item.setEnabled(enabled);
    return enabled;
}

void CommandDispatcher::update(Menu& menu) const
{
    // Runs before the flag and the items are read, so what the handler changes in them is taken
    // in.
    menu.runUpdateHandler();
    if (!menu.autoenablesItems())
        return;
    // A copy: validation may change the item list.
    const auto items = menu.items();
    for (const auto& item : items) {
        if (!item->isSeparator() && !item->action().empty())
            validate(*item);
    }
}

CommandDispatcher::KeyEquivalentResult CommandDispatcher::performKeyEquivalent(
    const InputEvent& event, Menu& menu)
{
    MenuItem* item = menu.itemForKeyEquivalent(event);
    if (!item)
        return KeyEquivalentResult::notFound;
    // With manual enabling, or for an item in no menu, the flag as it stands decides.
    const bool enabled
        = item->menu() && item->menu()->autoenablesItems() ? validate(*item) : item->isEnabled();
    // An action that nobody performed is reported as disabled too, so the caller swallows the key.
    if (!enabled || !performMenuItem(*item))
        return KeyEquivalentResult::disabled;
    return KeyEquivalentResult::performed;
}

bool CommandDispatcher::performMenuItem(MenuItem& item)
{
    if (!item.isEnabled())
        return false;
    // The item may go away while its action runs (a menu rebuilt by the action).
    const auto keepAlive = [&]() -> std::shared_ptr<MenuItem> {
        if (!item.menu())
            return nullptr;
        for (const auto& each : item.menu()->items()) {
            if (each.get() == &item)
                return each;
        }
        return nullptr;
    }();
    return sendAction(item.action(), item.target(), &item);
}

} // namespace platform
