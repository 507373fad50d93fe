/*
 * Checks that shortcut keys and raw values lead to the right drawing tools, and that no key is
 * shared between two of them.
 */
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using namespace OrvaneAppKit;

TEST(ToolKind, ShortcutsFindTheirTools)
{
    EXPECT_EQ(ToolKinds::forShortcut("m"), ToolKind::rectangle);
    EXPECT_EQ(ToolKinds::forShortcut("\\"), ToolKind::line);
    EXPECT_EQ(ToolKinds::forShortcut("v"), ToolKind::select);
    // Matching is case-sensitive, and an unknown or empty key gives no tool instead of a default
    // one.
    EXPECT_EQ(ToolKinds::forShortcut("V"), std::nullopt);
    EXPECT_EQ(ToolKinds::forShortcut(""), std::nullopt);
}

TEST(ToolKind, RawValuesAreExact)
{
    // This is the display name, which must not be accepted in place of the raw value.
    EXPECT_EQ(ToolKinds::fromRawValue("Rounded Rectangle"), std::nullopt);
    EXPECT_EQ(ToolKinds::fromRawValue("roundedRectangle"), ToolKind::roundedRectangle);
    for (ToolKind tool : ToolKinds::allCases())
        EXPECT_EQ(ToolKinds::fromRawValue(rawValue(tool)), tool);
}

TEST(ToolKind, EveryKeyPicksOneTool)
{
    // One set collects main and alternate keys. All main keys go in first, so an alternate that
    // clashes with any of them makes the insert fail.
    std::set<std::string> keys;
    for (ToolKind tool : ToolKinds::allCases())
        EXPECT_TRUE(keys.insert(std::string(shortcutKey(tool))).second) << rawValue(tool);
    for (ToolKind tool : ToolKinds::allCases()) {
        for (std::string_view alternate : alternateShortcutKeys(tool)) {
            EXPECT_TRUE(keys.insert(std::string(alternate)).second) << alternate;
            EXPECT_EQ(ToolKinds::forShortcut(alternate), tool);
        }
    }
    // The total covers main and alternate keys together, so it changes whenever a key is added or
    // removed.
    EXPECT_EQ(keys.size(), 14u);
    EXPECT_EQ(ToolKinds::allCases().front(), ToolKind::select);
    EXPECT_EQ(ToolKinds::allCases().back(), ToolKind::text);
    EXPECT_EQ(displayName(ToolKind::roundedRectangle), "Rounded Rectangle");
    EXPECT_EQ(symbolName(ToolKind::wave), "alternatingcurrent");
}

} // namespace
