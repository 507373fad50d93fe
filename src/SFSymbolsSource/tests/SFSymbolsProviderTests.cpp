/*
 * Runs the provider on a small hand-built catalogue and a fake glyph source in which only "heart"
 * has a glyph. The tests go from describing and browsing to details and import. They keep two
 * kinds of import failure apart: a symbol that cannot be browsed is refused with the provider's
 * own error, while a browsable one without a glyph fails with the extractor's.
 */
#include "SFSymbolsSource/SFSymbolsProvider.h"
#include "SFSymbolsSource/SystemSymbolExtractor.h"
#include "SFSymbolsSource/tests/FakeGlyphs.h"
#include "icon-source-contract/IconSourceError.h"

#include <gtest/gtest.h>

namespace SFSymbolsSource {
namespace {

using namespace KQIconSourceContract;
using KQSymbolCatalog::SystemSymbolCatalog;

// A catalogue of three browsable symbols and two alternates, a restriction, and categories.
SystemSymbolCatalog catalog()
{
    SystemSymbolCatalog::Sources sources;
    // Five names go in but browsing is expected to show three: "heart.ar" and "star.rtl" are held
    // back as alternates. "star" has no category, so it turns up only under "all".
    sources.order = {"heart", "heart.fill", "heart.ar", "star", "star.rtl"};
    sources.symbolCategories = {{"heart", {"human"}}, {"heart.fill", {"human"}}};
    sources.categories = {{{"key", "human"}, {"icon", "person"}}};
    sources.restrictions = {{"heart", "Only for health features."}};
    return SystemSymbolCatalog::build(sources);
}

// The heart answers for monochrome layers alone, which is enough for an import. No name is marked
// drawable, so symbols without a glyph end in noImage.
std::shared_ptr<testing::FakeGlyphSource> glyphs()
{
    auto source = std::make_shared<testing::FakeGlyphSource>();
    auto layer = std::make_shared<testing::FakeLayer>();
    layer->outline = testing::triangle();
    auto glyph = std::make_shared<testing::FakeGlyph>();
    glyph->modeLayers = {{"monochrome", {layer}}};
    source->setAllWeights("heart", glyph);
    return source;
}

// Builds a query without a cursor and with a page size of 120; leaving the text out means no text
// filter.
IconQuery query(std::optional<std::string> text, std::optional<std::string> category = std::nullopt)
{
    IconQuery made {std::move(text), std::nullopt, std::nullopt, 120, std::nullopt};
    if (category)
        made.categoryID = IconCategoryID {*category};
    return made;
}

std::vector<std::string> names(const IconPage& page)
{
    std::vector<std::string> result;
    for (const IconSummary& icon : page.icons)
        result.push_back(icon.id.rawValue);
    return result;
}

TEST(SFSymbolsProvider, DescriptorAndCategories)
{
    SFSymbolsProvider provider(catalog(), glyphs());
    EXPECT_EQ(provider.descriptor(),
        (IconSourceDescriptor {"SF Symbols", std::nullopt, IconRendition::systemSymbol("square.grid.2x2"),
            IconSourceLatency::instantLocal, {true, false}, {}}));
    auto top = provider.categories(std::nullopt, {});
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0],
        (IconCategory {
            {"all"}, "All", IconRendition::systemSymbol("square.grid.2x2"), false, true, std::nullopt}));
    EXPECT_EQ(top[1],
        (IconCategory {
            {"human"}, "Human", IconRendition::systemSymbol("person"), false, true, std::nullopt}));
    // The list is flat: asking for the children of a category gives an empty list.
    EXPECT_TRUE(provider.categories(IconCategoryID {"all"}, {}).empty());
}

