/*
 * Checks how WindowsMenu keeps a list of windows at the end of a menu, behind a separator, while
 * the items the menu already had stay put.
 */
#include "OrvaneAppKit/Application/WindowsMenu.h"
#include "platform/ui/MenuItem.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using OrvaneAppKit::WindowsMenu;

TEST(WindowsMenu, TheListEndsTheMenuAfterItsOwnItemsAndIsReplacedOnlyWhenItChanges)
{
    platform::Menu menu("Window");
    menu.addItem("Minimize", "performMiniaturize:");
    menu.addSeparator();
    menu.addItem("Hide All Palettes", "toggleHideAllPalettes:");
    // Only the addresses of these two matter, as identities for the entries; their values are not
    // read.
    const int first = 1;
    const int second = 2;
    const std::vector<WindowsMenu::Entry> two {{"Untitled", false, &first}, {"Untitled 2", true, &second}};
    WindowsMenu::fill(menu, two);
    // Three items of the menu's own, a separator and two entries make 6, so the list starts at
    // index 4.
    ASSERT_EQ(menu.items().size(), 6u);
    EXPECT_TRUE(menu.items()[3]->isSeparator());
    EXPECT_EQ(menu.items()[4]->title(), "Untitled");
    EXPECT_EQ(menu.items()[5]->state(), platform::ControlState::on) << "the front one is checked";
    EXPECT_EQ(WindowsMenu::identityOf(*menu.items()[4]), &first);
    EXPECT_EQ(WindowsMenu::identityOf(*menu.items()[0]), nullptr) << "not an entry of the list";
    EXPECT_EQ(WindowsMenu::shown(menu), two);

    // The same list again changes nothing the bar would rebuild for.
    int changes = 0;
    // Subscribed after the first fill, so the count covers the repeated one alone.
    auto counting = menu.changes().subscribe([&](platform::MenuItem*) { ++changes; });
    WindowsMenu::fill(menu, two);
    EXPECT_EQ(changes, 0);

    // Another front document, then none: the menu's own items stay.
    const std::vector<WindowsMenu::Entry> frontFirst {
        {"Untitled", true, &first}, {"Untitled 2", false, &second}};
    WindowsMenu::fill(menu, frontFirst);
    EXPECT_EQ(WindowsMenu::shown(menu), frontFirst);
    // An empty list takes its separator along, which brings the menu from 6 items back to 3.
    WindowsMenu::fill(menu, {});
    ASSERT_EQ(menu.items().size(), 3u);
    EXPECT_EQ(menu.items().back()->title(), "Hide All Palettes");
}

} // namespace
