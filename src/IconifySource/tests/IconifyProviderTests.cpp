// The Iconify source against the loopback server serving the fixture sets: the browse tree, set
// and category listings with paging, the service's search and its request, thumbnails, details and
// imports, and the client's caching and error translation.
#include "IconifySource/IconifyClient.h"
#include "IconifySource/IconifyError.h"
#include "IconifySource/IconifyProvider.h"
#include "icon-feed-kit/HTTPSession.h"
#include "icon-source-contract/IconSourceError.h"
#include "support/IconSourceFixtureServer.h"
#include "support/QtCoreForTests.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

using namespace KQIconSourceContract;
using IconifySource::IconifyClient;
using IconifySource::IconifyError;
using IconifySource::IconifyFailure;
using IconifySource::IconifyProvider;
using OrvaneTestSupport::IconSourceFixtureServer;
using OrvaneTestSupport::LoopbackHTTPServer;
using OrvaneTestSupport::LoopbackRequest;
using OrvaneTestSupport::LoopbackResponse;

// Runs the call and hands back the error inside the contract's failure, so a test can compare it
// as a value. Exceptions of other types pass through and fail the test. When nothing is thrown, a
// non-fatal failure is recorded and a default error returned, so the caller's comparison still
// runs.
IconSourceError errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const IconSourceFailure& failure) {
        return failure.error();
    }
    ADD_FAILURE() << "no error";
    return {};
}

std::vector<std::string> titles(const std::vector<IconCategory>& nodes)
{
    std::vector<std::string> result;
    for (const auto& node : nodes)
        result.push_back(node.title);
    return result;
}

// Collects full identifiers, such as "bi:house", so the expected lists also pin the set prefix
// that the titles leave out.
std::vector<std::string> names(const IconPage& page)
{
    std::vector<std::string> result;
    for (const auto& icon : page.icons)
        result.push_back(icon.id.rawValue);
    return result;
}

// Text, page size and cursor go in exactly as given, unchecked, so tests can hand the provider
// blank text, a page size of 0 or a cursor of "-3". Category and cursor are left unset when
// absent.
IconQuery query(std::optional<std::string> text, std::optional<std::string> category, std::int64_t pageSize,
    std::optional<std::string> cursor = std::nullopt)
{
    IconQuery result;
    result.text = std::move(text);
    if (category)
        result.categoryID = IconCategoryID {*category};
    if (cursor)
        result.cursor = IconPageCursor {*cursor};
    result.pageSize = pageSize;
    return result;
}

// GoogleTest builds a new fixture object for each test, so request counts, caches and the failing
// switch start afresh and the exact counts below hold whatever order the tests run in.
class IconifyProviderTest : public OrvaneTestSupport::QtCoreApplicationForTests, public ::testing::Test {
protected:
    IconSourceFixtureServer fixtures {ORVANE_ICON_SOURCE_FIXTURES};
    // Sessions with their disk cache in the test's folder, not the user's.
    std::shared_ptr<KQIconFeedKit::HTTPSession> session()
    {
        KQIconFeedKit::HTTPSessionConfiguration configuration;
        // Counting up before use gives every session its own folder: "http1" for the fixture's
        // client, "http2" for the first one a test makes itself. An answer cached on disk by one
        // client therefore can't satisfy another.
        configuration.diskCacheFolder = folder.path() / ("http" + std::to_string(++sessions));
        configuration.diskCacheBytes = IconifyClient::diskCacheBytes;
        return std::make_shared<KQIconFeedKit::HTTPSession>(configuration);
    }

    OrvaneTestSupport::TemporaryDirectory folder;
    int sessions = 0;
    // Members are initialised in the order they are declared. This initialiser calls session(),
    // which uses the folder and the counter, and asks the fixture server for its URL, so all three
    // must stay declared above it.
    std::shared_ptr<IconifyClient> client
        = std::make_shared<IconifyClient>(fixtures.iconifyBaseURL(), session());
    // Shares the client above, so requests made through the provider and directly through the
    // client fill the same caches.
    IconifyProvider provider {client};
};

