// The Material Symbols source against the loopback server serving the fixture feed and the npm
// package's SVGs: categories, style-aware search and paging, thumbnails revalidated through the
// HTTP cache, the three-weight import (parallel, ordered, point-compatible), the catalogue served
// from disk while the feed is down, and cancellation in the middle of an import.
#include "MaterialSymbolsSource/MaterialSymbolsClient.h"
#include "MaterialSymbolsSource/MaterialSymbolsProvider.h"
#include "icon-feed-kit/CatalogSourceError.h"
#include "icon-feed-kit/SessionCatalogHTTP.h"
#include "icon-source-contract/IconSourceError.h"
#include "support/IconSourceFixtureServer.h"
#include "support/QtCoreForTests.h"
#include "support/TemporaryDirectory.h"

#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace KQIconSourceContract;
using namespace MaterialSymbolsSource;
using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;
using OrvaneTestSupport::IconSourceFixtureServer;
using OrvaneTestSupport::LoopbackHTTPServer;
using OrvaneTestSupport::LoopbackRequest;
using OrvaneTestSupport::LoopbackResponse;

// Runs the call and hands back the error it carried, so tests can compare it as a value. Other
// exception types pass through and fail the test. When nothing is thrown the failure is recorded
// here and a default error is returned, so the caller's comparison still runs.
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

// Sets an optional field only when its argument is given, which keeps an empty cursor distinct
// from no cursor. The style is filed under the key "style", the axis that the search reads.
IconQuery query(std::optional<std::string> text, std::int64_t pageSize,
    std::optional<std::string> style = std::nullopt, std::optional<std::string> category = std::nullopt,
    std::optional<std::string> cursor = std::nullopt)
{
    IconQuery result;
    result.text = std::move(text);
    result.pageSize = pageSize;
    if (style)
        result.styleSelections = std::map<std::string, std::string> {{"style", *style}};
    if (category)
        result.categoryID = IconCategoryID {*category};
    if (cursor)
        result.cursor = IconPageCursor {*cursor};
    return result;
}

// Keeps the page's order, so one comparison checks the hits, their ranking and the style prefix
// together.
std::vector<std::string> ids(const IconPage& page)
{
    std::vector<std::string> result;
    for (const auto& icon : page.icons)
        result.push_back(icon.id.rawValue);
    return result;
}

// The segments of an SVG's paths in order, one letter each, with case and the shorthands folded, so
// that two weights of an icon compare node for node.
std::vector<std::string> pathShape(const platform::Data& svg)
{
    const std::string text(svg.begin(), svg.end());
    std::vector<std::string> shape;
    // The leading space keeps attributes that merely end in d, such as id, from matching. Several
    // paths in one SVG add to the same list.
    for (std::size_t at = text.find(" d=\""); at != std::string::npos; at = text.find(" d=\"", at + 1)) {
        // Four characters, the space, d, equals sign and quote, lie between the match and the path
        // data.
        const std::size_t begin = at + 4;
        const std::string data = text.substr(begin, text.find('"', begin) - begin);
        char letter = 0;
        int numbers = 0;
        // Turns the pending command and its count of numbers into entries. It runs when the next
        // letter arrives and once after the data ends; a letter of 0 means nothing is pending yet,
        // so the first call adds nothing.
        const auto flush = [&] {
            if (!letter)
                return;
            const char upper = static_cast<char>(std::toupper(letter));
            // How many numbers one segment of the command takes; the last case, 2, covers M, L and
            // T.
            const int perSegment = upper == 'C' ? 6
                : upper == 'S' || upper == 'Q'  ? 4
                : upper == 'A'                  ? 7
                : upper == 'H' || upper == 'V'  ? 1
                : upper == 'Z'                  ? 0
                                                : 2;
            // Path data may repeat a command without its letter, so the numbers tell the segments:
            // "l1 2 3 4" holds four numbers, two per line, hence two lines. Z takes none and
            // counts as one segment, which also avoids dividing by zero.
            const int segments = perSegment ? numbers / perSegment : 1;
            // One entry per segment; a smooth curve is a curve, a move's further pairs are lines.
            const char kind = upper == 'H' || upper == 'V' ? 'L'
                : upper == 'T'                             ? 'Q'
                : upper == 'S'                             ? 'C'
                                                           : upper;
            // "m1 2 3 4" yields M and then L, because SVG reads further pairs after a move as
            // lines.
            for (int segment = 0; segment < segments; ++segment)
                shape.push_back(std::string(1, kind == 'M' && segment > 0 ? 'L' : kind));
        };
        // The loop header has no increment, as a number spans several characters; each branch
        // moves i forward itself, or the loop would not end.
        for (std::size_t i = 0; i < data.size();) {
            const char c = data[i];
            // The letter e is not a path command but the exponent of a number, so it must not
            // start a segment.
            if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e') {
                // The previous command is written out before its letter and count are overwritten.
                flush();
                letter = c;
                numbers = 0;
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-') {
                // One number: a sign, digits with at most one point, an exponent.
                std::size_t j = i + (c == '-' ? 1 : 0);
                // A second point ends the number: "1.5.5" is read as 1.5 and .5. A minus inside
                // does the same, so "3-4" counts as two numbers.
                bool point = false;
                while (j < data.size()
                    && (std::isdigit(static_cast<unsigned char>(data[j])) || (data[j] == '.' && !point))) {
                    point = point || data[j] == '.';
                    ++j;
                }
                if (j < data.size() && data[j] == 'e') {
                    // Steps over the e and a minus after it, so "1e-5" stays one number instead of
                    // the minus opening another.
                    j += j + 1 < data.size() && data[j + 1] == '-' ? 2 : 1;
                    while (j < data.size() && std::isdigit(static_cast<unsigned char>(data[j])))
                        ++j;
                }
                ++numbers;
                i = j;
            } else {
                // Spaces, commas and other separators carry nothing that is counted.
                ++i;
            }
        }
        // The last command has no letter after it to trigger its output.
        flush();
    }
    return shape;
}