TEST(SFSymbolsProvider, EveryMatchComesInOnePage)
{
    SFSymbolsProvider provider(catalog(), glyphs());
    IconPage all = provider.icons(query(std::nullopt), {});
    EXPECT_EQ(names(all), (std::vector<std::string> {"heart", "heart.fill", "star"}));
    EXPECT_EQ(all.approximateTotal, 3);
    EXPECT_FALSE(all.nextCursor);
    EXPECT_EQ(all.icons[0].usageWarning, "Only for health features.");
    EXPECT_FALSE(all.icons[1].usageWarning);

    // A cursor and a page size of 1 would cut the list short if they were honoured; all three
    // names must still come back.
    IconQuery paged = query(std::nullopt);
    paged.cursor = IconPageCursor {"2"};
    paged.pageSize = 1;
    EXPECT_EQ(names(provider.icons(paged, {})), names(all));
    // Empty text counts as no filter, not as a search that matches nothing.
    EXPECT_EQ(names(provider.icons(query(""), {})), names(all));
    // Text and category narrow the result together: "human" holds both hearts, and "fill" leaves
    // one.
    EXPECT_EQ(names(provider.icons(query("fill", "human"), {})), (std::vector<std::string> {"heart.fill"}));
    // An unknown category gives an empty page with a total of 0 rather than an error.
    IconPage none = provider.icons(query(std::nullopt, "nothing"), {});
    EXPECT_TRUE(none.icons.empty());
    EXPECT_EQ(none.approximateTotal, 0);
}

// Neither call checks that the symbol can be browsed: an alternate still gets a thumbnail, and an
// unknown id gets details with the id as its title.
TEST(SFSymbolsProvider, ThumbnailsAndDetailsNeverFail)
{
    SFSymbolsProvider provider(catalog(), glyphs());
    EXPECT_EQ(
        provider.thumbnail(IconID {"heart.ar"}, {{1, 1}, 1}, {}), IconRendition::systemSymbol("heart.ar"));
    IconDetails details = provider.details(IconID {"heart"}, {});
    EXPECT_EQ(details,
        (IconDetails {{"heart"}, "heart", "Apple", {}, {}, {}, {}, "Only for health features.", {}}));
    EXPECT_EQ(provider.details(IconID {"unknown"}, {}).title, "unknown");
}

TEST(SFSymbolsProvider, ImportsBrowsableSymbolsAsTemplates)
{
    SFSymbolsProvider provider(catalog(), glyphs());
    IconImportResult result = provider.importData(IconID {"heart"}, {});
    EXPECT_EQ(result.payload.kind, IconImportPayload::Kind::sfSymbolTemplateSVG);
    EXPECT_NE(platform::stringView(result.payload.data).find("<g id=\"Regular-S\""), std::string_view::npos);
    EXPECT_EQ(result.importOptions, SVGImportOptions::defaultOptions());
    EXPECT_EQ(result.suggestedName, "heart");
    // The attribution is the same record that details returns, so the usage warning travels with
    // the import.
    EXPECT_EQ(result.attribution, provider.details(IconID {"heart"}, {}));

    // Alternates and unknown names are refused alike, with the requested id in the error. An
    // ExtractError is not caught here and would fail the test.
    for (const char* refused : {"heart.ar", "star.rtl", "nothing"}) {
        try {
            provider.importData(IconID {refused}, {});
            ADD_FAILURE() << refused;
        } catch (const IconSourceFailure& failure) {
            EXPECT_EQ(failure.error(), IconSourceError::iconNotFound(IconID {refused}));
        }
    }
    // A browsable symbol without vector data fails with the extractor's error.
    EXPECT_THROW(provider.importData(IconID {"star"}, {}), SystemSymbolExtractor::ExtractError);
    // This source claims to have every symbol but never yields a glyph, so "heart", which imported
    // above, now fails with noVectorGlyph.
    SFSymbolsProvider withoutGlyphs(catalog(), std::make_shared<UnavailableGlyphSource>());
    try {
        withoutGlyphs.importData(IconID {"heart"}, {});
        ADD_FAILURE();
    } catch (const SystemSymbolExtractor::ExtractError& error) {
        EXPECT_EQ(error.kind(), SystemSymbolExtractor::ExtractError::Kind::noVectorGlyph);
    }
}

} // namespace
} // namespace SFSymbolsSource
