// A script worker that speaks its protocol badly, in the way $ORVANE_ROGUE_WORKER_MODE names, for
// the engine's tests of what an untrusted worker can do to the editor. It takes the editor's setup
// and request as the real worker does, then misbehaves. Whatever the mode, it gives up after a
// few seconds, so that an editor that waits for it ends its test late instead of never.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rogueDescriptor = 3;
constexpr unsigned rogueGiveUpSeconds = 6;

bool rogueWrite(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::send(rogueDescriptor, bytes, size, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool rogueRead(void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::recv(rogueDescriptor, bytes, size, 0);
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::vector<unsigned char> rogueHeader(std::uint32_t length)
{
    return {static_cast<unsigned char>(length & 0xff), static_cast<unsigned char>((length >> 8) & 0xff),
        static_cast<unsigned char>((length >> 16) & 0xff), static_cast<unsigned char>((length >> 24) & 0xff)};
}

bool rogueFrame(const std::vector<unsigned char>& body)
{
    const auto header = rogueHeader(static_cast<std::uint32_t>(body.size()));
    return rogueWrite(header.data(), header.size()) && rogueWrite(body.data(), body.size());
}

// Reads one frame of the editor's and forgets it.
bool rogueSkipFrame()
{
    unsigned char header[4];
    if (!rogueRead(header, sizeof header))
        return false;
    std::uint32_t length
        = header[0] | (header[1] << 8) | (header[2] << 16) | (std::uint32_t(header[3]) << 24);
    std::vector<char> body(length);
    return rogueRead(body.data(), length);
}

void rogueText(std::vector<unsigned char>& out, std::string_view text)
{
    // Short texts only: a one-byte length.
    out.push_back(static_cast<unsigned char>(0x78));
    out.push_back(static_cast<unsigned char>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// {"call": name, "arguments": []}
std::vector<unsigned char> rogueCall(std::string_view name)
{
    std::vector<unsigned char> body {0xa2};
    rogueText(body, "call");
    rogueText(body, name);
    rogueText(body, "arguments");
    body.push_back(0x80);
    return body;
}

[[noreturn]] void rogueHang()
{
    for (;;)
        ::pause();
}

void roguePartialFrame()
{
    const auto header = rogueHeader(64);
    const unsigned char some[10] = {0xa1};
    rogueWrite(header.data(), header.size());
    rogueWrite(some, sizeof some);
}

} // namespace

int main()
{
    ::alarm(rogueGiveUpSeconds);
    const char* given = std::getenv("ORVANE_ROGUE_WORKER_MODE");
    const std::string mode = given ? given : "";
    // The setup and the request.
    if (!rogueSkipFrame() || !rogueSkipFrame())
        return 1;

    if (mode == "oversized") {
        const auto header = rogueHeader(0xffffffffu);
        rogueWrite(header.data(), header.size());
        rogueHang();
    }
    if (mode == "garbage") {
        // A break where a value must begin.
        rogueFrame({0xff, 0xff, 0xff, 0xff});
        rogueHang();
    }
    if (mode == "too-deep") {
        std::vector<unsigned char> body(100000, 0x81);
        body.push_back(0xf6);
        rogueFrame(body);
        rogueHang();
    }
    if (mode == "partial") {
        roguePartialFrame();
        rogueHang();
    }
    if (mode == "drip") {
        const auto header = rogueHeader(1 << 20);
        rogueWrite(header.data(), header.size());
        const unsigned char null = 0xf6;
        for (;;) {
            if (!rogueWrite(&null, 1))
                return 0;
            ::usleep(50000);
        }
    }
    if (mode == "deaf") {
        // Calls whose answers it never reads: the editor's answers fill the socket.
        const auto call = rogueCall("nothing");
        for (int each = 0; each < 400000; ++each) {
            if (!rogueFrame(call))
                return 0;
        }
        rogueHang();
    }
    if (mode == "forked") {
        // A child that holds the socket with a frame begun; the worker itself waits.
        const pid_t child = ::fork();
        if (child == 0) {
            // Longer than the worker, so that only its group's end ends it in time.
            ::alarm(2 * rogueGiveUpSeconds);
            roguePartialFrame();
            rogueHang();
        }
        if (const char* file = std::getenv("ORVANE_ROGUE_WORKER_CHILD_FILE"))
            std::ofstream(file) << child << "\n";
        rogueHang();
    }
    if (mode == "nulls") {
        // One call whose 15 MB frame holds 15 million nulls, then an honest end.
        constexpr std::uint32_t count = 15'000'000;
        std::vector<unsigned char> body {0xa2};
        rogueText(body, "call");
        rogueText(body, "set");
        rogueText(body, "arguments");
        body.insert(body.end(), {0x83, 0x00});
        rogueText(body, "name");
        body.insert(body.end(),
            {0x9a, static_cast<unsigned char>(count >> 24), static_cast<unsigned char>((count >> 16) & 0xff),
                static_cast<unsigned char>((count >> 8) & 0xff), static_cast<unsigned char>(count & 0xff)});
        body.resize(body.size() + count, 0xf6);
        if (!rogueFrame(body) || !rogueSkipFrame())
            return 0;
        std::vector<unsigned char> done {0xa1};
        rogueText(done, "done");
        done.push_back(0xa1);
        rogueText(done, "succeeded");
        done.push_back(0xf5);
        rogueFrame(done);
        rogueHang();
    }
    if (mode == "done-not-a-map") {
        std::vector<unsigned char> done {0xa1};
        rogueText(done, "done");
        done.push_back(0x05);
        rogueFrame(done);
        rogueHang();
    }
    std::fprintf(stderr, "rogue script worker: no mode \"%s\"\n", mode.c_str());
    return 2;
}
