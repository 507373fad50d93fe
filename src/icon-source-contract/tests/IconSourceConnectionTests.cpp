/*
 * Exercises the host's side of an icon-source connection against three kinds of peer: the fake
 * provider served on a thread of this process, a scripted peer that writes raw reply frames, and
 * real child processes. A SocketTransport is made over a socket pair or by launching a program,
 * the handshake turns it into a connection, and calls on that connection block until a reply, a
 * cancellation or the loss of the peer ends them. Tests that need a call to be under way start it
 * with std::async and sleep briefly before acting on it. The two in-process helpers invalidate
 * their transport before joining their thread, an order that has to be kept.
 */
#include "icon-source-contract/FramedSocket.h"
#include "icon-source-contract/IconSourceConnection.h"
#include "icon-source-contract/IconSourceServer.h"
#include "icon-source-contract/RequestEnvelope.h"
#include "icon-source-contract/ResponseEnvelope.h"
#include "icon-source-contract/SocketTransport.h"
#include "icon-source-contract/testing/FakeIconSourceProvider.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace KQIconSourceContract {
namespace {

using namespace std::chrono_literals;

// Runs the call and hands back the contract error carried by the IconSourceFailure it throws. An
// exception of another type passes through to the test, so decoding and cancellation errors are
// checked with EXPECT_THROW instead.
IconSourceError failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const IconSourceFailure& failure) {
        return failure.error();
    }
    // Non-fatal on purpose of the language: a fatal gtest assertion returns without a value and
    // cannot be used in a function that has to return one. The default error that follows lets the
    // caller's own comparison run.
    ADD_FAILURE() << "the call did not fail with an icon-source error";
    return {};
}

// The host's end of a socket whose other end is served by the fake provider on a thread.
struct InProcessSource {
    // Shared with the serving thread, and asked directly by tests for the answers they expect over
    // the socket.
    std::shared_ptr<testing::FakeIconSourceProvider> provider
        = std::make_shared<testing::FakeIconSourceProvider>();
    std::thread serverThread;
    std::shared_ptr<SocketTransport> transport;
    // Atomic because the transport may run its callback on another thread than the one that reads
    // the count.
    std::atomic<int> interruptions {0};

    InProcessSource()
    {
        auto [hostEnd, serverEnd] = makeSocketPair();
        // The init-capture copies the shared pointer, so the thread holds its own share of the
        // provider and does not reach through this half-built object.
        serverThread = std::thread(
            [provider = provider, serverEnd] { serveIconSource(provider, serverEnd, "/in/process"); });
        // The callback keeps `this`, so the transport must be closed before the counter goes away;
        // the destructor sees to that.
        transport = std::make_shared<SocketTransport>(hostEnd, [this] { ++interruptions; });
    }
    ~InProcessSource()
    {
        // Has to come before the join. The thread is serving the other end of this socket, and
        // joining it while the host's end is still open could block for ever.
        transport->invalidate();
        serverThread.join();
    }
};

// A peer that answers each perform frame with whatever the test says and keeps the cancel
// messages it receives.
struct ScriptedPeer {
    using Answer = std::function<std::optional<WireFrame>(const RequestEnvelope&, std::uint32_t callID)>;

    // Used by the peer's thread to receive and send, and by the destructor to shut the socket
    // down, so it must exist before the thread starts.
    std::unique_ptr<FramedSocket> socket;
    std::shared_ptr<SocketTransport> transport;
    std::thread thread;
    // Guards `cancelled`, `requestIDs` and `callIDs`, which the peer's thread fills. A test that
    // reads them while the peer is alive has to take it too.
    std::mutex mutex;
    std::vector<std::string> cancelled;
    std::vector<std::string> requestIDs;
    // Request identifier to the call number of its frame. This peer takes just the request
    // identifier from a cancel message, but a reply must carry the call number, so the pair is
    // kept from when the request came in.
    std::map<std::string, std::uint32_t> callIDs;
    // Answers a cancelled request with a `cancelled` reply, as a provider that stops would.
    bool repliesToCancels = false;
    std::atomic<int> interruptions {0};

