// A bounded table of results remembered by their inputs and shared by every thread: the compiles
// of one symbol run side by side on the task pool, and each finds what any of them computed. The
// lock guards the table only; inputs are hashed and compared, and results computed, with it
// released, so two threads may compute the same entry at once and both keep theirs (they are
// equal, the computation being a pure function of the inputs). A miss is real work: a concurrent
// loop running the lookup may wake a helper for its other iterations.
#pragma once

#include "platform/foundation/ConcurrentLoop.h"

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace OrvaneCore {

template<class Key, class Value, class Hash> class RememberedResults {
public:
    // Past this many entries the table starts afresh, which bounds its memory without bookkeeping
    // per hit.
    explicit RememberedResults(std::size_t capacity)
        : m_capacity(capacity)
    {
    }
    RememberedResults(const RememberedResults&) = delete;
    RememberedResults& operator=(const RememberedResults&) = delete;

    // The remembered result for the inputs, else compute()'s, which is remembered.
    template<class Compute> Value value(const Key& key, Compute&& compute)
    {
        const std::size_t hash = Hash {}(key);
        // A bucket almost always holds one entry: the few copied here are compared unlocked, and
        // only a bucket crowded by colliding hashes is searched under the lock.
        std::array<std::shared_ptr<const std::pair<Key, Value>>, 4> candidates;
        std::size_t count = 0;
        {
            std::lock_guard lock(m_mutex);
            if (auto found = m_table.find(hash); found != m_table.end()) {
                if (found->second.size() > candidates.size()) {
                    for (const auto& entry : found->second) {
                        if (entry->first == key)
                            return entry->second;
                    }
                } else {
                    for (const auto& entry : found->second)
                        candidates[count++] = entry;
                }
            }
        }
        for (std::size_t index = 0; index < count; ++index) {
            if (candidates[index]->first == key)
                return candidates[index]->second;
        }
        platform::ConcurrentLoop::busy();
        auto entry = std::make_shared<const std::pair<Key, Value>>(key, std::forward<Compute>(compute)());
        std::lock_guard lock(m_mutex);
        if (m_size >= m_capacity) {
            m_table.clear();
            m_size = 0;
        }
        m_table[hash].push_back(entry);
        ++m_size;
        return entry->second;
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_table.clear();
        m_size = 0;
    }

    std::size_t size() const
    {
        std::lock_guard lock(m_mutex);
        return m_size;
    }

private:
    using Bucket = std::vector<std::shared_ptr<const std::pair<Key, Value>>>;
    struct Identity {
        std::size_t operator()(std::size_t hash) const noexcept { return hash; }
    };

    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::unordered_map<std::size_t, Bucket, Identity> m_table;
    std::size_t m_size = 0;
};

} // namespace OrvaneCore
