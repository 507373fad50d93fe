// Decoding the Material Symbols feed, its guard line and its strict types; the styles' names.
#include "MaterialSymbolsSource/MaterialCatalog.h"
#include "MaterialSymbolsSource/MaterialStyle.h"
#include "icon-feed-kit/CatalogSourceError.h"
#include "support/PeakResidentMemory.h"

#include <gtest/gtest.h>

namespace {

using namespace MaterialSymbolsSource;
using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;

platform::Data bytes(const std::string& text)
{
    return platform::Data(text.begin(), text.end());
}

// Four entries cover repeated values, absent optional fields, explicit nulls and a second icon of
// the same name.
const std::string feed = R"({"host": "x", "icons": [
    {"name": "home", "version": 3, "popularity": 9, "categories": ["Maps", "Maps"], "tags": ["House"],
     "unsupported_families": ["Material Symbols Sharp", "Material Symbols Sharp"]},
    {"name": "bare", "version": 1},
    {"name": "nulls", "version": 1, "popularity": null, "categories": null, "tags": null, "unsupported_families": null},
    {"name": "home", "version": 4}]})";

TEST(MaterialCatalogTest, DecodesTheFeedWithOrWithoutItsGuardLine)
{
    const auto guarded = MaterialCatalog::decode(bytes(")]}'\n" + feed));
    EXPECT_EQ(MaterialCatalog::decode(bytes(feed)), guarded);
    ASSERT_EQ(guarded.icons.size(), 4u);
    // The category list keeps both "Maps", while the repeated family collapses to one because the
    // families are a set.
    EXPECT_EQ(guarded.icons[0],
        (MaterialIcon {"home", 9, {"Maps", "Maps"}, {"House"}, {"Material Symbols Sharp"}}));
    // An absent field and a null one both leave the member at its default, here a popularity of 0
    // and empty lists.
    EXPECT_EQ(guarded.icons[1], (MaterialIcon {"bare", 0, {}, {}, {}}));
    EXPECT_EQ(guarded.icons[2], (MaterialIcon {"nulls", 0, {}, {}, {}}));
    EXPECT_EQ(guarded.icons[3].name, "home"); // duplicates stay, in feed order
}

TEST(MaterialCatalogTest, AnythingMalformedFailsTheWholeCatalogue)
{
    // In turn: a guard with no line break before the JSON, a guard alone, a page of HTML, a wrong
    // top-level key, an icon without a version, one without a name, a fractional popularity, a
    // string where a list belongs, and empty input. The version is demanded although MaterialIcon
    // does not keep it.
    for (const std::string& bad :
        {")]}'" + feed, std::string(")]}'"), std::string("<html>"), std::string(R"({"icon": []})"),
            std::string(R"({"icons": [{"name": "a"}]})"), std::string(R"({"icons": [{"version": 1}]})"),
            std::string(R"({"icons": [{"name": "a", "version": 1, "popularity": 2.5}]})"),
            std::string(R"({"icons": [{"name": "a", "version": 1, "tags": "x"}]})"), std::string("")}) {
        try {
            MaterialCatalog::decode(bytes(bad));
            ADD_FAILURE() << bad;
        } catch (const CatalogSourceFailure& failure) {
            // The kind and a non-empty description are both checked, because the provider later
            // shows that description to the user.
            EXPECT_EQ(failure.error().kind, CatalogSourceError::Kind::badCatalog) << bad;
            EXPECT_FALSE(failure.error().text.empty());
        }
    }
}

// A feed within the body limit can still hold millions of empty values; it is refused while it is
// read, not after the whole tree is built.
TEST(MaterialCatalogTest, AFeedOfMillionsOfValuesIsRefusedWhileItIsRead)
{
    std::string text = R"({"icons": [)";
    constexpr std::size_t emptyIcons = 10'000'000;
    // Three bytes for each ",{}" and two for the closing "]}" come to about 30 MB, reserved at
    // once so the text does not regrow while it is built.
    text.reserve(text.size() + emptyIcons * 3 + 2);
    for (std::size_t index = 0; index < emptyIcons; ++index)
        text += index == 0 ? "{}" : ",{}";
    text += "]}";
    // Starts after the text exists, so the growth measured belongs to the decoding and its copy of
    // the bytes. The bound below, 512L << 10 KiB, is 512 MiB.
    OrvaneTestSupport::PeakResidentMemory memory;
    try {
        MaterialCatalog::decode(bytes(text));
        ADD_FAILURE() << "decoded";
    } catch (const CatalogSourceFailure& failure) {
        EXPECT_EQ(failure.error().kind, CatalogSourceError::Kind::badCatalog);
        // Pins the reason for the refusal: an empty object also lacks a name, which would give
        // badCatalog without any limit on values.
        EXPECT_NE(failure.error().text.find("more than 1000000 values"), std::string::npos)
            << failure.error().text;
    }
    // The tree of the whole text would be over a gigabyte.
    EXPECT_LT(memory.growthKiB(), 512L << 10);
}

TEST(MaterialCatalogTest, StylesAreNamedExactly)
{
    EXPECT_EQ(materialStyle("rounded"), MaterialStyle::rounded);
    // The capital makes this the title, not the raw name.
    EXPECT_FALSE(materialStyle("Outlined"));
    EXPECT_EQ(familyName(MaterialStyle::sharp), "Material Symbols Sharp");
    EXPECT_EQ(directoryName(MaterialStyle::outlined), "materialsymbolsoutlined");
}

} // namespace
