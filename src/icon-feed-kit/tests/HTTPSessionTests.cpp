// Transfers against the loopback server: status and body as served, a cached answer revalidated
// with its ETag, a failure of the transport as a network error, cancellation while the server
// holds the answer back, and servers that misbehave (drip, endless or huge bodies, silence,
// redirects away) failing within the session's limits of time and size.
#include "icon-feed-kit/HTTPSession.h"
#include "icon-source-contract/NetworkError.h"
#include "support/LoopbackHTTPServer.h"
#include "support/PeakResidentMemory.h"
#include "support/QtCoreForTests.h"
#include "support/TemporaryDirectory.h"

#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <zlib.h>

namespace {

using KQIconFeedKit::HTTPSession;
using KQIconFeedKit::HTTPSessionConfiguration;
using OrvaneTestSupport::LoopbackHTTPServer;
using OrvaneTestSupport::LoopbackMisbehaviour;
using OrvaneTestSupport::LoopbackRequest;
using OrvaneTestSupport::LoopbackResponse;

// The gzip of `mebibytes` MiB of blanks, made without compressing them all: after a full flush
// each further MiB deflates to the same bytes, about a thousand of them.
std::string gzipOfBlanks(int mebibytes)
{
    const std::string chunk(1 << 20, ' ');
    z_stream stream {};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const auto deflated = [&](const std::string& in, int flush) {
        std::string out(in.size() / 100 + 4096, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<uInt>(in.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, flush);
        out.resize(out.size() - stream.avail_out);
        return out;
    };
    const std::string first = deflated(chunk, Z_FULL_FLUSH);
    const std::string next = deflated(chunk, Z_FULL_FLUSH);
    const std::string end = deflated({}, Z_FINISH);
    deflateEnd(&stream);
    const uLong chunkCRC
        = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    uLong crc = chunkCRC;
    std::string gzip("\x1f\x8b\x08\0\0\0\0\0\0\xff", 10);
    gzip += first;
    for (int index = 1; index < mebibytes; ++index) {
        gzip += next;
        crc = crc32_combine(crc, chunkCRC, chunk.size());
    }
    gzip += end;
    const std::uint32_t size = static_cast<std::uint32_t>(static_cast<std::uint64_t>(mebibytes) << 20);
    for (const std::uint32_t word : {static_cast<std::uint32_t>(crc), size}) {
        for (int shift = 0; shift < 32; shift += 8)
            gzip += static_cast<char>((word >> shift) & 0xff);
    }
    return gzip;
}

class HTTPSessionTest : public ::testing::Test {
protected:
    HTTPSessionTest() { OrvaneTestSupport::ensureQtCoreApplication(); }
};

TEST_F(HTTPSessionTest, AnswersCarryStatusAndBodyAndTheConfiguredHeaders)
{
    LoopbackHTTPServer server([](const LoopbackRequest& request) {
        if (request.path == "/missing")
            return LoopbackResponse::text(404, "gone");
        return LoopbackResponse::text(200, "accept=" + request.header("accept"));
    });
    HTTPSessionConfiguration configuration;
    configuration.headers = {{"Accept", "application/json, image/svg+xml"}};
    HTTPSession session(configuration);

    const auto found = session.get(server.baseURL() + "/here");
    EXPECT_TRUE(found.isHTTP);
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(std::string(found.body.begin(), found.body.end()), "accept=application/json, image/svg+xml");

    // A status outside 2xx is an answer, not a failure: the callers decide what it means.
    const auto missing = session.get(server.baseURL() + "/missing");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(std::string(missing.body.begin(), missing.body.end()), "gone");
}

TEST_F(HTTPSessionTest, TheDiskCacheRevalidatesWithTheETagAndServesTheKeptBody)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto root = folder.path() / "served";
    std::filesystem::create_directories(root);
    {
        std::ofstream(root / "catalog.json") << R"({"icons": []})";
    }
    LoopbackHTTPServer server([&](const LoopbackRequest& request) {
        return LoopbackHTTPServer::file(root, request, "application/json");
    });
    HTTPSessionConfiguration configuration;
    configuration.diskCacheFolder = folder.path() / "cache";
    configuration.diskCacheBytes = 1 << 20;
    HTTPSession session(configuration);

    const auto first = session.get(server.baseURL() + "/catalog.json");
    const auto second = session.get(server.baseURL() + "/catalog.json");
    EXPECT_EQ(first.body, second.body);
    EXPECT_EQ(second.status, 200);
    EXPECT_TRUE(second.fromCache);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].header("if-none-match").empty());
    EXPECT_FALSE(requests[1].header("if-none-match").empty());

    // Without a cache nothing is kept: the same request goes out plain again.
    HTTPSession fresh;
    const auto plain = fresh.get(server.baseURL() + "/catalog.json");
    EXPECT_FALSE(plain.fromCache);
    EXPECT_TRUE(server.requests().back().header("if-none-match").empty());
}

