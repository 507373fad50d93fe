#include "OrvaneAppKit/Application/DesktopMenuLayout.h"
#include "OrvaneAppKit/Application/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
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
    EXPECT_EQ(lastTitles(*bar->itemWithTitle("Help")->submenu(), 2),
        (std::vector<std::string> {"-", "About Orvane"}));

    // Nothing else changed: the same items with the same actions and keys, less those that act on
    // other applications or on updates (the package manager's here), and the application menu
    // itself; help moved to F1 and Minimize has no key.
    auto expected = before;
    const auto helpEntry
        = "Orvane Help|showHelp:|?|" + std::to_string(static_cast<int>(platform::ModifierFlags::command));
    const auto minimizeEntry = "Minimize|performMiniaturize:|m|"
        + std::to_string(static_cast<int>(platform::ModifierFlags::command));
    ASSERT_EQ(expected.count(helpEntry), 1U);
    ASSERT_EQ(expected.count(minimizeEntry), 1U);
    std::erase_if(expected, [&](const std::string& entry) {
        return entry.starts_with("Orvane|") || entry.starts_with("Services|")
            || entry.find("|hide:|") != std::string::npos
            || entry.find("|hideOtherApplications:|") != std::string::npos
            || entry.find("|unhideAllApplications:|") != std::string::npos
            || entry.find("|checkForUpdates:|") != std::string::npos || entry == helpEntry
            || entry == minimizeEntry;
    });
    expected.insert("Orvane Help|showHelp:|\uF704|0");
    expected.insert("Minimize|performMiniaturize:||0");
    EXPECT_EQ(desktopLayoutEntries(*bar), expected);
    EXPECT_EQ(expected.size() + 6, before.size());

    // Applied again, it finds no application menu and changes nothing.
    DesktopMenuLayout::apply(*bar);
    EXPECT_EQ(desktopLayoutEntries(*bar), expected);
    EXPECT_EQ(bar->items().size(), titles.size());
}

// Ctrl+Y is a second Redo where the bar leaves it free, and fires nothing where an item has it or
// the bar has no Redo.
TEST(DesktopMenuLayoutTest, CtrlYIsASecondRedoOnlyWhereNothingElseHasIt)
{
    using platform::KeyEquivalent;
    using platform::ModifierFlags;
    using AlternateKey = DesktopMenuLayout::AlternateKey;
    const KeyEquivalent ctrlY {"y", ModifierFlags::command};
    struct Case {
        const char* bar;
        std::function<void(Menu&)> change;
        std::vector<AlternateKey> expected;
    };
    const std::vector<Case> cases {
        {"the editor's", [](Menu&) {}, {{ctrlY, "redo:"}}},
        {"one whose Insert menu has Ctrl+Y",
            [&](Menu& bar) { bar.itemWithTitle("Insert")->submenu()->addItem("Yield", "yield:", ctrlY); },
            {}},
        {"one with Ctrl+Shift+Y only",
            [](Menu& bar) {
                bar.itemWithTitle("Insert")->submenu()->addItem(
                    "Yield", "yield:", {"Y", ModifierFlags::command});
            },
            {{ctrlY, "redo:"}}},
        {"one without Redo",
            [](Menu& bar) {
                auto& edit = *bar.itemWithTitle("Edit")->submenu();
                edit.removeItem(*DesktopMenuLayout::itemForAction(edit, "redo:"));
            },
            {}},
    };
    for (const auto& c : cases) {
        auto bar = MainMenu::buildMainMenu();
        DesktopMenuLayout::apply(*bar);
        c.change(*bar);
        EXPECT_EQ(DesktopMenuLayout::alternateKeys(*bar), c.expected) << c.bar;
    }
    auto bar = MainMenu::buildMainMenu();
    ASSERT_NE(DesktopMenuLayout::itemForAction(*bar, "redo:"), nullptr);
    EXPECT_EQ(DesktopMenuLayout::itemForAction(*bar, "redo:")->title(), "Redo");
    EXPECT_EQ(DesktopMenuLayout::itemForAction(*bar, "noSuchAction:"), nullptr);
}

// The README guides users by menu paths ("File ▸ Export ▸ …"); each must name items the desktop bar
// really has, or the reader looks for a menu that is not there.
TEST(DesktopMenuLayoutTest, EveryMenuPathTheReadmeNamesIsInTheDesktopBar)
{
    std::ifstream file(ORVANE_FIXTURES_DIR "/../../README.md");
    ASSERT_TRUE(file) << "README.md not found";
    std::string text {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Line breaks and indentation inside a sentence are one space.
    std::string flat;
    for (const char c : text) {
        const bool space = c == '\n' || c == ' ';
        if (!space || flat.empty() || flat.back() != ' ')
            flat.push_back(space ? ' ' : c);
    }
    auto bar = MainMenu::buildMainMenu();
    DesktopMenuLayout::apply(*bar);

    const std::string_view arrow = " \u25B8 ";
    std::size_t paths = 0;
    for (std::size_t at = flat.find(arrow); at != std::string::npos; at = flat.find(arrow, at)) {
        // The path starts at the word before its first arrow: the bar's titles are single words.
        const auto wordStart = flat.find_last_of(" (`\"", at - 1);
        const std::string top = flat.substr(wordStart == std::string::npos ? 0 : wordStart + 1,
            at - (wordStart == std::string::npos ? 0 : wordStart + 1));
        const platform::MenuItem* item = bar->itemWithTitle(top);
        std::string path = top;
        ASSERT_TRUE(item && item->submenu()) << "the README names a menu \u201c" << top
                                             << "\u201d that the bar does not have";
        // Each step is the longest title of the current menu that the text goes on with.
        while (flat.compare(at, arrow.size(), arrow) == 0) {
            at += arrow.size();
            const platform::MenuItem* next = nullptr;
            for (const auto& candidate : item->submenu()->items()) {
                const auto& title = candidate->title();
                if (!candidate->isSeparator() && !title.empty() && flat.compare(at, title.size(), title) == 0
                    && (!next || title.size() > next->title().size()))
                    next = candidate.get();
            }
            ASSERT_NE(next, nullptr) << "the README's path \u201c" << path << " \u25B8 "
                                     << flat.substr(at, 30) << "\u2026\u201d names no item of the bar";
            path += " \u25B8 " + next->title();
            at += next->title().size();
            item = next;
            if (!item->submenu())
                break;
        }
        ++paths;
    }
    EXPECT_GT(paths, 0U);
}

} // namespace
