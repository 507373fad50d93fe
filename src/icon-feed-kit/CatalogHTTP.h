// The one download operation the catalogue store and the artwork downloads need, so that tests
// can stand in for the network. Implementations are called from several threads at once.
#pragma once

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/Data.h"

#include <string>

namespace KQIconFeedKit {

class CatalogHTTP {
public:
    virtual ~CatalogHTTP() = default;
    // The body of a GET. `revalidate` goes through the HTTP cache (artwork), without it every
    // request reaches the server (the catalogue, whose freshness the store decides). Throws
    // CatalogSourceFailure with `http` or `network`, or platform::CancellationError.
    virtual platform::Data get(
        const std::string& url, bool revalidate, const platform::CancellationToken& token)
        = 0;
};

} // namespace KQIconFeedKit
