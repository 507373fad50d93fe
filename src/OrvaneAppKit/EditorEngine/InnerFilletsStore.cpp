/*
 * Looks solutions up by key and runs the solver on a miss alone, so the counters count misses, not
 * requests.
 */
#include "OrvaneAppKit/EditorEngine/InnerFilletsStore.h"

namespace OrvaneAppKit {

const InnerFilletsSolution& InnerFilletsStore::solution(const std::string& key, const Solve& solve)
{
    if (const auto found = m_solutions.find(key); found != m_solutions.end())
        return found->second;
    ++m_solvedCount;
    // The returned reference survives later insertions, because rehashing an unordered_map does
    // not move its elements.
    return m_solutions.emplace(key, solve()).first->second;
}

void InnerFilletsStore::warm(const std::string& key, const Solve& solve)
{
    if (m_solutions.contains(key))
        return;
    ++m_warmedCount;
    m_solutions.emplace(key, solve());
}

} // namespace OrvaneAppKit
