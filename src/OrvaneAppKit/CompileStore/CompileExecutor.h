// The process-wide queue "Orvane compile" on which every heavy background job of the editor runs
// (compiles, masters, fillet warm-up, exports, syncs, thumbnails): one pool as wide as the processors
// the process may use, so all documents share the cores instead of competing for them.
#pragma once

#include "OrvaneAppKit/CompileStore/WorkPriority.h"
#include "platform/foundation/TaskPool.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace OrvaneAppKit {

class CompileExecutor {
public:
    using Job = std::move_only_function<void()>;

    static constexpr std::string_view queueName = "Orvane compile";

    // One thread per active processor, and one when fewer than two are reported.
    static std::size_t queueWidth(std::size_t activeProcessors)
    {
        return activeProcessors < 2 ? 1 : activeProcessors;
    }

    // Made on first use, never released.
    static CompileExecutor& shared();

    // A queue of its own, for tests that need a known width.
    explicit CompileExecutor(std::size_t width);
    CompileExecutor(const CompileExecutor&) = delete;
    CompileExecutor& operator=(const CompileExecutor&) = delete;

    std::size_t width() const { return m_pool.width(); }

    // Never blocks and never fails; the job runs on one of the queue's threads.
    void enqueue(WorkPriority priority, Job job);

private:
    platform::TaskPool m_pool;
};

} // namespace OrvaneAppKit
