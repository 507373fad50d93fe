#include "platform/foundation/ConcurrentLoop.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::ConcurrentLoop;
using platform::TaskPool;
using platform::TaskPriority;
using Helpers = ConcurrentLoop::Helpers;

// Which threads ran which indices of one loop.
struct Record {
    std::mutex mutex;
    std::vector<int> calls;
    std::set<std::thread::id> threads;

    void add(std::size_t index)
    {
        std::lock_guard lock(mutex);
        calls.push_back(static_cast<int>(index));
        threads.insert(std::this_thread::get_id());
    }
};

// Holds one thread of the pool until it goes out of scope, so that a pool of two has one helper.
class PoolThreadKeptBusy {
public:
    explicit PoolThreadKeptBusy(TaskPool& pool)
    {
        std::latch taken(1);
        pool.post(TaskPriority::UserInitiated, [&taken, released = m_release.get_future()] {
            taken.count_down();
            released.wait();
        });
        taken.wait();
    }
    ~PoolThreadKeptBusy() { m_release.set_value(); }

private:
    std::promise<void> m_release;
};

void pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

TEST(ConcurrentLoop, WithoutAScopeIterationsRunInOrderOnTheCallingThread)
{
    TaskPool pool(4);
    for (Helpers helpers : {Helpers::eager, Helpers::whenBusy}) {
        Record record;
        ConcurrentLoop::forEach(
            5,
            [&](std::size_t index) {
                ConcurrentLoop::busy();
                record.add(index);
            },
            helpers, pool);
        EXPECT_EQ(record.calls, (std::vector<int> {0, 1, 2, 3, 4}));
        EXPECT_EQ(record.threads, (std::set {std::this_thread::get_id()}));
    }
    ConcurrentLoop::Scope scope(std::nullopt);
    Record record;
    ConcurrentLoop::forEach(
        3, [&](std::size_t index) { record.add(index); }, Helpers::eager, pool);
    EXPECT_EQ(record.calls, (std::vector<int> {0, 1, 2}));
}

