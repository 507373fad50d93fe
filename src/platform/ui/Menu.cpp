/*
 * Keeps an ordered list of shared items and tells subscribers when the list, the title or a single
 * item changes. Additions go through insertItem, which gives the item back pointers to this menu;
 * the item reports its own changes through them to itemChanged, which forwards them. Removal and
 * destruction clear those pointers, because an item can outlive its menu.
 */
#include "platform/ui/Menu.h"

#include <algorithm>

namespace platform {

Menu::Menu(std::string title)
    : m_title(std::move(title))
{
}

Menu::~Menu()
{
    for (const auto& item : m_items)
        item->placeIn(nullptr, nullptr);
}

void Menu::setTitle(std::string title)
{
    if (m_title == title)
        return;
    m_title = std::move(title);
    m_changes.send(nullptr);
}

MenuItem& Menu::addItem(std::shared_ptr<MenuItem> item)
{
    insertItem(std::move(item), m_items.size());
    return *m_items.back();
}

MenuItem& Menu::addItem(std::string title, std::string action, KeyEquivalent keyEquivalent)
{
    return addItem(std::make_shared<MenuItem>(std::move(title), std::move(action), std::move(keyEquivalent)));
}

void Menu::addSeparator()
{
    addItem(MenuItem::separator());
}

void Menu::insertItem(std::shared_ptr<MenuItem> item, std::size_t index)
{
    // An item belongs to one menu at a time.
    if (item->m_menu && item->m_menu != this)
        item->m_menu->removeItem(*item);
    // Must come after the removal from the old menu: removeItem clears both pointers and would
    // wipe out the new placement.
    item->placeIn(this, this);
    // An index past the end is clamped, so with 3 items an index of 10 appends at 3.
    m_items.insert(
        m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), std::move(item));
    m_changes.send(nullptr);
}

void Menu::removeItem(const MenuItem& item)
{
    const auto found
        = std::find_if(m_items.begin(), m_items.end(), [&](const auto& each) { return each.get() == &item; });
    if (found == m_items.end())
        return;
    (*found)->placeIn(nullptr, nullptr);
    // The erase may release the last owner and destroy the item, so its pointers are cleared first
    // and it is not touched afterwards.
    m_items.erase(found);
    m_changes.send(nullptr);
}

void Menu::removeAllItems()
{
    for (const auto& item : m_items)
        item->placeIn(nullptr, nullptr);
    m_items.clear();
    m_changes.send(nullptr);
}

MenuItem* Menu::itemWithTag(int tag) const
{
    for (const auto& item : m_items) {
        if (item->tag() == tag)
            return item.get();
    }
    return nullptr;
}

MenuItem* Menu::itemWithTitle(std::string_view title) const
{
    for (const auto& item : m_items) {
        if (item->title() == title)
            return item.get();
    }
    return nullptr;
}

MenuItem* Menu::itemForKeyEquivalent(const InputEvent& event) const
{
    for (const auto& item : m_items) {
        // A hidden item with a submenu takes its whole subtree out of the search.
        if (item->isSeparator() || item->isHidden())
            continue;
        // An item with a submenu is not matched itself; the search goes depth first and moves on
        // to the next item when the submenu has no match.
        if (item->submenu()) {
            if (MenuItem* found = item->submenu()->itemForKeyEquivalent(event))
                return found;
            continue;
        }
        if (item->keyEquivalent().matches(event))
            return item.get();
    }
    return nullptr;
}

void Menu::runUpdateHandler()
{
    if (m_updateHandler)
        m_updateHandler(*this);
}

void Menu::itemChanged(MenuItem& item)
{
    m_changes.send(&item);
}

} // namespace platform
