// The Phosphor source against the loopback server serving the fixture list and the npm package's
// SVGs: categories, search and paging, the artwork of each style, the outline's three masters,
// details without a request, and the mapping of failures.
#include "PhosphorSource/PhosphorClient.h"
#include "PhosphorSource/PhosphorProvider.h"
#include "icon-feed-kit/SessionCatalogHTTP.h"
#include "icon-source-contract/IconSourceError.h"
#include "support/IconSourceFixtureServer.h"
#include "support/QtCoreForTests.h"
#include "support/TemporaryDirectory.h"

#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace {

using namespace KQIconSourceContract;
using namespace PhosphorSource;
using OrvaneTestSupport::IconSourceFixtureServer;
using OrvaneTestSupport::LoopbackHTTPServer;
using OrvaneTestSupport::LoopbackRequest;
using OrvaneTestSupport::LoopbackResponse;

// Runs the call and returns the error it fails with. Only IconSourceFailure is caught, so an
// exception that escaped the provider's mapping goes on to gtest and fails the test. A call that
// succeeds is recorded as a failure, and the empty error returned then lets the test go on.
IconSourceError sourceErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const IconSourceFailure& failure) {
        return failure.error();
    }
    ADD_FAILURE() << "no error";
    return {};
}

// The page size is passed on as given, negative values too, so that the tests can see how the
// provider treats them.
IconQuery query(std::optional<std::string> text, std::int64_t pageSize,
    std::optional<std::map<std::string, std::string>> styles = std::nullopt,
    std::optional<std::string> category = std::nullopt, std::optional<std::string> cursor = std::nullopt)
{
    IconQuery result;
    result.text = std::move(text);
    result.pageSize = pageSize;
    result.styleSelections = std::move(styles);
    // The category and cursor are wrapped only when given, which keeps "not set" distinct from an
    // empty string.
    if (category)
        result.categoryID = IconCategoryID {*category};
    if (cursor)
        result.cursor = IconPageCursor {*cursor};
    return result;
}

// The raw identifiers in page order, so that one comparison checks style, name and sorting
// together.
std::vector<std::string> ids(const IconPage& page)
{
    std::vector<std::string> result;
    for (const auto& icon : page.icons)
        result.push_back(icon.id.rawValue);
    return result;
}

