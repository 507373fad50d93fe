/*
 * Runs a QtMainQueue under a real Qt event loop and checks how work is grouped into event turns,
 * ordered, delayed, cancelled and refused after shutdown. The fixture installs a fresh queue as
 * the MainQueue for each test and puts the previous one back afterwards. A test queues its work
 * first, then blocks in runLoop until a callback calls quit. Undo registrations serve as a probe
 * for turns: those made in one turn undo as one step.
 */
#include "TestApplication.h"

#include "platform/foundation/UndoManager.h"
#include "platform/ui-qt/QtMainQueue.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace platform {
namespace {

class QtMainQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::testApplication();
        m_queue = std::make_shared<QtMainQueue>();
        m_previous = MainQueue::install(m_queue);
    }
    void TearDown() override { MainQueue::install(m_previous); }

    // Runs the real event loop until `quit` is called, with a generous safety stop.
    void runLoop()
    {
        // The stop reports no failure itself, so a test's expectations must show that its work
        // never ran. It stays pending after an earlier quit and dies with m_loop.
        QTimer::singleShot(5000, &m_loop, [this] { m_loop.quit(); });
        m_loop.exec();
    }
    void quit() { m_loop.quit(); }

    // How many undo steps the manager holds, found by undoing them all.
    static int undoSteps(UndoManager& manager)
    {
        int steps = 0;
        while (manager.canUndo()) {
            manager.undo();
            ++steps;
        }
        return steps;
    }

    std::shared_ptr<QtMainQueue> m_queue;
    std::shared_ptr<MainQueue> m_previous;
    QEventLoop m_loop;
};

TEST_F(QtMainQueueTest, RegistrationsOfOneTurnAreOneStepAndALaterTimerIsItsOwn)
{
    UndoManager manager;
    std::vector<std::string> undone;
    m_queue->async([&] {
        manager.registerUndo(nullptr, [&] { undone.push_back("first"); });
        manager.registerUndo(nullptr, [&] { undone.push_back("second"); });
    });
    m_queue->after(0.03, [&] {
        manager.registerUndo(nullptr, [&] { undone.push_back("timer"); });
        // Quitting from later work lets the timer's own turn end first.
        m_queue->after(0.03, [&] { quit(); });
    });
    runLoop();

    // The newest step goes first, and within a step registrations run in reverse, hence "second"
    // before "first".
    manager.undo();
    EXPECT_EQ(undone, (std::vector<std::string> {"timer"}));
    manager.undo();
    EXPECT_EQ(undone, (std::vector<std::string> {"timer", "second", "first"}));
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(QtMainQueueTest, AModalLoopStaysInsideTheOuterTurn)
{
    UndoManager manager;
    int turnsBegun = 0;
    auto observer = MainQueue::observeEventTurns([&] { ++turnsBegun; }, nullptr);
    m_queue->async([&] {
        manager.registerUndo(nullptr, [] {});
        // Read inside the turn, so its own start is already counted and any increase comes from
        // the nested loop.
        const int before = turnsBegun;
        QEventLoop modal;
        // The nested loop blocks while it waits for this timer; that must not end the turn.
        QTimer::singleShot(30, &modal, [&] {
            manager.registerUndo(nullptr, [] {});
            modal.quit();
        });
        modal.exec();
        EXPECT_EQ(turnsBegun, before);
        EXPECT_TRUE(MainQueue::isInEventTurn());
        manager.registerUndo(nullptr, [] {});
        m_queue->after(0.02, [&] { quit(); });
    });
    runLoop();
    EXPECT_EQ(undoSteps(manager), 1);
}

TEST_F(QtMainQueueTest, QtsOwnEventsRunInATurnAndWorkFromOtherThreadsArrivesInOrder)
{
    bool inTurn = false;
    QTimer::singleShot(0, [&] { inTurn = MainQueue::isInEventTurn(); });

    std::vector<int> order;
    // Starts true and is ANDed, so a single callback off the main thread leaves it false.
    std::atomic<bool> ranOnMain {true};
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i)
            m_queue->async([&, i] {
                ranOnMain = ranOnMain && m_queue->isMainThread();
                order.push_back(i);
            });
    });
    // Joining before the loop starts means all five items are already queued, so their order
    // depends on the queue alone.
    worker.join();
    m_queue->after(0.02, [&] { quit(); });
    runLoop();
    EXPECT_TRUE(inTurn);
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(order, (std::vector<int> {0, 1, 2, 3, 4}));
}

TEST_F(QtMainQueueTest, RepeatingWorkRunsUntilCancelledAndCancelledWorkNever)
{
    int ticks = 0;
    bool cancelledRan = false;
    m_queue->after(0.01, [&] { cancelledRan = true; }).cancel();
    // Declared before it is assigned so that the callback can capture it and cancel it from inside
    // a tick.
    ScheduledWork timer;
    timer = m_queue->repeating(0.005, [&] {
        if (++ticks == 3) {
            timer.cancel();
            // Waits about six more periods (0.03 / 0.005), so a timer that survived its cancel
            // would push ticks past 3.
            m_queue->after(0.03, [&] { quit(); });
        }
    });
    runLoop();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(cancelledRan);
}

// A Qt message handler is a plain function pointer and its lambda cannot capture, so the messages
// live in a function static.
std::vector<std::string>& qtMainQueueMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

TEST_F(QtMainQueueTest, AStoppedQueueRefusesWorkAndMayBeReleasedOnAnyThread)
{
    // A queue whose timer waits for later work, held last by a background thread, as a job that
    // outlives the application holds it.
    auto queue = std::make_shared<QtMainQueue>();
    bool ran = false;
    queue->after(30, [&] { ran = true; });
    queue->async([&] { quit(); });
    runLoop();

    qtMainQueueMessages().clear();
    const auto previousHandler
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
              qtMainQueueMessages().push_back(text.toStdString());
          });
    queue->shutDown();
    queue->async([&] { ran = true; });
    // Goes through Qt directly, because the stopped queue would not run a quit given to it.
    QTimer::singleShot(20, &m_loop, [this] { quit(); });
    runLoop();
    // The move empties the local pointer, so the reset drops the test's reference on the worker
    // thread.
    std::thread([held = std::move(queue)]() mutable { held.reset(); }).join();
    qInstallMessageHandler(previousHandler);
    EXPECT_FALSE(ran);
    for (const auto& message : qtMainQueueMessages())
        ADD_FAILURE() << message;
}

} // namespace
} // namespace platform
