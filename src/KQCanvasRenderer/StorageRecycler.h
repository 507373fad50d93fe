// Empties long lists on the task pool rather than on the thread that is done with them, and keeps
// the emptied storage for that thread to take back: the main thread starting a frame after one of
// tens of thousands of drawing operations neither waits for their destruction nor allocates and
// touches the storage again. The elements must be safe to destroy on another thread: they own what
// they hold, or share it only through atomically counted holders of data nobody changes.
#pragma once

#include "platform/foundation/TaskPool.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace KQCanvasRenderer {

template<typename Element> class StorageRecycler {
public:
    // Takes the list, which is left empty without storage, and destroys its elements on the pool;
    // the emptied storage waits for takeLargerThan unless a larger one already waits. A pool that is
    // shutting down destroys the list at once.
    void retire(std::vector<Element>& list)
    {
        platform::TaskPool::shared().post(platform::TaskPriority::Background,
            [shelf = m_shelf, elements = std::exchange(list, {})]() mutable {
                elements.clear();
                const std::lock_guard lock(shelf->mutex);
                if (elements.capacity() > shelf->spare.capacity())
                    std::swap(shelf->spare, elements);
                // The smaller storage goes with the job, on the pool.
            });
    }

    // Emptied storage for more than `capacity` elements, when a retired list's is back.
    std::optional<std::vector<Element>> takeLargerThan(std::size_t capacity)
    {
        const std::lock_guard lock(m_shelf->mutex);
        if (m_shelf->spare.capacity() <= capacity)
            return std::nullopt;
        return std::exchange(m_shelf->spare, {});
    }

private:
    // Shared with the jobs, so that a job outliving the recycler still has somewhere to put the
    // storage (which then goes when the job does).
    struct Shelf {
        std::mutex mutex;
        std::vector<Element> spare;
    };
    std::shared_ptr<Shelf> m_shelf = std::make_shared<Shelf>();
};

} // namespace KQCanvasRenderer
