/*
 * Runs each decoded request on its own thread and hands the encoded answer to a reply callback.
 * serveIconSource feeds perform and cancel from the socket's frames; a request's thread goes
 * through handle, encodeReply, the callback and then finish. One mutex guards three tables:
 * m_inFlight finds a request to cancel, m_threads holds the threads not yet joined, and
 * m_finishedThreads lists those ready to be joined. Joining is left to the next perform or to the
 * destructor. Failures from decoding or from the provider become error envelopes through
 * contractError.
 */
#include "icon-source-contract/IconSourceServer.h"

#include "icon-source-contract/FramedSocket.h"
#include "icon-source-contract/HandshakeReply.h"
#include "icon-source-contract/IconSourceContract.h"
#include "icon-source-contract/IconSourceLaunch.h"
#include "icon-source-contract/NetworkError.h"
#include "icon-source-contract/RequestEnvelope.h"
#include "icon-source-contract/ResponseEnvelope.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace KQIconSourceContract {

namespace {

// None means that not even an envelope could be made; serveIconSource then sends a frame with
// status nothing, so the waiting call still ends.
std::optional<platform::Data> encodeReply(const ResponseEnvelope& envelope)
{
    try {
        return encodeDocument(envelope);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<platform::Data> errorReply(const IconSourceError& error)
{
    return encodeReply(ResponseEnvelope {IconSourceContract::version, std::nullopt, error});
}

} // namespace

IconSourceServer::IconSourceServer(
    std::shared_ptr<IconSourceProvider> provider, std::optional<std::string> bundlePath)
    : m_provider(std::move(provider))
    , m_bundlePath(std::move(bundlePath))
{
}

IconSourceServer::~IconSourceServer()
{
    // Waiting comes first because the threads use this object's members until finish returns.
    waitUntilIdle();
    std::unordered_map<std::uint64_t, std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        threads.swap(m_threads);
    }
    for (auto& [task, thread] : threads)
        thread.join();
}

void IconSourceServer::perform(const platform::Data& request, Reply reply)
{
    joinFinishedThreads();
    RequestEnvelope envelope;
    try {
        envelope = decodeDocument<RequestEnvelope>(request);
    } catch (...) {
        reply(errorReply(contractError(std::current_exception())));
        return;
    }
    // Only versions below the minimum are refused; a newer host passes. The error carries this
    // side's version first and the host's second.
    if (envelope.version < IconSourceContract::minSupportedVersion) {
        reply(
            errorReply(IconSourceError::incompatibleContract(IconSourceContract::version, envelope.version)));
        return;
    }

    // Registered before the task starts, so that a cancel arriving at once finds it and a
    // quick task cannot finish before it is in the table.
    std::unique_lock lock(m_mutex);
    std::uint64_t task = m_nextTask++;
    platform::CancellationSource cancellation;
    platform::CancellationToken token = cancellation.token();
    // A reused identifier replaces the earlier entry, so the earlier request runs on but can no
    // longer be cancelled.
    m_inFlight[envelope.requestID] = Entry {task, cancellation};
    std::string requestID = envelope.requestID;
    // Shared between the thread and the catch below, which still needs the callback when the
    // thread cannot be created.
    auto sharedReply = std::make_shared<Reply>(std::move(reply));
    try {
        m_threads.emplace(
            task, std::thread([this, task, token, envelope = std::move(envelope), sharedReply]() mutable {
                std::optional<platform::Data> bytes;
                try {
                    // A result that cannot be encoded throws inside handle and so becomes an error
                    // reply; only a failing envelope leaves bytes empty.
                    platform::Data payload = handle(envelope.call, token);
                    bytes = encodeReply(
                        ResponseEnvelope {IconSourceContract::version, std::move(payload), std::nullopt});
                } catch (...) {
                    bytes = errorReply(contractError(std::current_exception()));
                }
                (*sharedReply)(std::move(bytes));
                // Comes after the reply, so that once waitUntilIdle returns, the callbacks have
                // returned too.
                finish(envelope.requestID, task);
            }));
    } catch (const std::system_error&) {
        // Out of threads: this request fails, the server goes on.
        m_inFlight.erase(requestID);
        lock.unlock();
        (*sharedReply)(
            errorReply(IconSourceError::providerFailure("The source cannot start another request now.")));
    }
}

void IconSourceServer::cancel(const std::string& requestID)
{
    std::optional<platform::CancellationSource> cancellation;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_inFlight.find(requestID);
        if (found == m_inFlight.end())
            return;
        // Copied out so that cancel() runs without the lock and what it triggers can call this
        // server. The request's thread keeps running until the provider returns or throws.
        cancellation = found->second.cancellation;
        m_inFlight.erase(found);
    }
    cancellation->cancel();
}

