#include "OrvaneCore/Compile/CompiledShapeCache.h"

#include "OrvaneCore/Values/ValueHashing.h"

#include <algorithm>
#include <array>
#include <utility>

namespace OrvaneCore {

std::shared_ptr<const CompiledShapeCache::Compiled> CompiledShapeCache::find(
    const KQFile::ModelID& shape, const CompiledShapeKey& key)
{
    // A shape keeps at most entriesPerShape entries, so they fit on the stack.
    std::array<std::shared_ptr<const Entry>, entriesPerShape> candidates;
    std::size_t count = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto list = m_entries.find(shape);
        if (list == m_entries.end())
            return nullptr;
        for (; count < list->second.count; ++count)
            candidates[count] = list->second.entries[count];
    }
    for (std::size_t index = 0; index < count; ++index) {
        if (candidates[index]->key == key) {
            m_hits.fetch_add(1, std::memory_order_relaxed);
            // Shares the entry's lifetime: a later store may drop it while the caller reads.
            return std::shared_ptr<const Compiled>(candidates[index], &candidates[index]->compiled);
        }
    }
    return nullptr;
}

void CompiledShapeCache::store(const KQFile::ModelID& shape, CompiledShapeKey key, Compiled compiled)
{
    auto entry = std::make_shared<const Entry>(Entry {std::move(key), std::move(compiled)});
    const std::lock_guard lock(m_mutex);
    ++m_counts.stored;
    EntryList& list = m_entries[shape];
    // The entry of an equal key, else the oldest, makes way; the ones before it move down.
    std::size_t replaced = 0;
    while (replaced < list.count && !(list.entries[replaced]->key == entry->key))
        ++replaced;
    if (replaced == list.count) {
        if (list.count < entriesPerShape)
            ++list.count;
        replaced = list.count - 1;
    }
    std::move_backward(list.entries.begin(), list.entries.begin() + std::ptrdiff_t(replaced),
        list.entries.begin() + std::ptrdiff_t(replaced) + 1);
    list.entries[0] = std::move(entry);
}

void CompiledShapeCache::retain(const std::unordered_set<KQFile::ModelID>& shapeIDs)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [&](const auto& entry) { return !shapeIDs.contains(entry.first); });
}

CompiledShapeCache::Counts CompiledShapeCache::counts() const
{
    const std::lock_guard lock(m_mutex);
    Counts counts = m_counts;
    counts.hits = m_hits.load(std::memory_order_relaxed);
    return counts;
}

std::size_t CompiledShapeCache::shapeCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.size();
}

} // namespace OrvaneCore

std::size_t std::hash<OrvaneCore::CompiledShapeKey>::operator()(
    const OrvaneCore::CompiledShapeKey& key) const noexcept
{
    // The revision all but decides the entry; the rest is left to equality.
    return OrvaneCore::hashMembers(key.revision, key.transforms, key.motionGroup, key.insideComposite);
}
