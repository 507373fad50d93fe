#include "OrvaneAppKit/Application/DesktopMenuLayout.h"

#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <memory>
#include <string_view>

namespace OrvaneAppKit {

namespace {

platform::Menu* desktopLayoutMenuTitled(platform::Menu& bar, std::string_view title)
{
    for (const auto& item : bar.items())
        if (item->submenu() && item->submenu()->title() == title)
            return item->submenu().get();
    return nullptr;
}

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

} // namespace

void DesktopMenuLayout::apply(platform::Menu& bar)
{
    if (bar.items().empty() || !bar.items().front()->submenu()
        || bar.items().front()->submenu()->title() != "Orvane")
        return;
    const auto applicationItem = bar.items().front();
    platform::Menu& application = *applicationItem->submenu();
    desktopLayoutMoveToEnd(application, desktopLayoutMenuTitled(bar, "File"), {"terminate:"});
    desktopLayoutMoveToEnd(application, desktopLayoutMenuTitled(bar, "Edit"), {"showSettings:"});
    desktopLayoutMoveToEnd(application, desktopLayoutMenuTitled(bar, "Help"),
        {"orderFrontStandardAboutPanel:", "checkForUpdates:"});
    // What is left (Services, Hide, Hide Others, Show All) acts on a desktop this is not.
    bar.removeItem(*applicationItem);
}

} // namespace OrvaneAppKit
