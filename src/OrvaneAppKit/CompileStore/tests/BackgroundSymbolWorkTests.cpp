/*
 * Checks the executor's width rule and priority mapping, then both forms of runIndexed: one
 * collects the values into a vector, the other calls back for each job before it completes. The
 * runner tests hand jobs to a CompileExecutor's threads and drive the manual queue until the
 * completion has filled an optional. Finish order and cancellation are forced with a shared
 * counter or a latch instead of being left to thread timing. Callbacks capture the tests' locals
 * by reference, so a test has to wait for its completion before it returns.
 */
#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

using namespace OrvaneAppKit;
namespace Work = OrvaneAppKit::BackgroundSymbolWork;

namespace {

class BackgroundSymbolWorkTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    Work::Options options(CompileExecutor& executor, platform::CancellationToken token = {})
    {
        // The options keep the executor's address, so the executor has to outlive the run they are
        // passed to.
        Work::Options result;
        result.executor = &executor;
        result.token = std::move(token);
        return result;
    }
};

// Job i waits for job i + 1 to have finished, so the last job finishes first.
std::vector<Work::Job<int>> reverseFinishingJobs(std::shared_ptr<std::atomic<int>> finished, int count)
{
    // A waiting job keeps its thread, so the executor needs at least `count` threads. With fewer,
    // the early jobs could hold them all while the job they wait for is still queued.
    std::vector<Work::Job<int>> jobs;
    for (int index = 0; index < count; ++index) {
        // With a count of 3, job 2 waits for the counter to read 0, job 1 for 1 and job 0 for 2,
        // so they finish as 2, 1, 0.
        jobs.push_back([finished, index, count] {
            while (finished->load() != count - 1 - index)
                std::this_thread::yield();
            // The counter moves just before the return, so the next job may wake while this value
            // is still being handed over. That job's own pause gives this result time to arrive
            // first.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            finished->fetch_add(1);
            return index * 10;
        });
    }
    return jobs;
}

} // namespace

TEST(CompileExecutorTest, WidthAndQualityOfService)
{
    // Zero is raised to one, since a queue without a thread would never run a job.
    EXPECT_EQ(CompileExecutor::queueWidth(0), 1u);
    EXPECT_EQ(CompileExecutor::queueWidth(1), 1u);
    EXPECT_EQ(CompileExecutor::queueWidth(6), 6u);
    EXPECT_EQ(CompileExecutor(0).width(), 1u);
    EXPECT_EQ(qualityOfService(25), platform::TaskPriority::UserInitiated);
    EXPECT_EQ(qualityOfService(21), platform::TaskPriority::Utility);
    EXPECT_EQ(qualityOfService(17), platform::TaskPriority::Utility);
    EXPECT_EQ(qualityOfService(9), platform::TaskPriority::Background);
}

TEST_F(BackgroundSymbolWorkTest, CollectingRunnerReturnsIndexOrderWhateverTheFinishOrder)
{
    CompileExecutor executor(3);
    std::optional<std::expected<std::vector<int>, Work::Failure>> outcome;
    Work::runIndexed<int>(reverseFinishingJobs(std::make_shared<std::atomic<int>>(0), 3), options(executor),
        [&](auto result) { outcome = std::move(result); });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(*outcome);
    // Values appended as they arrived would read 20, 10, 0.
    EXPECT_EQ(**outcome, (std::vector<int> {0, 10, 20}));
}

TEST_F(BackgroundSymbolWorkTest, DeliveringRunnerCallsBackInFinishOrder)
{
    CompileExecutor executor(3);
    std::vector<std::size_t> order;
    std::optional<std::expected<void, Work::Failure>> outcome;
    Work::runIndexed<int>(
        reverseFinishingJobs(std::make_shared<std::atomic<int>>(0), 3), options(executor),
        [&](std::size_t index, int value) {
            // The value is ten times its job's index, so a callback that paired an index with
            // another job's value fails here.
            EXPECT_EQ(value, static_cast<int>(index) * 10);
            order.push_back(index);
        },
        [&](auto result) { outcome = result; });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(order, (std::vector<std::size_t> {2, 1, 0}));
}

