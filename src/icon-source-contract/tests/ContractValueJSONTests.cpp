/*
 * Fixes the JSON form of the contract's value types, so that a change to a key, its order or its
 * optionality shows up as a failing test. The golden tests compare exact text in both directions
 * through expectGolden; the others cover tolerant reading, the kind of failure for malformed text,
 * refusal to write numbers that are not finite, and equality and hashing. The shorthands jsonText,
 * readJSON and readFailure come from ContractTestSupport.h.
 */
#include "icon-source-contract/IconCategory.h"
#include "icon-source-contract/IconDetails.h"
#include "icon-source-contract/IconImportResult.h"
#include "icon-source-contract/IconPage.h"
#include "icon-source-contract/IconQuery.h"
#include "icon-source-contract/IconRendition.h"
#include "icon-source-contract/IconSourceDescriptor.h"
#include "icon-source-contract/ThumbnailSpec.h"
#include "icon-source-contract/tests/ContractTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <unordered_set>

namespace KQIconSourceContract {
namespace {

using namespace testing;

// Each value's exact text, keys in table order and optional fields left out; reading the text
// gives the value back.
template<typename Value> void expectGolden(const Value& value, std::string_view golden)
{
    // Compared as text and not as parsed JSON, so the key order counts too.
    EXPECT_EQ(jsonText(value), golden);
    // Reads the golden text, not the text just produced, so a mistake made alike in writing and
    // reading does not cancel out.
    EXPECT_EQ(readJSON<Value>(golden), value) << golden;
}

TEST(ContractValueJSON, GoldenTextsOfIdentifiersCategoriesQueriesAndPages)
{
    // An identifier is a bare string, not an object with a rawValue key.
    expectGolden(IconID {"heart.fill"}, "\"heart.fill\"");
    // The two missing optionals leave no key behind, while the Booleans are written even when
    // false.
    expectGolden(IconCategory {{"arrows"}, "Arrows", std::nullopt, false, true, std::nullopt},
        R"({"id":"arrows","title":"Arrows","hasChildren":false,"isSelectable":true})");
    // A count of 0 is a known count and is written, unlike a missing one. The umlaut goes out as
    // plain UTF-8, not as an escape.
    expectGolden(IconCategory {{"a/b"}, "Ü", IconRendition::systemSymbol("square"), true, false, 0},
        R"({"id":"a/b","title":"Ü","icon":{"kind":"systemSymbol","name":"square"},"hasChildren":true,"isSelectable":false,"approximateCount":0})");
    expectGolden(
        IconQuery {std::nullopt, std::nullopt, std::nullopt, 120, std::nullopt}, R"({"pageSize":120})");
    // The style selections are given with style first but come out with fill first, because
    // std::map keeps its keys sorted.
    expectGolden(IconQuery {"arrow", IconCategoryID {"all"}, IconPageCursor {"p2"}, 10,
                     std::map<std::string, std::string> {{"style", "rounded"}, {"fill", "0"}}},
        R"({"text":"arrow","categoryID":"all","cursor":"p2","pageSize":10,"styleSelections":{"fill":"0","style":"rounded"}})");
    // An empty map is written as {}, while the missing one in the first query leaves no key; the
    // two must stay distinct.
    expectGolden(
        IconQuery {std::nullopt, std::nullopt, std::nullopt, 1, std::map<std::string, std::string> {}},
        R"({"pageSize":1,"styleSelections":{}})");
    // The list of icons is not optional, so an empty page still has its key.
    expectGolden(IconPage {{}, std::nullopt, std::nullopt}, R"({"icons":[]})");
    // A total of 0 is kept beside a cursor; nothing checks that it fits the two icons listed.
    expectGolden(
        IconPage {{{{"a"}, "A", std::nullopt}, {{"b"}, "B", "Use only for B"}}, IconPageCursor {"next"}, 0},
        R"({"icons":[{"id":"a","title":"A"},{"id":"b","title":"B","usageWarning":"Use only for B"}],"nextCursor":"next","approximateTotal":0})");
}

TEST(ContractValueJSON, GoldenTextsOfRenditionsSpecsAndDetails)
{
    // Data travels as Base64: the 6 bytes of the drawing become 8 characters without padding.
    expectGolden(
        IconRendition::svg(bytes("<svg/>"), true), R"({"kind":"svg","data":"PHN2Zy8+","isTemplate":true})");
    // Empty data is written as an empty string, as the key is required when reading.
    expectGolden(IconRendition::imageData({}, false), R"({"kind":"imageData","data":"","isTemplate":false})");
    expectGolden(IconRendition::systemSymbol("plus"), R"({"kind":"systemSymbol","name":"plus"})");
    // The fields are doubles, so whole numbers are written with a fraction: 32.0, not 32.
    expectGolden(ThumbnailSpec {{32, 32}, 2}, R"({"pointSize":[32.0,32.0],"scale":2.0})");
    // The empty braces stand for missing optionals, except the last, which is an empty list and is
    // written as such.
    expectGolden(
        IconDetails {{"x"}, "X", {}, {}, {}, {}, {}, {}, {}}, R"({"id":"x","title":"X","extra":[]})");
    // With all fields set, this fixes the full key order. The extra entries are objects in a list,
    // which keeps their order.
    expectGolden(IconDetails {{"x"}, "X", "Ana", "https://example.org/ana", "MIT", "MIT",
                     "https://opensource.org/licenses/MIT", "None", {{"Set", "Core"}}},
        R"({"id":"x","title":"X","author":"Ana","authorURL":"https://example.org/ana","licenseName":"MIT","licenseSPDX":"MIT","licenseURL":"https://opensource.org/licenses/MIT","usageRestrictions":"None","extra":[{"label":"Set","value":"Core"}]})");
}

TEST(ContractValueJSON, GoldenTextsOfImportResultsAndDescriptors)
{
    // One byte of data takes two padding characters in Base64; the two bytes in the next case take
    // one.
    expectGolden(IconImportPayload::svg(bytes("a")), R"({"kind":"svg","data":"YQ=="})");
    expectGolden(IconImportPayload::sfSymbolTemplateSVG(bytes("ab")),
        R"({"kind":"sfSymbolTemplateSVG","data":"YWI="})");
    // A weight with an empty drawing keeps its entry, and the entries stay in the order given.
    expectGolden(IconImportPayload::multiWeightSVG({{100, bytes("a")}, {700, {}}}),
        R"({"kind":"multiWeightSVG","weights":[{"weight":100,"svg":"YQ=="},{"weight":700,"svg":""}]})");
    // The true in braces is inferHierarchyFromOpacity, the only key in the options object.
    expectGolden(IconImportResult {IconImportPayload::svg({}), {true}, "arrow", std::nullopt},
        R"({"payload":{"kind":"svg","data":""},"importOptions":{"inferHierarchyFromOpacity":true},"suggestedName":"arrow"})");
    // Default options are written out in full with false, not left away. The attribution is a
    // whole details object nested in the result.
    expectGolden(IconImportResult {IconImportPayload::svg({}), {}, "a",
                     IconDetails {{"a"}, "A", "Apple", {}, {}, {}, {}, {}, {}}},
        R"({"payload":{"kind":"svg","data":""},"importOptions":{"inferHierarchyFromOpacity":false},"suggestedName":"a","attribution":{"id":"a","title":"A","author":"Apple","extra":[]}})");
    // Without subtitle and icon their keys are gone, but the capabilities and the empty list of
    // axes remain.
    expectGolden(IconSourceDescriptor {"Phosphor", std::nullopt, std::nullopt, IconSourceLatency::remote,
                     {true, false}, {}},
        R"({"displayName":"Phosphor","latency":"remote","capabilities":{"supportsTextSearch":true,"supportsLicenseFilter":false},"styleAxes":[]})");
    // The default option "missing" is not among the axis's options. It passes both ways, so code
    // that uses it must be ready for an identifier that matches no option.
    expectGolden(IconSourceDescriptor {"M", "Google", IconRendition::systemSymbol("m"),
                     IconSourceLatency::instantLocal, {false, true},
                     {{"style", "Style", {{"outlined", "Outlined"}, {"sharp", "Sharp"}}, "missing"}}},
        R"({"displayName":"M","subtitle":"Google","icon":{"kind":"systemSymbol","name":"m"},"latency":"instantLocal","capabilities":{"supportsTextSearch":false,"supportsLicenseFilter":true},"styleAxes":[{"id":"style","title":"Style","options":[{"id":"outlined","title":"Outlined"},{"id":"sharp","title":"Sharp"}],"defaultOptionID":"missing"}]})");
}

TEST(ContractValueJSON, NullAndMissingOptionalsReadAlikeAndUnknownKeysAreIgnored)
{
    // The first text has explicit nulls and an unknown key, the second lacks them and lists its
    // keys in another order; both must give the same category.
    EXPECT_EQ(
        readJSON<IconCategory>(
            R"({"id":"a","title":"A","icon":null,"approximateCount":null,"hasChildren":false,"isSelectable":true,"future":[1]})"),
        readJSON<IconCategory>(R"({"isSelectable":true,"hasChildren":false,"title":"A","id":"a"})"));
    // The weights key belongs to another payload kind, and an svg payload ignores it. A null
    // attribution reads as none.
    EXPECT_FALSE(readJSON<IconImportResult>(
        R"({"payload":{"kind":"svg","data":"","weights":[]},"importOptions":{"inferHierarchyFromOpacity":false},"suggestedName":"a","attribution":null})")
                     .attribution);
    // Likewise, name is a key of the systemSymbol kind and does not disturb an svg rendition.
    EXPECT_EQ(readJSON<IconRendition>(R"({"kind":"svg","data":"","isTemplate":false,"name":"ignored"})"),
        IconRendition::svg({}, false));
    // An integral number written as a float is an integer; the page size is not rounded.
    EXPECT_EQ(readJSON<IconQuery>(R"({"pageSize":12.0})").pageSize, 12);
}

// One row of the table below. The read is wrapped in a std::function because each row calls
// readFailure for a different value type.
struct FailureCase {
    const char* name;
    std::function<std::optional<std::string>()> read;
    // Holds the text readFailure returns; nullopt would mean that the value reads without an
    // error.
    std::optional<std::string> expected;
};

// Tells two failures apart: "decoding" for text of the wrong shape, and "unsupported:" with the
// kind when the shape is right but the kind is not known.
TEST(ContractValueJSON, MalformedValuesFailToRead)
{
    // The rows run from missing keys and wrong types to text that is no JSON at all. The last one
    // nests 100000 arrays, which must end in an ordinary decoding error and not exhaust the stack.
    std::vector<FailureCase> cases {
        {"category without isSelectable",
            [] { return readFailure<IconCategory>(R"({"id":"a","title":"A","hasChildren":false})"); },
            "decoding"},
        {"category without hasChildren",
            [] { return readFailure<IconCategory>(R"({"id":"a","title":"A","isSelectable":true})"); },
            "decoding"},
        {"category with a null required key",
            [] {
                // Null counts as missing, which is fine for an optional key but an error for a
                // required one such as id.
                return readFailure<IconCategory>(
                    R"({"id":null,"title":"A","hasChildren":false,"isSelectable":true})");
            },
            "decoding"},
        {"identifier as an object",
            [] { return readFailure<IconSummary>(R"({"id":{"rawValue":"a"},"title":"A"})"); }, "decoding"},
        {"count that is not integral",
            [] {
                // A count of 1.5 is refused, not rounded, whereas 12.0 reads as 12 in the test
                // above.
                return readFailure<IconCategory>(
                    R"({"id":"a","title":"A","hasChildren":false,"isSelectable":true,"approximateCount":1.5})");
            },
            "decoding"},
        {"page size as a string", [] { return readFailure<IconQuery>(R"({"pageSize":"10"})"); }, "decoding"},
        {"Boolean as a number",
            [] {
                // Numbers are not converted: 0 does not stand for false.
                return readFailure<IconCategory>(
                    R"({"id":"a","title":"A","hasChildren":0,"isSelectable":true})");
            },
            "decoding"},
        {"category icon of an unknown kind",
            [] {
                // The error from the nested icon comes through unchanged. The category is not read
                // without its icon, although the icon is optional.
                return readFailure<IconCategory>(
                    R"({"id":"a","title":"A","hasChildren":false,"isSelectable":true,"icon":{"kind":"pdf"}})");
            },
            "unsupported:pdf"},
        {"rendition kind in other letter case",
            [] { return readFailure<IconRendition>(R"({"kind":"SVG","data":"","isTemplate":true})"); },
            "unsupported:SVG"},
        {"svg rendition without isTemplate",
            [] { return readFailure<IconRendition>(R"({"kind":"svg","data":""})"); }, "decoding"},
        {"data that is not Base64",
            [] { return readFailure<IconRendition>(R"({"kind":"svg","data":"a b","isTemplate":true})"); },
            "decoding"},
        {"point size of one number",
            [] { return readFailure<ThumbnailSpec>(R"({"pointSize":[1],"scale":1})"); }, "decoding"},
        {"point size of strings",
            [] { return readFailure<ThumbnailSpec>(R"({"pointSize":["1","2"],"scale":1})"); }, "decoding"},
        {"details without extra", [] { return readFailure<IconDetails>(R"({"id":"a","title":"A"})"); },
            "decoding"},
        {"relative author URL",
            [] {
                // The URL must be absolute; a relative one fails the whole value even though the
                // key is optional.
                return readFailure<IconDetails>(
                    R"({"id":"a","title":"A","authorURL":"people/ana","extra":[]})");
            },
            "decoding"},
        {"svg payload with weights but no data",
            [] { return readFailure<IconImportPayload>(R"({"kind":"svg","weights":[]})"); }, "decoding"},
        {"payload of another format",
            [] { return readFailure<IconImportPayload>(R"({"kind":"pdf","data":""})"); }, "unsupported:pdf"},
        {"result without import options",
            [] {
                // The options are required even when they would hold just the default.
                return readFailure<IconImportResult>(
                    R"({"payload":{"kind":"svg","data":""},"suggestedName":"a"})");
            },
            "decoding"},
        {"result with bad attribution",
            [] {
                // The attribution may be absent, but one that is present must be complete; this
                // one lacks title and extra.
                return readFailure<IconImportResult>(
                    R"({"payload":{"kind":"svg","data":""},"importOptions":{"inferHierarchyFromOpacity":false},"suggestedName":"a","attribution":{"id":"a"}})");
            },
            "decoding"},
        {"descriptor without style axes",
            [] {
                // A source without styles still has to send an empty list of axes.
                return readFailure<IconSourceDescriptor>(
                    R"({"displayName":"a","latency":"remote","capabilities":{"supportsTextSearch":true,"supportsLicenseFilter":true}})");
            },
            "decoding"},
        {"latency in other letter case",
            [] {
                // Names are matched by exact letter case. Unlike an unknown kind, an unknown
                // latency is a plain decoding error.
                return readFailure<IconSourceDescriptor>(
                    R"({"displayName":"a","latency":"Remote","capabilities":{"supportsTextSearch":true,"supportsLicenseFilter":true},"styleAxes":[]})");
            },
            "decoding"},
        {"capabilities without licence filter",
            [] { return readFailure<IconSourceCapabilities>(R"({"supportsTextSearch":true})"); }, "decoding"},
        {"text that is not JSON", [] { return readFailure<IconPage>("{\"icons\":["); }, "decoding"},
        {"deeply nested arrays", [] { return readFailure<IconPage>(std::string(100000, '[')); }, "decoding"},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports all failing rows by name.
    for (const FailureCase& testCase : cases)
        EXPECT_EQ(testCase.read(), testCase.expected) << testCase.name;
}

// Numbers and text are treated differently: NaN and infinity have no JSON form and throw, while an
// invalid byte is replaced by U+FFFD, which is the three bytes ef bf bd in the expected text.
TEST(ContractValueJSON, WritingRefusesNumbersThatAreNotFiniteAndReplacesInvalidText)
{
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(jsonText(ThumbnailSpec {{bad, 1}, 1}), ContractEncodingError);
    // A provider's stray Latin-1 byte must not make the whole reply unwritable.
    EXPECT_EQ(jsonText(IconSummary {{"a"}, std::string("caf\xe9"), std::nullopt}),
        "{\"id\":\"a\",\"title\":\"caf\xef\xbf\xbd\"}");
}

TEST(ContractValueJSON, EqualityAndHashingCoverEveryField)
{
    // The data and template flag are the same, so only the kind can tell these two apart.
    EXPECT_NE(IconRendition::svg(bytes("x"), true), IconRendition::imageData(bytes("x"), true));
    // No selections and an empty set of selections are different queries, matching their different
    // JSON texts.
    EXPECT_NE((IconQuery {std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt}),
        (IconQuery {std::nullopt, std::nullopt, std::nullopt, 1, std::map<std::string, std::string> {}}));
    // The weights are compared as a sequence: the same two drawings in another order make another
    // payload.
    EXPECT_NE(IconImportPayload::multiWeightSVG({{100, bytes("a")}, {700, bytes("b")}}),
        IconImportPayload::multiWeightSVG({{700, bytes("b")}, {100, bytes("a")}}));
    IconStyleAxis first {"a", "A", {}, "x"};
    IconStyleAxis second {"b", "B", {}, "y"};
    // The order of the style axes counts as well.
    EXPECT_NE((IconSourceDescriptor {"S", {}, {}, IconSourceLatency::remote, {}, {first, second}}),
        (IconSourceDescriptor {"S", {}, {}, IconSourceLatency::remote, {}, {second, first}}));

    // The two zeros differ in their bits but compare equal, so a hash taken from the raw bits
    // would break the rule that equal values hash alike.
    ThumbnailSpec positiveZero {{0.0, 1}, 1};
    ThumbnailSpec negativeZero {{-0.0, 1}, 1};
    EXPECT_EQ(positiveZero, negativeZero);
    EXPECT_EQ(std::hash<ThumbnailSpec> {}(positiveZero), std::hash<ThumbnailSpec> {}(negativeZero));
    // Two of the three renditions are equal, so the set keeps two. This needs the hash and the
    // equality to agree.
    std::unordered_set<IconRendition> renditions {IconRendition::svg(bytes("x"), true),
        IconRendition::svg(bytes("x"), true), IconRendition::systemSymbol("x")};
    EXPECT_EQ(renditions.size(), 2u);
}

TEST(ContractValueJSON, ThumbnailSpecPixelSizeAndUsability)
{
    ThumbnailSpec spec {{32, 32}, 2};
    // 32 points at 2 pixels per point make 64 pixels a side.
    EXPECT_EQ(spec.pixelSize(), (ThumbnailSize {64, 64}));
    EXPECT_TRUE(spec.isUsable());
    // Each spec fails for its own reason: a NaN, a negative scale, finite numbers whose product
    // overflows to infinity, and 20000 pixels where 16384 is the limit.
    for (ThumbnailSpec unusable : {ThumbnailSpec {{std::nan(""), 1}, 1}, ThumbnailSpec {{1, 1}, -1},
             ThumbnailSpec {{1e300, 1}, 1e300}, ThumbnailSpec {{20000, 1}, 1}})
        EXPECT_FALSE(unusable.isUsable());
}

} // namespace
} // namespace KQIconSourceContract
