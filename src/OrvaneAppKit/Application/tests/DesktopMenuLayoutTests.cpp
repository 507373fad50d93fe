#include "OrvaneAppKit/Application/DesktopMenuLayout.h"
#include "OrvaneAppKit/Application/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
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

// The faults of the menu paths ("File \u25B8 Export \u25B8 \u2026") a text names: a path whose first
// word is no menu of the bar, a step that names no item of the menu before it, or one whose last
// item the phrase goes on from with more of a title. Line breaks and runs of spaces count as one
// space; a bare arrow, with no word before it, is no path.
std::vector<std::string> menuPathFaults(const std::string& text, const Menu& bar, std::size_t& paths)
{
    std::string flat;
    for (const char c : text) {
        const bool space = c == '\n' || c == ' ';
        if (!space || flat.empty() || flat.back() != ' ')
            flat.push_back(space ? ' ' : c);
    }
    std::vector<std::string> faults;
    const std::string_view arrow = " \u25B8 ";
    for (std::size_t at = flat.find(arrow); at != std::string::npos; at = flat.find(arrow, at)) {
        // The path starts at the word before its first arrow: the bar's titles are single words.
        const auto wordStart = at == 0 ? std::string::npos : flat.find_last_of(" (`\"", at - 1);
        const std::size_t begin = wordStart == std::string::npos ? 0 : wordStart + 1;
        const std::string top = flat.substr(begin, at - begin);
        if (top.empty()) {
            at += arrow.size();
            continue;
        }
        const platform::MenuItem* item = bar.itemWithTitle(top);
        if (!item || !item->submenu()) {
            faults.push_back("a menu \u201c" + top + "\u201d that the bar does not have");
            at += arrow.size();
            continue;
        }
        std::string path = top;
        bool broken = false;
        // Each step is the longest title of the current menu that the text goes on with.
        while (flat.compare(at, arrow.size(), arrow) == 0) {
            at += arrow.size();
            // A title may be named without the ellipsis that says its item asks something first
            // (and that an item drops once it no longer asks).
            const platform::MenuItem* next = nullptr;
            std::size_t matched = 0;
            for (const auto& candidate : item->submenu()->items()) {
                std::string_view title = candidate->title();
                if (candidate->isSeparator() || title.empty())
                    continue;
                if (flat.compare(at, title.size(), title) != 0 && title.ends_with("\u2026"))
                    title.remove_suffix(std::string_view("\u2026").size());
                if (!title.empty() && flat.compare(at, title.size(), title) == 0 && title.size() > matched) {
                    next = candidate.get();
                    matched = title.size();
                }
            }
            if (!next) {
                faults.push_back("the path \u201c" + path + " \u25B8 " + flat.substr(at, 30)
                    + "\u2026\u201d, which names no item of the bar");
                broken = true;
                break;
            }
            path += " \u25B8 " + next->title();
            at += matched;
            item = next;
            if (!item->submenu())
                break;
        }
        // Titles are in title case: a capital word that follows the last item before the phrase
        // ends goes on with a title the bar does not have ("File \u25B8 New from Symbol Library").
        if (!broken) {
            // The next path, if it starts within the phrase, ends it at its first word.
            auto end = std::min({flat.find_first_of(")(.,;:\"`", at), flat.find(arrow, at), flat.size()});
            if (end < flat.size() && flat.compare(end, arrow.size(), arrow) == 0)
                end = std::max(at, flat.find_last_of(' ', end - 1));
            const std::string rest = flat.substr(at, end - at);
            for (std::size_t word = rest.find(' '); word != std::string::npos;
                 word = rest.find(' ', word + 1))
                if (word + 1 < rest.size() && std::isupper(static_cast<unsigned char>(rest[word + 1]))) {
                    faults.push_back("the path \u201c" + path + "\u201d followed by \u201c" + rest
                        + "\u201d, which names no item of the bar");
                    break;
                }
        }
        ++paths;
    }
    return faults;
}

