#include "OrvaneAppKit/Application/DesktopMenuLayout.h"
#include "OrvaneAppKit/Application/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using OrvaneAppKit::DesktopMenuLayout;
using OrvaneAppKit::MainMenu;
using platform::Menu;

// Every item of the bar, at any depth, as its title, action and key equivalent.
std::set<std::string> desktopLayoutEntries(const Menu& menu)
{
    std::set<std::string> entries;
    for (const auto& item : menu.items()) {
        if (item->isSeparator())
            continue;
        entries.insert(item->title() + "|" + item->action() + "|" + item->keyEquivalent().key + "|"
            + std::to_string(static_cast<int>(item->keyEquivalent().modifiers)));
        if (item->submenu())
            entries.merge(desktopLayoutEntries(*item->submenu()));
    }
    return entries;
}

std::vector<std::string> lastTitles(const Menu& menu, std::size_t count)
{
    std::vector<std::string> titles;
    const auto& items = menu.items();
    for (std::size_t index = items.size() - count; index < items.size(); ++index)
        titles.push_back(items[index]->isSeparator() ? "-" : items[index]->title());
    return titles;
}

TEST(DesktopMenuLayoutTest, TheApplicationMenuIsSpreadOverFileEditAndHelp)
{
    auto bar = MainMenu::buildMainMenu();
    const auto before = desktopLayoutEntries(*bar);
    DesktopMenuLayout::apply(*bar);

    std::vector<std::string> titles;
    for (const auto& each : bar->items())
        titles.push_back(each->title());
    EXPECT_EQ(titles,
        (std::vector<std::string> {"File", "Edit", "Insert", "Arrange", "Path", "View", "Window", "Help"}));
    EXPECT_EQ(lastTitles(*bar->itemWithTitle("File")->submenu(), 2),
        (std::vector<std::string> {"-", "Quit Orvane"}));
    EXPECT_EQ(lastTitles(*bar->itemWithTitle("Edit")->submenu(), 2),
        (std::vector<std::string> {"-", "Settings\u2026"}));
    EXPECT_EQ(lastTitles(*bar->itemWithTitle("Help")->submenu(), 3),
        (std::vector<std::string> {"-", "About Orvane", "Check for Updates\u2026"}));

    // Nothing else changed: the same items with the same actions and keys, less those that act on
    // other applications, and the application menu itself.
    auto expected = before;
    std::erase_if(expected, [](const std::string& entry) {
        return entry.starts_with("Orvane|") || entry.starts_with("Services|")
            || entry.find("|hide:|") != std::string::npos
            || entry.find("|hideOtherApplications:|") != std::string::npos
            || entry.find("|unhideAllApplications:|") != std::string::npos;
    });
    EXPECT_EQ(desktopLayoutEntries(*bar), expected);
    EXPECT_EQ(expected.size() + 5, before.size());

    // Applied again, it finds no application menu and changes nothing.
    DesktopMenuLayout::apply(*bar);
    EXPECT_EQ(desktopLayoutEntries(*bar), expected);
    EXPECT_EQ(bar->items().size(), titles.size());
}

} // namespace