// Eager loops and loops whose iterations say they are busy share slow iterations with the pool,
// each index once, and the helpers' own loops run concurrently too.
TEST(ConcurrentLoop, UnderAScopeEveryIndexRunsOnceAndHelpersJoin)
{
    TaskPool pool(4);
    ConcurrentLoop::Scope scope(TaskPriority::Utility);
    for (Helpers helpers : {Helpers::eager, Helpers::whenBusy}) {
        Record record;
        std::atomic<int> inScope = 0;
        ConcurrentLoop::forEach(
            12,
            [&](std::size_t index) {
                if (helpers == Helpers::whenBusy)
                    ConcurrentLoop::busy();
                if (ConcurrentLoop::currentPriority() == TaskPriority::Utility)
                    ++inScope;
                pause();
                record.add(index);
            },
            helpers, pool);
        std::multiset<int> indices(record.calls.begin(), record.calls.end());
        EXPECT_EQ(indices, (std::multiset<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        EXPECT_GT(record.threads.size(), 1u) << "the pool helped";
        EXPECT_LE(record.threads.size(), 4u) << "at most the pool's width of threads, the caller included";
        EXPECT_EQ(inScope, 12) << "every iteration runs under the caller's scope";
    }
}

// A caller from outside the pool and the loops nested in its loop's iterations together keep to
// the pool's width as well: the pool's idle thread taking up the nested loops' requests beside the
// caller and its helper would be one thread more than the processors the pool is as wide as.
TEST(ConcurrentLoop, NestedLoopsKeepToThePoolsWidthWithTheCallerIncluded)
{
    TaskPool pool(2);
    ConcurrentLoop::Scope scope(TaskPriority::Utility);
    std::atomic<int> running = 0;
    std::atomic<int> mostRunning = 0;
    std::atomic<int> inner = 0;
    ConcurrentLoop::forEach(
        2,
        [&](std::size_t) {
            ConcurrentLoop::forEach(
                6,
                [&](std::size_t) {
                    const int now = ++running;
                    int most = mostRunning.load();
                    while (now > most && !mostRunning.compare_exchange_weak(most, now)) { }
                    pause();
                    --running;
                    ++inner;
                },
                Helpers::eager, pool);
        },
        Helpers::eager, pool);
    EXPECT_EQ(inner, 12);
    EXPECT_LE(mostRunning, 2) << "more threads than the pool is wide ran the iterations at once";
}

TEST(ConcurrentLoop, IterationsThatAreNeverBusyStayOnTheCallingThread)
{
    TaskPool pool(4);
    ConcurrentLoop::Scope scope(TaskPriority::Utility);
    Record record;
    ConcurrentLoop::forEach(
        6,
        [&](std::size_t index) {
            pause();
            record.add(index);
        },
        Helpers::whenBusy, pool);
    EXPECT_EQ(record.calls, (std::vector<int> {0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(record.threads, (std::set {std::this_thread::get_id()}));
}

TEST(ConcurrentLoop, TheLowestFailingIndexIsRethrownOnceEveryIterationHasRun)
{
    TaskPool pool(4);
    ConcurrentLoop::Scope scope(TaskPriority::Utility);
    std::atomic<int> ran = 0;
    try {
        ConcurrentLoop::forEach(
            8,
            [&](std::size_t index) {
                ++ran;
                // The later failure comes first in time.
                if (index == 2) {
                    pause();
                    throw std::runtime_error("two");
                }
                if (index == 5)
                    throw std::runtime_error("five");
            },
            Helpers::eager, pool);
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "two");
    }
    EXPECT_EQ(ran, 8);
}

// A pool thread that finishes an outer iteration first helps a loop nested in another outer
// iteration, rather than the outer loop's next index: the nested loop would otherwise get no hands
// until every outer index has been handed out.
TEST(ConcurrentLoop, ANestedLoopGetsAHelperWhileTheOuterLoopStillHasIndices)
{
    // One of the two pool threads is kept busy, so that the only helper is the outer loop's.
    TaskPool pool(2);
    const PoolThreadKeptBusy busy(pool);
    ConcurrentLoop::Scope scope(TaskPriority::Utility);
    std::latch helperInOuter(1);
    std::latch innerStarted(1);
    std::promise<std::thread::id> innerHelper;
    std::shared_future<std::thread::id> innerHelped = innerHelper.get_future().share();
    std::atomic<bool> lastOuterStartedFirst = false;
    ConcurrentLoop::forEach(
        3,
        [&](std::size_t outer) {
            if (outer == 0) {
                helperInOuter.wait();
                ConcurrentLoop::forEach(
                    2,
                    [&](std::size_t inner) {
                        if (inner == 0) {
                            innerStarted.count_down();
                            innerHelped.wait();
                        } else {
                            innerHelper.set_value(std::this_thread::get_id());
                        }
                    },
                    Helpers::eager, pool);
            } else if (outer == 1) {
                helperInOuter.count_down();
                innerStarted.wait();
            } else if (innerHelped.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                lastOuterStartedFirst = true;
            }
        },
        Helpers::eager, pool);
    EXPECT_NE(innerHelped.get(), std::this_thread::get_id()) << "the pool thread ran the inner index";
    EXPECT_FALSE(lastOuterStartedFirst) << "the nested loop was helped before the outer loop went on";
}

// A caller that has run out of indices takes up the helper request of a loop nested in one of its
// loop's iterations: with every pool thread taken, that loop's second index would otherwise wait
// for its first, the slowest iteration of the caller's loop getting one thread where two stand by.
// The first inner index gives up after a while only so that the fault shows as a failure.
TEST(ConcurrentLoop, AWaitingCallerHelpsALoopNestedInItsOwnIterations)
{
    TaskPool pool(2);
    const PoolThreadKeptBusy busy(pool);
    ConcurrentLoop::Scope scope(TaskPriority::Utility);
    std::latch outerOneStarted(1);
    std::promise<std::thread::id> secondInner;
    std::shared_future<std::thread::id> secondInnerRan = secondInner.get_future().share();
    std::atomic<bool> gaveUp = false;
    ConcurrentLoop::forEach(
        2,
        [&](std::size_t outer) {
            if (outer == 0) {
                outerOneStarted.wait();
                return;
            }
            outerOneStarted.count_down();
            ConcurrentLoop::forEach(
                2,
                [&](std::size_t inner) {
                    if (inner == 1)
                        secondInner.set_value(std::this_thread::get_id());
                    else if (secondInnerRan.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
                        gaveUp = true;
                },
                Helpers::eager, pool);
        },
        Helpers::eager, pool);
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(secondInnerRan.get(), std::this_thread::get_id()) << "the waiting caller ran the inner index";
}

// The caller of a loop, inside an outer iteration, may hold what a deeper loop's iterations wait
// for (products being computed, say): it must not take that loop up between two of its own
// iterations, or it would wait on itself. The wait gives up after a while only so that the fault
// shows as a failure instead of a hang.
TEST(ConcurrentLoop, AThreadInsideAnIterationNeverHelpsADeeperLoopThatWaitsOnIt)
{
    TaskPool pool(2);
    const PoolThreadKeptBusy busy(pool);
    ConcurrentLoop::Scope scope(TaskPriority::Utility);
    std::promise<void> held;
    std::shared_future<void> heldReleased = held.get_future().share();
    std::latch deepStarted(1);
    std::atomic<int> gaveUp = 0;
    ConcurrentLoop::forEach(
        2,
        [&](std::size_t outer) {
            if (outer == 0) {
                ConcurrentLoop::forEach(
                    2,
                    [&](std::size_t inner) {
                        if (inner == 0)
                            deepStarted.wait();
                    },
                    Helpers::eager, pool);
                held.set_value();
                return;
            }
            ConcurrentLoop::forEach(
                2,
                [&](std::size_t middle) {
                    ConcurrentLoop::forEach(
                        2,
                        [&](std::size_t deep) {
                            if (middle == 0 && deep == 0)
                                deepStarted.count_down();
                            if (heldReleased.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
                                ++gaveUp;
                        },
                        Helpers::eager, pool);
                },
                Helpers::eager, pool);
        },
        Helpers::eager, pool);
    EXPECT_EQ(gaveUp, 0);
}

// A loop whose pool is busy with other work, or whose helpers run loops of their own on a narrow
// pool, finishes on the threads it has.
TEST(ConcurrentLoop, LoopsFinishWhenThePoolIsTakenOrNarrow)
{
    {
        TaskPool pool(2);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::latch entered(2);
        for (int worker = 0; worker < 2; ++worker)
            pool.post(TaskPriority::UserInitiated, [&entered, released] {
                entered.count_down();
                released.wait();
            });
        entered.wait();
        ConcurrentLoop::Scope scope(TaskPriority::Utility);
        Record record;
        ConcurrentLoop::forEach(
            4, [&](std::size_t index) { record.add(index); }, Helpers::eager, pool);
        EXPECT_EQ(record.calls, (std::vector<int> {0, 1, 2, 3}));
        release.set_value();
    }
    TaskPool pool(2);
    ConcurrentLoop::Scope scope(TaskPriority::Utility);
    std::atomic<int> inner = 0;
    ConcurrentLoop::forEach(
        4,
        [&](std::size_t) {
            ConcurrentLoop::forEach(
                4,
                [&](std::size_t) {
                    pause();
                    ++inner;
                },
                Helpers::eager, pool);
        },
        Helpers::eager, pool);
    EXPECT_EQ(inner, 16);
}

} // namespace
