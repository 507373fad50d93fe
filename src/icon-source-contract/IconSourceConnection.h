// The editor's handle on one running icon-source program: started, shaken hands with, then called
// like any provider. Each call is one request envelope with a fresh identifier; cancelling the
// caller's token sends a cancel message for that identifier and waits half a second more for the
// reply, then fails as cancelled whatever the program does.
#pragma once

#include "icon-source-contract/HandshakeReply.h"
#include "icon-source-contract/IconSourceLaunch.h"
#include "icon-source-contract/IconSourceProvider.h"
#include "icon-source-contract/IconSourceTransport.h"
#include "icon-source-contract/WireCall.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KQIconSourceContract {

// How often a program that fails to start (or dies before its handshake) is tried again, and how
// long to wait before each retry; the wait doubles each time.
struct LaunchRetryPolicy {
    int attempts = 3;
    std::chrono::milliseconds firstDelay {200};
    // Stands in for sleeping, so tests need not wait.
    std::function<void(std::chrono::milliseconds)> sleep;
};

class IconSourceConnection final : public IconSourceProvider {
public:
    // Starts the program and shakes hands. Throws what starting throws (std::runtime_error),
    // IconSourceFailure for a failed or refused handshake (the program is ended then) and
    // platform::CancellationError when the token is cancelled before the handshake is answered,
    // so that a program that never answers cannot hold the caller. The interruption callback runs
    // on a thread of the transport when the program ends by itself.
    static std::shared_ptr<IconSourceConnection> connect(const IconSourceLaunch& launch,
        std::function<void()> onInterruption, const platform::CancellationToken& token = {});
    // connect, tried again after a connectionFailed or a start failure as the policy says; the
    // last failure is thrown. A refused version is not retried.
    static std::shared_ptr<IconSourceConnection> connectWithRetry(const IconSourceLaunch& launch,
        std::function<void()> onInterruption, const LaunchRetryPolicy& policy,
        const platform::CancellationToken& token = {});
    // Shakes hands over a transport that is already open.
    static std::shared_ptr<IconSourceConnection> handshake(
        std::shared_ptr<IconSourceTransport> transport, const platform::CancellationToken& token = {});

    IconSourceDescriptor descriptor() const override { return m_descriptor; }
    const std::optional<std::string>& extensionBundlePath() const { return m_extensionBundlePath; }
    std::int64_t negotiatedVersion() const { return m_negotiatedVersion; }

    std::vector<IconCategory> categories(
        const std::optional<IconCategoryID>& parent, const platform::CancellationToken& token) override;
    IconPage icons(const IconQuery& query, const platform::CancellationToken& token) override;
    // A spec that is not finite or is absurdly large fails with providerFailure before anything is sent.
    IconRendition thumbnail(
        const IconID& id, const ThumbnailSpec& spec, const platform::CancellationToken& token) override;
    IconDetails details(const IconID& id, const platform::CancellationToken& token) override;
    IconImportResult importData(const IconID& id, const platform::CancellationToken& token) override;

    // Closes the connection and ends the program; later calls fail with connectionFailed.
    void invalidate();

    // One call: the reply's payload decoded as `Result`. A `cancelled` reply throws
    // platform::CancellationError, any other error reply its IconSourceFailure.
    template<typename Result> Result send(const WireCall& call, const platform::CancellationToken& token)
    {
        platform::Data payload = sendForPayload(*m_transport, call, token);
        return decodeDocument<Result>(payload);
    }

    // The reply's payload bytes; what `send` decodes.
    static platform::Data sendForPayload(
        IconSourceTransport& transport, const WireCall& call, const platform::CancellationToken& token);

private:
    IconSourceConnection(HandshakeReply reply, std::shared_ptr<IconSourceTransport> transport);

    IconSourceDescriptor m_descriptor;
    std::optional<std::string> m_extensionBundlePath;
    std::int64_t m_negotiatedVersion;
    std::shared_ptr<IconSourceTransport> m_transport;
};

} // namespace KQIconSourceContract