    explicit ScriptedPeer(Answer answer, bool repliesToCancels = false)
        : repliesToCancels(repliesToCancels)
    {
        auto [hostEnd, peerEnd] = makeSocketPair();
        socket = std::make_unique<FramedSocket>(peerEnd);
        thread = std::thread([this, answer = std::move(answer)] {
            // Runs until receive() yields no frame, which is how the thread ends when the socket
            // is closed.
            while (auto frame = socket->receive()) {
                if (frame->kind == WireFrame::Kind::cancel) {
                    std::lock_guard lock(mutex);
                    std::string requestID(platform::stringView(frame->body));
                    cancelled.push_back(requestID);
                    // `this->` is needed because the plain name would mean the constructor's
                    // parameter, which the lambda does not capture. The contains() check keeps
                    // operator[] from inserting call number 0 for a request that was never seen.
                    if (this->repliesToCancels && callIDs.contains(requestID))
                        socket->send(envelopeReply(
                            callIDs[requestID], {1, std::nullopt, IconSourceError::cancelled()}));
                    continue;
                }
                auto request = decodeDocument<RequestEnvelope>(frame->body);
                {
                    // The identifiers are recorded before the answer is sent, so a caller that has
                    // its reply can count on finding its request in the list. The block ends the
                    // lock before answer() runs, so a scripted answer is free to use the peer's
                    // records.
                    std::lock_guard lock(mutex);
                    requestIDs.push_back(request.requestID);
                    callIDs[request.requestID] = frame->callID;
                }
                // An empty answer sends nothing and leaves the call pending on the host's side,
                // which is how tests hold a call open.
                if (auto reply = answer(request, frame->callID))
                    socket->send(*reply);
            }
        });
        transport = std::make_shared<SocketTransport>(hostEnd, [this] { ++interruptions; });
    }
    ~ScriptedPeer()
    {
        transport->invalidate();
        // Ends the receive loop from this side as well, so the join below has a thread that can
        // finish.
        socket->shutdown();
        thread.join();
    }

    // An envelope travels with the status `bytes` even when it holds an error: that status speaks
    // of the frame's body, not of whether the call succeeded.
    static WireFrame envelopeReply(std::uint32_t callID, const ResponseEnvelope& envelope)
    {
        return WireFrame::reply(callID, WireFrame::ReplyStatus::bytes, encodeDocument(envelope));
    }
    static WireFrame handshakeReply(std::uint32_t callID, std::int64_t version)
    {
        // Encoded twice: the handshake reply becomes the payload bytes of an envelope, and the
        // envelope is then encoded as the frame's body. The version given by the test goes into
        // the inner reply, while the envelope's own version stays 1.
        HandshakeReply reply {version, testing::FakeIconSourceProvider().descriptor(), std::nullopt};
        return envelopeReply(callID, {1, encodeDocument(reply), std::nullopt});
    }
};

