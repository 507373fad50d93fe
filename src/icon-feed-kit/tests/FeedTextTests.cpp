// The shared text rules and addresses: trimming, case, the two name orders, cursors, the SVG
// sniff, path segments that cannot escape their place, and the page window's saturation.
#include "icon-feed-kit/FeedText.h"
#include "icon-feed-kit/FeedURL.h"
#include "icon-feed-kit/PageWindow.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

namespace FeedText = KQIconFeedKit::FeedText;
namespace FeedURL = KQIconFeedKit::FeedURL;
using KQIconFeedKit::PageWindow;

TEST(FeedTextTest, TrimsHorizontalSpaceOnlyAndLowersWithoutALocale)
{
    EXPECT_EQ(FeedText::trimmingHorizontalWhitespace("  home\t"), "home");
    // No-break, em and ideographic spaces are trimmed too, not just ASCII blanks and tabs.
    EXPECT_EQ(FeedText::trimmingHorizontalWhitespace("\u00a0\u2003arrow\u3000"), "arrow");
    EXPECT_EQ(FeedText::trimmingHorizontalWhitespace("arrow\n"), "arrow\n");
    EXPECT_EQ(FeedText::trimmingHorizontalWhitespace("   "), "");
    EXPECT_EQ(FeedText::lowercased("ARROW"), "arrow");
    // U+0130 lowers to two code points, "i" and a combining dot, so the result can hold more
    // characters than the input; Turkish rules would give a plain "i".
    EXPECT_EQ(FeedText::lowercased("\u00c9TOILE \u0130"), "\u00e9toile i\u0307");
}

// In UTF-16, U+1F600 starts with the unit 0xD83D, which is below 0xFF61, so comparing units would
// reverse the last plain pair.
TEST(FeedTextTest, PlainOrderIsByCodePointAfterCompositionAndTheBrowserOrderByValue)
{
    // "Z" is 0x5A and "a" is 0x61, so capitals come before lower-case letters.
    EXPECT_TRUE(FeedText::plainOrderLess("Z", "a"));
    EXPECT_TRUE(FeedText::plainOrderLess("Brands", "brands"));
    // "e" with a combining accent composes to U+00E9 and sorts with it, after "f".
    EXPECT_FALSE(FeedText::plainOrderLess("e\u0301", "f"));
    // Both spellings compose to the same text, so a strict order must not put one before the
    // other.
    EXPECT_FALSE(FeedText::plainOrderLess("\u00e9", "e\u0301"));
    // Above U+FFFF, code points (not UTF-16 units) decide.
    EXPECT_TRUE(FeedText::plainOrderLess("\uff61", "\U0001F600"));

    // Digit runs compare as numbers: 2 comes before 10, although the character "1" sorts before
    // "2".
    EXPECT_TRUE(FeedText::localizedStandardLess("beta 2", "Beta 10"));
    EXPECT_TRUE(FeedText::localizedStandardLess("alpha", "Beta"));
    EXPECT_FALSE(FeedText::localizedStandardLess("Set 10", "set 9"));
}