TEST_F(HTTPSessionTest, AFailedTransportAndAnInvalidAddressAreNetworkErrors)
{
    int closedPort = 0;
    {
        LoopbackHTTPServer gone([](const LoopbackRequest&) { return LoopbackResponse::text(200, ""); });
        closedPort = gone.port();
    }
    HTTPSession session;
    EXPECT_THROW(session.get("http://127.0.0.1:" + std::to_string(closedPort) + "/x"),
        KQIconSourceContract::NetworkError);
    EXPECT_THROW(session.get("not a url"), KQIconSourceContract::NetworkError);
}

TEST_F(HTTPSessionTest, CancellingWhileTheServerHoldsTheAnswerStopsTheWaitAtOnce)
{
    LoopbackHTTPServer server([](const LoopbackRequest&) {
        auto response = LoopbackResponse::text(200, "late");
        response.hold = true;
        return response;
    });
    HTTPSession session;
    platform::CancellationSource cancellation;
    auto waiting = std::async(std::launch::async, [&] {
        try {
            session.get(server.baseURL() + "/slow", cancellation.token());
            return std::string("answered");
        } catch (const platform::CancellationError&) {
            return std::string("cancelled");
        }
    });
    for (int attempt = 0; attempt < 200 && server.held() == 0; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.held(), 1);
    cancellation.cancel();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(waiting.get(), "cancelled");
    server.releaseHeld();
}

// The transfer's failure message, or "answered".
std::string failureOf(HTTPSession& session, const std::string& url, std::int64_t maximumBodyBytes = 0)
{
    try {
        session.get(url, {}, maximumBodyBytes);
        return "answered";
    } catch (const KQIconSourceContract::NetworkError& error) {
        return error.what();
    }
}

