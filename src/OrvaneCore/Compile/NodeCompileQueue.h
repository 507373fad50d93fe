// Hands out the nodes of a walk that compiles them side by side: the costliest guess first, and
// while that one compiles, the cheapest of the rest. A node's own loops (a knockout's bands, say)
// get helpers only from threads between two nodes: threads that took the next costliest nodes
// beside it stayed away for most of its time, so the longest shape ran nearly alone; on cheap nodes
// they come by often. Once it is done the rest go costliest first again, so that no long node
// starts last.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace OrvaneCore {

class NodeCompileQueue {
public:
    struct Taken {
        std::size_t index = 0;
        // The first node handed out: call costliestFinished once it is compiled.
        bool costliest = false;

        friend bool operator==(const Taken&, const Taken&) = default;
    };

    // `order` holds every node index once, costliest guess first (see costliestFirst).
    explicit NodeCompileQueue(std::vector<std::size_t> order);

    // The next node; called once for each node, from any thread.
    Taken take();
    void costliestFinished();

private:
    std::mutex m_mutex;
    const std::vector<std::size_t> m_order;
    std::size_t m_front = 0;
    std::size_t m_back;
    bool m_costliestRunning = false;
};

} // namespace OrvaneCore