// Most expected values are taken from the same provider object by a direct call, so a difference
// points at the encoding, the socket or the decoding between the two.
TEST(IconSourceConnection, CallsOverASocketPairReturnTheProvidersAnswers)
{
    InProcessSource source;
    auto connection = IconSourceConnection::handshake(source.transport);
    EXPECT_EQ(connection->descriptor(), source.provider->descriptor());
    EXPECT_EQ(connection->extensionBundlePath(), "/in/process");
    EXPECT_EQ(connection->negotiatedVersion(), 1);

    platform::CancellationToken none;
    EXPECT_EQ(connection->categories(std::nullopt, none), source.provider->categories(std::nullopt, none));
    EXPECT_TRUE(connection->categories(IconCategoryID {"all"}, none).empty());
    IconQuery query {"star", std::nullopt, std::nullopt, 3, std::nullopt};
    EXPECT_EQ(connection->icons(query, none), source.provider->icons(query, none));
    EXPECT_EQ(connection->thumbnail(IconID {"x"}, {{40, 34}, 2}, none), IconRendition::systemSymbol("x"));
    EXPECT_EQ(connection->details(IconID {"x"}, none).author, "Fake Author");
    EXPECT_EQ(connection->importData(IconID {"x"}, none), source.provider->importData(IconID {"x"}, none));
    // The error is raised on the provider's side and must arrive with its icon identifier intact,
    // not merely as some failure.
    EXPECT_EQ(failureOf([&] { connection->details(IconID {"missing"}, none); }),
        IconSourceError::iconNotFound({"missing"}));
    // A size that could not be sent or cached fails before it is sent.
    EXPECT_EQ(failureOf([&] {
        // JSON has no way to write NaN, and NaN does not equal even itself, so it would not work
        // as part of a key either. Just the kind of the error is compared, which leaves the
        // wording free.
        connection->thumbnail(IconID {"x"}, {{std::nan(""), 1}, 1}, none);
    }).kind,
        IconSourceError::Kind::providerFailure);
}

TEST(IconSourceConnection, ConcurrentCallsEachGetTheirOwnReply)
{
    InProcessSource source;
    auto connection = IconSourceConnection::handshake(source.transport);
    std::vector<std::future<IconDetails>> calls;
    for (int index = 0; index < 8; ++index) {
        // `index` is captured by value because the loop changes it while the calls start; the
        // connection is shared by reference, which is the point of the test. The calls ask for
        // sleep-50 to sleep-57, and as the title repeats the identifier, a reply handed to the
        // wrong caller shows up as a wrong title.
        calls.push_back(std::async(std::launch::async,
            [&, index] { return connection->details(IconID {"sleep-" + std::to_string(50 + index)}, {}); }));
    }
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(calls[index].get().title, "sleep-" + std::to_string(50 + index));
}

TEST(IconSourceConnection, CancellingTheCallerReachesTheServer)
{
    InProcessSource source;
    auto connection = IconSourceConnection::handshake(source.transport);

    platform::CancellationSource cancellation;
    auto call = std::async(
        std::launch::async, [&] { connection->details(IconID {"wait-for-cancel"}, cancellation.token()); });
    // Gives the request time to reach the provider, so that the cancellation meets a running call.
    // Cancelling before the call begins is a different case, covered at the end of this test.
    std::this_thread::sleep_for(50ms);
    cancellation.cancel();
    EXPECT_THROW(call.get(), platform::CancellationError);

    // A provider that answers in spite of the cancellation is heard.
    platform::CancellationSource second;
    // Here the lambda returns the details, since the call is expected to succeed: a cancellation
    // asks the provider to stop, and an answer that still arrives in time wins over it.
    auto answered = std::async(
        std::launch::async, [&] { return connection->details(IconID {"ignore-cancel"}, second.token()); });
    std::this_thread::sleep_for(50ms);
    second.cancel();
    EXPECT_EQ(answered.get().title, "ignore-cancel");

    platform::CancellationSource already;
    already.cancel();
    // A token that was cancelled before the call starts does not by itself make the call fail; the
    // provider's answer is returned as usual.
    EXPECT_EQ(connection->details(IconID {"sleep-1"}, already.token()).title, "sleep-1");
}