TEST(FeedTextTest, ReadsDecimalCursorsStrictly)
{
    EXPECT_EQ(FeedText::decimalInteger("+4"), 4);
    EXPECT_EQ(FeedText::decimalInteger("-3"), -3);
    EXPECT_EQ(FeedText::decimalInteger("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // The minimum's magnitude is one more than the maximum, so reading the digits as a positive
    // number and then negating would overflow here.
    EXPECT_EQ(FeedText::decimalInteger("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // The whole text must be an optional sign and digits. One past the maximum is refused, not
    // wrapped or clamped; PageWindow::of then starts at 0.
    for (const char* bad : {"", "+", "abc", "4 ", " 4", "1e3", "9223372036854775808", "0x10"})
        EXPECT_FALSE(FeedText::decimalInteger(bad)) << bad;
}

TEST(FeedTextTest, TheSVGSniffLooksOnlyAtValidUTF8InTheGivenPrefix)
{
    const auto data = [](const std::string& text) { return platform::Data(text.begin(), text.end()); };
    // The XML declaration takes 21 bytes, so "<svg" ends at byte 25, well inside the prefix.
    EXPECT_TRUE(FeedText::prefixContains(data("<?xml version=\"1.0\"?><svg/>"), 64, "<svg"));
    // The comment fills 4 + 70 + 3 = 77 bytes, which puts the tag beyond the 64 searched.
    EXPECT_FALSE(FeedText::prefixContains(data("<!--" + std::string(70, '-') + "--><svg/>"), 64, "<svg"));
    EXPECT_FALSE(FeedText::prefixContains(data("<html>error</html>"), 64, "<svg"));
    // "é" straddles byte 64: the prefix ends inside a character.
    EXPECT_FALSE(FeedText::prefixContains(data("<svg" + std::string(59, ' ') + "\u00e9"), 64, "<svg"));
    // Data shorter than the prefix length is searched whole.
    EXPECT_TRUE(FeedText::prefixContains(data("<svg"), 64, "<svg"));
    // The byte 0xFF never occurs in UTF-8, so the data does not count as text and the "c" in it is
    // not found.
    EXPECT_FALSE(FeedText::utf8Contains(platform::Data {0xff, 'c'}, "c"));
}

TEST(FeedURLTest, NamesBecomeOneSegmentAndCannotClimbOutOfTheirFolder)
{
    EXPECT_EQ(FeedURL::pathSegment("arrow-left"), "arrow-left");
    EXPECT_EQ(FeedURL::pathSegment("a/b"), "a%2Fb");
    // Dots are unreserved and stay, but with the slashes encoded the text is a single segment that
    // is not itself "..", so nothing resolves it away.
    EXPECT_EQ(FeedURL::pathSegment("../../etc"), "..%2F..%2Fetc");
    EXPECT_EQ(FeedURL::pathSegment("x y?#"), "x%20y%3F%23");
    EXPECT_FALSE(FeedURL::pathSegment(".."));
    EXPECT_FALSE(FeedURL::pathSegment("."));
    EXPECT_FALSE(FeedURL::pathSegment(""));

    EXPECT_EQ(FeedURL::appendingEncodedPath("https://api.example/mirror/", "/collections"),
        "https://api.example/mirror/collections");
    // The path is already encoded: "%2F" must neither become "%252F" nor be decoded back to a
    // slash.
    EXPECT_EQ(FeedURL::appendingEncodedPath("http://127.0.0.1:8080", "/a%2Fb.svg"),
        "http://127.0.0.1:8080/a%2Fb.svg");
    EXPECT_FALSE(FeedURL::appendingEncodedPath("not a url", "/x"));
    // Left as it is, the "&" in the value would start another query item.
    EXPECT_EQ(FeedURL::withQuery("http://h/search", {{"limit", "64"}, {"query", "a b&c"}}),
        "http://h/search?limit=64&query=a%20b%26c");
    // The port is not part of the host.
    EXPECT_EQ(FeedURL::host("https://api.example:8443/x"), "api.example");
    // An empty authority gives none, not an empty string.
    EXPECT_FALSE(FeedURL::host("file:///tmp/x"));
    EXPECT_EQ(FeedURL::lastPathComponent("http://h/a/home.svg"), "home.svg");
    EXPECT_FALSE(FeedURL::parsed(""));
    EXPECT_FALSE(FeedURL::parsed("http://exa mple.com"));
}

TEST(PageWindowTest, PagesThroughAListAndSaturatesInsteadOfOverflowing)
{
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::optional<std::string_view> cursor;
        std::int64_t pageSize;
        std::int64_t count;
        PageWindow window;
    };
    // In the row for "9223372036854775800", start + size saturates at the largest integer; the end
    // is cut to 10, then raised back to the start, which leaves an empty page. In the last row the
    // saturated end equals the count, so there is no next page.
    const Case cases[] = {
        {std::nullopt, 4, 10, {0, 4, 4}},
        {"8", 4, 10, {8, 10, std::nullopt}},
        {"12", 4, 10, {12, 12, std::nullopt}},
        {"6", 4, 10, {6, 10, std::nullopt}}, // start + size equals the count: the last page
        {"abc", 4, 10, {0, 4, 4}},
        {"", 4, 10, {0, 4, 4}},
        {"-3", 4, 10, {0, 4, 4}},
        {"+4", 4, 10, {4, 8, 8}},
        {std::nullopt, 0, 10, {0, 1, 1}},
        {std::nullopt, -3, 10, {0, 1, 1}},
        {"9223372036854775807", 4, 10, {largest, largest, std::nullopt}},
        {"9223372036854775800", largest, 10, {9223372036854775800, 9223372036854775800, std::nullopt}},
        {"99999999999999999999", 4, 10, {0, 4, 4}},
        {"5", largest, largest, {5, largest, std::nullopt}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(PageWindow::of(each.cursor, each.pageSize, each.count), each.window)
            << (each.cursor ? std::string(*each.cursor) : "none") << " " << each.pageSize;
}

} // namespace

namespace {

// The number limits the cuts made, not the pieces, and an empty piece that is dropped does not use
// up a cut.
TEST(FeedTextTest, SplitsAsIdentifiersAreCut)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(FeedText::splitOmittingEmpty("mdi:home", ':', 1), (Pieces {"mdi", "home"}));
    EXPECT_EQ(FeedText::splitOmittingEmpty("a:b:c", ':', 1), (Pieces {"a", "b:c"}));
    EXPECT_EQ(FeedText::splitOmittingEmpty(":home", ':', 1), (Pieces {"home"}));
    EXPECT_EQ(FeedText::splitOmittingEmpty("mdi:", ':', 1), (Pieces {"mdi"}));
    // After the one cut the rest is taken whole, its leading separator included.
    EXPECT_EQ(FeedText::splitOmittingEmpty("outline::a", ':', 1), (Pieces {"outline", ":a"}));
    // The empty piece before the first colon is dropped without counting, so the single cut falls
    // at the second colon.
    EXPECT_EQ(FeedText::splitOmittingEmpty(":thin:a", ':', 1), (Pieces {"thin", "a"}));
    // Two cuts give three pieces, and the last keeps its "|".
    EXPECT_EQ(FeedText::splitOmittingEmpty("setcat|abc|Arrows|More", '|', 2),
        (Pieces {"setcat", "abc", "Arrows|More"}));
    // An empty rest is dropped as well, so callers may get fewer pieces than the limit allows.
    EXPECT_EQ(FeedText::splitOmittingEmpty("cat|", '|', 2), (Pieces {"cat"}));
    EXPECT_EQ(FeedText::splitOmittingEmpty("", '|', 2), (Pieces {}));
}

} // namespace
