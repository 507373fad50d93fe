// The inner-fillet cache of one editor layout engine: per shape, the solutions of the last eight
// distinct inputs, newest first. The shape item asks it when drawing and it solves on a miss; the
// warmer fills it ahead of time. Main thread only.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CompileStore/InnerFilletsKey.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace OrvaneAppKit {

class InnerFilletsStore {
public:
    // Solves one input; a pure computation that may run on any thread.
    using Solve = std::function<InnerFilletsSolution()>;

    static constexpr std::size_t entriesPerShape = 8;

    // The cached solution for the key, else the solve's, which is kept. A hit keeps the order.
    InnerFilletsSolution solution(
        const KQFile::ModelID& shape, const InnerFilletsKey& key, const Solve& solve);
    bool contains(const InnerFilletsKey& key, const KQFile::ModelID& shape) const;
    void removeEntries(const KQFile::ModelID& shape);

    // A warmed solution, put first unless the key is already held.
    bool insertWarmed(
        const KQFile::ModelID& shape, const InnerFilletsKey& key, InnerFilletsSolution solution);

    std::size_t entryCount(const KQFile::ModelID& shape) const;
    std::size_t solveCount() const { return m_solveCount; }
    std::size_t warmedCount() const { return m_warmedCount; }

private:
    void insertFront(const KQFile::ModelID& shape, const InnerFilletsKey& key, InnerFilletsSolution solution);

    std::unordered_map<KQFile::ModelID, std::vector<std::pair<InnerFilletsKey, InnerFilletsSolution>>>
        m_entries;
    std::size_t m_solveCount = 0;
    std::size_t m_warmedCount = 0;
};

} // namespace OrvaneAppKit