TEST(IconSourceConnection, CancelMessagesNameTheirOwnCall)
{
    // Answers the handshake and holds anything else, so the call under test can end only through
    // its cancellation. The `true` makes the peer reply to the cancel message.
    ScriptedPeer peer(
        [](const RequestEnvelope& request, std::uint32_t callID) -> std::optional<WireFrame> {
            if (request.call.kind == WireCall::Kind::handshake)
                return ScriptedPeer::handshakeReply(callID, 1);
            return std::nullopt;
        },
        true);
    auto connection = IconSourceConnection::handshake(peer.transport);
    platform::CancellationSource cancellation;
    auto call
        = std::async(std::launch::async, [&] { connection->details(IconID {"held"}, cancellation.token()); });
    std::this_thread::sleep_for(30ms);
    cancellation.cancel();
    // The peer replies with the contract's `cancelled` error, yet the caller sees the platform's
    // CancellationError and not an IconSourceFailure.
    EXPECT_THROW(call.get(), platform::CancellationError);
    std::lock_guard lock(peer.mutex);
    // Fatal, because the lines below index both entries: the handshake first, then the held call.
    // The handshake has an identifier of its own, and the last check proves that the cancel named
    // the second request and was sent once.
    ASSERT_EQ(peer.requestIDs.size(), 2u);
    EXPECT_NE(peer.requestIDs[0], peer.requestIDs[1]);
    EXPECT_EQ(peer.requestIDs[1].size(), 36u);
    EXPECT_EQ(peer.cancelled, std::vector<std::string> {peer.requestIDs[1]});
}

TEST(IconSourceConnection, HandshakeVersionsBelowOneAreRefused)
{
    for (std::int64_t version : {0, 1, 2}) {
        // A new peer for each version, because a refused handshake leaves its transport closed.
        // This peer answers any request as if it were a handshake.
        ScriptedPeer peer(
            [version](const RequestEnvelope&, std::uint32_t callID) -> std::optional<WireFrame> {
                return ScriptedPeer::handshakeReply(callID, version);
            });
        if (version < 1) {
            // The first number is the source's version and the second the host's, so a source that
            // claims 0 gives (0, 1).
            EXPECT_EQ(failureOf([&] { IconSourceConnection::handshake(peer.transport); }),
                IconSourceError::incompatibleContract(0, 1));
            // The transport is closed: nothing more can be sent.
            EXPECT_THROW(peer.transport->perform({}).get(), IconSourceFailure);
        } else {
            // Versions 1 and 2 both settle on 1: a source newer than the host is accepted and
            // spoken to in the host's version.
            EXPECT_EQ(IconSourceConnection::handshake(peer.transport)->negotiatedVersion(), 1);
        }
    }
}

TEST(IconSourceConnection, OddRepliesFailTheCallAsTheContractSays)
{
    // The icon's name picks the reply, so one connection goes through all the cases in turn. That
    // also shows that none of the earlier odd replies closes it, since the later cases still get
    // their own errors.
    ScriptedPeer peer([](const RequestEnvelope& request, std::uint32_t callID) -> std::optional<WireFrame> {
        if (request.call.kind == WireCall::Kind::handshake)
            return ScriptedPeer::handshakeReply(callID, 1);
        const std::string& name = request.call.iconID.rawValue;
        if (name == "nothing")
            return WireFrame::reply(callID, WireFrame::ReplyStatus::nothing, {});
        if (name == "error text")
            return WireFrame::reply(
                callID, WireFrame::ReplyStatus::errorText, platform::dataFromString("refused"));
        if (name == "empty")
            return ScriptedPeer::envelopeReply(callID, {1, std::nullopt, std::nullopt});
        // With both a payload and an error present, the error decides the outcome.
        if (name == "both")
            return ScriptedPeer::envelopeReply(
                callID, {1, platform::dataFromString("{}"), IconSourceError::network("x")});
        // The envelope is sound and the payload is valid JSON, but it is an array where the
        // details of an icon are expected. It therefore fails one step later than the last reply
        // below, whose bytes cannot be read as an envelope at all.
        if (name == "bad payload")
            return ScriptedPeer::envelopeReply(callID, {1, platform::dataFromString("[1]"), std::nullopt});
        return WireFrame::reply(callID, WireFrame::ReplyStatus::bytes, platform::dataFromString("not json"));
    });
    auto connection = IconSourceConnection::handshake(peer.transport);
    // Builds a callable for failureOf(). `name` is copied into the inner lambda because the outer
    // one's parameter is gone by the time the call runs.
    auto details
        = [&](const char* name) { return [&connection, name] { connection->details(IconID {name}, {}); }; };
    EXPECT_EQ(failureOf(details("nothing")), IconSourceError::connectionFailed("The source sent no reply."));
    EXPECT_EQ(failureOf(details("error text")), IconSourceError::connectionFailed("refused"));
    EXPECT_EQ(
        failureOf(details("empty")), IconSourceError::providerFailure("The source sent an empty reply."));
    EXPECT_EQ(failureOf(details("both")), IconSourceError::network("x"));
    // Unreadable replies surface as ContractDecodingError, so failureOf() is not used for these
    // two.
    EXPECT_THROW(connection->details(IconID {"bad payload"}, {}), ContractDecodingError);
    EXPECT_THROW(connection->details(IconID {"garbage"}, {}), ContractDecodingError);
}

