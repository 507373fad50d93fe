/*
 * Rearranges a finished menu bar in place for desktops without an application menu. Quit, settings
 * and about items move to the File, Edit and Help menus before the application menu is removed,
 * since whatever is still in it goes with it. Afterwards two key equivalents are changed by
 * looking up their actions in the whole bar. The alternate redo key is worked out separately and
 * depends on the keys the bar has when asked.
 */
#include "OrvaneAppKit/Application/DesktopMenuLayout.h"

#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <memory>
#include <string_view>

namespace OrvaneAppKit {

namespace {

// The returned pointer is borrowed from the bar, and is null when no top-level submenu has the
// title.
platform::Menu* desktopLayoutMenuTitled(platform::Menu& bar, std::string_view title)
{
    for (const auto& item : bar.items())
        if (item->submenu() && item->submenu()->title() == title)
            return item->submenu().get();
    return nullptr;
}

// Searches this menu only, not its submenus. Returning a shared pointer keeps the item alive once
// it is removed from its menu.
std::shared_ptr<platform::MenuItem> desktopLayoutItemFor(const platform::Menu& menu, std::string_view action)
{
    for (const auto& item : menu.items())
        if (!item->isSeparator() && item->action() == action)
            return item;
    return nullptr;
}

// Moves the items (those the menu has) to the end of the destination, after a separator.
void desktopLayoutMoveToEnd(
    platform::Menu& from, platform::Menu* destination, std::initializer_list<std::string_view> actions)
{
    if (!destination)
        return;
    // The separator is added with the first item actually moved, so a menu that receives nothing
    // gets no trailing separator.
    bool separated = false;
    for (const auto action : actions) {
        auto item = desktopLayoutItemFor(from, action);
        if (!item)
            continue;
        from.removeItem(*item);
        if (!separated)
            destination->addSeparator();
        separated = true;
        destination->addItem(std::move(item));
    }
}

// The character that stands for the F1 key in key equivalents.
constexpr std::string_view desktopLayoutF1 = "\uF704";

// Compares base key and effective modifiers rather than the stored equivalents, and searches
// submenus at any depth.
bool desktopLayoutHasKey(const platform::Menu& menu, const platform::KeyEquivalent& key)
{
    for (const auto& item : menu.items()) {
        if (item->isSeparator())
            continue;
        if (item->keyEquivalent().baseKey() == key.baseKey()
            && item->keyEquivalent().effectiveModifiers() == key.effectiveModifiers())
            return true;
        if (item->submenu() && desktopLayoutHasKey(*item->submenu(), key))
            return true;
    }
    return false;
}

} // namespace

void DesktopMenuLayout::apply(platform::Menu& bar)
{
    // Without a leading "Orvane" menu the bar is left untouched. After one run that menu is gone,
    // so a second call normally does nothing.
    if (bar.items().empty() || !bar.items().front()->submenu()
        || bar.items().front()->submenu()->title() != "Orvane")
        return;
    // Holding a copy of the item keeps the application menu alive while the bar is changed.
    const auto applicationItem = bar.items().front();
    platform::Menu& application = *applicationItem->submenu();
    desktopLayoutMoveToEnd(application, desktopLayoutMenuTitled(bar, "File"), {"terminate:"});
    desktopLayoutMoveToEnd(application, desktopLayoutMenuTitled(bar, "Edit"), {"showSettings:"});
    desktopLayoutMoveToEnd(
        application, desktopLayoutMenuTitled(bar, "Help"), {"orderFrontStandardAboutPanel:"});
    // What is left (Check for Updates, Services, Hide, Hide Others, Show All) acts on a desktop
    // this is not.
    bar.removeItem(*applicationItem);
    if (auto* help = itemForAction(bar, "showHelp:"))
        help->setKeyEquivalent({std::string(desktopLayoutF1), platform::ModifierFlags::none});
    // Window managers have their own key for minimising; Ctrl+M is no convention here.
    if (auto* minimize = itemForAction(bar, "performMiniaturize:"))
        minimize->setKeyEquivalent({"", platform::ModifierFlags::none});
}

std::vector<DesktopMenuLayout::AlternateKey> DesktopMenuLayout::alternateKeys(const platform::Menu& bar)
{
    std::vector<AlternateKey> keys;
    const platform::KeyEquivalent redo {"y", platform::ModifierFlags::command};
    // Ctrl+Y is offered for redo only if the bar has a redo item and no item already uses that
    // key.
    if (itemForAction(bar, "redo:") && !desktopLayoutHasKey(bar, redo))
        keys.push_back({redo, "redo:"});
    return keys;
}

// Searches depth first and returns the first match, owned by the menu, or null. An item with a
// submenu is searched through, but its own action is not compared.
platform::MenuItem* DesktopMenuLayout::itemForAction(const platform::Menu& bar, std::string_view action)
{
    for (const auto& item : bar.items()) {
        if (item->isSeparator())
            continue;
        if (item->submenu()) {
            if (auto* found = itemForAction(*item->submenu(), action))
                return found;
        } else if (item->action() == action) {
            return item.get();
        }
    }
    return nullptr;
}

} // namespace OrvaneAppKit