// Gives each test its own folder, clock, fixture server, client and provider. The order of the
// members matters: makeClient uses the folder and the clock, and the server must be up to give its
// address, so those three come before the client. The Qt application is the first base and
// therefore exists before any of them.
class MaterialSymbolsProviderTest : public OrvaneTestSupport::QtCoreApplicationForTests,
                                    public ::testing::Test {
protected:
    // Points both endpoints at one server. Clients made within a test share the same folders on
    // disk, so a second client finds what the first one stored, as a restarted program would. The
    // clock captures this fixture and reads the time at each call, so a test can move it later.
    std::shared_ptr<MaterialSymbolsClient> makeClient(const std::string& base)
    {
        MaterialSymbolsEndpoints endpoints {base, base};
        return std::make_shared<MaterialSymbolsClient>(endpoints,
            std::make_shared<KQIconFeedKit::SessionCatalogHTTP>(folder.path() / "http"),
            folder.path() / "catalogue", [this] { return now.load(); });
    }

    OrvaneTestSupport::TemporaryDirectory folder;
    // A fixed start makes the catalogue's age predictable. It is atomic because some tests call
    // the provider, and with it possibly the clock, from another thread.
    std::atomic<double> now {1'800'000'000};
    IconSourceFixtureServer fixtures {ORVANE_ICON_SOURCE_FIXTURES};
    std::shared_ptr<MaterialSymbolsClient> client = makeClient(fixtures.baseURL());
    MaterialSymbolsProvider provider {client};
};

TEST_F(MaterialSymbolsProviderTest, CountsCategoriesOverTheWholeCatalogue)
{
    const auto descriptor = provider.descriptor();
    EXPECT_EQ(descriptor.displayName, "Material Symbols");
    ASSERT_EQ(descriptor.styleAxes.size(), 1u);
    EXPECT_EQ(descriptor.styleAxes[0].defaultOptionID, "outlined");
    EXPECT_EQ(descriptor.styleAxes[0].options.size(), 3u);

    const auto categories = provider.categories(std::nullopt, {});
    ASSERT_GE(categories.size(), 3u);
    // The entry for the whole catalogue comes first under the identifier "*", and its count of 30
    // is the number of icons in the fixture feed.
    EXPECT_EQ(categories[0],
        (IconCategory {
            IconCategoryID {"*"}, "All", IconRendition::systemSymbol("square.grid.2x2"), false, true, 30}));
    EXPECT_EQ(categories[1].title, "Actions");
    EXPECT_EQ(categories[1].approximateCount, 7);
    // Looked up by the feed's spelling without spaces, to show that only the title is respaced.
    const auto text = std::find_if(categories.begin(), categories.end(),
        [](const IconCategory& c) { return c.id.rawValue == "Text&Formatting"; });
    ASSERT_NE(text, categories.end());
    EXPECT_EQ(text->title, "Text & Formatting");
    // One download and one decode for every later request; parents have no children.
    EXPECT_TRUE(provider.categories(IconCategoryID {"*"}, {}).empty());
    provider.icons(query("home", 10), {});
    EXPECT_EQ(fixtures.server().count("/metadata/icons"), 1);
    EXPECT_EQ(fixtures.server().requests().front().query, "incomplete=true&key=material_symbols");
}

TEST_F(MaterialSymbolsProviderTest, SearchesByNameAndTagInTheChosenStyleMostPopularFirst)
{
    // Tags match in any case, names only as stored; "arrow" is in five names.
    const auto arrows = provider.icons(query("  ARROW\t", 10), {});
    // The blanks and the tab around the text are dropped and its case is folded before matching.
    // The expected order is by popularity, which is why arrow_upward precedes arrow_downward.
    EXPECT_EQ(ids(arrows),
        (std::vector<std::string> {"outlined:arrow_back", "outlined:arrow_forward", "outlined:arrow_upward",
            "outlined:arrow_downward", "outlined:arrow_right_alt"}));
    EXPECT_EQ(arrows.icons[0].title, "arrow back");
    // The name settings does not contain "gear", so this hit has to come from a tag.
    EXPECT_EQ(ids(provider.icons(query("gear", 10), {})), (std::vector<std::string> {"outlined:settings"}));
    // Rounded exists for five icons only; an unknown style falls back to outlined.
    EXPECT_EQ(provider.icons(query(std::nullopt, 100, "rounded"), {}).approximateTotal, 5);
    EXPECT_EQ(provider.icons(query(std::nullopt, 100, "Rounded"), {}).approximateTotal, 30);
    EXPECT_EQ(ids(provider.icons(query("home", 10, "sharp"), {})), (std::vector<std::string> {"sharp:home"}));
    EXPECT_EQ(provider.icons(query(std::nullopt, 100, std::nullopt, "Arrows"), {}).approximateTotal, 5);
    // An unknown category gives an empty result rather than an error.
    EXPECT_EQ(provider.icons(query(std::nullopt, 100, std::nullopt, "Nowhere"), {}).approximateTotal, 0);
    // A line break stays in the needle.
    EXPECT_EQ(provider.icons(query("home\n", 10), {}).approximateTotal, 0);

    // Pages of 12 over 30: cursors 12, 24, then none.
    auto page = provider.icons(query(std::nullopt, 12), {});
    EXPECT_EQ(page.icons[0].id.rawValue, "outlined:home");
    EXPECT_EQ(page.nextCursor, IconPageCursor {"12"});
    // Starting at offset 24 of 30 leaves six icons, fewer than the page size, so no cursor
    // follows.
    page = provider.icons(query(std::nullopt, 12, std::nullopt, std::nullopt, "24"), {});
    EXPECT_EQ(page.icons.size(), 6u);
    EXPECT_FALSE(page.nextCursor);
    // A negative number, a non-number, an empty text and a value beyond 64 bits: each restarts at
    // the first page instead of failing.
    for (const char* cursor : {"-5", "x", "", "99999999999999999999"})
        EXPECT_EQ(provider.icons(query(std::nullopt, 12, std::nullopt, std::nullopt, cursor), {})
                      .icons[0]
                      .id.rawValue,
            "outlined:home")
            << cursor;
    // A page size of 0 is raised to one icon.
    EXPECT_EQ(provider.icons(query(std::nullopt, 0), {}).icons.size(), 1u);
}

TEST_F(MaterialSymbolsProviderTest, ThumbnailsAreRevalidatedWithTheirETag)
{
    // The two requests differ in size and scale only, so the answers must be equal.
    const auto first = provider.thumbnail(IconID {"rounded:star"}, {{20, 20}, 1}, {});
    const auto second = provider.thumbnail(IconID {"rounded:star"}, {{400, 400}, 3}, {});
    EXPECT_TRUE(first.isTemplate);
    EXPECT_EQ(first, second);
    const auto path
        = "/google/material-design-icons/master/symbols/web/star/materialsymbolsrounded/star_24px.svg";
    // Two requests show that the stored copy is checked with the host each time; the header on the
    // last one shows that the second asked conditionally, with the tag of the first answer.
    EXPECT_EQ(fixtures.server().count(path), 2);
    EXPECT_FALSE(fixtures.server().requests().back().header("if-none-match").empty());

    // The name exists nowhere, which shows that details need neither the catalogue nor the host.
    const auto details = provider.details(IconID {"sharp:no_such_icon"}, {});
    EXPECT_EQ(details.title, "no such icon");
    EXPECT_EQ(details.licenseSPDX, "Apache-2.0");
    EXPECT_EQ(details.extra, (std::vector<IconDetailField> {{"Style", "Sharp"}}));
    // No separator, an empty name, an empty style, a style in the wrong case and an unknown style
    // are all reported as the same error, holding the identifier as given.
    for (const char* bad : {"home", "outlined:", ":home", "Outlined:home", "bold:home"})
        EXPECT_EQ(sourceErrorOf([&] { provider.details(IconID {bad}, {}); }),
            IconSourceError::iconNotFound(IconID {bad}))
            << bad;
    // The name stays one segment: it cannot climb out of the artwork folder.
    EXPECT_EQ(client->artworkURL("../../x", MaterialStyle::outlined, 700),
        fixtures.baseURL()
            + "/google/material-design-icons/master/symbols/web/..%2F..%2Fx/materialsymbolsoutlined/"
              "..%2F..%2Fx_wght700_24px.svg");
    // Percent-encoding leaves dots as they are, so ".." alone would still mean the parent folder;
    // no address is formed. In "../../x" the encoded slashes make it an ordinary segment.
    EXPECT_FALSE(client->artworkURL("..", MaterialStyle::outlined, 400));
    // Without an address nothing is requested, and the client's failure reaches the caller with
    // the full identifier, style included.
    EXPECT_EQ(sourceErrorOf([&] { provider.thumbnail(IconID {"outlined:.."}, {}, {}); }),
        IconSourceError::iconNotFound(IconID {"outlined:.."}));
    // A name the host lacks reports the host's status.
    EXPECT_EQ(sourceErrorOf([&] { provider.thumbnail(IconID {"rounded:menu"}, {}, {}); }),
        IconSourceError::network("HTTP 404"));
}

TEST_F(MaterialSymbolsProviderTest, ImportsThreePointCompatibleWeightsInOrder)
{
    // The npm package's SVGs are optimised one weight at a time, so not every icon keeps its nodes
    // across weights (delete and lock do not); these do.
    for (const char* name : {"home", "search", "favorite", "settings", "arrow_back"}) {
        const auto result = provider.importData(IconID {std::string("outlined:") + name}, {});
        ASSERT_EQ(result.payload.kind, IconImportPayload::Kind::multiWeightSVG);
        const auto& weights = result.payload.weights;
        ASSERT_EQ(weights.size(), 3u);
        EXPECT_EQ(weights[0].weight, 100);
        EXPECT_EQ(weights[1].weight, 400);
        EXPECT_EQ(weights[2].weight, 700);
        // Thumbnails use weight 400 as well, so the middle drawing of an import must hold the same
        // bytes.
        EXPECT_EQ(weights[1].svg, provider.thumbnail(IconID {std::string("outlined:") + name}, {}, {}).data);
        // Guards the comparisons below: if the server gave one file for all weights, equal shapes
        // would prove nothing.
        EXPECT_NE(weights[0].svg, weights[2].svg);
        // The three masters have the same nodes in the same order.
        EXPECT_FALSE(pathShape(weights[1].svg).empty()) << name;
        EXPECT_EQ(pathShape(weights[0].svg), pathShape(weights[1].svg)) << name;
        EXPECT_EQ(pathShape(weights[2].svg), pathShape(weights[1].svg)) << name;
        // The suggested name is the bare icon name, without the style prefix of the identifier.
        EXPECT_EQ(result.suggestedName, name);
        EXPECT_EQ(result.attribution->author, "Google");
    }
}

// Three downloads end differently: 100 succeeds, 400 fails at once and 700 is held open. The
// import has to report the failure of 400 without waiting for 700.
TEST_F(MaterialSymbolsProviderTest, TheFirstFailedWeightInOrderWinsAndTheOthersAreCancelled)
{
    LoopbackHTTPServer server([](const LoopbackRequest& request) {
        if (request.path.ends_with("_wght100_24px.svg"))
            return LoopbackResponse::text(200, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        // The file for 400 has no weight in its name, so it lands here together with 700; the hold
        // applies to 700 alone.
        auto response = LoopbackResponse::text(404, "missing");
        response.hold = request.path.ends_with("_wght700_24px.svg");
        return response;
    });
    MaterialSymbolsProvider partial(makeClient(server.baseURL()));
    // Runs on another thread so the wait below can be bounded. If the held download were waited
    // for, the ten seconds would run out and the assertion would fail.
    auto importing = std::async(std::launch::async,
        [&] { return sourceErrorOf([&] { partial.importData(IconID {"outlined:x"}, {}); }); });
    ASSERT_EQ(importing.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(importing.get(), IconSourceError::network("HTTP 404"));
    EXPECT_EQ(server.held(), 1); // the 700 download was abandoned, not waited out
    server.releaseHeld();
}

TEST_F(MaterialSymbolsProviderTest, CancellingAnImportWhileADownloadIsHeldEndsItAtOnce)
{
    // Only the 700 file is held, so the import is certain to be unfinished when it is cancelled.
    fixtures.holdPathsContaining("_wght700");
    platform::CancellationSource cancellation;
    auto importing = std::async(std::launch::async, [&] {
        try {
            provider.importData(IconID {"outlined:home"}, cancellation.token());
            return std::string("imported");
        } catch (const platform::CancellationError&) {
            // Cancellation arrives as its own exception type: the conversion to source errors must
            // let it through, or this handler would not catch it.
            return std::string("cancelled");
        }
    });
    // Polls for at most 500 times 10 milliseconds, five seconds in all, until the server holds the
    // request. Cancelling earlier could stop the import before any download had begun.
    for (int attempt = 0; attempt < 500 && fixtures.server().held() == 0; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(fixtures.server().held(), 1);
    cancellation.cancel();
    // The request is still held at this point, so finishing within the limit can only come from
    // the cancellation.
    ASSERT_EQ(importing.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(importing.get(), "cancelled");
    fixtures.holdPathsContaining("");
    fixtures.server().releaseHeld();
}

TEST_F(MaterialSymbolsProviderTest, AStaleCatalogueKeepsServingWhileTheFeedIsDown)
{
    // Fills the copy on disk, stamped with the fixture's starting time.
    EXPECT_EQ(provider.icons(query(std::nullopt, 5), {}).approximateTotal, 30);
    // A new process, eight days later, with the feed answering 503: the disk copy serves.
    now = now + 8 * 86400;
    fixtures.setFailing(true);
    // A new client holds no catalogue in memory, which forces it to the copy in the shared folder.
    MaterialSymbolsProvider later(makeClient(fixtures.baseURL()));
    EXPECT_EQ(later.icons(query(std::nullopt, 5), {}).approximateTotal, 30);
    // The first download and the one failed attempt; the stale copy did not prevent the retry.
    EXPECT_EQ(fixtures.server().count("/metadata/icons"), 2);

    // Without a usable copy the failure is the network's, worded for the user.
    std::filesystem::remove_all(folder.path() / "catalogue");
    // Only the catalogue folder was removed. The HTTP cache beside it remains, and the 503 still
    // comes out as an error.
    MaterialSymbolsProvider none(makeClient(fixtures.baseURL()));
    EXPECT_EQ(
        sourceErrorOf([&] { none.categories(std::nullopt, {}); }), IconSourceError::network("HTTP 503"));
}

TEST_F(MaterialSymbolsProviderTest, AnUndecodableCacheIsReplacedByAFreshDownload)
{
    std::filesystem::create_directories(folder.path() / "catalogue");
    // Written under the client's own cache file name, with JSON that breaks off inside the list.
    std::ofstream(folder.path() / "catalogue" / "material-symbols-catalog.json") << ")]}'\n{\"icons\": [{]";
    // The stamp equals the fixture's clock, so the copy has an age of zero and would be used as
    // fresh; only its failure to decode can explain the download counted below.
    std::ofstream(folder.path() / "catalogue" / "material-symbols-catalog.stamp") << "1800000000.0";
    EXPECT_EQ(provider.icons(query(std::nullopt, 5), {}).approximateTotal, 30);
    EXPECT_EQ(fixtures.server().count("/metadata/icons"), 1);

    // A feed that is not a catalogue, and no copy: the reader's words under the source's name.
    LoopbackHTTPServer html(
        [](const LoopbackRequest&) { return LoopbackResponse::text(200, "<html>sign in</html>"); });
    // A separate folder keeps the good catalogue stored above from standing in for the HTML
    // answer.
    OrvaneTestSupport::TemporaryDirectory other;
    MaterialSymbolsProvider broken(
        std::make_shared<MaterialSymbolsClient>(MaterialSymbolsEndpoints {html.baseURL(), html.baseURL()},
            std::make_shared<KQIconFeedKit::SessionCatalogHTTP>(other.path() / "http"), other.path(),
            [] { return 0.0; }));
    const auto error = sourceErrorOf([&] { broken.icons(query(std::nullopt, 5), {}); });
    // The host answered with status 200, so this is a failure of the provider's data and not of
    // the network.
    EXPECT_EQ(error.kind, IconSourceError::Kind::providerFailure);
    // A search limited to position 0 tests the prefix alone, leaving the reader's own wording
    // after it free to change.
    EXPECT_EQ(error.text.rfind("Couldn't read the Material Symbols catalog: ", 0), 0u) << error.text;
}

} // namespace