TEST(IconSourceConnection, AMalformedFrameClosesTheConnectionAndFailsEveryPendingCall)
{
    // Declared before the peer so that it is destroyed after it: the peer's thread increments this
    // and is joined in the peer's destructor.
    std::atomic<int> held {0};
    ScriptedPeer peer([&](const RequestEnvelope& request, std::uint32_t callID) -> std::optional<WireFrame> {
        if (request.call.kind == WireCall::Kind::handshake)
            return ScriptedPeer::handshakeReply(callID, 1);
        // The first two calls count 1 and 2 and get no reply; the third counts 3 and gets the
        // malformed frame, when the other two are already waiting.
        if (++held < 3)
            return std::nullopt;
        // A reply without its status byte.
        return WireFrame {WireFrame::Kind::reply, callID, {}};
    });
    auto connection = IconSourceConnection::handshake(peer.transport);
    std::vector<std::future<IconSourceError>> calls;
    for (int index = 0; index < 3; ++index) {
        calls.push_back(std::async(
            std::launch::async, [&] { return failureOf([&] { connection->details(IconID {"a"}, {}); }); }));
        std::this_thread::sleep_for(20ms);
    }
    for (auto& call : calls)
        EXPECT_EQ(call.get().kind, IconSourceError::Kind::connectionFailed);
    // Reported once for the lost connection, not once for each of the three calls that failed with
    // it.
    EXPECT_EQ(peer.interruptions, 1);
    EXPECT_EQ(failureOf([&] { connection->details(IconID {"a"}, {}); }).kind,
        IconSourceError::Kind::connectionFailed);
}

TEST(IconSourceConnection, AfterInvalidateTheDescriptorRemainsAndCallsFail)
{
    InProcessSource source;
    auto connection = IconSourceConnection::handshake(source.transport);
    connection->invalidate();
    // The descriptor was received with the handshake and is kept by the connection, so reading it
    // needs no open socket.
    EXPECT_EQ(connection->descriptor().displayName, "Fake Source");
    EXPECT_EQ(failureOf([&] { connection->details(IconID {"x"}, {}); }).kind,
        IconSourceError::Kind::connectionFailed);
    // Closing on purpose is not an interruption.
    EXPECT_EQ(source.interruptions, 0);
}

// The path is a macro that the build has to define. The second field holds the program's
// arguments, empty for its normal behaviour; tests that want another one, such as "own-folder",
// build their own launch value.
const IconSourceLaunch fakeProgram {ORVANE_FAKE_ICON_SOURCE, {}};

