/*
 * Holds the state of one menu entry and reports changes to its holder. The setters for title, key
 * equivalent, check state and visibility compare first, so setting the same value again sends
 * nothing; changed() then calls the holder, if there is one.
 */
#include "platform/ui/MenuItem.h"

#include "platform/ui/MenuItemHolder.h"

namespace platform {

MenuItem::MenuItem(std::string title, std::string action, KeyEquivalent keyEquivalent)
    : m_title(std::move(title))
    , m_keyEquivalent(std::move(keyEquivalent))
{
    // The holder is still null during construction, so nothing set here reaches a menu.
    UserInterfaceItem::setAction(std::move(action));
}

std::shared_ptr<MenuItem> MenuItem::separator()
{
    auto item = std::make_shared<MenuItem>(std::string {}, std::string {});
    item->m_separator = true;
    return item;
}

void MenuItem::setTitle(std::string title)
{
    if (m_title != title)
        m_title = std::move(title), changed();
}

void MenuItem::setKeyEquivalent(KeyEquivalent equivalent)
{
    if (m_keyEquivalent != equivalent)
        m_keyEquivalent = std::move(equivalent), changed();
}

void MenuItem::setState(ControlState state)
{
    if (m_state != state)
        m_state = state, changed();
}

void MenuItem::setHidden(bool hidden)
{
    if (m_hidden != hidden)
        m_hidden = hidden, changed();
}

void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu)
{
    // Reported without a comparison, even when the same submenu is set again.
    m_submenu = std::move(submenu);
    changed();
}

void MenuItem::changed()
{
    if (m_holder)
        m_holder->itemChanged(*this);
}

} // namespace platform
