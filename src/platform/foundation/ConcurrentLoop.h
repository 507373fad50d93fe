// Loops whose iterations may run side by side on the task pool. Whether they do is set per thread
// by a Scope, which the pool threads helping with a loop take on while they help, so that loops
// nested inside the iterations follow it too; without one, a loop calls its iterations in order on
// the calling thread. The iterations of a loop must not depend on each other's order.
#pragma once

#include "platform/foundation/TaskPool.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace platform {

class ConcurrentLoop {
public:
    // Makes the loops of this thread run concurrently at the priority (or in order without one)
    // until the scope ends and the previous setting holds again.
    class Scope {
    public:
        explicit Scope(std::optional<TaskPriority> priority);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::optional<TaskPriority> m_previous;
    };

    // When a loop asks the pool for helpers: as soon as it starts, for iterations that are all
    // real work; or only once an iteration says it has real work ahead (see busy), for iterations
    // that are mostly answered from a cache, where waking threads would cost more than it saves.
    enum class Helpers { eager, whenBusy };

    static std::optional<TaskPriority> currentPriority();

    // Calls work(i) for every i below count and returns once every call has returned. Concurrently,
    // the calling thread and pool threads take the indices one at a time in order, and each thread
    // asks the pool for one more helper (at most one fewer than the pool is wide) while indices are
    // left, on its first index or when busy, so helpers join one after another and uneven
    // iterations balance. Once the indices are taken, the calling thread helps loops nested in the
    // iterations still running until the last has finished. The exception of the lowest index
    // that threw is rethrown once every call has finished. In order, the first exception ends the
    // loop.
    static void forEach(std::size_t count, const std::function<void(std::size_t)>& work,
        Helpers helpers = Helpers::eager, TaskPool& pool = TaskPool::shared());

    // Says that the iteration the calling thread is running has real work ahead (a cache miss, say):
    // every loop it is running an iteration of that has not yet asked for a helper from this thread
    // asks for one now. Nothing outside a concurrent loop.
    static void busy();
};

} // namespace platform
