/*
 * Sends provider calls to the shared task pool and turns each result into an exception pointer for
 * the completion, null on success.
 */
#include "OrvaneAppKit/SymbolLibrary/ProviderCallRunner.h"

#include "platform/foundation/TaskPool.h"

namespace OrvaneAppKit {

namespace {

class BackgroundRunner final : public ProviderCallRunner {
public:
    void run(platform::CancellationToken token, Work work, Completion completion) override
    {
        platform::TaskPool::shared().runAndDeliver(
            platform::TaskPriority::UserInitiated, token,
            [work = std::move(work)](const platform::CancellationToken& token) { work(token); },
            [completion = std::move(completion)](
                platform::TaskResult<void> result) { completion(result ? nullptr : result.error()); });
    }
};

} // namespace

std::shared_ptr<ProviderCallRunner> ProviderCallRunner::background()
{
    // Made on first use and then shared by all callers; the runner has no state, and
    // initialization of a local static is thread-safe.
    static const auto runner = std::make_shared<BackgroundRunner>();
    return runner;
}

} // namespace OrvaneAppKit