std::shared_ptr<Menu> desktopBar()
{
    auto bar = MainMenu::buildMainMenu();
    DesktopMenuLayout::apply(*bar);
    return bar;
}

// The README guides users by menu paths; each must name items the desktop bar really has, or the
// reader looks for a menu that is not there.
TEST(DesktopMenuLayoutTest, EveryMenuPathTheReadmeNamesIsInTheDesktopBar)
{
    std::ifstream file(ORVANE_FIXTURES_DIR "/../../README.md");
    ASSERT_TRUE(file) << "README.md not found";
    const std::string text {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::size_t paths = 0;
    for (const auto& fault : menuPathFaults(text, *desktopBar(), paths))
        ADD_FAILURE() << "the README names " << fault;
    EXPECT_GT(paths, 0U);
}

// Appends the code point as UTF-8.
void appendUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The strings of a C++ source as the program holds them: adjacent literals joined as the compiler
// joins them, the escapes the sources use decoded, comments and character literals left out.
std::vector<std::string> stringLiterals(const std::string& source)
{
    std::vector<std::string> strings;
    std::string current;
    bool joining = false;
    std::size_t at = 0;
    const auto skipSpaceAndComments = [&] {
        for (;;) {
            while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at])))
                ++at;
            if (source.compare(at, 2, "//") == 0)
                at = std::min(source.find('\n', at), source.size());
            else if (source.compare(at, 2, "/*") == 0)
                at = source.find("*/", at) == std::string::npos ? source.size() : source.find("*/", at) + 2;
            else
                return;
        }
    };
    while (at < source.size()) {
        skipSpaceAndComments();
        if (at >= source.size())
            break;
        const char c = source[at];
        if (c == '\'') {
            // A character literal, '"' among them.
            for (++at; at < source.size() && source[at] != '\''; ++at)
                at += source[at] == '\\' ? 1 : 0;
            ++at;
        } else if (c == '"') {
            for (++at; at < source.size() && source[at] != '"'; ++at) {
                if (source[at] != '\\') {
                    current.push_back(source[at]);
                    continue;
                }
                const char escaped = source[++at];
                if (escaped == 'u' && at + 4 < source.size()) {
                    appendUtf8(current,
                        static_cast<std::uint32_t>(std::stoul(source.substr(at + 1, 4), nullptr, 16)));
                    at += 4;
                } else {
                    current.push_back(escaped == 'n' ? '\n' : escaped);
                }
            }
            ++at;
            joining = true;
            skipSpaceAndComments();
            if (at < source.size() && source[at] == '"')
                continue;
            strings.push_back(std::move(current));
            current.clear();
            joining = false;
        } else {
            ++at;
        }
    }
    if (joining)
        strings.push_back(std::move(current));
    return strings;
}

// What the program itself says (settings, alerts, tips, tool tips) names menus by the same paths:
// every path in a string of its sources, tests aside, must be one the desktop bar has.
TEST(DesktopMenuLayoutTest, EveryMenuPathTheProgramsTextsNameIsInTheDesktopBar)
{
    const auto bar = desktopBar();
    std::size_t paths = 0;
    for (const char* root : {"src", "apps"}) {
        const std::filesystem::path folder = std::filesystem::path(ORVANE_FIXTURES_DIR) / ".." / ".." / root;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const auto& path = entry.path();
            const auto extension = path.extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")
                || path.lexically_relative(folder).string().find("tests/") != std::string::npos)
                continue;
            std::ifstream file(path, std::ios::binary);
            const std::string source {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (source.find("\u25B8") == std::string::npos && source.find("\\u25B8") == std::string::npos
                && source.find("\\u25b8") == std::string::npos)
                continue;
            for (const auto& text : stringLiterals(source))
                for (const auto& fault : menuPathFaults(text, *bar, paths))
                    ADD_FAILURE() << path.lexically_relative(folder.parent_path()).string() << " names "
                                  << fault << " in \u201c" << text << "\u201d";
        }
    }
    // The settings, the import errors and the scope bar's tip name paths at least.
    EXPECT_GE(paths, 3U);
}

} // namespace
