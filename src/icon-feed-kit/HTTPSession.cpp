/*
 * Passes each GET to the platform client and turns its HTTPTransferError into the contract's
 * NetworkError with the same text; other exceptions, a cancellation among them, pass through
 * unchanged.
 */
#include "icon-feed-kit/HTTPSession.h"

#include "icon-source-contract/NetworkError.h"

#include <utility>

namespace KQIconFeedKit {

HTTPSession::HTTPSession(HTTPSessionConfiguration configuration)
    : m_client(std::move(configuration))
{
}

HTTPResponse HTTPSession::get(
    const std::string& url, const platform::CancellationToken& token, std::int64_t maximumBodyBytes)
{
    try {
        return m_client.get(url, token, maximumBodyBytes);
    } catch (const platform::HTTPTransferError& error) {
        throw KQIconSourceContract::NetworkError(error.what());
    }
}

} // namespace KQIconFeedKit
