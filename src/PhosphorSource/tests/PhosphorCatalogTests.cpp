// Reading the Phosphor icon list: entries, category codes and tags as the list writes them, keys
// that only end in "name", no entries at all, invalid UTF-8, and a list large enough that a
// recursive regular expression engine would overflow the stack.
#include "PhosphorSource/PhosphorCatalog.h"
#include "PhosphorSource/PhosphorClient.h"
#include "icon-feed-kit/CatalogSourceError.h"

#include <gtest/gtest.h>

namespace {

using namespace PhosphorSource;
using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;

// Covers what the entry pattern skips as well as what it takes. The "_" in pascal_name is a word
// character, so the pattern finds no word boundary before "name" there.
TEST(PhosphorCatalogTest, ReadsNamesCategoryTitlesAndTagsInListOrder)
{
    const auto icons = PhosphorCatalog::parse(R"(export const icons = [
  { name: "a", pascal_name: "A", categories: [IconCategory.ARROWS, IconCategory.MAP],
    tags: ["*new*", "x", ""], },
  { name: "b", pascal_name: "B", alias: { name: "b-old", pascal_name: "BOld" },
    categories: [IconCategory.ARROWS, IconCategory.UNKNOWN, IconCategory.ARROWS], tags: ["y", "y"] },
  { name: "c", pascal_name: "C", categories: [], tags: [] },
  { name: "a", categories: [IconCategory.SYSTEM], tags: ["again"] },
];)");
    ASSERT_EQ(icons.size(), 4u);
    // "*new*" is dropped for its leading asterisk, while the empty tag is kept.
    EXPECT_EQ(icons[0], (PhosphorIcon {"a", {"Arrows", "Maps & Travel"}, {"x", ""}}));
    // The alias's "b-old" is crossed on the way from the name "b" to its categories, so it starts
    // no entry of its own. UNKNOWN has no title and is dropped; the repeated ARROWS and "y" both
    // stay.
    EXPECT_EQ(icons[1], (PhosphorIcon {"b", {"Arrows", "Arrows"}, {"y", "y"}}));
    // Empty brackets still make an entry, with no categories and no tags.
    EXPECT_EQ(icons[2], (PhosphorIcon {"c", {}, {}}));
    // A second "a" is a separate entry: names are not merged.
    EXPECT_EQ(icons[3].name, "a");
    EXPECT_EQ(PhosphorCatalog::categoryTitles().size(), 18u);
}

TEST(PhosphorCatalogTest, AListWithoutEntriesIsNoCatalogue)
{
    // The last two texts have the shape of an entry but lack a usable name: one has only
    // pascal_name, the other an empty name where the pattern wants at least one character.
    for (const char* text : {"", "<html>404</html>", R"({ pascal_name: "A", categories: [], tags: [] })",
             R"({ name: "", categories: [], tags: [] })"}) {
        try {
            PhosphorCatalog::parse(text);
            ADD_FAILURE() << text;
        } catch (const CatalogSourceFailure& failure) {
            EXPECT_EQ(failure.error(), CatalogSourceError::badCatalog("no entries")) << text;
        }
    }
}

TEST(PhosphorCatalogTest, InvalidBytesAreRepairedAndALargeListParses)
{
    // Two kinds of invalid UTF-8: \xff can never occur, and \xc3 is a lead byte with no
    // continuation. The quote after \xc3 must survive the repair, or the tag would not end there.
    std::string text = "[{ name: \"caf\xff\", categories: [IconCategory.MEDIA], tags: [\"\xc3\"] },\n";
    // About 3 MB: twelve thousand entries with long tag lists and gaps the lazy parts must cross.
    for (int index = 0; index < 12000; ++index) {
        // The keys between name, categories and tags make the lazy parts of the pattern run over
        // real text, and those after tags must be passed to find the next entry.
        text += "  {\n    name: \"icon-" + std::to_string(index)
            + "\",\n    pascal_name: \"Icon\",\n"
              "    categories: [IconCategory.OFFICE, IconCategory.EDITOR],\n    figma_category: "
              "FigmaCategory.OFFICE,\n"
              "    tags: [\"document\", \"paper\", \"sheet\", \"writing\", \"text\", \"page\", \"office\", "
              "\"work\"],\n"
              "    codepoint: 57930,\n    published_in: 1,\n    updated_in: 2.1,\n  },\n";
    }
    text += "];\n";
    const auto catalog = PhosphorCatalog::decode(platform::Data(text.begin(), text.end()));
    // The repaired first entry and the 12000 generated ones.
    ASSERT_EQ(catalog.icons.size(), 12001u);
    EXPECT_EQ(catalog.icons[0].name, "caf\ufffd");
    EXPECT_EQ(catalog.icons[0].tags, (std::vector<std::string> {"\ufffd"}));
    EXPECT_EQ(catalog.icons.back().name, "icon-11999");
    EXPECT_EQ(catalog.icons.back().categories, (std::vector<std::string> {"Office", "Editor"}));
}

// Regular is the exception in file names, which have no suffix for it, but not in addresses, where
// it has a folder like the other weights.
TEST(PhosphorCatalogTest, FileNamesAndAddressesFollowTheWeights)
{
    EXPECT_EQ(PhosphorClient::svgFileName("x", PhosphorWeight::regular), "x.svg");
    for (auto [weight, file] : {std::pair {PhosphorWeight::thin, "x-thin.svg"},
             {PhosphorWeight::light, "x-light.svg"}, {PhosphorWeight::bold, "x-bold.svg"},
             {PhosphorWeight::fill, "x-fill.svg"}, {PhosphorWeight::duotone, "x-duotone.svg"}})
        EXPECT_EQ(PhosphorClient::svgFileName("x", weight), file);
    // The client can do without an HTTP object here, since the test only forms addresses and
    // downloads nothing.
    PhosphorClient client("http://127.0.0.1:1", nullptr, "/nonexistent", [] { return 0.0; });
    EXPECT_EQ(client.svgURL("sample", PhosphorWeight::bold),
        "http://127.0.0.1:1/phosphor-icons/core/main/assets/bold/sample-bold.svg");
    // The slashes are encoded, so the name stays one segment inside the weight's folder.
    EXPECT_EQ(client.svgURL("../../src/icons", PhosphorWeight::regular),
        "http://127.0.0.1:1/phosphor-icons/core/main/assets/regular/..%2F..%2Fsrc%2Ficons.svg");
    // Without the check for an empty name this would be an address ending in "/regular/.svg".
    EXPECT_FALSE(client.svgURL("", PhosphorWeight::regular));
    EXPECT_EQ(client.catalogURL(), "http://127.0.0.1:1/phosphor-icons/core/main/src/icons.ts");
    EXPECT_EQ(phosphorStyle("fill"), PhosphorStyle::fill);
    // "bold" is a weight but not a style, and the comparison below is case-sensitive.
    EXPECT_FALSE(phosphorStyle("bold"));
    EXPECT_FALSE(phosphorStyle("Fill"));
}

} // namespace
