// One HTTP client of an icon-source program: GET requests through the platform's HTTP client
// (its own thread, an optional disk cache that follows the protocol's rules), with transfer
// failures reported in the icon-source contract's terms. Any thread may call `get`; transfers run
// side by side. A QCoreApplication must exist while sessions do (the programs make one in main).
#pragma once

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/network-qt/QtHTTPClient.h"

#include <cstdint>
#include <string>

namespace KQIconFeedKit {

using HTTPSessionConfiguration = platform::HTTPClientConfiguration;
using HTTPResponse = platform::HTTPReply;

// How the programs read an answer's JSON. The body's size alone does not bound the tree: a value
// costs tens of bytes there, so 32 MiB of "{}," would become more than a gigabyte. A million
// values is far beyond any honest feed and stays within about a hundred megabytes.
inline constexpr platform::JSONReadingOptions answerJSONReading {false, 1'000'000};

class HTTPSession {
public:
    explicit HTTPSession(HTTPSessionConfiguration configuration = {});

    // Waits for the whole body. Throws KQIconSourceContract::NetworkError with the transport's
    // description when the transfer fails (no connection, host not found, time-out, a URL that
    // is not valid) and platform::CancellationError when the token is cancelled first, after
    // aborting the transfer. A positive `maximumBodyBytes` tightens the session's limit on the
    // size of the answer for this request.
    HTTPResponse get(const std::string& url, const platform::CancellationToken& token = {},
        std::int64_t maximumBodyBytes = 0);

    const HTTPSessionConfiguration& configuration() const { return m_client.configuration(); }

private:
    platform::QtHTTPClient m_client;
};

} // namespace KQIconFeedKit
