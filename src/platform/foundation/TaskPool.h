#pragma once

// The process's pool of background threads, as wide as the processors the process may use (at
// least one; see ProcessorBudget). Waiting work is taken by priority, then in the order it was
// submitted; a running task is never preempted. Work that needs the main thread's objects hands
// its result back through the main queue (runAndDeliver).

#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/MainQueue.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <expected>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform {

enum class TaskPriority {
    UserInitiated, // the user waits for the result
    Utility, // long-running work whose result the user expects (compiles, exports)
    Background, // work nobody waits for (caches, indexing)
};

template<typename T> using TaskResult = std::expected<T, std::exception_ptr>;

class TaskPool {
public:
    using Job = std::move_only_function<void()>;

    explicit TaskPool(std::size_t width);
    // Lets the running tasks finish and drops the waiting ones (their futures report a broken
    // promise), then joins the threads.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    static TaskPool& shared();
    static std::size_t defaultWidth();

    std::size_t width() const { return m_threads.size(); }

    // Queues a job; an exception escaping it is lost, so jobs catch their own (submit does).
    void post(TaskPriority priority, Job job);

    // Runs `work()` on the pool; the future holds its result or its exception.
    template<typename Work>
    auto submit(TaskPriority priority, Work work) -> std::future<std::invoke_result_t<Work&>>
    {
        using Result = std::invoke_result_t<Work&>;
        std::packaged_task<Result()> task(std::move(work));
        auto future = task.get_future();
        post(priority, [task = std::move(task)]() mutable { task(); });
        return future;
    }

    // Runs `work(token)` on the pool, then `completion(result)` on the main queue, where the result
    // holds the value or the exception the work threw. The completion is not called when the token
    // is cancelled by the time it would run, so an owner that cancels on the main thread before it
    // goes away never hears from work it no longer wants.
    template<typename Work, typename Completion>
    void runAndDeliver(TaskPriority priority, CancellationToken token, Work work, Completion completion,
        std::shared_ptr<MainQueue> queue = MainQueue::shared())
    {
        using Result = std::invoke_result_t<Work&, const CancellationToken&>;
        post(priority,
            [token, work = std::move(work), completion = std::move(completion),
                queue = std::move(queue)]() mutable {
                auto result = capture<Result>([&] { return work(token); });
                queue->async([token, result = std::make_shared<TaskResult<Result>>(std::move(result)),
                                 completion = std::make_shared<Completion>(std::move(completion))] {
                    if (!token.isCancelled())
                        (*completion)(std::move(*result));
                });
            });
    }

    // Calls `body` and keeps its value or its exception.
    template<typename Result, typename Body> static TaskResult<Result> capture(Body&& body)
    {
        try {
            if constexpr (std::is_void_v<Result>) {
                body();
                return {};
            } else {
                return body();
            }
        } catch (...) {
            return std::unexpected(std::current_exception());
        }
    }

private:
    void workerLoop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_waiting[3];
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace platform