TEST_F(IconifyProviderTest, BrowsesSetCategoriesThenSetsThenTheSetsOwnCategories)
{
    const auto descriptor = provider.descriptor();
    EXPECT_EQ(descriptor.displayName, "Iconify");
    EXPECT_EQ(descriptor.subtitle, "127.0.0.1");
    EXPECT_EQ(descriptor.latency, IconSourceLatency::remote);

    const auto root = provider.categories(std::nullopt, {});
    EXPECT_EQ(
        titles(root), (std::vector<std::string> {"Material", "UI 16px / 32px", "UI Other / Mixed Grid"}));
    // An identifier starts with its node's kind, and the tests feed it back to categories() to
    // open the next level. Set categories only group sets: they have children but can't be
    // selected.
    EXPECT_EQ(root[0].id.rawValue, "cat|Material");
    EXPECT_FALSE(root[0].isSelectable);
    EXPECT_TRUE(root[0].hasChildren);

    const auto sets = provider.categories(root[0].id, {});
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].id.rawValue, "set|mdi-light");
    EXPECT_EQ(sets[0].title, "Material Design Light");
    EXPECT_EQ(sets[0].approximateCount, 28);

    const auto inside = provider.categories(sets[0].id, {});
    EXPECT_EQ(titles(inside), (std::vector<std::string> {"Arrows", "Files", "Home"}));
    EXPECT_EQ(inside[0].id.rawValue, "setcat|mdi-light|Arrows");
    EXPECT_EQ(inside[0].approximateCount, 4);
    EXPECT_FALSE(inside[0].hasChildren);

    // The set list was fetched once for all three levels; nodes that do not parse give nothing.
    EXPECT_EQ(fixtures.server().count("/iconify/collections"), 1);
    // The first three are malformed or of an unknown kind. The last one is well formed, but a
    // category inside a set is a leaf, so it has no children to give.
    for (const char* raw : {"cat|", "set|abc|def", "other|x", "setcat|mdi-light|Arrows"})
        EXPECT_TRUE(provider.categories(IconCategoryID {raw}, {}).empty()) << raw;
}

TEST_F(IconifyProviderTest, NodeIdentifiersParseByTheirPieces)
{
    using Node = IconifyProvider::NodeID;
    // Only the first separators split the text, so a category name may itself contain "|": the set
    // is "abc" and everything after it, "Arrows|More", is the name. A set prefix has no such
    // freedom, which is why "set|abc|def" is refused below.
    EXPECT_EQ(Node::parse("setcat|abc|Arrows|More"), (Node {Node::Kind::setCategory, "abc", "Arrows|More"}));
    EXPECT_EQ(Node::parse("cat|Material"), (Node {Node::Kind::categoryHeader, "Material", ""}));
    EXPECT_EQ(Node::parse("set|bi"), (Node {Node::Kind::set, "bi", ""}));
    EXPECT_FALSE(Node::parse("cat|"));
    EXPECT_FALSE(Node::parse("set|abc|def"));
    EXPECT_FALSE(Node::parse("setcat|abc"));
}

TEST_F(IconifyProviderTest, ListsASetOrACategoryPageByPage)
{
    // mdi-light holds 28 names: its categories first (Arrows, Files, Home), then the others.
    auto first = provider.icons(query(std::nullopt, "set|mdi-light", 10), {});
    EXPECT_EQ(first.icons.size(), 10u);
    EXPECT_EQ(first.icons[0].id.rawValue, "mdi-light:arrow-left");
    EXPECT_EQ(first.icons[0].title, "arrow-left");
    // The cursor is the offset of the next name in decimal. With 28 names and a page size of 10,
    // the pages start at 0, 10 and 20, and the last one holds 28 - 20 = 8 names and no cursor.
    EXPECT_EQ(first.nextCursor, IconPageCursor {"10"});
    EXPECT_EQ(first.approximateTotal, 28);
    // Text of blanks only counts as no text, so the set is listed rather than searched.
    const auto last = provider.icons(query("  ", "set|mdi-light", 10, "20"), {});
    EXPECT_EQ(last.icons.size(), 8u);
    EXPECT_FALSE(last.nextCursor);
    // An offset past the end is not an error: the page is empty but still reports the set's total.
    const auto beyond = provider.icons(query(std::nullopt, "set|mdi-light", 10, "40"), {});
    EXPECT_TRUE(beyond.icons.empty());
    EXPECT_EQ(beyond.approximateTotal, 28);
    // A cursor too large to add the page size to stays a valid, empty page.
    const auto huge = provider.icons(query(std::nullopt, "set|mdi-light", 10, "9223372036854775807"), {});
    EXPECT_TRUE(huge.icons.empty());
    EXPECT_FALSE(huge.nextCursor);

    // A category filtered by text, in any case; page sizes below one list one name.
    const auto arrows = provider.icons(query("LEFT", "setcat|bi|Arrows", 10), {});
    EXPECT_EQ(names(arrows), (std::vector<std::string> {"bi:arrow-left", "bi:arrow-left-circle"}));
    // Both values are out of range and get pulled in: page size 0 becomes 1 and cursor "-3"
    // becomes offset 0. The page is thus the first name, and the next cursor is 0 + 1 = 1.
    const auto single = provider.icons(query(std::nullopt, "setcat|bi|Arrows", 0, "-3"), {});
    EXPECT_EQ(names(single), (std::vector<std::string> {"bi:arrow-left"}));
    EXPECT_EQ(single.nextCursor, IconPageCursor {"1"});
    // The set's contents were fetched once per set.
    EXPECT_EQ(fixtures.server().count("/iconify/collection"), 2);

    // No text and no set: the empty page.
    const auto empty = provider.icons(query(" \t", "cat|Material", 10), {});
    EXPECT_TRUE(empty.icons.empty());
    EXPECT_EQ(empty.approximateTotal, 0);
}

