#include "platform/ui-qt/QtMainQueue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace platform {

// Sees every event the application delivers, so that no event handler runs outside a turn.
class QtMainQueue::DeliveryFilter final : public QObject {
public:
    explicit DeliveryFilter(QtMainQueue& queue)
        : m_queue(queue)
    {
    }

    bool eventFilter(QObject*, QEvent*) override
    {
        m_queue.beginTurn();
        return false;
    }

private:
    QtMainQueue& m_queue;
};

QtMainQueue::QtMainQueue()
    : m_receiver(std::make_unique<QObject>())
    , m_deliveryFilter(std::make_unique<DeliveryFilter>(*this))
    , m_timer(std::make_unique<QTimer>())
{
    if (auto* application = QCoreApplication::instance())
        application->installEventFilter(m_deliveryFilter.get());
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_receiver.get(), [this] { runDue(); });
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        m_awake = QObject::connect(
            dispatcher, &QAbstractEventDispatcher::awake, m_receiver.get(), [this] { beginTurn(); },
            Qt::DirectConnection);
        m_aboutToBlock = QObject::connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, m_receiver.get(),
            [this] { dispatcherWillBlock(); }, Qt::DirectConnection);
    }
}

QtMainQueue::~QtMainQueue()
{
    if (isMainThread())
        shutDown();
}

void QtMainQueue::shutDown()
{
    detail::WorkSchedule dropped;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return;
        m_stopped = true;
        std::swap(dropped, m_schedule);
    }
    QObject::disconnect(m_awake);
    QObject::disconnect(m_aboutToBlock);
    if (auto* application = QCoreApplication::instance())
        application->removeEventFilter(m_deliveryFilter.get());
    m_turn.reset();
    m_timer.reset();
    m_deliveryFilter.reset();
    m_receiver.reset();
}

QtMainQueue::Nanoseconds QtMainQueue::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_start)
        .count();
}

void QtMainQueue::async(Work work)
{
    schedule(0, std::move(work), nullptr, 0);
}

ScheduledWork QtMainQueue::after(double seconds, Work work)
{
    auto state = std::make_shared<ScheduledWork::State>();
    schedule(detail::toNanoseconds(seconds), std::move(work), state, 0);
    return ScheduledWork(state);
}

ScheduledWork QtMainQueue::repeating(double interval, Work work)
{
    auto state = std::make_shared<ScheduledWork::State>();
    const auto step = detail::repeatInterval(interval, minimumRepeatInterval);
    schedule(step, std::move(work), state, step);
    return ScheduledWork(state);
}

bool QtMainQueue::isMainThread() const
{
    return std::this_thread::get_id() == m_mainThread;
}

void QtMainQueue::schedule(
    Nanoseconds delay, Work work, std::shared_ptr<ScheduledWork::State> handle, Nanoseconds interval)
{
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return;
    m_schedule.add(elapsed() + delay, std::move(work), std::move(handle), interval);
    if (m_wakePosted)
        return;
    m_wakePosted = true;
    // A queued call is the one thread-safe way into the main thread's loop; it re-arms the timer.
    // Posted under the lock, so that shutDown cannot take the receiver away meanwhile.
    QMetaObject::invokeMethod(
        m_receiver.get(), [this] { runDue(); }, Qt::QueuedConnection);
}

void QtMainQueue::runDue()
{
    // Only what is due when the call starts, so that a fast repeating timer cannot hold the loop.
    const Nanoseconds now = elapsed();
    while (true) {
        std::optional<detail::WorkSchedule::Ready> ready;
        {
            std::lock_guard lock(m_mutex);
            m_wakePosted = false;
            ready = m_schedule.takeReady(now, detail::WorkSchedule::MissedRepeats::Skip);
        }
        if (!ready)
            break;
        EventTurn turn;
        (*ready->work)();
    }
    std::optional<Nanoseconds> due;
    {
        std::lock_guard lock(m_mutex);
        due = m_schedule.nextDue();
    }
    if (!due)
        return;
    const auto wait = std::max<Nanoseconds>(0, *due - elapsed());
    // Timers count whole milliseconds; rounding up never fires work early.
    m_timer->start(static_cast<int>(std::min<Nanoseconds>((wait + 999'999) / 1'000'000, INT32_MAX)));
}

void QtMainQueue::beginTurn()
{
    // Outside a running loop (setting up, events sent while the program starts) there are no turns
    // but those of the queue's own work.
    if (m_turn || !isMainThread())
        return;
    const int level = QThread::currentThread()->loopLevel();
    if (level == 0)
        return;
    m_turnLoopLevel = level;
    m_turn.emplace();
}

void QtMainQueue::dispatcherWillBlock()
{
    // A nested loop that blocks runs deeper than the loop that opened the turn: the turn goes on.
    if (!m_turn || !isMainThread() || QThread::currentThread()->loopLevel() > m_turnLoopLevel)
        return;
    m_turn.reset();
}

} // namespace platform
