// The script worker given a socket whose other end is no honest editor: it says on its standard
// error what went wrong and ends with a failure, where an editor closing the socket between frames
// is the usual, silent end.
#include "support/TemporaryDirectory.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Where the worker finds its socket, and the largest frame it takes.
constexpr int workerSocket = 3;
constexpr std::size_t largestFrameBytes = 16 * 1024 * 1024;

struct WorkerEnd {
    int status = -1;
    std::string errors;
};

// Starts the worker with `socket` as its descriptor 3, lets `speak` talk to it through `peer`
// (-1 for none), closes the peer and waits for the worker to end, for ten seconds at most.
WorkerEnd runWorkerAgainst(int socket, int peer, const std::function<void(int)>& speak)
{
    static const OrvaneTestSupport::TemporaryDirectory logs;
    const auto log = logs / "worker-stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, socket, workerSocket);
    posix_spawn_file_actions_addopen(
        &actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = ORVANE_SCRIPT_WORKER;
    char* arguments[] = {program.data(), nullptr};
    pid_t child = 0;
    WorkerEnd end;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(socket);
    if (spawned != 0) {
        if (peer >= 0)
            ::close(peer);
        return end;
    }
    if (peer >= 0) {
        speak(peer);
        ::close(peer);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            end.errors = "still running after 10 s";
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream errors(log);
    end.errors.assign(std::istreambuf_iterator<char>(errors), {});
    return end;
}

void sendBytes(int peer, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += static_cast<std::size_t>(count);
    }
}

std::string lengthOf(std::uint32_t length)
{
    return {static_cast<char>(length & 0xff), static_cast<char>((length >> 8) & 0xff),
        static_cast<char>((length >> 16) & 0xff), static_cast<char>((length >> 24) & 0xff)};
}

std::string frameOf(const std::string& body)
{
    return lengthOf(static_cast<std::uint32_t>(body.size())) + body;
}

} // namespace

TEST(ScriptWorkerPeerTest, AHostileOrBrokenPeerIsSaidAndEndsTheWorkerWithAFailure)
{
    // An array in an array… a frame's whole size deep, around one null.
    const std::size_t nestedBytes = largestFrameBytes;
    const std::string nested = std::string(nestedBytes - 1, '\x81') + '\xf6';
    struct Case {
        const char* what;
        std::string sent;
        const char* said;
    };
    const Case cases[] = {
        {"garbage", frameOf("\xff\xfe\xfd garbage"), "isn't CBOR"},
        {"a 4 GiB length", lengthOf(0xffffffffu) + "rest", "says it holds 4294967295 bytes"},
        {"a 16 MiB nested frame", frameOf(nested), "nested more than 100 deep"},
        {"a frame cut short", lengthOf(100) + "0123456789", "closed after 10 of a frame's 100 bytes"},
        {"a length cut short", "\x05\x00", "closed within a frame's length"},
        {"a value that is no request", frameOf("\x18\x2a"), "isn't a request"},
        {"a request of no kind",
            frameOf("\xa1\x63"
                    "who\xf6"),
            "neither a setup nor a script"},
    };
    for (const auto& test : cases) {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        const auto end = runWorkerAgainst(pair[1], pair[0], [&](int peer) { sendBytes(peer, test.sent); });
        EXPECT_EQ(end.status, 3) << test.what << ": " << end.errors;
        EXPECT_TRUE(end.errors.starts_with("orvane-script-worker: ")) << test.what << ": " << end.errors;
        EXPECT_NE(end.errors.find(test.said), std::string::npos) << test.what << ": " << end.errors;
    }

    // The editor closing its end before anything is the usual end: nothing said, no failure.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const auto closed = runWorkerAgainst(pair[1], pair[0], [](int) {});
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(closed.errors, "");
}

TEST(ScriptWorkerPeerTest, AListeningSocketIsNoEditor)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = (folder / "s").string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 1), 0);
    const auto end = runWorkerAgainst(listening, -1, {});
    EXPECT_NE(end.status, 0) << end.errors;
    EXPECT_NE(end.errors.find("listens for connections"), std::string::npos) << end.errors;
}
