#pragma once

// The main queue of the program with a user interface: work and timers run inside Qt's event loop,
// and event turns follow the loop itself, beginning when the event dispatcher wakes (or when an
// event is delivered outside a turn, as Qt's timers and window-system events are after a wait) and
// ending just before the dispatcher blocks again, so that everything one user event causes is one
// turn (and one undo step). A loop run from inside a turn (a modal dialog) stays within the outer turn. Make
// it on the main thread after the application object, then install it.

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WorkSchedule.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

class QtMainQueue final : public MainQueue {
public:
    QtMainQueue();
    ~QtMainQueue() override;

    void async(Work work) override;
    ScheduledWork after(double seconds, Work work) override;
    ScheduledWork repeating(double interval, Work work) override;
    bool isMainThread() const override;

    // Stops the queue for good, on the main thread, while the application still runs: the Qt
    // objects it made go now, waiting work is dropped and later work is refused. A background job
    // that outlives the application may hold the queue last; once stopped, it can release it on
    // its own thread without touching Qt objects that belong to the main thread.
    void shutDown();

private:
    using Nanoseconds = detail::WorkSchedule::Nanoseconds;

    Nanoseconds elapsed() const;
    void schedule(
        Nanoseconds delay, Work work, std::shared_ptr<ScheduledWork::State> handle, Nanoseconds interval);
    void runDue();
    void beginTurn();
    void dispatcherWillBlock();
    class DeliveryFilter;

    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    const std::thread::id m_mainThread = std::this_thread::get_id();
    // Lives on the main thread; posted calls to it run the due work there.
    std::unique_ptr<QObject> m_receiver;
    std::unique_ptr<DeliveryFilter> m_deliveryFilter;
    std::unique_ptr<QTimer> m_timer;
    std::mutex m_mutex;
    detail::WorkSchedule m_schedule;
    bool m_wakePosted = false;
    // Set once by shutDown, under the mutex.
    bool m_stopped = false;

    std::optional<EventTurn> m_turn;
    int m_turnLoopLevel = 0;
    QMetaObject::Connection m_awake;
    QMetaObject::Connection m_aboutToBlock;
};

} // namespace platform
