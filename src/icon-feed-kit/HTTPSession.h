// One HTTP client of an icon-source program: GET requests through Qt's network access on a thread
// of its own, with an optional HTTP cache on disk that follows the protocol's rules (fresh answers
// reused, stale ones revalidated with their validators). Any thread may call `get`; transfers run
// side by side. A QCoreApplication must exist while sessions do (the programs make one in main).
#pragma once

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/Data.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KQIconFeedKit {

struct HTTPSessionConfiguration {
    // With a folder, answers are kept there up to `diskCacheBytes` and revalidated as their
    // headers say; without one nothing is stored and every request reaches the server.
    std::optional<std::filesystem::path> diskCacheFolder;
    std::int64_t diskCacheBytes = 0;
    // Sent with every request.
    std::vector<std::pair<std::string, std::string>> headers;
    // A transfer that has not finished by then fails as a network error, so that an unreachable
    // host cannot hold a request for ever.
    double transferTimeoutSeconds = 60;
};

struct HTTPResponse {
    // False for an answer that did not come over HTTP (a file URL); then `status` is 0.
    bool isHTTP = true;
    int status = 0;
    platform::Data body;
    // The body came out of the disk cache, after revalidation or without asking.
    bool fromCache = false;
};

class HTTPSession {
public:
    explicit HTTPSession(HTTPSessionConfiguration configuration = {});
    ~HTTPSession();
    HTTPSession(const HTTPSession&) = delete;
    HTTPSession& operator=(const HTTPSession&) = delete;

    // Waits for the whole body. Throws KQIconSourceContract::NetworkError with the transport's
    // description when the transfer fails (no connection, host not found, time-out, a URL that
    // is not valid) and platform::CancellationError when the token is cancelled first, after
    // aborting the transfer.
    HTTPResponse get(const std::string& url, const platform::CancellationToken& token = {});

    const HTTPSessionConfiguration& configuration() const { return m_configuration; }

private:
    struct Worker;
    HTTPSessionConfiguration m_configuration;
    std::unique_ptr<Worker> m_worker;
};

} // namespace KQIconFeedKit
