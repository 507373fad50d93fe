/*
 * Carries request bytes to an icon source over a framed socket and matches replies to callers by
 * call number. perform stores a promise in m_pending and sends; the reader thread takes the
 * promise out and settles it. A second thread, started only when there is a child process, watches
 * for its exit and shuts the socket, which ends the reader. The reader's end and invalidate both
 * go through closeWith, which fails what is still pending. Whoever removes a promise from
 * m_pending under m_mutex settles it, so none is settled twice.
 */
#include "icon-source-contract/SocketTransport.h"

#include "icon-source-contract/IconSourceError.h"

#include <chrono>
#include <csignal>
#include <unistd.h>
#include <vector>

namespace KQIconSourceContract {

namespace {

std::exception_ptr connectionFailure(const std::string& description)
{
    return std::make_exception_ptr(IconSourceFailure(IconSourceError::connectionFailed(description)));
}

void ignoreBrokenPipes()
{
    // Writing to a socket whose child died must fail the call, not end the editor.
    static const bool ignored = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

} // namespace

SocketTransport::SocketTransport(int descriptor, std::function<void()> onInterruption)
    : SocketTransport(descriptor, nullptr, std::move(onInterruption))
{
}

SocketTransport::SocketTransport(
    int descriptor, std::unique_ptr<ChildProcess> child, std::function<void()> onInterruption)
    : m_socket(descriptor)
    , m_child(std::move(child))
    , m_onInterruption(std::move(onInterruption))
{
    ignoreBrokenPipes();
    // The threads start in the body, after the socket, child and callback are set, because they
    // use them at once.
    m_reader = std::thread([this] { readReplies(); });
    if (m_child)
        m_watcher = std::thread([this] { watchChild(); });
}

// Polls every 50 ms, since another process holding the child's end could keep the stream open
// after the child dies. A child that exits at 120 ms is noticed at about 150 ms and the socket is
// shut at about 350 ms.
void SocketTransport::watchChild()
{
    using namespace std::chrono_literals;
    std::unique_lock lock(m_watchMutex);
    while (!m_watchStop.wait_for(lock, 50ms, [this] { return m_stopWatching; })) {
        if (!m_child->waitForExit(0ms))
            continue;
        // Replies the child sent before it ended are still read; only then does the stream end.
        if (!m_watchStop.wait_for(lock, 200ms, [this] { return m_stopWatching; }))
            m_socket.shutdown();
        return;
    }
}

std::shared_ptr<SocketTransport> SocketTransport::launch(
    const IconSourceLaunch& launch, std::function<void()> onInterruption)
{
    // Both ends belong to this function until the transport takes hostEnd. The host must close its
    // copy of childEnd, or the stream would not end when the child dies.
    auto [hostEnd, childEnd] = makeSocketPair();
    std::unique_ptr<ChildProcess> child;
    try {
        child = std::make_unique<ChildProcess>(launch, childEnd);
    } catch (...) {
        ::close(hostEnd);
        ::close(childEnd);
        throw;
    }
    ::close(childEnd);
    // The child is attached before the reader starts, so an early exit is reported with its status.
    return std::shared_ptr<SocketTransport>(
        new SocketTransport(hostEnd, std::move(child), std::move(onInterruption)));
}

SocketTransport::~SocketTransport()
{
    invalidate();
}

std::future<platform::Data> SocketTransport::perform(platform::Data request)
{
    std::promise<platform::Data> promise;
    std::future<platform::Data> future = promise.get_future();
    std::uint32_t callID;
    {
        std::lock_guard lock(m_mutex);
        if (m_closedDescription) {
            promise.set_exception(connectionFailure(*m_closedDescription));
            return future;
        }
        // Numbers wrap from 4294967295 to 1, skipping 0, the number that cancel frames carry.
        callID = m_nextCallID++;
        if (m_nextCallID == 0)
            m_nextCallID = 1;
        // Stored before sending, so that a quick reply finds its promise.
        m_pending.emplace(callID, std::move(promise));
    }
    if (!m_socket.send(WireFrame::perform(callID, std::move(request)))) {
        // A child that died is why the send failed; the call says so, as the reader would.
        std::string reason = "The request could not be sent to the icon source.";
        if (m_child) {
            if (auto status = m_child->waitForExit(std::chrono::milliseconds(1000)))
                reason = ChildProcess::exitDescription(*status);
        }
        std::lock_guard lock(m_mutex);
        // The reader may have failed this call through closeWith during the wait; setting the
        // promise a second time would throw.
        auto found = m_pending.find(callID);
        if (found != m_pending.end()) {
            found->second.set_exception(connectionFailure(m_closedDescription.value_or(reason)));
            m_pending.erase(found);
        }
    }
    return future;
}

void SocketTransport::cancel(const std::string& requestID)
{
    // A cancel that cannot be sent has nothing left to cancel.
    m_socket.send(WireFrame::cancel(0, requestID));
}

void SocketTransport::invalidate()
{
    {
        std::lock_guard lock(m_mutex);
        // Set before the socket is shut, so that the reader sees a deliberate close and neither
        // reports an interruption nor waits for the child's exit status.
        m_invalidated = true;
    }
    {
        std::lock_guard lock(m_watchMutex);
        m_stopWatching = true;
    }
    m_watchStop.notify_all();
    if (m_watcher.joinable()) {
        if (m_watcher.get_id() == std::this_thread::get_id())
            m_watcher.detach();
        else
            m_watcher.join();
    }
    m_socket.shutdown();
    if (m_reader.joinable()) {
        if (m_reader.get_id() == std::this_thread::get_id())
            m_reader.detach();
        else
            m_reader.join();
    }
    if (m_child)
        m_child->terminate();
    // Usually the reader has already closed with its own reason, which stays; this call covers a
    // reader that was detached and has not got there yet.
    closeWith("The connection to the icon source was closed.", false);
}

std::optional<int> SocketTransport::childPID() const
{
    if (m_child)
        return m_child->pid();
    return std::nullopt;
}

void SocketTransport::readReplies()
{
    std::string malformed;
    while (auto frame = m_socket.receive()) {
        if (frame->kind != WireFrame::Kind::reply)
            continue;
        std::optional<std::promise<platform::Data>> promise;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_pending.find(frame->callID);
            // The call was already failed by perform, or the number is unknown; the reply is
            // dropped.
            if (found == m_pending.end())
                continue;
            promise = std::move(found->second);
            m_pending.erase(found);
        }
        try {
            ReplyBody reply = decodeReplyBody(frame->body);
            switch (reply.status) {
            case WireFrame::ReplyStatus::bytes:
                promise->set_value(std::move(reply.content));
                break;
            case WireFrame::ReplyStatus::errorText:
                promise->set_exception(connectionFailure(std::string(platform::stringView(reply.content))));
                break;
            case WireFrame::ReplyStatus::nothing:
                promise->set_exception(connectionFailure("The source sent no reply."));
                break;
            }
        } catch (const WireFrameError& error) {
            // After a malformed body reading stops, and closeWith fails the other pending calls.
            malformed = error.what();
            promise->set_exception(connectionFailure(malformed));
            break;
        }
    }

