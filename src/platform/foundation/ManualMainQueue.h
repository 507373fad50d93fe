#pragma once

// A main queue for tests: nothing runs until the test says so, and time is a fake clock that only
// moves when the test advances it. Every piece of work runs as one event turn. The main thread is
// the thread that made the queue; work may be scheduled from any thread.

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WorkSchedule.h"

#include <mutex>
#include <thread>

namespace platform {

class ManualMainQueue final : public MainQueue {
public:
    ManualMainQueue();

    void async(Work work) override;
    ScheduledWork after(double seconds, Work work) override;
    ScheduledWork repeating(double interval, Work work) override;
    bool isMainThread() const override;

    // Seconds since the queue was made, on the fake clock.
    double now() const;

    // Runs, one turn each, everything due at the current time, including work scheduled by that
    // work for the current time, until nothing is due. Returns how many turns ran.
    std::size_t runUntilIdle();
    // Runs the first piece of work due now, one turn; false when nothing is due. A test that must
    // act between two turns (before work handed back from another thread runs) steps with it.
    bool runOneReady();
    // Moves the clock forward, stopping at each due time on the way to run what is due then (a
    // repeating timer fires once per interval passed), and ends at now + seconds.
    std::size_t advance(double seconds);

    // Whether any work is still waiting, due now or later (cancelled work does not count).
    bool hasPendingWork() const;

private:
    mutable std::mutex m_mutex;
    detail::WorkSchedule m_schedule;
    detail::WorkSchedule::Nanoseconds m_now = 0;
    std::thread::id m_mainThread;
};

} // namespace platform
