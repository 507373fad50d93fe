#include "OrvaneCore/Compile/NodeCompileQueue.h"

#include "platform/foundation/ProgrammerError.h"

namespace OrvaneCore {

NodeCompileQueue::NodeCompileQueue(std::vector<std::size_t> order)
    : m_order(std::move(order))
    , m_back(m_order.size())
{
}

NodeCompileQueue::Taken NodeCompileQueue::take()
{
    std::lock_guard lock(m_mutex);
    if (m_front >= m_back)
        platform::programmerError("NodeCompileQueue", "more nodes were taken than the walk holds");
    if (m_front == 0) {
        m_costliestRunning = true;
        return {m_order[m_front++], true};
    }
    if (m_costliestRunning)
        return {m_order[--m_back], false};
    return {m_order[m_front++], false};
}

void NodeCompileQueue::costliestFinished()
{
    std::lock_guard lock(m_mutex);
    m_costliestRunning = false;
}

} // namespace OrvaneCore
