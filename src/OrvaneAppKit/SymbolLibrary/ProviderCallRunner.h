// Where the symbol library's provider calls run: they block (an icon-source program answers over
// a socket), so they go to a background thread and their completion comes back on the main queue.
// Tests put in a runner that holds the calls until the test finishes them, in any order.
#pragma once

#include "platform/foundation/CancellationToken.h"

#include <exception>
#include <functional>
#include <memory>

namespace OrvaneAppKit {

class ProviderCallRunner {
public:
    using Work = std::function<void(const platform::CancellationToken&)>;
    // A null pointer when the work returned normally. Not called once the token is cancelled.
    using Completion = std::function<void(std::exception_ptr)>;

    virtual ~ProviderCallRunner() = default;
    virtual void run(platform::CancellationToken token, Work work, Completion completion) = 0;

    // The process's task pool, delivering on the installed main queue.
    static std::shared_ptr<ProviderCallRunner> background();
};

} // namespace OrvaneAppKit