platform::Data IconSourceServer::handle(const WireCall& call, const platform::CancellationToken& token)
{
    switch (call.kind) {
    case WireCall::Kind::handshake:
        return encodeDocument(
            HandshakeReply {IconSourceContract::version, m_provider->descriptor(), m_bundlePath});
    case WireCall::Kind::categories:
        return encodeDocument(m_provider->categories(call.parent, token));
    case WireCall::Kind::icons:
        return encodeDocument(m_provider->icons(call.query, token));
    case WireCall::Kind::thumbnail:
        return encodeDocument(m_provider->thumbnail(call.iconID, call.spec, token));
    case WireCall::Kind::details:
        return encodeDocument(m_provider->details(call.iconID, token));
    case WireCall::Kind::importData:
        return encodeDocument(m_provider->importData(call.iconID, token));
    }
    throw IconSourceFailure(IconSourceError::decodingUnsupported(std::string(kindName(call.kind))));
}

// The order of the handlers matters: IconSourceFailure and NetworkError are std::exceptions too
// and would otherwise become providerFailure. A NetworkError saying "timed out" becomes network
// with that text, a plain std::runtime_error saying the same becomes providerFailure. The pointer
// must not be null.
IconSourceError IconSourceServer::contractError(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const IconSourceFailure& error) {
        return error.error();
    } catch (const platform::CancellationError&) {
        return IconSourceError::cancelled();
    } catch (const NetworkError& error) {
        return IconSourceError::network(error.what());
    } catch (const std::exception& error) {
        return IconSourceError::providerFailure(error.what());
    } catch (...) {
        return IconSourceError::providerFailure("The source failed with an unknown error.");
    }
}

bool IconSourceServer::isInFlight(const std::string& requestID) const
{
    std::lock_guard lock(m_mutex);
    return m_inFlight.contains(requestID);
}

std::size_t IconSourceServer::inFlightCount() const
{
    std::lock_guard lock(m_mutex);
    return m_inFlight.size();
}

void IconSourceServer::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    // Compares counts: with three threads started and two finished, 3 is not 2 and the wait goes
    // on. Cancelled requests count too, because cancel leaves m_threads alone.
    m_idle.wait(lock, [this] { return m_threads.size() == m_finishedThreads.size(); });
}

void IconSourceServer::finish(const std::string& requestID, std::uint64_t task)
{
    std::lock_guard lock(m_mutex);
    // A later request may have reused the identifier; its entry is not this task's to remove.
    auto found = m_inFlight.find(requestID);
    // If "a" ran as task 4 and was sent again as task 5, finish for 4 finds 5 and leaves it.
    if (found != m_inFlight.end() && found->second.task == task)
        m_inFlight.erase(found);
    m_finishedThreads.push_back(task);
    m_idle.notify_all();
}

void IconSourceServer::joinFinishedThreads()
{
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(m_mutex);
        for (std::uint64_t task : m_finishedThreads) {
            auto found = m_threads.find(task);
            if (found != m_threads.end()) {
                finished.push_back(std::move(found->second));
                m_threads.erase(found);
            }
        }
        // Both tables shrink under one lock, which keeps the counts that waitUntilIdle compares in
        // step.
        m_finishedThreads.clear();
    }
    for (std::thread& thread : finished)
        thread.join();
}

int serveIconSource(
    std::shared_ptr<IconSourceProvider> provider, int descriptor, std::optional<std::string> bundlePath)
{
    std::signal(SIGPIPE, SIG_IGN);
    // Declared outside the block because the server's destructor waits for threads whose replies
    // still use the socket by reference.
    FramedSocket socket(descriptor);
    {
        IconSourceServer server(std::move(provider), std::move(bundlePath));
        while (auto frame = socket.receive()) {
            switch (frame->kind) {
            case WireFrame::Kind::perform: {
                // Replies may come in any order, so each carries the number of its call; cancel
                // goes by request identifier instead.
                std::uint32_t callID = frame->callID;
                server.perform(frame->body, [&socket, callID](std::optional<platform::Data> bytes) {
                    if (bytes)
                        socket.send(WireFrame::reply(callID, WireFrame::ReplyStatus::bytes, *bytes));
                    else
                        socket.send(WireFrame::reply(callID, WireFrame::ReplyStatus::nothing, {}));
                });
                break;
            }
            case WireFrame::Kind::cancel:
                server.cancel(std::string(platform::stringView(frame->body)));
                break;
            case WireFrame::Kind::reply:
                break;
            }
        }
        // The host is gone: the requests still running finish, and their replies go nowhere.
        socket.shutdown();
    }
    return 0;
}

int runIconSourceExtension(
    std::shared_ptr<IconSourceProvider> provider, std::optional<std::string> bundlePath)
{
    if (!bundlePath) {
        // The program's own folder stands for its bundle.
        std::error_code error;
        auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error)
            bundlePath = program.parent_path().string();
    }
    const char* text = std::getenv(ipcDescriptorVariable);
    int descriptor = -1;
    // A value of "7" gives descriptor 7, while an unset variable, "x" or "-3" returns 2.
    if (!text || std::from_chars(text, text + std::strlen(text), descriptor).ec != std::errc()
        || descriptor < 0)
        return 2;
    return serveIconSource(std::move(provider), descriptor, std::move(bundlePath));
}

} // namespace KQIconSourceContract
