// Lets one call empty the tables that every thread keeps for itself (caches kept per thread so that
// their lookups take no lock): the call moves the generation on, and each thread empties its own
// table the next time it reaches for it.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class ThreadTableGeneration {
public:
    // Every thread's table is stale from now on.
    void advance() { m_value.fetch_add(1, std::memory_order_acq_rel); }

    // Whether a thread's table, last found current at `seen`, must be emptied before use; `seen`
    // then holds the present generation. A `seen` of 0 is always stale.
    bool isStale(std::uint64_t& seen) const
    {
        const std::uint64_t now = m_value.load(std::memory_order_acquire);
        if (seen == now)
            return false;
        seen = now;
        return true;
    }

private:
    std::atomic<std::uint64_t> m_value {1};
};

} // namespace platform
