// How far a round of compiles has got: the number of shapes expected and the number finished.
// Shared by every compile of the round and by whoever shows the progress; counting is lock-free,
// so any thread may advance it.
#pragma once

#include <atomic>
#include <cstdint>

namespace OrvaneCore {

class CompileProgress {
public:
    explicit CompileProgress(std::int64_t total)
        : m_total(total)
    {
    }
    CompileProgress(const CompileProgress&) = delete;
    CompileProgress& operator=(const CompileProgress&) = delete;

    std::int64_t total() const { return m_total; }
    // One more shape finished.
    void advance();
    std::int64_t completed() const { return m_done.load(std::memory_order_acquire); }
    // The finished share, from 0 to 1: 0 when nothing is expected, never above 1 when more shapes
    // finish than were expected.
    double fraction() const;

private:
    const std::int64_t m_total;
    std::atomic<std::int64_t> m_done {0};
};

} // namespace OrvaneCore
