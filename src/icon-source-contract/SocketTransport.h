// The transport over a framed socket, optionally to a child process it owns. A reader thread
// delivers replies by call number; when the stream ends (the child exited or crashed, a malformed
// frame arrived) every pending call fails with connectionFailed and the interruption callback
// runs once, from the reader thread. A deliberate invalidate() is not an interruption. The child's
// exit ends the stream even while a process it left behind holds the socket.
#pragma once

#include "icon-source-contract/ChildProcess.h"
#include "icon-source-contract/FramedSocket.h"
#include "icon-source-contract/IconSourceTransport.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

namespace KQIconSourceContract {

class SocketTransport final : public IconSourceTransport {
public:
    // Over a socket whose peer is served elsewhere (a thread of this process, in tests).
    SocketTransport(int descriptor, std::function<void()> onInterruption);
    // Starts the program with the other end of a new socket pair. Throws std::runtime_error when
    // it cannot be started.
    static std::shared_ptr<SocketTransport> launch(
        const IconSourceLaunch& launch, std::function<void()> onInterruption);
    ~SocketTransport() override;

    std::future<platform::Data> perform(platform::Data request) override;
    void cancel(const std::string& requestID) override;
    void invalidate() override;

    // The child's process identifier, or none over a plain socket.
    std::optional<int> childPID() const;

private:
    SocketTransport(
        int descriptor, std::unique_ptr<ChildProcess> child, std::function<void()> onInterruption);
    void readReplies();
    void watchChild();
    void closeWith(const std::string& description, bool interrupted);

    FramedSocket m_socket;
    std::unique_ptr<ChildProcess> m_child;
    std::function<void()> m_onInterruption;

    std::mutex m_mutex;
    std::unordered_map<std::uint32_t, std::promise<platform::Data>> m_pending;
    std::uint32_t m_nextCallID = 1;
    std::optional<std::string> m_closedDescription;
    bool m_invalidated = false;
    std::atomic<bool> m_interruptionSent {false};
    std::thread m_reader;
    // Ends the stream when the child exits: a process it started may still hold the socket open,
    // and the reader would then wait for replies no one is left to send.
    std::thread m_watcher;
    std::mutex m_watchMutex;
    std::condition_variable m_watchStop;
    bool m_stopWatching = false;
};

} // namespace KQIconSourceContract