TEST(IconSourceChildProcess, ACalledChildAnswersConcurrentlyAndHonoursCancellation)
{
    std::atomic<int> interruptions {0};
    auto connection = IconSourceConnection::connect(fakeProgram, [&] { ++interruptions; });
    EXPECT_EQ(connection->extensionBundlePath(), "/fake/bundle");
    // The query asks for two icons, and exactly two have to come back from the child.
    EXPECT_EQ(
        connection->icons({std::nullopt, std::nullopt, std::nullopt, 2, std::nullopt}, {}).icons.size(), 2u);

    std::vector<std::future<std::string>> calls;
    for (int index = 0; index < 6; ++index)
        calls.push_back(std::async(
            std::launch::async, [&] { return connection->details(IconID {"sleep-40"}, {}).title; }));
    for (auto& call : calls)
        EXPECT_EQ(call.get(), "sleep-40");

    platform::CancellationSource cancellation;
    auto cancelled = std::async(
        std::launch::async, [&] { connection->details(IconID {"wait-for-cancel"}, cancellation.token()); });
    std::this_thread::sleep_for(50ms);
    cancellation.cancel();
    EXPECT_THROW(cancelled.get(), platform::CancellationError);

    connection->invalidate();
    // Neither the cancelled call nor the deliberate close counts as an interruption.
    EXPECT_EQ(interruptions, 0);
}

TEST(IconSourceChildProcess, ACancelledCallReturnsWithinASecondWhateverTheProgramDoes)
{
    auto connection = IconSourceConnection::connect(fakeProgram, {});
    // Never answers, answers `cancelled`, answers late in spite of the cancel.
    for (const char* name : {"sleep-600000", "wait-for-cancel", "sleep-5000"}) {
        platform::CancellationSource cancellation;
        auto call = std::async(
            std::launch::async, [&] { connection->details(IconID {name}, cancellation.token()); });
        std::this_thread::sleep_for(50ms);
        // Taken before cancel(), so time spent inside cancel() counts towards the limit as well.
        const auto cancelled = std::chrono::steady_clock::now();
        cancellation.cancel();
        ASSERT_EQ(call.wait_for(1s), std::future_status::ready) << name;
        EXPECT_THROW(call.get(), platform::CancellationError) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 1s) << name;
    }
    // The connection still serves the calls that follow.
    EXPECT_EQ(connection->details(IconID {"sleep-1"}, {}).title, "sleep-1");
    connection->invalidate();
}

TEST(IconSourceChildProcess, AChildKilledMidCallFailsEveryPendingCall)
{
    for (bool killedFromOutside : {false, true}) {
        std::atomic<int> interruptions {0};
        // Launched as a transport first, rather than through connect(), because the test needs the
        // child's process identifier.
        auto transport = SocketTransport::launch(fakeProgram, [&] { ++interruptions; });
        auto connection = IconSourceConnection::handshake(transport);
        std::vector<std::future<IconSourceError>> pending;
        for (int index = 0; index < 3; ++index) {
            pending.push_back(std::async(std::launch::async,
                [&] { return failureOf([&] { connection->details(IconID {"wait-for-cancel"}, {}); }); }));
        }
        std::this_thread::sleep_for(100ms);
        // The two ways to die share the number 9: SIGKILL is signal 9, and the "abort" request
        // makes the program exit with status 9. The error text has to tell them apart. The call
        // that asks for "abort" is lost with the process too and fails with the same text as those
        // pending.
        if (killedFromOutside) {
            ::kill(*transport->childPID(), SIGKILL);
        } else {
            EXPECT_EQ(failureOf([&] { connection->details(IconID {"abort"}, {}); }),
                IconSourceError::connectionFailed("The icon source process exited (status 9)."));
        }
        for (auto& call : pending) {
            IconSourceError error = call.get();
            EXPECT_EQ(error.kind, IconSourceError::Kind::connectionFailed);
            EXPECT_EQ(error.text,
                killedFromOutside ? "The icon source process was killed by signal 9."
                                  : "The icon source process exited (status 9).");
        }
        EXPECT_EQ(interruptions, 1);
    }
}

