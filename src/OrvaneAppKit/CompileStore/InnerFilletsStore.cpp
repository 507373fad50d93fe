/*
 * Searches a short list per shape by comparing whole keys. A miss while drawing and a warmed
 * result both enter through insertFront, which keeps the list within its cap, and each raises its
 * own counter.
 */
#include "OrvaneAppKit/CompileStore/InnerFilletsStore.h"

#include <algorithm>

namespace OrvaneAppKit {

InnerFilletsSolution InnerFilletsStore::solution(
    const KQFile::ModelID& shape, const InnerFilletsKey& key, const Solve& solve)
{
    if (auto found = m_entries.find(shape); found != m_entries.end()) {
        for (const auto& [held, solution] : found->second) {
            if (held == key)
                return solution;
        }
    }
    // An empty solve function yields an empty solution, which is cached and counted like any
    // other.
    auto solved = solve ? solve() : InnerFilletsSolution {};
    ++m_solveCount;
    insertFront(shape, key, solved);
    return solved;
}

bool InnerFilletsStore::contains(const InnerFilletsKey& key, const KQFile::ModelID& shape) const
{
    const auto found = m_entries.find(shape);
    if (found == m_entries.end())
        return false;
    return std::any_of(
        found->second.begin(), found->second.end(), [&](const auto& entry) { return entry.first == key; });
}

void InnerFilletsStore::removeEntries(const KQFile::ModelID& shape)
{
    m_entries.erase(shape);
}

bool InnerFilletsStore::insertWarmed(
    const KQFile::ModelID& shape, const InnerFilletsKey& key, InnerFilletsSolution solution)
{
    // Drawing may have solved the same key while the warming job ran; the held entry then keeps
    // its place and the warmed one is dropped.
    if (contains(key, shape))
        return false;
    ++m_warmedCount;
    insertFront(shape, key, std::move(solution));
    return true;
}

std::size_t InnerFilletsStore::entryCount(const KQFile::ModelID& shape) const
{
    const auto found = m_entries.find(shape);
    return found == m_entries.end() ? 0 : found->second.size();
}

void InnerFilletsStore::insertFront(
    const KQFile::ModelID& shape, const InnerFilletsKey& key, InnerFilletsSolution solution)
{
    auto& list = m_entries[shape];
    list.insert(list.begin(), {key, std::move(solution)});
    // With eight entries held, a ninth goes to the front and the oldest, now at index 8, is
    // erased.
    if (list.size() > entriesPerShape)
        list.erase(list.begin() + entriesPerShape, list.end());
}

} // namespace OrvaneAppKit
