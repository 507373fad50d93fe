#include "platform/ui/MnemonicTitles.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MnemonicTitles, EachTitleTakesAFreeLetterWordStartsFirst)
{
    struct Case {
        std::vector<std::string> titles;
        std::vector<std::string> marked;
    };
    const Case cases[] = {
        {{"File", "Edit", "Insert", "Arrange", "Boolean Operations", "View", "Window", "Help"},
            {"&File", "&Edit", "&Insert", "&Arrange", "&Boolean Operations", "&View", "&Window", "&Help"}},
        // A taken first letter moves on to the next word's, then to any free letter.
        {{"Save", "Save As\u2026", "Select All", "Ss"}, {"&Save", "Save &As\u2026", "S&elect All", "Ss"}},
        {{"Save", "Cancel", "Don\u2019t Save"}, {"&Save", "&Cancel", "&Don\u2019t Save"}},
        // A title's own ampersand shows as one; letters outside ASCII are never chosen.
        {{"Fonts & Colors", "\u00C9tat"}, {"&Fonts && Colors", "\u00C9&tat"}},
        {{"Copy", "copy"}, {"&Copy", "c&opy"}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(withMnemonics(each.titles), each.marked) << each.titles.front();
}

} // namespace
} // namespace platform
