#include "OrvaneCore/Compile/UnitMergingCache.h"

#include <algorithm>
#include <utility>

namespace OrvaneCore {

bool UnitMergingCache::Entry::matches(
    const std::string& name, std::span<const CompiledLayer* const> others) const
{
    if (name != unitName || others.size() != pieces.size())
        return false;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (!(pieces[index] == *others[index]))
            return false;
    }
    return true;
}

std::shared_ptr<const UnitMergingCache::Merged> UnitMergingCache::find(
    const KQFile::ModelID& unit, const std::string& unitName, std::span<const CompiledLayer* const> pieces)
{
    // A unit keeps at most entriesPerUnit entries, so they fit on the stack.
    std::array<std::shared_ptr<const Entry>, entriesPerUnit> candidates;
    std::size_t count = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto list = m_entries.find(unit);
        if (list == m_entries.end())
            return nullptr;
        for (; count < list->second.count; ++count)
            candidates[count] = list->second.entries[count];
    }
    for (std::size_t index = 0; index < count; ++index) {
        if (candidates[index]->matches(unitName, pieces)) {
            m_hits.fetch_add(1, std::memory_order_relaxed);
            // Shares the entry's lifetime: a later store may drop it while the caller reads.
            return std::shared_ptr<const Merged>(candidates[index], &candidates[index]->merged);
        }
    }
    return nullptr;
}

void UnitMergingCache::store(
    const KQFile::ModelID& unit, std::string unitName, std::vector<CompiledLayer> pieces, Merged merged)
{
    auto entry
        = std::make_shared<const Entry>(Entry {std::move(unitName), std::move(pieces), std::move(merged)});
    std::vector<const CompiledLayer*> stored;
    stored.reserve(entry->pieces.size());
    for (const CompiledLayer& piece : entry->pieces)
        stored.push_back(&piece);
    const std::lock_guard lock(m_mutex);
    ++m_stored;
    EntryList& list = m_entries[unit];
    // The entry of equal pieces, else the oldest, makes way; the ones before it move down.
    std::size_t replaced = 0;
    while (replaced < list.count && !list.entries[replaced]->matches(entry->unitName, stored))
        ++replaced;
    if (replaced == list.count) {
        if (list.count < entriesPerUnit)
            ++list.count;
        replaced = list.count - 1;
    }
    std::move_backward(list.entries.begin(), list.entries.begin() + std::ptrdiff_t(replaced),
        list.entries.begin() + std::ptrdiff_t(replaced) + 1);
    list.entries[0] = std::move(entry);
}

void UnitMergingCache::retain(const std::unordered_set<KQFile::ModelID>& shapeIDs)
{
    const auto kept = [&](const std::shared_ptr<const Entry>& entry) {
        return std::ranges::all_of(entry->pieces, [&](const CompiledLayer& piece) {
            return !piece.sourceShapeID || shapeIDs.contains(*piece.sourceShapeID);
        });
    };
    const std::lock_guard lock(m_mutex);
    for (auto list = m_entries.begin(); list != m_entries.end();) {
        EntryList& entries = list->second;
        const auto end = std::stable_partition(
            entries.entries.begin(), entries.entries.begin() + std::ptrdiff_t(entries.count), kept);
        const auto count = static_cast<std::size_t>(end - entries.entries.begin());
        std::fill(end, entries.entries.end(), nullptr);
        entries.count = count;
        if (count == 0)
            list = m_entries.erase(list);
        else
            ++list;
    }
}

UnitMergingCache::Counts UnitMergingCache::counts() const
{
    const std::lock_guard lock(m_mutex);
    return {.hits = m_hits.load(std::memory_order_relaxed), .stored = m_stored};
}

} // namespace OrvaneCore
