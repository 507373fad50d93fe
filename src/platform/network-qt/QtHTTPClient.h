// HTTP GET transfers through Qt's network access on a thread of their own, with an optional HTTP
// cache on disk that follows the protocol's rules (fresh answers reused, stale ones revalidated
// with their validators). Any thread may call `get`; transfers run side by side. A
// QCoreApplication must exist while clients do (the programs make one in main); without one every
// transfer fails.
#pragma once

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/Data.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HTTPClientConfiguration {
    // With a folder, answers are kept there up to `diskCacheBytes` and revalidated as their
    // headers say; without one nothing is stored and every request reaches the server.
    std::optional<std::filesystem::path> diskCacheFolder;
    std::int64_t diskCacheBytes = 0;
    // Sent with every request.
    std::vector<std::pair<std::string, std::string>> headers;
    // A transfer during which nothing arrives for that long fails, so that an unreachable or
    // silent host cannot hold a request for ever.
    double transferTimeoutSeconds = 60;
    // However steadily the bytes trickle in, a transfer not finished by then fails.
    double requestDeadlineSeconds = 120;
    // A larger answer fails as soon as it announces its length or its bytes pass the limit, so
    // that a broken or hostile server cannot fill the memory. A request may ask for less.
    std::int64_t maximumBodyBytes = 32 * 1024 * 1024;
    // Redirects are followed only to the request's own origin (scheme, host and port), at most
    // this many in a row.
    int maximumRedirects = 5;
};

struct HTTPReply {
    // False for an answer that did not come over HTTP (a file URL); then `status` is 0.
    bool isHTTP = true;
    int status = 0;
    Data body;
    // The body came out of the disk cache, after revalidation or without asking.
    bool fromCache = false;
};

// A transfer that did not complete, with a description of why (no connection, host not found, a
// server that went silent or took too long, an answer too large, a redirect to another origin, an
// address that is not valid, no application object).
class HTTPTransferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QtHTTPClient {
public:
    explicit QtHTTPClient(HTTPClientConfiguration configuration = {});
    ~QtHTTPClient();
    QtHTTPClient(const QtHTTPClient&) = delete;
    QtHTTPClient& operator=(const QtHTTPClient&) = delete;

    // Waits for the whole body. Throws HTTPTransferError when the transfer fails and
    // CancellationError when the token is cancelled first, after aborting the transfer. A
    // positive `maximumBodyBytes` tightens the configuration's limit for this request.
    HTTPReply get(
        const std::string& url, const CancellationToken& token = {}, std::int64_t maximumBodyBytes = 0);

    const HTTPClientConfiguration& configuration() const { return m_configuration; }

private:
    struct Worker;
    HTTPClientConfiguration m_configuration;
    std::unique_ptr<Worker> m_worker;
};

} // namespace platform
