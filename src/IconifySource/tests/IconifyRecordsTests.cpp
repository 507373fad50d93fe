// Reading the Iconify API's answers: required keys, null as absent, strict types, the flattened
// name list of a set and writing back.
#include "IconifySource/IconifyError.h"
#include "IconifySource/IconifyRecords.h"

#include "platform/foundation/JSONSerialization.h"

#include <gtest/gtest.h>

namespace {

using namespace IconifySource;

platform::JSONValue json(const std::string& text)
{
    return platform::JSONSerialization::parse(text);
}

TEST(IconifyRecordsTest, ReadsWhatItNeedsAndFailsTheWholeAnswerOnOneBadSet)
{
    // Besides the fields checked below, this holds keys the reader doesn't know ("x", "samples"),
    // which must not disturb it, and a null palette, which must read as absent.
    const auto collections = readCollections(json(
        R"({"mdi": {"name": "Material", "total": 7000, "palette": null, "author": {"name": "A", "x": 1},
            "license": {"spdx": "MIT"}, "category": "UI", "samples": ["home"]}, "min": {"name": "Minimal"}})"));
    ASSERT_EQ(collections.size(), 2u);
    const auto& mdi = collections.at("mdi");
    EXPECT_EQ(mdi.total, 7000);
    EXPECT_FALSE(mdi.palette);
    EXPECT_EQ(mdi.author->name, "A");
    EXPECT_EQ(mdi.license->spdx, "MIT");
    EXPECT_FALSE(mdi.license->title);
    EXPECT_EQ(collections.at("min"), (IconifyCollectionInfo {"Minimal"}));

    // In turn: a good set beside one without a name, a number given as a string, a fractional
    // total, a palette that isn't a boolean, and an array where the map of sets belongs.
    for (const char* bad :
        {R"({"a": {"name": "A"}, "b": {"total": 3}})", R"({"a": {"name": "A", "total": "3"}})",
            R"({"a": {"name": "A", "total": 3.5}})", R"({"a": {"name": "A", "palette": "yes"}})", R"([])"}) {
        try {
            readCollections(json(bad));
            ADD_FAILURE() << bad;
        } catch (const IconifyFailure& failure) {
            EXPECT_EQ(failure.error().kind, IconifyError::Kind::badResponse) << bad;
        }
    }
}

TEST(IconifyRecordsTest, AllIconNamesTakesCategoriesInOrderThenTheRestEachNameOnce)
{
    const auto contents = readCollectionContents(
        json(R"({"categories": {"b": ["x", "y"], "a": ["y", "z", "y"]}, "uncategorized": ["x", "w"]})"));
    // "a" comes before "b" whatever the order in the JSON. It gives y and z, "b" adds x, and the
    // uncategorised names add w; the repeats of y and x are dropped.
    EXPECT_EQ(contents.allIconNames(), (std::vector<std::string> {"y", "z", "x", "w"}));
    EXPECT_TRUE(readCollectionContents(json("{}")).allIconNames().empty());
    EXPECT_TRUE(readCollectionContents(json(R"({"categories": {}})")).allIconNames().empty());
    // None of the keys is required here, so an empty object reads as a default record.
    EXPECT_EQ(readCollectionContents(json("{}")), IconifyCollectionContents {});
}

TEST(IconifyRecordsTest, SearchResultsNeedTheirIconsAndRecordsReadBackAsWritten)
{
    EXPECT_THROW(readSearchResults(json(R"({"total": 0})")), IconifyFailure);
    // An empty icon list is a valid answer, while a missing one is not.
    EXPECT_EQ(readSearchResults(json(R"({"icons": []})")), IconifySearchResults {});

    // Mixes present and absent fields on both levels. The palette is false rather than absent, and
    // the round trip must keep the two apart.
    IconifyCollectionInfo info {
        "Set", 3, IconifyCollectionInfo::Author {"Me", std::nullopt}, std::nullopt, "UI", false};
    EXPECT_EQ(readCollectionInfo(toJSON(info)), info);
    EXPECT_FALSE(toJSON(IconifyCollectionInfo {"Bare"}).contains("total"));
    IconifyCollectionContents contents;
    contents.categories = std::map<std::string, std::vector<std::string>> {{"A", {"a"}}};
    EXPECT_EQ(readCollectionContents(toJSON(contents)), contents);
    const IconifySearchResults results {{"mdi:home"}, 1, 32, 0};
    EXPECT_EQ(readSearchResults(toJSON(results)), results);
}

} // namespace
