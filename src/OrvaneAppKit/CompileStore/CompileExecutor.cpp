/*
 * Wraps each job so that an exception cannot leave a pool thread, and maps the numeric work
 * priority to one of three pool priorities.
 */
#include "OrvaneAppKit/CompileStore/CompileExecutor.h"

#include "platform/foundation/ProcessorBudget.h"

namespace OrvaneAppKit {

platform::TaskPriority qualityOfService(int priority)
{
    // The thresholds are inclusive: 25 gives UserInitiated, 24 gives Utility and 16 gives
    // Background.
    if (priority >= 25)
        return platform::TaskPriority::UserInitiated;
    if (priority >= 17)
        return platform::TaskPriority::Utility;
    return platform::TaskPriority::Background;
}

CompileExecutor& CompileExecutor::shared()
{
    static auto* executor = new CompileExecutor(queueWidth(platform::ProcessorBudget::threadCount()));
    return *executor;
}

// Clamping again leaves the shared width unchanged and turns a requested 0 into 1.
CompileExecutor::CompileExecutor(std::size_t width)
    : m_pool(queueWidth(width))
{
}

void CompileExecutor::enqueue(WorkPriority priority, Job job)
{
    m_pool.post(qualityOfService(priority), [job = std::move(job)]() mutable {
        // A job that throws loses its result; the runner's count check reports it.
        try {
            job();
        } catch (...) {
        }
    });
}

} // namespace OrvaneAppKit
