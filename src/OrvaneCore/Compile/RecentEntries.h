// The few newest entries the compile's caches keep per model object, newest first. A warm compile
// looks up every object, so the entries sit in the map's node itself, one memory access fewer per
// look-up at a thousand objects. Compiles on several threads share one list; the lock guards the
// bookkeeping only, and entries are compared with it released.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/IdentifierHash.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace OrvaneCore {

template<class Entry, std::size_t capacity> class RecentEntries {
public:
    RecentEntries() = default;
    RecentEntries(const RecentEntries&) = delete;
    RecentEntries& operator=(const RecentEntries&) = delete;

    // The newest of the object's entries that `accepts`, else null.
    template<class Accepts> std::shared_ptr<const Entry> find(const KQFile::ModelID& id, Accepts accepts)
    {
        // An object keeps at most `capacity` entries, so they fit on the stack.
        std::array<std::shared_ptr<const Entry>, capacity> candidates;
        std::size_t count = 0;
        {
            const std::lock_guard lock(m_mutex);
            const auto list = m_lists.find(id);
            if (list == m_lists.end())
                return nullptr;
            for (; count < list->second.count; ++count)
                candidates[count] = list->second.entries[count];
        }
        for (std::size_t index = 0; index < count; ++index) {
            if (accepts(*candidates[index])) {
                m_hits.fetch_add(1, std::memory_order_relaxed);
                return std::move(candidates[index]);
            }
        }
        return nullptr;
    }

    // Keeps the entry as the object's newest, in place of one `same` as it, else of its oldest; the
    // ones before it move down.
    template<class Same> void store(const KQFile::ModelID& id, std::shared_ptr<const Entry> entry, Same same)
    {
        const std::lock_guard lock(m_mutex);
        ++m_stored;
        List& list = m_lists[id];
        std::size_t replaced = 0;
        while (replaced < list.count && !same(*list.entries[replaced], *entry))
            ++replaced;
        if (replaced == list.count) {
            if (list.count < capacity)
                ++list.count;
            replaced = list.count - 1;
        }
        std::move_backward(list.entries.begin(), list.entries.begin() + std::ptrdiff_t(replaced),
            list.entries.begin() + std::ptrdiff_t(replaced) + 1);
        list.entries[0] = std::move(entry);
    }

    // Keeps only the entries `keeps(id, entry)` accepts, in their order; objects left with none go.
    template<class Keeps> void retain(Keeps keeps)
    {
        const std::lock_guard lock(m_mutex);
        for (auto list = m_lists.begin(); list != m_lists.end();) {
            List& entries = list->second;
            const auto end = std::stable_partition(entries.entries.begin(),
                entries.entries.begin() + std::ptrdiff_t(entries.count),
                [&](const std::shared_ptr<const Entry>& entry) { return keeps(list->first, *entry); });
            std::fill(end, entries.entries.end(), nullptr);
            entries.count = static_cast<std::size_t>(end - entries.entries.begin());
            if (entries.count == 0)
                list = m_lists.erase(list);
            else
                ++list;
        }
    }

    int hits() const { return m_hits.load(std::memory_order_relaxed); }
    void countHit() { m_hits.fetch_add(1, std::memory_order_relaxed); }
    int stored() const
    {
        const std::lock_guard lock(m_mutex);
        return m_stored;
    }
    std::size_t objectCount() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lists.size();
    }

private:
    struct List {
        std::array<std::shared_ptr<const Entry>, capacity> entries;
        std::size_t count = 0;
    };

    mutable std::mutex m_mutex;
    std::unordered_map<KQFile::ModelID, List, IdentifierHash> m_lists;
    int m_stored = 0;
    // Hits are found with the lock released and counted without it.
    std::atomic<int> m_hits {0};
};

} // namespace OrvaneCore
