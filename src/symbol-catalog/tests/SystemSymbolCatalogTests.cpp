/*
 * Checks a symbol catalog, mostly as loaded from a fixture directory: its browsable names,
 * categories, restrictions, search and families. Each test loads its own catalog, so none depends
 * on another. The expected lists are compared in order, which makes the order of the fixture's
 * entries part of what is tested. The last test leaves the fixture aside and uses a missing
 * directory and Sources filled in memory, to show what remains when parts are absent.
 */
#include "symbol-catalog/SystemSymbolCatalog.h"

#include <gtest/gtest.h>

namespace KQSymbolCatalog {
namespace {

using Strings = std::vector<std::string>;

// Six files in the three property-list forms: categories and search terms binary, order and
// category membership XML, restrictions a UTF-16 .strings file, the flippable list old-style text.
SystemSymbolCatalog fixture()
{
    return SystemSymbolCatalog::load(ORVANE_CATALOG_FIXTURE);
}

TEST(SystemSymbolCatalog, ReadsAllSixFilesAndLeavesAlternatesOutOfTheBrowsableNames)
{
    SystemSymbolCatalog catalog = fixture();
    EXPECT_EQ(catalog.allSymbols(),
        (Strings {"square.and.arrow.up", "heart", "heart.fill", "heart.circle", "heart.circle.fill",
            "character.book.closed", "x", "lonely", "arrow.up.upload"}));
    // "all", an entry without a key and a key without symbols are left out; a key without an icon
    // gets "square", a key outside the title table its first letter upper-cased.
    std::vector<SystemSymbolCatalog::Category> expected {{"all", "square.grid.2x2", "All"},
        {"arrows", "arrow.right", "Arrows"}, {"human", "square", "Human"}, {"foo", "f", "Foo"}};
    EXPECT_EQ(catalog.categories(), expected);
    EXPECT_EQ(catalog.symbols("human"), (Strings {"heart", "heart.fill"}));
    EXPECT_EQ(catalog.symbols("all"), catalog.allSymbols());
    EXPECT_TRUE(catalog.symbols("nothing").empty());
    // The restriction on x has quotes and a non-ASCII letter, so it also covers unescaping and
    // decoding; a symbol without a restriction gives a result that tests false.
    EXPECT_EQ(catalog.restriction("heart"), "This symbol may not be modified.");
    EXPECT_EQ(catalog.restriction("x"), "Only for \"X\" features \u00e9");
    EXPECT_FALSE(catalog.restriction("lonely"));
    EXPECT_EQ(catalog.legacyFlippable(), (std::unordered_set<std::string> {"heart.fill", "x"}));
}

TEST(SystemSymbolCatalog, SearchMatchesEveryTokenAsASubstringInCatalogueOrder)
{
    SystemSymbolCatalog catalog = fixture();
    // Spaces and dots only separate tokens, so these queries hold no token and filter nothing out.
    for (const char* empty : {"", "   ", "..", " . "})
        EXPECT_EQ(catalog.symbols("arrows", empty), catalog.symbols("arrows")) << '"' << empty << '"';
    EXPECT_EQ(catalog.search("Arrow.UP"), (Strings {"square.and.arrow.up", "arrow.up.upload"}));
    // The name does not contain "share"; the match comes from the symbol's search terms.
    EXPECT_EQ(catalog.search("share"), (Strings {"square.and.arrow.up"}));
    // Tokens may be partial and in any order, but all have to match: square.and.arrow.up has "arr"
    // but not "upl".
    EXPECT_EQ(catalog.search("upl arr"), (Strings {"arrow.up.upload"}));
    EXPECT_EQ(catalog.search("lonely"), (Strings {"lonely"}));
    EXPECT_EQ(catalog.symbols("human", "fill"), (Strings {"heart.fill"}));
    // heart.fill has a ja alternate, yet locale suffixes are not searched.
    EXPECT_TRUE(catalog.search("heart ja").empty());
}

TEST(SystemSymbolCatalog, FamiliesGatherVariantsLocalesAndRightToLeftAlternates)
{
    SystemSymbolCatalog catalog = fixture();
    using Member = SystemSymbolCatalog::Family::Member;
    auto heart = catalog.family("heart");
    ASSERT_TRUE(heart);
    // The family of heart takes in longer names built on it, each with its own suffix and locales.
    // The two alternates counted below are ar on heart and ja on heart.fill.
    EXPECT_EQ(heart->members,
        (std::vector<Member> {{"heart", "", {"ar"}, false, false},
            {"heart.fill", ".fill", {"ja"}, false, true}, {"heart.circle", ".circle", {}, false, false},
            {"heart.circle.fill", ".circle.fill", {}, false, false}}));
    EXPECT_EQ(heart->variantCount(), 4u);
    EXPECT_EQ(heart->alternateCount(), 2u);

    auto book = catalog.family("character.book.closed");
    ASSERT_TRUE(book);
    EXPECT_EQ(
        book->members, (std::vector<Member> {{"character.book.closed", "", {"ja", "he"}, true, false}}));
    // Five is more than the two locales and the plain right-to-left name add up to, so the count
    // is not just the number of locales plus one.
    EXPECT_EQ(book->alternateCount(), 5u);
    EXPECT_EQ(book->members[0].nameForLocale("ja"), "character.book.closed.ja");
    EXPECT_EQ(book->members[0].rightToLeftName(), "character.book.closed.rtl");

    auto x = catalog.family("x");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->members.size(), 1u);
    EXPECT_TRUE(x->members[0].hasRightToLeft);

    auto lonely = catalog.family("lonely");
    ASSERT_TRUE(lonely);
    EXPECT_EQ(lonely->variantCount(), 1u);
    EXPECT_EQ(lonely->alternateCount(), 0u);
    // Alternates belong to the family of their base symbol and cannot be used to look one up.
    for (const char* none : {"character.book.closed.ja", "x.rtl", "unknown"})
        EXPECT_FALSE(catalog.family(none)) << none;
}

TEST(SystemSymbolCatalog, MissingOrIllShapedFilesGiveEmptyParts)
{
    SystemSymbolCatalog missing = SystemSymbolCatalog::load("/nonexistent/glyphs");
    EXPECT_EQ(missing.categories(),
        (std::vector<SystemSymbolCatalog::Category> {{"all", "square.grid.2x2", "All"}}));
    EXPECT_TRUE(missing.allSymbols().empty());
    EXPECT_TRUE(missing.search("").empty());

    // Without categories.plist the lists still exist by key.
    SystemSymbolCatalog::Sources sources;
    // Only b is assigned to k. The list for k can be read by its key, while categories() still
    // holds just the built-in "all".
    sources.order = {"a", "b"};
    sources.symbolCategories = {{"b", {"k"}}};
    SystemSymbolCatalog noCategories = SystemSymbolCatalog::build(sources);
    EXPECT_EQ(noCategories.categories().size(), 1u);
    EXPECT_EQ(noCategories.symbols("k"), (Strings {"b"}));
    // A name without components is browsable.
    sources.order = {"", "a.rtl"};
    EXPECT_EQ(SystemSymbolCatalog::build(sources).allSymbols(), (Strings {""}));
}

} // namespace
} // namespace KQSymbolCatalog