    bool invalidated;
    {
        std::lock_guard lock(m_mutex);
        invalidated = m_invalidated;
    }
    // A malformed reply outranks the socket's own reason, but the exit status of a child that ends
    // within a second replaces either, unless the transport was invalidated.
    std::string description = malformed.empty() ? m_socket.endReason() : malformed;
    if (m_child && !invalidated) {
        // A crashed child closes its socket as it dies; give the kernel a moment to report it.
        if (auto status = m_child->waitForExit(std::chrono::milliseconds(1000)))
            description = ChildProcess::exitDescription(*status);
    }
    if (description.empty())
        description = "The connection to the icon source was closed.";
    closeWith(description, !invalidated);
}

void SocketTransport::closeWith(const std::string& description, bool interrupted)
{
    std::unordered_map<std::uint32_t, std::promise<platform::Data>> pending;
    std::string reason;
    {
        // The reason is recorded and the table emptied under one lock, so perform either gets its
        // promise into the swapped table or sees the closed state. The first reason wins.
        std::lock_guard lock(m_mutex);
        if (!m_closedDescription)
            m_closedDescription = description;
        reason = *m_closedDescription;
        pending.swap(m_pending);
    }
    // The interruption is told before any waiting call fails, so that whoever sees a call fail
    // can rely on its owner knowing the source is gone.
    if (interrupted && m_onInterruption && !m_interruptionSent.exchange(true)) {
        // A copy, because the callback may release this transport.
        auto onInterruption = m_onInterruption;
        // The transport may be gone when this returns, so the code after it uses only locals.
        onInterruption();
    }
    for (auto& [callID, promise] : pending)
        promise.set_exception(connectionFailure(reason));
}

} // namespace KQIconSourceContract