// Read in binary mode, because the tests compare whole files byte for byte with what the provider
// returns. A file that cannot be opened gives empty data.
platform::Data fixtureFile(const std::string& weight, const std::string& file)
{
    std::ifstream stream(std::filesystem::path(ORVANE_ICON_SOURCE_FIXTURES)
            / "phosphor/phosphor-icons/core/main/assets" / weight / file,
        std::ios::binary);
    return platform::Data((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// The Qt application is a base class, so it exists before the members are built and outlives them.
class PhosphorProviderTest : public OrvaneTestSupport::QtCoreApplicationForTests, public ::testing::Test {
protected:
    // The clock stands still, so a stored list does not age during a test. Clients made here share
    // the HTTP and catalogue folders of the fixture, even when their base addresses differ.
    std::shared_ptr<PhosphorClient> makeClient(const std::string& base)
    {
        return std::make_shared<PhosphorClient>(base,
            std::make_shared<KQIconFeedKit::SessionCatalogHTTP>(folder.path() / "http"),
            folder.path() / "catalogue", [] { return 1'800'000'000.0; });
    }

    // The order of the members matters: provider's initialiser uses both folder and fixtures, so
    // it must come after them, and it is destroyed before them.
    OrvaneTestSupport::TemporaryDirectory folder;
    IconSourceFixtureServer fixtures {ORVANE_ICON_SOURCE_FIXTURES};
    PhosphorProvider provider {makeClient(fixtures.baseURL())};
};

// The first category, "*", stands for the whole list, and the titles after it are sorted.
TEST_F(PhosphorProviderTest, CategoriesFollowAllInCodePointOrder)
{
    const auto descriptor = provider.descriptor();
    EXPECT_EQ(descriptor.displayName, "Phosphor");
    EXPECT_EQ(descriptor.subtitle, "phosphoricons.com");
    EXPECT_EQ(descriptor.styleAxes[0].options.size(), 4u);
    EXPECT_EQ(descriptor.styleAxes[0].defaultOptionID, "outline");

    const auto categories = provider.categories(std::nullopt, {});
    ASSERT_GE(categories.size(), 2u);
    EXPECT_EQ(categories[0].id.rawValue, "*");
    EXPECT_EQ(categories[0].approximateCount, 31);
    std::vector<std::string> titles;
    // Starts at 1 to leave out the "*" entry, which has its fixed place in front and takes no part
    // in the order.
    for (std::size_t index = 1; index < categories.size(); ++index)
        titles.push_back(categories[index].title);
    // std::string compares bytes, which for UTF-8 is the order of the code points.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end()));
    const auto arrows = std::find_if(
        categories.begin(), categories.end(), [](const IconCategory& c) { return c.title == "Arrows"; });
    ASSERT_NE(arrows, categories.end());
    // The same 6 as a query filtered by "Arrows" finds in the next test, so count and filter
    // agree.
    EXPECT_EQ(arrows->approximateCount, 6);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Maps & Travel"), titles.end());
    // Even "*" has no children.
    EXPECT_TRUE(provider.categories(IconCategoryID {"*"}, {}).empty());
}

TEST_F(PhosphorProviderTest, SearchesNamesAndTagsAndNamesIdentifiersByStyle)
{
    // The spaces and the tab around the text are trimmed and case is ignored. A newline is not
    // trimmed, as "arrow\n" shows below by finding nothing.
    const auto arrows = provider.icons(query("  Arrow\t", 100), {});
    EXPECT_EQ(ids(arrows),
        (std::vector<std::string> {"outline:arrow-circle-left", "outline:arrow-down", "outline:arrow-fat-up",
            "outline:arrow-left", "outline:arrow-right", "outline:arrow-up"}));
    // Hyphens become spaces in the title only; the identifier keeps the name as listed.
    EXPECT_EQ(arrows.icons[0].title, "arrow circle left");
    // Tags match: "homes" is a tag of the houses.
    EXPECT_EQ(provider.icons(query("HOMES", 100), {}).approximateTotal, 3);
    // Text that is empty after trimming is no filter, so all 31 icons match.
    EXPECT_EQ(provider.icons(query("   ", 100), {}).approximateTotal, 31);
    EXPECT_EQ(provider.icons(query("arrow\n", 100), {}).approximateTotal, 0);
    // A valid style selection changes the prefix of the identifier, not the match.
    EXPECT_EQ(
        ids(provider.icons(query("acorn", 10, std::map<std::string, std::string> {{"style", "fill"}}), {})),
        (std::vector<std::string> {"fill:acorn"}));
    // A weight that is no style, a style in the wrong case, an axis the source does not have and
    // an empty selection all fall back to outline instead of failing.
    for (const auto& styles : {std::map<std::string, std::string> {{"style", "bold"}}, {{"style", "Fill"}},
             {{"weight", "fill"}}, {}})
        EXPECT_EQ(ids(provider.icons(query("acorn", 10, styles), {})),
            (std::vector<std::string> {"outline:acorn"}));
    EXPECT_EQ(provider.icons(query(std::nullopt, 100, std::nullopt, "Arrows"), {}).approximateTotal, 6);
    // As a filter, "*" means the whole list, the same as no category.
    EXPECT_EQ(provider.icons(query(std::nullopt, 100, std::nullopt, "*"), {}).approximateTotal, 31);
    EXPECT_EQ(
        provider.icons(query("arrows", 100), {}).approximateTotal, 0); // category texts are not searched

    // Paging: 31 hits by 12.
    EXPECT_EQ(provider.icons(query(std::nullopt, 12), {}).nextCursor, IconPageCursor {"12"});
    // The cursor is an offset: from 24, 31 - 24 = 7 icons remain. That is fewer than the page size
    // of 12, so no further cursor follows.
    const auto last = provider.icons(query(std::nullopt, 12, std::nullopt, std::nullopt, "24"), {});
    EXPECT_EQ(last.icons.size(), 7u);
    EXPECT_FALSE(last.nextCursor);
    // An offset past the end gives an empty page, not an error.
    EXPECT_TRUE(provider.icons(query(std::nullopt, 12, std::nullopt, std::nullopt, "500"), {}).icons.empty());
    // A page size below one is raised to one.
    EXPECT_EQ(provider.icons(query(std::nullopt, -3), {}).icons.size(), 1u);
    // All the queries above were served from one download of the list.
    EXPECT_EQ(fixtures.server().count("/phosphor-icons/core/main/src/icons.ts"), 1);
}

TEST_F(PhosphorProviderTest, EachStyleDrawsAndImportsItsOwnWeights)
{
    // The two thumbnails ask for different sizes, yet each is the unscaled file of its style's
    // weight.
    EXPECT_EQ(provider.thumbnail(IconID {"outline:house"}, {{16, 16}, 1}, {}).data,
        fixtureFile("regular", "house.svg"));
    EXPECT_EQ(provider.thumbnail(IconID {"duotone:house"}, {{512, 512}, 2}, {}).data,
        fixtureFile("duotone", "house-duotone.svg"));

    const auto outline = provider.importData(IconID {"outline:house-simple"}, {});
    ASSERT_EQ(outline.payload.kind, IconImportPayload::Kind::multiWeightSVG);
    ASSERT_EQ(outline.payload.weights.size(), 3u);
    // Checks each drawing together with its number, so a mix-up between the order of the downloads
    // and that of the weights would show here.
    EXPECT_EQ(
        outline.payload.weights[0], (WeightedSVG {100, fixtureFile("light", "house-simple-light.svg")}));
    EXPECT_EQ(outline.payload.weights[1], (WeightedSVG {400, fixtureFile("regular", "house-simple.svg")}));
    EXPECT_EQ(outline.payload.weights[2], (WeightedSVG {700, fixtureFile("bold", "house-simple-bold.svg")}));
    EXPECT_EQ(outline.suggestedName, "house-simple");
    EXPECT_FALSE(outline.importOptions.inferHierarchyFromOpacity);

    // Styles other than outline import a single file, and only duotone turns on the reading of
    // hierarchy from opacity.
    const auto duotone = provider.importData(IconID {"duotone:star"}, {});
    EXPECT_EQ(duotone.payload, IconImportPayload::svg(fixtureFile("duotone", "star-duotone.svg")));
    EXPECT_TRUE(duotone.importOptions.inferHierarchyFromOpacity);
    const auto thin = provider.importData(IconID {"thin:star"}, {});
    EXPECT_EQ(thin.payload, IconImportPayload::svg(fixtureFile("thin", "star-thin.svg")));
    EXPECT_FALSE(thin.importOptions.inferHierarchyFromOpacity);
    // The attribution is what details() gives for the same identifier, so it names the style that
    // was imported.
    EXPECT_EQ(thin.attribution->extra, (std::vector<IconDetailField> {{"Style", "Thin"}}));
}

TEST_F(PhosphorProviderTest, DetailsNeedNoRequestAndBadIdentifiersFailFirst)
{
    // Compared with the count at the end of the test: nothing in between may reach the server.
    const auto before = fixtures.server().requests().size();
    // The icon is not in the list, which shows that details come from the identifier alone.
    const auto details = provider.details(IconID {"fill:not-in-the-list"}, {});
    EXPECT_EQ(details.title, "not in the list");
    EXPECT_EQ(details.licenseSPDX, "MIT");
    EXPECT_EQ(details.authorURL, "https://phosphoricons.com");
    EXPECT_EQ(details.extra, (std::vector<IconDetailField> {{"Style", "Fill"}}));
    // The style ends at the first colon after it, and later colons belong to the name. A colon in
    // front of the style is skipped, so ":thin:a" reads as "thin:a", while the second colon of
    // "outline::a" stays in the name.
    EXPECT_EQ(provider.details(IconID {"thin:a:b"}, {}).title, "a:b");
    EXPECT_EQ(provider.details(IconID {":thin:a"}, {}).title, "a");
    EXPECT_EQ(provider.details(IconID {"outline::a"}, {}).title, ":a");
    // The first two have a style but no name. ":sample-icon" has only one part once its leading
    // colon is skipped. The last two begin with something that is not exactly a style.
    for (const char* bad : {"outline", "outline:", ":sample-icon", "Outline:sample-icon", "bold:sample-icon"})
        EXPECT_EQ(sourceErrorOf([&] { provider.importData(IconID {bad}, {}); }),
            IconSourceError::iconNotFound(IconID {bad}))
            << bad;
    // Importing normally downloads artwork, so an unchanged count shows that the identifiers were
    // rejected before any request.
    EXPECT_EQ(fixtures.server().requests().size(), before);
}

TEST_F(PhosphorProviderTest, FailuresAreMappedAndTheFirstFailedMasterIsReported)
{
    // A name the host lacks: its status.
    EXPECT_EQ(sourceErrorOf([&] { provider.thumbnail(IconID {"outline:no-such"}, {}, {}); }),
        IconSourceError::network("HTTP 404"));

    // Gives each outline master a different outcome: bold is valid, light is a successful answer
    // that is not an SVG, and regular falls through to the 503 at the end.
    LoopbackHTTPServer partial([](const LoopbackRequest& request) {
        if (request.path.ends_with("-bold.svg"))
            return LoopbackResponse::text(200, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        if (request.path.ends_with("-light.svg"))
            return LoopbackResponse::text(200, "<html>not the artwork</html>", "text/html");
        if (request.path.ends_with("icons.ts"))
            return LoopbackResponse::text(503, "busy");
        return LoopbackResponse::text(503, "busy");
    });
    // Uses the fixture's folders, but this test has not loaded a catalogue before, so there is no
    // stored list to stand in for the failed download below.
    PhosphorProvider broken(makeClient(partial.baseURL()));
    // Light is not SVG and regular answers 503: light comes first in order.
    EXPECT_EQ(sourceErrorOf([&] { broken.importData(IconID {"outline:x"}, {}); }),
        IconSourceError::iconNotFound(IconID {"outline:x"}));
    // "x-fill.svg" matches none of the special suffixes, so it gets the last answer. An HTTP
    // failure keeps its status, whereas a wrong body is reported as a missing icon.
    EXPECT_EQ(sourceErrorOf([&] { broken.importData(IconID {"fill:x"}, {}); }),
        IconSourceError::network("HTTP 503"));
    // With no older copy to fall back on, the failed download of the list reaches the caller.
    EXPECT_EQ(
        sourceErrorOf([&] { broken.categories(std::nullopt, {}); }), IconSourceError::network("HTTP 503"));

    // Every address answers with a successful page, so the download works and it is the parsing
    // that fails.
    LoopbackHTTPServer page(
        [](const LoopbackRequest&) { return LoopbackResponse::text(200, "<html>moved</html>"); });
    // A folder of its own keeps this client apart from anything the other clients have stored.
    // Declared before the provider, it also outlives it.
    OrvaneTestSupport::TemporaryDirectory other;
    PhosphorProvider unreadable(std::make_shared<PhosphorClient>(page.baseURL(),
        std::make_shared<KQIconFeedKit::SessionCatalogHTTP>(other.path() / "http"), other.path(),
        [] { return 0.0; }));
    // The page holds no entry, so the parser throws badCatalog with "no entries". The mapping
    // turns that into a provider failure whose text names the catalogue and keeps the reason.
    EXPECT_EQ(sourceErrorOf([&] { unreadable.icons(query(std::nullopt, 5), {}); }),
        IconSourceError::providerFailure("Couldn't read the Phosphor catalog: no entries"));
}

} // namespace
