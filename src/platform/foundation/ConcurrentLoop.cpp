#include "platform/foundation/ConcurrentLoop.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

thread_local std::optional<TaskPriority> current;

// One loop's bookkeeping, shared with the helpers it recruited: a helper the pool starts after the
// last index was taken finds nothing to do and never touches the work, which may be gone by then.
struct Loop {
    Loop(std::size_t count, const std::function<void(std::size_t)>& work, ConcurrentLoop::Helpers helpers,
        TaskPriority priority, TaskPool& pool)
        : count(count)
        , work(&work)
        , helpers(helpers)
        , priority(priority)
        , pool(pool)
        , errors(count)
        , recruitable(pool.width() - 1)
    {
    }

    bool hasIndicesLeft() const { return next.load(std::memory_order_relaxed) < count; }

    const std::size_t count;
    const std::function<void(std::size_t)>* const work;
    const ConcurrentLoop::Helpers helpers;
    const TaskPriority priority;
    TaskPool& pool;
    // Written by the thread that ran the index, read by the caller after the last one finished.
    std::vector<std::exception_ptr> errors;
    std::atomic<std::size_t> next {0};
    std::atomic<std::size_t> finished {0};
    std::atomic<std::size_t> recruitable;
    std::mutex mutex;
    std::condition_variable allFinished;
};

// A loop this thread is taking indices of, innermost last.
struct Frame {
    std::shared_ptr<Loop> loop;
    bool recruited = false;
};

thread_local std::vector<Frame> frames;

void takeIndices(const std::shared_ptr<Loop>& loop);

void recruit(const std::shared_ptr<Loop>& loop)
{
    std::size_t left = loop->recruitable.load(std::memory_order_relaxed);
    while (left > 0 && !loop->recruitable.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    if (left == 0)
        return;
    loop->pool.post(loop->priority, [loop] {
        ConcurrentLoop::Scope scope(loop->priority);
        takeIndices(loop);
    });
}

void takeIndices(const std::shared_ptr<Loop>& loop)
{
    frames.push_back({loop, false});
    struct Pop {
        ~Pop() { frames.pop_back(); }
    } pop;
    while (true) {
        const std::size_t index = loop->next.fetch_add(1, std::memory_order_relaxed);
        if (index >= loop->count)
            return;
        if (loop->helpers == ConcurrentLoop::Helpers::eager && !frames.back().recruited
            && index + 1 < loop->count) {
            frames.back().recruited = true;
            recruit(loop);
        }
        try {
            (*loop->work)(index);
        } catch (...) {
            loop->errors[index] = std::current_exception();
        }
        // The release orders this index's writes before the caller's acquire of the final count.
        if (loop->finished.fetch_add(1, std::memory_order_acq_rel) + 1 == loop->count) {
            std::lock_guard lock(loop->mutex);
            loop->allFinished.notify_all();
        }
    }
}

} // namespace

ConcurrentLoop::Scope::Scope(std::optional<TaskPriority> priority)
    : m_previous(current)
{
    current = priority;
}

ConcurrentLoop::Scope::~Scope()
{
    current = m_previous;
}

std::optional<TaskPriority> ConcurrentLoop::currentPriority()
{
    return current;
}

void ConcurrentLoop::forEach(
    std::size_t count, const std::function<void(std::size_t)>& work, Helpers helpers, TaskPool& pool)
{
    if (count < 2 || !current || pool.width() < 2) {
        for (std::size_t index = 0; index < count; ++index)
            work(index);
        return;
    }
    const auto loop = std::make_shared<Loop>(count, work, helpers, *current, pool);
    takeIndices(loop);
    {
        std::unique_lock lock(loop->mutex);
        loop->allFinished.wait(
            lock, [&] { return loop->finished.load(std::memory_order_acquire) == loop->count; });
    }
    for (const std::exception_ptr& error : loop->errors) {
        if (error)
            std::rethrow_exception(error);
    }
}

void ConcurrentLoop::busy()
{
    for (Frame& frame : frames) {
        if (!frame.recruited && frame.loop->hasIndicesLeft()) {
            frame.recruited = true;
            recruit(frame.loop);
        }
    }
}

} // namespace platform
