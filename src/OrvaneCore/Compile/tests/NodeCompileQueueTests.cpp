#include "OrvaneCore/Compile/NodeCompileQueue.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <numeric>
#include <thread>
#include <vector>

namespace {

using OrvaneCore::NodeCompileQueue;

// Takes `count` nodes, telling the queue that the costliest one is done after `finishedAfter` takes
// (never when past the end).
std::vector<std::size_t> taken(NodeCompileQueue& queue, std::size_t count, std::size_t finishedAfter)
{
    std::vector<std::size_t> indices;
    for (std::size_t take = 0; take < count; ++take) {
        if (take == finishedAfter)
            queue.costliestFinished();
        const NodeCompileQueue::Taken next = queue.take();
        EXPECT_EQ(next.costliest, take == 0) << "take " << take;
        indices.push_back(next.index);
    }
    return indices;
}

// While the costliest node compiles, the other threads take the cheapest nodes, so that they come
// back between nodes often enough to help its own loops; once it is done, the costliest of the
// rest go first, so that no long node is left to start last.
TEST(NodeCompileQueue, CheapestNodesGoBesideTheCostliestAndTheCostliestOfTheRestAfterIt)
{
    const std::vector<std::size_t> order {5, 3, 8, 1, 0, 2};
    struct Case {
        std::size_t finishedAfter;
        std::vector<std::size_t> expected;
    };
    for (const Case& row : {Case {3, {5, 2, 0, 3, 8, 1}}, Case {1, {5, 3, 8, 1, 0, 2}},
             Case {99, {5, 2, 0, 1, 8, 3}}, Case {5, {5, 2, 0, 1, 8, 3}}}) {
        NodeCompileQueue queue(order);
        EXPECT_EQ(taken(queue, order.size(), row.finishedAfter), row.expected)
            << "finished after " << row.finishedAfter;
    }
}

// Threads taking side by side get every node exactly once, whenever the costliest one ends.
TEST(NodeCompileQueue, ThreadsSideBySideTakeEveryNodeOnce)
{
    constexpr std::size_t count = 2000;
    std::vector<std::size_t> order(count);
    std::iota(order.rbegin(), order.rend(), std::size_t {0});
    NodeCompileQueue queue(order);
    std::atomic<long> left {static_cast<long>(count)};
    std::vector<std::vector<std::size_t>> perThread(8);
    std::vector<std::thread> threads;
    for (auto& indices : perThread) {
        threads.emplace_back([&] {
            while (left.fetch_sub(1) > 0) {
                const NodeCompileQueue::Taken next = queue.take();
                indices.push_back(next.index);
                if (next.costliest)
                    queue.costliestFinished();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::vector<std::size_t> all;
    for (const auto& indices : perThread)
        all.insert(all.end(), indices.begin(), indices.end());
    std::ranges::sort(all);
    std::vector<std::size_t> expected(count);
    std::iota(expected.begin(), expected.end(), std::size_t {0});
    EXPECT_EQ(all, expected);
}

} // namespace
