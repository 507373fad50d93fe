#include "ShellTestApplication.h"

#include "OrvaneAppKitWidgets/Shell/SingleInstance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace OrvaneAppKitWidgets {
namespace {

using namespace std::chrono_literals;

// A client of the editor's socket that speaks the hand-over by hand, so that it can stop halfway.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& socket)
        : m_descriptor(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        socket.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (::connect(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_descriptor);
            m_descriptor = -1;
        }
        // A server that stops reading must not stall the test.
        const timeval limit {3, 0};
        ::setsockopt(m_descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
    ~RawConnection()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // True when every byte went out; false once the server has dropped the connection.
    bool send(const std::string& bytes) const
    {
        std::size_t sent = 0;
        while (m_descriptor >= 0 && sent < bytes.size()) {
            const ssize_t written
                = ::send(m_descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            sent += std::size_t(written);
        }
        return m_descriptor >= 0;
    }
    // Nothing comes back to an unfinished hand-over, so anything readable is the server's close.
    bool open() const
    {
        if (m_descriptor < 0)
            return false;
        pollfd entry {m_descriptor, POLLIN | POLLRDHUP, 0};
        return ::poll(&entry, 1, 0) == 0;
    }

private:
    int m_descriptor;
};

// Runs the server's events until the condition holds or the time is up; true when it holds.
bool serveUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

template<typename Value> Value servedWhileWaiting(std::future<Value> work)
{
    serveUntil([&] { return work.wait_for(0s) == std::future_status::ready; }, 20s);
    return work.get();
}

int openCount(const std::vector<std::unique_ptr<RawConnection>>& connections)
{
    int open = 0;
    for (const auto& connection : connections)
        open += connection->open() ? 1 : 0;
    return open;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest()
    {
        OrvaneShellTests::testApplication();
        // A socket's path has to be short, whatever the test's temporary folder is.
        char folder[] = "/tmp/orvane-single-XXXXXX";
        m_folder = ::mkdtemp(folder) ? folder : "";
        m_socket = m_folder / "orvane.socket";
    }
    ~SingleInstanceTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_socket;
};

// Any process of the user can connect and stop halfway. Unfinished hand-overs of a mebibyte each
// are taken only while they hold at most 4 MiB between them, connections beyond 8 are refused,
// each is dropped after its 5 s, and an honest hand-over then still gets through.
TEST_F(SingleInstanceTest, UnfinishedHandOversAreBoundedInNumberBytesAndTime)
{
    ASSERT_FALSE(m_folder.empty());
    std::vector<std::vector<std::filesystem::path>> received;
    SingleInstance instance;
    ASSERT_TRUE(instance.listen(m_socket, [&](const auto& files) { received.push_back(files); }));

    constexpr std::size_t mebibyte = std::size_t(1) << 20;
    std::string unfinished("orvane-open");
    unfinished.push_back('\0');
    // A path that never ends: no NUL after it.
    unfinished.resize(mebibyte, 'a');

    std::vector<std::unique_ptr<RawConnection>> flood;
    const int fullySent = servedWhileWaiting(std::async(std::launch::async, [&] {
        int sent = 0;
        for (int index = 0; index < 12; ++index) {
            flood.push_back(std::make_unique<RawConnection>(m_socket));
            sent += flood.back()->send(unfinished) ? 1 : 0;
        }
        return sent;
    }));
    serveUntil([] { return false; }, 300ms);
    const int heldMebibytes = openCount(flood);
    EXPECT_GE(fullySent, heldMebibytes);
    EXPECT_GE(heldMebibytes, 1);
    EXPECT_LE(heldMebibytes, 4) << "each open connection holds the mebibyte it sent";

    // Connections that send nothing hold no bytes, but still take a place.
    std::vector<std::unique_ptr<RawConnection>> idle;
    servedWhileWaiting(std::async(std::launch::async, [&] {
        for (int index = 0; index < 12; ++index)
            idle.push_back(std::make_unique<RawConnection>(m_socket));
        return 0;
    }));
    serveUntil([] { return false; }, 300ms);
    EXPECT_GE(openCount(idle), 1);
    EXPECT_LE(heldMebibytes + openCount(idle), 8);

    EXPECT_TRUE(serveUntil([&] { return openCount(flood) + openCount(idle) == 0; }, 8s))
        << openCount(flood) + openCount(idle) << " unfinished hand-overs are still open";
    EXPECT_TRUE(received.empty());

    const std::vector<std::filesystem::path> files {"/tmp/one.orvane", "/tmp/two.orvane"};
    EXPECT_TRUE(servedWhileWaiting(
        std::async(std::launch::async, [&] { return SingleInstance::handOver(m_socket, files); })));
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received.front(), files);
}

// A second editor that cannot hand its files over (the first is turning away a flood of
// unfinished hand-overs) must not take the socket from under the first: that would leave two
// editors. Only a socket file nobody listens on is replaced.
TEST_F(SingleInstanceTest, ALiveEditorKeepsItsSocket)
{
    ASSERT_FALSE(m_folder.empty());
    std::vector<std::vector<std::filesystem::path>> received;
    SingleInstance first;
    ASSERT_TRUE(first.listen(m_socket, [&](const auto& files) { received.push_back(files); }));
    const std::vector<std::filesystem::path> files {"/tmp/one.orvane"};

    SingleInstance idleSecond;
    EXPECT_FALSE(idleSecond.listen(m_socket, [](const auto&) {}));
    EXPECT_TRUE(servedWhileWaiting(
        std::async(std::launch::async, [&] { return SingleInstance::handOver(m_socket, files); })));
    EXPECT_EQ(received.size(), 1U) << "the first editor no longer listens";

    // Every place for a hand-over taken: the files are turned away, and the socket stays.
    std::vector<std::unique_ptr<RawConnection>> flood;
    servedWhileWaiting(std::async(std::launch::async, [&] {
        for (int index = 0; index < 12; ++index)
            flood.push_back(std::make_unique<RawConnection>(m_socket));
        return 0;
    }));
    serveUntil([] { return false; }, 300ms);
    EXPECT_EQ(servedWhileWaiting(std::async(std::launch::async,
                  [&] { return SingleInstance::handOverPatiently(m_socket, files, 600ms); })),
        SingleInstance::HandOverResult::notTaken);
    SingleInstance floodedSecond;
    EXPECT_FALSE(floodedSecond.listen(m_socket, [](const auto&) {}));
    flood.clear();
    EXPECT_EQ(servedWhileWaiting(std::async(std::launch::async,
                  [&] { return SingleInstance::handOverPatiently(m_socket, files, 5s); })),
        SingleInstance::HandOverResult::taken);
    EXPECT_EQ(received.size(), 2U) << "the first editor no longer listens";
}

TEST_F(SingleInstanceTest, ASocketLeftBehindIsReplaced)
{
    ASSERT_FALSE(m_folder.empty());
    // A socket bound and closed without removing its file, as an editor that crashed leaves it.
    {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        m_socket.string().copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(descriptor);
    }
    ASSERT_TRUE(std::filesystem::exists(m_socket));
    EXPECT_FALSE(SingleInstance::editorListens(m_socket));
    const std::vector<std::filesystem::path> files {"/tmp/one.orvane"};
    EXPECT_EQ(
        SingleInstance::handOverPatiently(m_socket, files, 5s), SingleInstance::HandOverResult::noEditor);

    std::vector<std::vector<std::filesystem::path>> received;
    SingleInstance instance;
    ASSERT_TRUE(instance.listen(m_socket, [&](const auto& handed) { received.push_back(handed); }));
    EXPECT_TRUE(SingleInstance::editorListens(m_socket));
    EXPECT_TRUE(servedWhileWaiting(
        std::async(std::launch::async, [&] { return SingleInstance::handOver(m_socket, files); })));
    EXPECT_EQ(received.size(), 1U);
}

} // namespace
} // namespace OrvaneAppKitWidgets
