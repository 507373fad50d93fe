/*
 * Keeps a tagged run of window entries in a menu. The tag is what ties filling, reading back and
 * identifying together, so items without it are never touched.
 */
#include "OrvaneAppKit/Application/WindowsMenu.h"

#include "platform/ui/MenuItem.h"

#include <any>
#include <memory>

namespace OrvaneAppKit {

std::vector<WindowsMenu::Entry> WindowsMenu::shown(const platform::Menu& menu)
{
    std::vector<Entry> entries;
    for (const auto& item : menu.items())
        if (item->tag() == listTag && !item->isSeparator())
            entries.push_back(
                {item->title(), item->state() == platform::ControlState::on, identityOf(*item)});
    return entries;
}

const void* WindowsMenu::identityOf(const platform::UserInterfaceItem& item)
{
    if (item.tag() != listTag || item.action() != bringForwardAction)
        return nullptr;
    // The pointer form of any_cast answers null on another type instead of throwing. The type must
    // match exactly, which is why fill stores the identity as a const void pointer.
    const auto* identity = std::any_cast<const void*>(&item.representedObject());
    return identity ? *identity : nullptr;
}

void WindowsMenu::fill(platform::Menu& menu, const std::vector<Entry>& entries)
{
    if (shown(menu) == entries)
        return;
    // A copy: removing changes the list.
    const auto items = menu.items();
    // The separator carries the tag too and goes with the entries; otherwise each refill would
    // leave one more behind.
    for (const auto& item : items)
        if (item->tag() == listTag)
            menu.removeItem(*item);
    // Without entries no separator is added either.
    if (entries.empty())
        return;
    auto separator = platform::MenuItem::separator();
    separator->setTag(listTag);
    menu.addItem(std::move(separator));
    for (const auto& entry : entries) {
        auto& item = menu.addItem(entry.title, bringForwardAction);
        item.setTag(listTag);
        item.setRepresentedObject(entry.identity);
        item.setState(entry.front ? platform::ControlState::on : platform::ControlState::off);
    }
}

} // namespace OrvaneAppKit