TEST_F(BackgroundSymbolWorkTest, EmptyListsCompleteWithoutCallbacks)
{
    CompileExecutor executor(1);
    std::optional<std::expected<std::vector<int>, Work::Failure>> collected;
    std::optional<std::expected<void, Work::Failure>> delivered;
    int callbacks = 0;
    Work::runIndexed<int>({}, options(executor), [&](auto result) { collected = std::move(result); });
    Work::runIndexed<int>(
        {}, options(executor), [&](std::size_t, int) { ++callbacks; },
        [&](auto result) { delivered = result; });
    // With no jobs there is no last result to trigger the completion, so the runner has to report
    // success by itself.
    queue->runUntilIdle();
    ASSERT_TRUE(collected && *collected);
    EXPECT_TRUE((*collected)->empty());
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(*delivered);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(BackgroundSymbolWorkTest, CancellingBeforeJobsRunSkipsThemAndReportsCancellation)
{
    CompileExecutor executor(1);
    std::latch release(1);
    std::atomic<int> ran {0};
    platform::CancellationSource source;
    // A job of another runner holds the only thread, so the runner's jobs wait in the queue.
    executor.enqueue(WorkPriority::userInitiated, [&] { release.wait(); });
    std::vector<Work::Job<int>> jobs;
    for (int index = 0; index < 3; ++index)
        jobs.push_back([&] { return ++ran; });
    std::optional<std::expected<std::vector<int>, Work::Failure>> outcome;
    Work::runIndexed<int>(
        std::move(jobs), options(executor, source.token()), [&](auto result) { outcome = result; });
    // The order matters: cancelling while the latch still holds the thread means no job has
    // started. Counting down first would let some of them run.
    source.cancel();
    release.count_down();
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(ran.load(), 0);
    ASSERT_FALSE(*outcome);
    // No value arrived here either, yet the outcome has to be Cancelled and not IncompleteResults.
    EXPECT_TRUE(std::holds_alternative<Work::Cancelled>(outcome->error()));
}

TEST_F(BackgroundSymbolWorkTest, DroppedLastResultIsReportedAsIncomplete)
{
    CompileExecutor executor(2);
    // Each run consumes its list, so the three runs below get a fresh one each.
    const auto jobs = [] {
        std::vector<Work::Job<std::optional<int>>> list;
        for (int index = 0; index < 3; ++index)
            list.push_back([index]() -> std::optional<int> {
                // A job may report "nothing"; that still counts as delivered.
                return index == 1 ? std::nullopt : std::optional<int>(index);
            });
        return list;
    };
    auto dropping = options(executor);
    dropping.dropsLastResult = true;

    std::optional<std::expected<std::vector<std::optional<int>>, Work::Failure>> collected;
    Work::runIndexed<std::optional<int>>(
        jobs(), dropping, [&](auto result) { collected = std::move(result); });
    ASSERT_TRUE(pumpUntil([&] { return collected.has_value(); }));
    ASSERT_FALSE(*collected);
    // Three results were due and two arrived. Job 1's empty optional is one of those two.
    EXPECT_EQ(std::get<Work::IncompleteResults>(collected->error()), (Work::IncompleteResults {3, 2}));

    std::vector<std::size_t> called;
    std::optional<std::expected<void, Work::Failure>> delivered;
    Work::runIndexed<std::optional<int>>(
        jobs(), dropping, [&](std::size_t index, std::optional<int>) { called.push_back(index); },
        [&](auto result) { delivered = result; });
    ASSERT_TRUE(pumpUntil([&] { return delivered.has_value(); }));
    ASSERT_FALSE(*delivered);
    EXPECT_EQ(std::get<Work::IncompleteResults>(delivered->error()), (Work::IncompleteResults {3, 2}));
    // Two threads may deliver jobs 0 and 1 in either order, so the indices are sorted before
    // comparing. Index 2 is the one dropped.
    std::sort(called.begin(), called.end());
    EXPECT_EQ(called, (std::vector<std::size_t> {0, 1}));

    std::optional<std::expected<std::vector<std::optional<int>>, Work::Failure>> plain;
    Work::runIndexed<std::optional<int>>(
        jobs(), options(executor), [&](auto result) { plain = std::move(result); });
    ASSERT_TRUE(pumpUntil([&] { return plain.has_value(); }));
    ASSERT_TRUE(*plain);
    // Without the drop, the same jobs succeed and the empty optional takes up its own slot.
    EXPECT_EQ((*plain)->size(), 3u);
}
