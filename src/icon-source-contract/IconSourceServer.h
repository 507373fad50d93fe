// Serves one provider to the host: decodes request envelopes, runs each request on a thread of its
// own (requests never queue behind each other), keeps the running requests by identifier so that
// the host can cancel them, turns every failure into an IconSourceError and encodes the replies.
// The provider is called concurrently and must be safe for that.
#pragma once

#include "icon-source-contract/IconSourceError.h"
#include "icon-source-contract/IconSourceProvider.h"
#include "icon-source-contract/WireCall.h"

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/Data.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace KQIconSourceContract {

class IconSourceServer {
public:
    // Called exactly once per request with the response envelope's bytes, or with none when the
    // envelope could not be encoded.
    using Reply = std::function<void(std::optional<platform::Data>)>;

    IconSourceServer(std::shared_ptr<IconSourceProvider> provider, std::optional<std::string> bundlePath);
    // Waits for the running requests to finish; it does not cancel them.
    ~IconSourceServer();
    IconSourceServer(const IconSourceServer&) = delete;
    IconSourceServer& operator=(const IconSourceServer&) = delete;

    // Returns at once; the reply comes from the request's thread, or at once for a request that
    // is refused before it runs.
    void perform(const platform::Data& request, Reply reply);
    // Cancels the running request of that identifier; anything else is ignored.
    void cancel(const std::string& requestID);

    // Runs one call on the provider and returns the result's JSON bytes.
    platform::Data handle(const WireCall& call, const platform::CancellationToken& token);
    static IconSourceError contractError(std::exception_ptr failure);

    bool isInFlight(const std::string& requestID) const;
    std::size_t inFlightCount() const;
    // Blocks until no request runs.
    void waitUntilIdle();

private:
    struct Entry {
        std::uint64_t task = 0;
        platform::CancellationSource cancellation;
    };

    void finish(const std::string& requestID, std::uint64_t task);
    void joinFinishedThreads();

    std::shared_ptr<IconSourceProvider> m_provider;
    std::optional<std::string> m_bundlePath;

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::unordered_map<std::string, Entry> m_inFlight;
    std::uint64_t m_nextTask = 1;
    std::unordered_map<std::uint64_t, std::thread> m_threads;
    std::vector<std::uint64_t> m_finishedThreads;
};

// Serves the provider over a connected socket until the host closes it, then waits for the
// running requests. Returns 0.
int serveIconSource(std::shared_ptr<IconSourceProvider> provider, int descriptor,
    std::optional<std::string> bundlePath = std::nullopt);
// The main of an icon-source program: serves over the descriptor named by ORVANE_IPC_FD; 2 when
// there is none. Without a bundle path the handshake names the program's folder.
int runIconSourceExtension(
    std::shared_ptr<IconSourceProvider> provider, std::optional<std::string> bundlePath);

} // namespace KQIconSourceContract