TEST_F(IconifyProviderTest, SearchesTheServiceWithAClampedLimitAndItsKeysInOrder)
{
    auto page = provider.icons(query("  home\t", "set|bi", 10), {});
    EXPECT_EQ(names(page), (std::vector<std::string> {}));
    page = provider.icons(query("house", "set|bi", 10), {});
    EXPECT_EQ(names(page), (std::vector<std::string> {"bi:house", "bi:house-fill"}));
    EXPECT_EQ(page.icons[1].title, "house-fill");
    EXPECT_FALSE(page.nextCursor);
    EXPECT_EQ(page.approximateTotal, 2);
    // The page size of 10 is raised to 32, the smallest limit sent. The keys are in alphabetical
    // order, and comparing the whole query string pins that order as well as the values.
    EXPECT_EQ(fixtures.server().requests().back().query, "limit=32&prefix=bi&query=house&start=0");

    // Here the page size is cut to 999 and the cursor "+4" is read as 4. Without a set there is no
    // prefix key in the request at all.
    provider.icons(query("arrow", std::nullopt, 5000, "+4"), {});
    EXPECT_EQ(fixtures.server().requests().back().query, "limit=999&query=arrow&start=4");

    // A full page has a next cursor, even when nothing follows.
    LoopbackHTTPServer exact([](const LoopbackRequest&) {
        std::string icons;
        // Makes "s:i0" to "s:i31", which fills the limit of 32 exactly. The two odd identifiers
        // appended below bring the answer to 34 hits.
        for (int index = 0; index < 32; ++index)
            icons += std::string(index ? "," : "") + "\"s:i" + std::to_string(index) + "\"";
        return LoopbackResponse::text(200, R"({"icons": [)" + icons + R"(, "s:", "a:b:c"], "total": 34})");
    });
    IconifyProvider direct(std::make_shared<IconifyClient>(exact.baseURL(), session()));
    const auto full = direct.icons(query("i", std::nullopt, 1, "10"), {});
    // The next cursor advances by the hits received, not by the limit: 10 + 34 = 44. It is given
    // although the service reports a total of only 34.
    EXPECT_EQ(full.nextCursor, IconPageCursor {"44"});
    // The title is what follows the first colon, so "a:b:c" gives "b:c". With nothing after the
    // colon, as in "s:", the part before it is used.
    EXPECT_EQ(full.icons[32].title, "s");
    EXPECT_EQ(full.icons[33].title, "b:c");
}

TEST_F(IconifyProviderTest, ThumbnailsDetailsAndImportsUseTheSetsArtworkAndLicence)
{
    const auto thumbnail = provider.thumbnail(IconID {"octicon:star-16"}, {{40, 40}, 2}, {});
    EXPECT_EQ(thumbnail.kind, IconRendition::Kind::svg);
    EXPECT_TRUE(thumbnail.isTemplate);
    EXPECT_NE(std::string(platform::stringView(thumbnail.data)).find("<svg"), std::string::npos);

    const auto details = provider.details(IconID {"bi:house"}, {});
    EXPECT_EQ(details.title, "house");
    EXPECT_EQ(details.author, "The Bootstrap Authors");
    EXPECT_EQ(details.authorURL, "https://github.com/twbs/icons");
    EXPECT_EQ(details.licenseSPDX, "MIT");
    EXPECT_EQ(details.extra, (std::vector<IconDetailField> {{"Set", "Bootstrap Icons"}}));
    // A set missing from the set list doesn't make details fail: the prefix stands in for the
    // set's name, and the author stays absent.
    const auto unknown = provider.details(IconID {"nope:x"}, {});
    EXPECT_EQ(unknown.extra, (std::vector<IconDetailField> {{"Set", "nope"}}));
    EXPECT_FALSE(unknown.author);

    const auto imported = provider.importData(IconID {"mdi-light:home"}, {});
    EXPECT_EQ(imported.payload.kind, IconImportPayload::Kind::svg);
    // Importing yields the same bytes as the thumbnail, here requested with a default size.
    EXPECT_EQ(imported.payload.data, provider.thumbnail(IconID {"mdi-light:home"}, {}, {}).data);
    EXPECT_EQ(imported.suggestedName, "home");
    EXPECT_FALSE(imported.importOptions.inferHierarchyFromOpacity);
    EXPECT_EQ(imported.attribution->licenseSPDX, "OFL-1.1");

    // An identifier needs a prefix and a name, both non-empty. These three lack the colon, the
    // prefix and the name in turn, and the error carries the identifier as it was passed.
    for (const char* bad : {"mdi", ":home", "mdi:"})
        EXPECT_EQ(errorOf([&] { provider.details(IconID {bad}, {}); }),
            IconSourceError::iconNotFound(IconID {bad}));
}

