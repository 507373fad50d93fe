#include "platform/foundation/TaskPool.h"

#include "platform/foundation/ProcessorBudget.h"

#include <algorithm>

namespace platform {

TaskPool::TaskPool(std::size_t width)
{
    width = std::max<std::size_t>(width, 1);
    m_threads.reserve(width);
    for (std::size_t index = 0; index < width; ++index)
        m_threads.emplace_back([this] { workerLoop(); });
}

TaskPool::~TaskPool()
{
    std::deque<Job> dropped[3];
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (std::size_t priority = 0; priority < 3; ++priority)
            dropped[priority].swap(m_waiting[priority]);
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

TaskPool& TaskPool::shared()
{
    static TaskPool pool(defaultWidth());
    return pool;
}

std::size_t TaskPool::defaultWidth()
{
    return ProcessorBudget::threadCount();
}

void TaskPool::post(TaskPriority priority, Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_waiting[static_cast<std::size_t>(priority)].push_back(std::move(job));
    }
    m_wake.notify_one();
}

void TaskPool::workerLoop()
{
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            auto next = [this]() -> std::deque<Job>* {
                for (auto& queue : m_waiting) {
                    if (!queue.empty())
                        return &queue;
                }
                return nullptr;
            };
            m_wake.wait(lock, [&] { return m_stopping || next(); });
            if (m_stopping)
                return;
            auto* queue = next();
            job = std::move(queue->front());
            queue->pop_front();
        }
        try {
            job();
        } catch (...) {
            // A job that throws must not take the worker down with it.
        }
    }
}

} // namespace platform
