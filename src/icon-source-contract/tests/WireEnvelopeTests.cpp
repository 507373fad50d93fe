/*
 * Pins the JSON text of calls, envelopes and the handshake reply, so that a change to the wire
 * format fails here. Values are written and compared with literal text, and that text is read back
 * and compared with the value. Results travel in two layers: a document is encoded to bytes, and
 * the response envelope carries those bytes as Base64 text in its payload.
 */
#include "icon-source-contract/HandshakeReply.h"
#include "icon-source-contract/IconCategory.h"
#include "icon-source-contract/RequestEnvelope.h"
#include "icon-source-contract/ResponseEnvelope.h"
#include "icon-source-contract/WireCall.h"
#include "icon-source-contract/tests/ContractTestSupport.h"

#include <unordered_set>

namespace KQIconSourceContract {
namespace {

using namespace testing;

TEST(WireEnvelope, EveryCallHasItsText)
{
    // Unset optionals leave their key out instead of writing null: the icons query has five
    // fields, but only text and pageSize appear.
    std::vector<std::pair<WireCall, const char*>> cases {
        {WireCall::handshake(1), R"({"kind":"handshake","hostVersion":1})"},
        {WireCall::categories(std::nullopt), R"({"kind":"categories"})"},
        {WireCall::categories(IconCategoryID {"all"}), R"({"kind":"categories","parent":"all"})"},
        {WireCall::icons(IconQuery {"a", std::nullopt, std::nullopt, 120, std::nullopt}),
            R"({"kind":"icons","query":{"text":"a","pageSize":120}})"},
        {WireCall::thumbnail(IconID {"x"}, ThumbnailSpec {{40, 34}, 2}),
            R"({"kind":"thumbnail","iconID":"x","spec":{"pointSize":[40.0,34.0],"scale":2.0}})"},
        {WireCall::details(IconID {"x"}), R"({"kind":"details","iconID":"x"})"},
        {WireCall::importData(IconID {"x"}), R"({"kind":"importData","iconID":"x"})"},
    };
    for (const auto& [call, golden] : cases) {
        EXPECT_EQ(jsonText(call), golden);
        EXPECT_EQ(readJSON<WireCall>(golden), call) << golden;
    }
    EXPECT_EQ(
        readJSON<WireCall>(R"({"kind":"categories","parent":null})"), WireCall::categories(std::nullopt));
    // The two failures stay distinguishable: an unknown kind is reported by its name, while a
    // known kind with a missing field, here spec, is a plain decoding failure.
    EXPECT_EQ(readFailure<WireCall>(R"({"kind":"search"})"), "unsupported:search");
    EXPECT_EQ(readFailure<WireCall>(R"({"kind":"thumbnail","iconID":"x"})"), "decoding");

    std::unordered_set<WireCall> calls;
    for (const auto& [call, golden] : cases)
        calls.insert(call);
    // Equal calls must also hash equally: inserting this duplicate of the details case leaves the
    // set at 7 entries, the number of cases.
    calls.insert(WireCall::details(IconID {"x"}));
    EXPECT_EQ(calls.size(), cases.size());
    EXPECT_NE(WireCall::details(IconID {"x"}), WireCall::importData(IconID {"x"}));
}

TEST(WireEnvelope, RequestsAndResponsesHaveTheirTexts)
{
    RequestEnvelope request {1, "3F2504E0-4F89-41D3-9A0C-0305E82C3301", WireCall::handshake(1)};
    const char* requestText
        = R"({"version":1,"requestID":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","call":{"kind":"handshake","hostVersion":1}})";
    EXPECT_EQ(jsonText(request), requestText);
    EXPECT_EQ(readJSON<RequestEnvelope>(requestText), request);
    EXPECT_EQ(readFailure<RequestEnvelope>(R"({"version":1,"call":{"kind":"categories"}})"), "decoding");
    // Reading does not judge the version: 0 is handed over as it stands, so whoever needs a
    // certain version has to compare it after reading.
    EXPECT_EQ(
        readJSON<RequestEnvelope>(R"({"version":0,"requestID":"r","call":{"kind":"categories"}})").version,
        0);

    // An empty list travels as the Base64 text of "[]".
    ResponseEnvelope empty {1, encodeDocument(std::vector<IconCategory> {}), std::nullopt};
    EXPECT_EQ(jsonText(empty), R"({"version":1,"payload":"W10="})");
    // The payload must be present before it is dereferenced; an empty list is a payload of two
    // bytes, which is not the same as no payload.
    EXPECT_TRUE(
        decodeDocument<std::vector<IconCategory>>(*readJSON<ResponseEnvelope>(jsonText(empty)).payload)
            .empty());

    ResponseEnvelope failed {1, std::nullopt, IconSourceError::cancelled()};
    EXPECT_EQ(jsonText(failed), R"({"version":1,"error":{"kind":"cancelled"}})");
    // A missing key and an explicit null read alike, and an envelope with neither payload nor
    // error is still accepted by the reader.
    EXPECT_EQ(
        readJSON<ResponseEnvelope>(R"({"version":1})"), (ResponseEnvelope {1, std::nullopt, std::nullopt}));
    EXPECT_EQ(readJSON<ResponseEnvelope>(R"({"version":1,"payload":null,"error":null})"),
        (ResponseEnvelope {1, std::nullopt, std::nullopt}));
}

TEST(WireEnvelope, HandshakeReplyTravelsAsPayloadBytes)
{
    // The two empty fields after the name are left out of the text below, while the empty last one
    // is written as "styleAxes":[].
    HandshakeReply reply {
        1, IconSourceDescriptor {"S", {}, {}, IconSourceLatency::instantLocal, {true, false}, {}}, "/opt/s"};
    const char* replyText
        = R"({"version":1,"descriptor":{"displayName":"S","latency":"instantLocal","capabilities":{"supportsTextSearch":true,"supportsLicenseFilter":false},"styleAxes":[]},"extensionBundlePath":"/opt/s"})";
    EXPECT_EQ(jsonText(reply), replyText);
    ResponseEnvelope envelope {1, encodeDocument(reply), std::nullopt};
    // Reading back takes two steps: the envelope's JSON yields the payload bytes, and those bytes
    // are then decoded as a JSON document of their own.
    auto readBack = readJSON<ResponseEnvelope>(jsonText(envelope));
    EXPECT_EQ(decodeDocument<HandshakeReply>(*readBack.payload), reply);
    EXPECT_EQ(readFailure<HandshakeReply>(R"({"version":1})"), "decoding");
}

} // namespace
} // namespace KQIconSourceContract
