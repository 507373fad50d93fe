// The process's installed main queue: the one MainQueue::shared() hands out, a run loop on the
// process's initial thread until the user interface or a test installs another.
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RunLoopMainQueue.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<MainQueue> queue;
};

Installed& installed()
{
    static auto* value = new Installed;
    return *value;
}

} // namespace

std::shared_ptr<MainQueue> MainQueue::shared()
{
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    if (!slot.queue)
        slot.queue = RunLoopMainQueue::forProcessMainThread();
    return slot.queue;
}

std::shared_ptr<MainQueue> MainQueue::install(std::shared_ptr<MainQueue> queue)
{
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    return std::exchange(slot.queue, std::move(queue));
}

} // namespace platform