// The program ends but a process it started keeps the socket open: the calls still fail at once
// with the program's exit, rather than when that process lets go of the socket.
TEST(IconSourceChildProcess, AProgramThatExitsWhileItsChildHoldsTheSocketFailsItsCalls)
{
    // Declared before the transport, whose callback refers to it.
    std::atomic<int> interruptions {0};
    // The shell starts a background `sleep 20` that inherits the socket, then exits with status 7
    // after 0.3 seconds. From then on the socket is still open but nobody will answer.
    auto transport = SocketTransport::launch(
        {"/bin/sh", {"-c", "sleep 20 > /dev/null 2>&1 & sleep 0.3; exit 7"}}, [&] { ++interruptions; });
    // Sent on the bare transport without a handshake, since a shell does not speak the contract;
    // the bytes themselves do not matter.
    auto call = transport->perform(platform::dataFromString("hello"));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(call.wait_for(3s), std::future_status::ready);
    // The exit comes at about 0.3 seconds and the socket would be released at about 20, so a
    // result within 2 seconds can only come from noticing the exit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(failureOf([&] { call.get(); }),
        IconSourceError::connectionFailed("The icon source process exited (status 7)."));
    EXPECT_EQ(interruptions, 1);
    transport->invalidate();
}

TEST(IconSourceChildProcess, TheProgramFindsItsSocketAndNamesItsFolder)
{
    // With this argument the program reports the folder it lies in, where it otherwise reports
    // "/fake/bundle".
    auto connection = IconSourceConnection::connect({ORVANE_FAKE_ICON_SOURCE, {"own-folder"}}, {});
    EXPECT_EQ(connection->extensionBundlePath(),
        std::filesystem::path(ORVANE_FAKE_ICON_SOURCE).parent_path().string());
    connection->invalidate();

    // Started without a socket, a program says so and ends.
    ::unsetenv(ipcDescriptorVariable);
    // Runs inside the test process, so the result is a return value and not an exit status. The
    // variable is removed first because this process might have inherited one; the change lasts
    // for the rest of the test run.
    EXPECT_EQ(runIconSourceExtension(std::make_shared<testing::FakeIconSourceProvider>(), std::nullopt), 2);
}

TEST(IconSourceChildProcess, AChildThatCrashesAtLaunchIsRetriedWithBackOff)
{
    std::vector<std::chrono::milliseconds> waits;
    // Three attempts, 100 ms before the second, and a function that records each wait instead of
    // sleeping, which keeps the test fast.
    LaunchRetryPolicy policy {3, 100ms, [&](std::chrono::milliseconds wait) { waits.push_back(wait); }};
    IconSourceError error = failureOf([&] {
        IconSourceConnection::connectWithRetry({ORVANE_FAKE_ICON_SOURCE, {"crash-at-launch"}}, {}, policy);
    });
    EXPECT_EQ(error, IconSourceError::connectionFailed("The icon source process exited (status 3)."));
    // Three attempts have two gaps between them, and the wait doubles from 100 to 200 ms. Nothing
    // is waited after the last failure, whose error is the one the caller gets.
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds> {100ms, 200ms}));

    // A program that cannot be started at all is retried the same way.
    waits.clear();
    EXPECT_THROW(IconSourceConnection::connectWithRetry({"/nonexistent/icon-source", {}}, {}, policy),
        std::runtime_error);
    EXPECT_EQ(waits.size(), 2u);
}

TEST(IconSourceChildProcess, AHandshakeThatNeverComesCanBeAbandoned)
{
    // A program that never answers: the handshake would wait for ever.
    platform::CancellationSource cancellation;
    // On its own thread because connect() blocks until the handshake is answered.
    auto connecting = std::async(std::launch::async, [&] {
        return IconSourceConnection::connect({"/bin/sleep", {"30"}}, {}, cancellation.token());
    });
    std::this_thread::sleep_for(50ms);
    cancellation.cancel();
    // Were the token ignored, the program's own end after 30 seconds would fail the handshake with
    // a connection error, and this expectation would not hold.
    EXPECT_THROW(connecting.get(), platform::CancellationError);
}

} // namespace
} // namespace KQIconSourceContract
