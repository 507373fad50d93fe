/*
 * Drives the server directly with encoded requests, without a socket, and looks at the decoded
 * envelopes it answers with. A test starts a request and receives a future, may cancel it by its
 * request identifier, and then reads the reply. The server keeps a register of running requests,
 * and the later tests check when an entry appears, when it goes and which request it belongs to.
 */
#include "icon-source-contract/HandshakeReply.h"
#include "icon-source-contract/IconSourceContract.h"
#include "icon-source-contract/IconSourceServer.h"
#include "icon-source-contract/RequestEnvelope.h"
#include "icon-source-contract/ResponseEnvelope.h"
#include "icon-source-contract/testing/FakeIconSourceProvider.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace KQIconSourceContract {
namespace {

using namespace std::chrono_literals;

class IconSourceServerTest : public ::testing::Test {
protected:
    // Declared before the server, which is built from it; members are initialised in the order of
    // their declaration.
    std::shared_ptr<testing::FakeIconSourceProvider> provider
        = std::make_shared<testing::FakeIconSourceProvider>();
    IconSourceServer server {provider, std::string("/fake/bundle")};

    std::future<ResponseEnvelope> start(const platform::Data& request)
    {
        // Held by a shared pointer because a std::promise cannot be copied, while a callback
        // stored in a std::function must be, and because the reply may come after this function
        // has returned.
        auto promise = std::make_shared<std::promise<ResponseEnvelope>>();
        auto future = promise->get_future();
        // A second reply to the same request would make set_value() throw, and a missing body
        // makes value() throw, so this callback itself insists on one reply with bytes.
        server.perform(request, [promise](std::optional<platform::Data> bytes) {
            promise->set_value(decodeDocument<ResponseEnvelope>(bytes.value()));
        });
        return future;
    }

    std::future<ResponseEnvelope> start(
        const std::string& requestID, const WireCall& call, std::int64_t version = 1)
    {
        return start(encodeDocument(RequestEnvelope {version, requestID, call}));
    }

    // Polls for at least two seconds before giving up, as start() does not promise that the
    // request is registered yet. The ASSERT leaves just this helper, so a test goes on after it
    // fails.
    void waitUntilInFlight(const std::string& requestID)
    {
        for (int tries = 0; tries < 2000 && !server.isInFlight(requestID); ++tries)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server.isInFlight(requestID));
    }
};

TEST_F(IconSourceServerTest, EveryRequestGetsOneReplyWithFailuresTurnedIntoContractErrors)
{
    struct Case {
        const char* name;
        platform::Data request;
        std::optional<IconSourceError> error;
    };
    auto request = [](WireCall call, std::int64_t version = 1) {
        return encodeDocument(RequestEnvelope {version, "R", std::move(call)});
    };
    // A row without an error expects a payload. A request of version 0 is refused with (1, 0), the
    // server's version and then the host's, while version 2 is served.
    std::vector<Case> cases {
        {"version 0", request(WireCall::categories(std::nullopt), 0),
            IconSourceError::incompatibleContract(1, 0)},
        {"version 2", request(WireCall::categories(std::nullopt), 2), std::nullopt},
        {"unknown call",
            platform::dataFromString(R"({"version":1,"requestID":"R","call":{"kind":"search"}})"),
            IconSourceError::decodingUnsupported("search")},
        {"URL-loading failure", request(WireCall::details(IconID {"network"})),
            IconSourceError::network("The Internet connection appears to be offline.")},
        {"contract error", request(WireCall::details(IconID {"missing"})),
            IconSourceError::iconNotFound(IconID {"missing"})},
        {"any other failure", request(WireCall::details(IconID {"throw"})),
            IconSourceError::providerFailure("boom")},
    };
    for (Case& testCase : cases) {
        ResponseEnvelope reply = start(testCase.request).get();
        // The reply carries version 1 whatever version the request named, the refused 0 and the
        // newer 2 included.
        EXPECT_EQ(reply.version, 1) << testCase.name;
        EXPECT_EQ(reply.error, testCase.error) << testCase.name;
        // Exactly one of payload and error is present.
        EXPECT_EQ(reply.payload.has_value(), !testCase.error) << testCase.name;
    }

    ResponseEnvelope notJSON = start(platform::dataFromString("not json")).get();
    ASSERT_TRUE(notJSON.error);
    EXPECT_EQ(notJSON.error->kind, IconSourceError::Kind::providerFailure);
    EXPECT_NE(notJSON.error->text.find("not valid JSON"), std::string::npos);
    // A reply can be delivered shortly before its request is taken off the register, so the count
    // is read after the server has gone idle.
    server.waitUntilIdle();
    EXPECT_EQ(server.inFlightCount(), 0u);
}

TEST_F(IconSourceServerTest, HandshakeIgnoresTheHostVersionAndSendsTheDescriptor)
{
    // The host's version travels inside the call while the envelope stays at version 1. A host
    // version of 0 therefore still gets the descriptor, where an envelope of version 0 would be
    // refused.
    for (std::int64_t hostVersion : {0, 1, 99}) {
        ResponseEnvelope reply = start("H", WireCall::handshake(hostVersion)).get();
        ASSERT_TRUE(reply.payload);
        EXPECT_EQ(decodeDocument<HandshakeReply>(*reply.payload),
            (HandshakeReply {IconSourceContract::version, provider->descriptor(), "/fake/bundle"}));
    }
}

TEST_F(IconSourceServerTest, CancellingARunningRequestStopsItOnceAndForgetsIt)
{
    auto reply = start("R", WireCall::details(IconID {"wait-for-cancel"}));
    // Without this wait the cancel could come before the request is registered and find nothing to
    // stop.
    waitUntilInFlight("R");
    server.cancel("R");
    // The entry is gone as soon as cancel() returns, before the reply has been read. Cancelling
    // again, or naming an unknown request, has no effect.
    EXPECT_FALSE(server.isInFlight("R"));
    server.cancel("R");
    server.cancel("never seen");
    EXPECT_EQ(reply.get().error, IconSourceError::cancelled());
    server.waitUntilIdle();
    EXPECT_EQ(server.inFlightCount(), 0u);
}

TEST_F(IconSourceServerTest, AFinishedRequestLeavesANewerOneOfTheSameIdentifierRegistered)
{
    auto quick = start("R", WireCall::details(IconID {"sleep-30"}));
    // Takes over the entry "R" while the first request is still running. The first one must still
    // finish with its own answer, and its completion must not remove an entry that now belongs to
    // the second.
    auto waiting = start("R", WireCall::details(IconID {"wait-for-cancel"}));
    EXPECT_FALSE(quick.get().error);
    // The reply comes just before the first request's completion; give that time to run.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(server.isInFlight("R"));
    server.cancel("R");
    // Had the first request's completion removed the entry, this cancel would reach nothing and the
    // second request would run on.
    EXPECT_FALSE(server.isInFlight("R"));
    EXPECT_EQ(waiting.get().error, IconSourceError::cancelled());
}

} // namespace
} // namespace KQIconSourceContract