TEST_F(HTTPSessionTest, AMisbehavingServerFailsTheRequestWithinTheSessionsLimits)
{
    constexpr std::uint64_t fourGiB = 4ULL << 30;
    // 32 KiB of gzip that expands to 32 MiB of JSON.
    std::string bomb;
    {
        std::ifstream in(ORVANE_MODULE_TEST_DIR "/fixtures/bomb-32MiB.json.gz", std::ios::binary);
        bomb.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bomb.size(), 30'000u);
    // 1 MB that expands to 1 GiB, and a small answer that is honestly gzipped.
    const std::string gigabyteBomb = gzipOfBlanks(1024);
    ASSERT_LT(gigabyteBomb.size(), 1'100'000u);
    const std::string small = gzipOfBlanks(1);
    LoopbackHTTPServer server([bomb, gigabyteBomb, small](const LoopbackRequest& request) {
        auto response = LoopbackResponse::text(200, std::string(100, 'x'));
        if (request.path == "/bomb" || request.path == "/gigabyte-bomb" || request.path == "/small"
            || request.path == "/broken") {
            const std::string& body = request.path == "/bomb" ? bomb
                : request.path == "/gigabyte-bomb"            ? gigabyteBomb
                : request.path == "/small"                    ? small
                                                              : small.substr(0, small.size() / 2);
            response = LoopbackResponse::text(200, body, "application/json");
            response.headers.emplace_back("Content-Encoding", "gzip");
        } else if (request.path == "/drip") {
            response.misbehaviour = LoopbackMisbehaviour::drip;
            response.dripInterval = std::chrono::milliseconds(200);
        } else if (request.path == "/endless") {
            response.misbehaviour = LoopbackMisbehaviour::endlessBody;
        } else if (request.path == "/declared" || request.path == "/honest") {
            // Declared up front, or only found out as the bytes arrive (an answer with no length).
            response.misbehaviour = request.path == "/declared" ? LoopbackMisbehaviour::declaredLength
                                                                : LoopbackMisbehaviour::endlessBody;
            response.declaredLength = fourGiB;
        } else if (request.path == "/truncated") {
            response.misbehaviour = LoopbackMisbehaviour::truncated;
            response.declaredLength = 1000;
        } else if (request.path == "/silent") {
            response.misbehaviour = LoopbackMisbehaviour::silence;
        }
        return response;
    });
    HTTPSessionConfiguration configuration;
    configuration.transferTimeoutSeconds = 0.5;
    configuration.requestDeadlineSeconds = 1.5;
    configuration.maximumBodyBytes = 4 << 20;
    HTTPSession session(configuration);

    struct Case {
        const char* path;
        std::int64_t maximumBodyBytes;
        const char* failure;
    };
    const Case cases[] = {
        {"/drip", 0, "The server did not finish its answer within 1.5 seconds."},
        {"/endless", 0, "The server's answer is larger than 4 MiB."},
        {"/declared", 0, "The server's answer is larger than 4 MiB."},
        {"/honest", 1 << 20, "The server's answer is larger than 1 MiB."},
        {"/silent", 0, "The server did not answer for 0.5 seconds."},
        // A compressed answer is measured as it expands, and stops as soon as it passes the limit.
        {"/bomb", 0, "The server's answer is larger than 4 MiB."},
        {"/gigabyte-bomb", 0, "The server's answer is larger than 4 MiB."},
        {"/gigabyte-bomb", 1 << 20, "The server's answer is larger than 1 MiB."},
        {"/broken", 0, "The server's answer was cut short or damaged (Decompression failed)."},
        {"/truncated", 0, "The server's answer was cut short or damaged (Connection closed)."},
        // A request may only tighten the session's limit.
        {"/endless", 64 << 20, "The server's answer is larger than 4 MiB."},
    };
    for (const auto& test : cases) {
        OrvaneTestSupport::PeakResidentMemory memory;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(failureOf(session, server.baseURL() + test.path, test.maximumBodyBytes), test.failure)
            << test.path;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << test.path;
        EXPECT_LT(memory.peakKiB(), 1L << 20) << test.path;
    }
    // Within the limits the same server answers, compressed or not.
    EXPECT_EQ(failureOf(session, server.baseURL() + "/plain"), "answered");
    const auto decoded = session.get(server.baseURL() + "/small");
    EXPECT_EQ(decoded.body, platform::Data(1 << 20, ' '));
}

TEST_F(HTTPSessionTest, ARedirectToAnotherHostIsRefusedBeforeItIsFollowed)
{
    LoopbackHTTPServer elsewhere(
        [](const LoopbackRequest&) { return LoopbackResponse::text(200, "elsewhere"); });
    const std::string away = elsewhere.baseURL();
    LoopbackHTTPServer server([away](const LoopbackRequest& request) {
        LoopbackResponse response = LoopbackResponse::text(302, "moved");
        response.headers.emplace_back("Location", away + "/stolen" + request.path);
        return response;
    });
    HTTPSession session;
    // Another port of the same address is another server.
    for (const char* path : {"/catalog.json", "/icon.svg"})
        EXPECT_EQ(failureOf(session, server.baseURL() + path),
            "The server redirected the request to another host (" + away.substr(7) + ").");
    EXPECT_TRUE(elsewhere.requests().empty());
    EXPECT_EQ(server.requests().size(), 2u);
}

// A hop of a redirect loop: "/loop" goes to "/loop/1" and each hop to the next, so that the server
// can tell how far the client followed it.
LoopbackResponse redirectLoopHop(const LoopbackRequest& request)
{
    const std::string hop = request.path == "/loop" ? "0" : request.path.substr(std::string("/loop/").size());
    LoopbackResponse response = LoopbackResponse::text(302, "moved");
    response.headers.emplace_back("Location", "/loop/" + std::to_string(std::stoi(hop) + 1));
    return response;
}

TEST_F(HTTPSessionTest, RedirectsWithinTheHostAreFollowedUpToTheHopLimit)
{
    LoopbackHTTPServer server([](const LoopbackRequest& request) {
        if (request.path == "/answer")
            return LoopbackResponse::text(200, "here");
        // "/moved" goes to the answer, and "/loop" round the redirect loop.
        if (request.path == "/moved") {
            LoopbackResponse response = LoopbackResponse::text(302, "moved");
            response.headers.emplace_back("Location", "/answer");
            return response;
        }
        return redirectLoopHop(request);
    });
    HTTPSession session;
    EXPECT_EQ(session.get(server.baseURL() + "/moved").status, 200);
    // A loop ends within the hop limit, as a failure or as an answer that is not the body.
    try {
        EXPECT_NE(session.get(server.baseURL() + "/loop").status, 200);
    } catch (const KQIconSourceContract::NetworkError& error) {
        EXPECT_EQ(std::string(error.what()), "The server redirected the request more than 5 times.");
    }
    // The first request, then at most the five redirects it may follow: the sixth hop is never
    // asked for (Qt's own count, which backs ours up, would ask for it). Counted by hop, since
    // Qt's transport at times sends a hop again on a new connection (the server closes each one
    // after its answer), on a loaded machine several times.
    EXPECT_GE(server.count("/loop/1"), 1);
    EXPECT_EQ(server.count("/loop/6"), 0);
}

TEST_F(HTTPSessionTest, RedirectChainsLeaveNothingOfTheirTransportBehindTheSession)
{
    // Chains that run into the hop limit, each in a session of its own that ends with it: what the
    // transport kept for each hop must go with its session (the leak checker of the sanitized
    // build reads that at exit). Once in a hundred chains or so, following the redirects inside Qt
    // left a hop's connection behind.
    LoopbackHTTPServer server(redirectLoopHop);
    for (int chain = 0; chain < 120; ++chain) {
        HTTPSession session;
        try {
            EXPECT_NE(session.get(server.baseURL() + "/loop").status, 200);
        } catch (const KQIconSourceContract::NetworkError& error) {
            EXPECT_EQ(std::string(error.what()), "The server redirected the request more than 5 times.");
        }
    }
    EXPECT_EQ(server.count("/loop/6"), 0);
}

} // namespace
