// How the host's requests reach an icon source: request bytes in, reply bytes out, a cancel
// message for a request identifier, and closing.
#pragma once

#include "platform/foundation/Data.h"

#include <future>
#include <string>

namespace KQIconSourceContract {

class IconSourceTransport {
public:
    virtual ~IconSourceTransport() = default;

    // The reply's bytes; the future fails with IconSourceFailure (connectionFailed) when the
    // call cannot be delivered or answered. Each call gets exactly one outcome.
    virtual std::future<platform::Data> perform(platform::Data request) = 0;
    virtual void cancel(const std::string& requestID) = 0;
    // Closes the connection and ends the source's process; every pending and later call fails.
    virtual void invalidate() = 0;
};

} // namespace KQIconSourceContract
