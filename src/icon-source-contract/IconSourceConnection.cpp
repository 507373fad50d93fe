/*
 * Starts an icon-source program, shakes hands with it and turns provider calls into request and
 * reply envelopes. The provider methods go through send and sendForPayload to sendCall, which
 * encodes the request, waits for the reply and unpacks its payload. The handshake takes the same
 * path but gives up at once when cancelled, and a connection object exists only after it has
 * succeeded. Failures surface as exceptions, which connectWithRetry sorts into those worth another
 * attempt and those passed straight on.
 */
#include "icon-source-contract/IconSourceConnection.h"

#include "icon-source-contract/IconSourceContract.h"
#include "icon-source-contract/IconSourceError.h"
#include "icon-source-contract/RequestEnvelope.h"
#include "icon-source-contract/ResponseEnvelope.h"
#include "icon-source-contract/SocketTransport.h"

#include "platform/foundation/UUID.h"

#include <thread>

namespace KQIconSourceContract {

namespace {

// How often a waiting call looks at its token; the reply itself wakes it at once.
constexpr std::chrono::milliseconds cancellationPollInterval {5};
// How long a cancelled call still waits for the program's answer (its `cancelled` reply, or a
// result it had ready) before it gives up on a program that does not answer at all.
constexpr std::chrono::milliseconds cancelledCallGrace {500};

// Waits in slices of 5 ms so that the token is looked at between them; without a cancellation
// there is no time limit. With giveUpWhenCancelled it throws as soon as it sees the token
// cancelled and sends no cancel message. Otherwise it sends one cancel message and keeps waiting
// for the grace period: a cancellation seen at 1000 ms gives up at about 1500 ms. A reply that
// becomes ready before then is still returned.
platform::Data waitForReply(IconSourceTransport& transport, platform::Data request,
    const std::string& requestID, const platform::CancellationToken& token, bool giveUpWhenCancelled)
{
    bool cancelSent = false;
    // A call whose task is already cancelled says so before it is sent.
    if (token.isCancelled()) {
        if (giveUpWhenCancelled)
            throw platform::CancellationError();
        transport.cancel(requestID);
        cancelSent = true;
    }
    std::future<platform::Data> reply = transport.perform(std::move(request));
    // Counts only if the cancel message went out above; a later cancellation sets the deadline
    // anew.
    auto giveUpAt = std::chrono::steady_clock::now() + cancelledCallGrace;
    while (reply.wait_for(cancellationPollInterval) != std::future_status::ready) {
        if (!cancelSent && token.isCancelled()) {
            if (giveUpWhenCancelled)
                throw platform::CancellationError();
            transport.cancel(requestID);
            cancelSent = true;
            giveUpAt = std::chrono::steady_clock::now() + cancelledCallGrace;
        }
        // The reply, should it come later, finds no one waiting and is dropped.
        if (cancelSent && std::chrono::steady_clock::now() >= giveUpAt)
            throw platform::CancellationError();
    }
    // Also rethrows an exception if the transport stored one in the future instead of a reply.
    return reply.get();
}

// An error takes precedence over a payload. The cancelled kind becomes
// platform::CancellationError, so callers handle a cancellation reported by the program like one
// noticed here.
platform::Data payloadOf(const ResponseEnvelope& envelope)
{
    if (envelope.error) {
        if (envelope.error->kind == IconSourceError::Kind::cancelled)
            throw platform::CancellationError();
        throw IconSourceFailure(*envelope.error);
    }
    if (!envelope.payload)
        throw IconSourceFailure(IconSourceError::providerFailure("The source sent an empty reply."));
    return *envelope.payload;
}

platform::Data sendCall(IconSourceTransport& transport, const WireCall& call,
    const platform::CancellationToken& token, bool giveUpWhenCancelled)
{
    // The same identifier goes into the envelope and to waitForReply, because a cancel message has
    // to name the request it is meant for.
    std::string requestID = platform::UUID::random().uuidString();
    platform::Data request;
    // Only encoding is guarded: its error becomes a providerFailure, while exceptions from waiting
    // or decoding leave unchanged.
    try {
        request = encodeDocument(RequestEnvelope {IconSourceContract::version, requestID, call});
    } catch (const ContractEncodingError& error) {
        throw IconSourceFailure(IconSourceError::providerFailure(error.what()));
    }
    platform::Data reply = waitForReply(transport, std::move(request), requestID, token, giveUpWhenCancelled);
    return payloadOf(decodeDocument<ResponseEnvelope>(reply));
}

// Rethrows the stored exception to sort it by type. The first matching handler wins, so the
// specific types must stay above std::runtime_error; otherwise one derived from it would count as
// a failed start and be retried.
bool isRetryable(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const IconSourceFailure& error) {
        return error.error().kind == IconSourceError::Kind::connectionFailed;
    } catch (const platform::CancellationError&) {
        return false;
    } catch (const ContractDecodingError&) {
        return false;
    } catch (const std::runtime_error&) {
        // The program could not be started.
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

IconSourceConnection::IconSourceConnection(
    HandshakeReply reply, std::shared_ptr<IconSourceTransport> transport)
    : m_descriptor(std::move(reply.descriptor))
    , m_extensionBundlePath(std::move(reply.extensionBundlePath))
    , m_negotiatedVersion(IconSourceContract::version)
    , m_transport(std::move(transport))
{
}

std::shared_ptr<IconSourceConnection> IconSourceConnection::connect(const IconSourceLaunch& launch,
    std::function<void()> onInterruption, const platform::CancellationToken& token)
{
    return handshake(SocketTransport::launch(launch, std::move(onInterruption)), token);
}

std::shared_ptr<IconSourceConnection> IconSourceConnection::connectWithRetry(const IconSourceLaunch& launch,
    std::function<void()> onInterruption, const LaunchRetryPolicy& policy,
    const platform::CancellationToken& token)
{
    std::chrono::milliseconds delay = policy.firstDelay;
    // The first attempt is made whatever the policy says. With the default policy, three failures
    // run as attempt, 200 ms, attempt, 400 ms, attempt, and then the third failure is thrown.
    for (int attempt = 1;; ++attempt) {
        try {
            // The callback is copied, not moved, because a later attempt needs it again.
            return connect(launch, onInterruption, token);
        } catch (...) {
            // A cancelled token ends the retries, but what is thrown is the failure just caught,
            // not a new CancellationError.
            if (attempt >= policy.attempts || !isRetryable(std::current_exception()) || token.isCancelled())
                throw;
        }
        if (policy.sleep)
            policy.sleep(delay);
        else
            std::this_thread::sleep_for(delay);
        delay *= 2;
    }
}

std::shared_ptr<IconSourceConnection> IconSourceConnection::handshake(
    std::shared_ptr<IconSourceTransport> transport, const platform::CancellationToken& token)
{
    HandshakeReply reply;
    try {
        platform::Data payload
            = sendCall(*transport, WireCall::handshake(IconSourceContract::version), token, true);
        reply = decodeDocument<HandshakeReply>(payload);
    } catch (...) {
        // No connection object exists yet to close the transport later, so it is closed here
        // before the failure goes on.
        transport->invalidate();
        throw;
    }
    // Only a lower version is refused; a higher one passes.
    if (reply.version < IconSourceContract::minSupportedVersion) {
        transport->invalidate();
        throw IconSourceFailure(
            IconSourceError::incompatibleContract(reply.version, IconSourceContract::version));
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<IconSourceConnection>(
        new IconSourceConnection(std::move(reply), std::move(transport)));
}

platform::Data IconSourceConnection::sendForPayload(
    IconSourceTransport& transport, const WireCall& call, const platform::CancellationToken& token)
{
    // Passing false gives ordinary calls the cancel message and the grace period, since the
    // program keeps running for other calls.
    return sendCall(transport, call, token, false);
}

std::vector<IconCategory> IconSourceConnection::categories(
    const std::optional<IconCategoryID>& parent, const platform::CancellationToken& token)
{
    return send<std::vector<IconCategory>>(WireCall::categories(parent), token);
}

IconPage IconSourceConnection::icons(const IconQuery& query, const platform::CancellationToken& token)
{
    return send<IconPage>(WireCall::icons(query), token);
}

IconRendition IconSourceConnection::thumbnail(
    const IconID& id, const ThumbnailSpec& spec, const platform::CancellationToken& token)
{
    if (!spec.isUsable())
        throw IconSourceFailure(IconSourceError::providerFailure("The thumbnail size is not usable."));
    return send<IconRendition>(WireCall::thumbnail(id, spec), token);
}

IconDetails IconSourceConnection::details(const IconID& id, const platform::CancellationToken& token)
{
    return send<IconDetails>(WireCall::details(id), token);
}

IconImportResult IconSourceConnection::importData(const IconID& id, const platform::CancellationToken& token)
{
    return send<IconImportResult>(WireCall::importData(id), token);
}

void IconSourceConnection::invalidate()
{
    // The pointer is kept, so a later call still reaches a transport object and not a null
    // pointer.
    m_transport->invalidate();
}

} // namespace KQIconSourceContract
