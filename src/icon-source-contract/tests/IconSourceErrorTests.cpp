/*
 * Pins down the wire text, the user-facing description and the equality of the contract's errors.
 * Each case is written to JSON, read back and described from one table, and the remaining tests
 * feed the reader input that the writer would not produce. The JSON is what two separately built
 * programs exchange, so a changed string here means a changed contract.
 */
#include "icon-source-contract/IconSourceError.h"
#include "icon-source-contract/tests/ContractTestSupport.h"

#include <unordered_set>

namespace KQIconSourceContract {
namespace {

using namespace testing;

// One row of the table: the value, the exact JSON it is written as, and the sentence shown for it.
struct ErrorCase {
    IconSourceError error;
    const char* json;
    const char* description;
};

TEST(IconSourceError, EveryCaseHasItsTextAndItsDescription)
{
    // For incompatibleContract the first argument is the source's version and the second the
    // host's: (1, 0) gives "contract v1" for the source and "contract v0" for Orvane.
    std::vector<ErrorCase> cases {
        {IconSourceError::iconNotFound({"heart"}), R"({"kind":"iconNotFound","iconID":"heart"})",
            "The icon \u201cheart\u201d is no longer available from this source."},
        {IconSourceError::network("offline"), R"({"kind":"network","description":"offline"})",
            "A network error occurred: offline"},
        {IconSourceError::providerFailure("boom"), R"({"kind":"providerFailure","message":"boom"})",
            "The icon source reported an error: boom"},
        {IconSourceError::cancelled(), R"({"kind":"cancelled"})", "The request was cancelled."},
        {IconSourceError::incompatibleContract(1, 0),
            R"({"kind":"incompatibleContract","extensionVersion":1,"hostVersion":0})",
            "This icon source (contract v1) is not compatible with this version of Orvane (contract v0). "
            "Update whichever is older."},
        {IconSourceError::decodingUnsupported("search"),
            R"({"kind":"decodingUnsupported","unknownKind":"search"})",
            "The icon source sent data of an unknown kind (\u201csearch\u201d). Update whichever of Orvane "
            "or the source is older."},
        {IconSourceError::connectionFailed("gone"), R"({"kind":"connectionFailed","description":"gone"})",
            "The connection to the icon source failed: gone"},
    };
    for (const ErrorCase& testCase : cases) {
        // Compared as text, so the order of the keys counts, with `kind` first. The next check
        // reads the same text back.
        EXPECT_EQ(jsonText(testCase.error), testCase.json);
        EXPECT_EQ(readJSON<IconSourceError>(testCase.json), testCase.error) << testCase.json;
        EXPECT_EQ(testCase.error.errorDescription(), testCase.description);
        EXPECT_STREQ(IconSourceFailure(testCase.error).what(), testCase.description);
    }
}

TEST(IconSourceError, UnknownKindsReadAsProviderFailuresAndKnownOnesNeedTheirKeys)
{
    // An unknown kind does not fail the reading; its name is kept in the message of a
    // providerFailure.
    IconSourceError timeout = readJSON<IconSourceError>(R"({"kind":"timeout"})");
    EXPECT_EQ(timeout, IconSourceError::providerFailure("Unknown error kind \u201ctimeout\u201d"));
    EXPECT_EQ(timeout.errorDescription(),
        "The icon source reported an error: Unknown error kind \u201ctimeout\u201d");
    // Keys that the kind does not use are ignored.
    EXPECT_EQ(
        readJSON<IconSourceError>(R"({"kind":"cancelled","message":"x"})"), IconSourceError::cancelled());
    // A known kind without its key, a kind that is not a string and a version that is not a whole
    // number are decoding failures, unlike an unknown kind.
    EXPECT_EQ(readFailure<IconSourceError>(R"({"kind":"network"})"), "decoding");
    EXPECT_EQ(readFailure<IconSourceError>(R"({"kind":7})"), "decoding");
    EXPECT_EQ(readFailure<IconSourceError>(
                  R"({"kind":"incompatibleContract","extensionVersion":1.5,"hostVersion":1})"),
        "decoding");
}

TEST(IconSourceError, EqualityCoversTheCaseAndItsValues)
{
    EXPECT_NE(IconSourceError::network("a"), IconSourceError::network("b"));
    EXPECT_NE(IconSourceError::network("a"), IconSourceError::connectionFailed("a"));
    EXPECT_EQ(IconSourceError::cancelled(), IconSourceError::cancelled());
    EXPECT_NE(IconSourceError::cancelled(), IconSourceError::providerFailure(""));
    // Four values go in and three remain: the two `cancelled` are one, while (1, 2) and (2, 1)
    // differ because the order of the versions counts. This needs a hash that agrees with
    // equality.
    std::unordered_set<IconSourceError> errors {IconSourceError::cancelled(), IconSourceError::cancelled(),
        IconSourceError::incompatibleContract(1, 2), IconSourceError::incompatibleContract(2, 1)};
    EXPECT_EQ(errors.size(), 3u);
}

} // namespace
} // namespace KQIconSourceContract