TEST_F(IconifyProviderTest, MissingArtworkAndBadAnswersBecomeTheContractsErrors)
{
    // A 404 is a network error naming the file, not a missing icon.
    EXPECT_EQ(errorOf([&] { provider.importData(IconID {"bi:no-such-icon"}, {}); }),
        IconSourceError::network("HTTP 404 for no-such-icon.svg"));
    // Names go into the path as one segment: "/" is encoded, "." and ".." cannot form a path.
    EXPECT_EQ(errorOf([&] { provider.thumbnail(IconID {"bi:../collections"}, {}, {}); }),
        IconSourceError::network("HTTP 404 for ..%2Fcollections.svg"));
    // The recorded path still has the slash encoded, which shows that the server received the name
    // as one segment below "bi".
    EXPECT_EQ(fixtures.server().requests().back().path, "/iconify/bi/..%2Fcollections.svg");
    // Counting requests before and after shows that a prefix of ".." is turned down before
    // anything is sent.
    const auto before = fixtures.server().requests().size();
    EXPECT_EQ(errorOf([&] { provider.thumbnail(IconID {"..:x"}, {}, {}); }),
        IconSourceError::iconNotFound(IconID {"..:x"}));
    EXPECT_EQ(fixtures.server().requests().size(), before);

    // Answers with status 200 throughout, so the failures below come from reading the content:
    // search results without their required icons, an SVG whose tag starts only after 307
    // characters of comment, and an HTML page for everything else.
    LoopbackHTTPServer odd([](const LoopbackRequest& request) {
        if (request.path == "/search")
            return LoopbackResponse::text(200, R"({"total": 1})");
        if (request.path == "/s/late.svg")
            return LoopbackResponse::text(200, "<!--" + std::string(300, '-') + "--><svg/>");
        return LoopbackResponse::text(200, "<html>maintenance</html>", "text/html");
    });
    IconifyProvider broken(std::make_shared<IconifyClient>(odd.baseURL(), session()));
    // Content that isn't accepted as SVG counts as a missing icon, unlike the 404 above, which
    // stays a network error.
    EXPECT_EQ(errorOf([&] { broken.importData(IconID {"s:page"}, {}); }),
        IconSourceError::iconNotFound(IconID {"s:page"}));
    EXPECT_EQ(errorOf([&] { broken.thumbnail(IconID {"s:late"}, {}, {}); }),
        IconSourceError::iconNotFound(IconID {"s:late"}));
    EXPECT_EQ(errorOf([&] { broken.icons(query("x", std::nullopt, 10), {}); }).kind,
        IconSourceError::Kind::providerFailure);
    // Categories class the client's failures as every other call does: an unreadable set list
    // is the provider's failure, an HTTP error a network one.
    EXPECT_EQ(
        errorOf([&] { broken.categories(std::nullopt, {}); }).kind, IconSourceError::Kind::providerFailure);
    // A new client with an empty disk cache is needed here, so that each call has to reach the
    // failing server instead of being answered from earlier results.
    IconifyProvider unanswered(std::make_shared<IconifyClient>(fixtures.iconifyBaseURL(), session()));
    fixtures.setFailing(true);
    // One call for each kind of request: the set list, the search and an icon's artwork.
    for (const auto& call :
        std::vector<std::function<void()>> {[&] { unanswered.categories(std::nullopt, {}); },
            [&] { unanswered.icons(query("arrow", std::nullopt, 10), {}); },
            [&] { unanswered.thumbnail(IconID {"bi:x"}, {}, {}); }})
        EXPECT_EQ(errorOf(call).kind, IconSourceError::Kind::network);
    fixtures.setFailing(false);
}

TEST_F(IconifyProviderTest, TheClientKeepsTheSetListOnlyOnceItHasReadIt)
{
    fixtures.setFailing(true);
    // The client is called directly, without the provider's translation, so its own failure type
    // arrives and errorOf() would not catch it.
    try {
        client->collections();
        FAIL();
    } catch (const IconifyFailure& failure) {
        EXPECT_EQ(failure.error(), IconifyError::network("HTTP 503 for collections"));
    }
    fixtures.setFailing(false);
    EXPECT_EQ(client->collections()->size(), 3u);
    fixtures.setFailing(true);
    // The server is failing again, so this answer can only come from what the client kept.
    EXPECT_EQ(client->collections()->size(), 3u);
    // One failed and one successful request. A count of 1 would mean the failure had been kept,
    // and 3 that the success had not.
    EXPECT_EQ(fixtures.server().count("/iconify/collections"), 2);
}

} // namespace
