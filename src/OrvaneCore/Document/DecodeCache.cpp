#include "OrvaneCore/Document/DecodeCache.h"

#include <array>
#include <functional>

namespace OrvaneCore {

DecodeCache& DecodeCache::shared()
{
    static DecodeCache cache;
    return cache;
}

DecodeCache::RecentValue& DecodeCache::recentValueSlot(const std::type_info& type, const JSONText& text)
{
    thread_local std::array<RecentValue, recentValueCount> recent;
    // The text's own hash spreads equal texts of different fields to one slot, which is right:
    // they decode to the same value. Identity decides the hit.
    const std::size_t slot = (text.hash() ^ type.hash_code()) % recentValueCount;
    return recent[slot];
}

std::shared_ptr<const void> DecodeCache::cachedValue(std::type_index type, const JSONText& text) const
{
    const auto texts = m_entries.find(type);
    if (texts == m_entries.end())
        return nullptr;
    const auto found = texts->second.find(text);
    return found == texts->second.end() ? nullptr : found->second;
}

void DecodeCache::store(std::type_index type, const JSONText& text, std::shared_ptr<const void> value)
{
    if (m_count >= capacity) {
        m_entries.clear();
        m_count = 0;
    }
    auto [slot, inserted] = m_entries[type].insert_or_assign(text, std::move(value));
    (void)slot;
    if (inserted)
        ++m_count;
}

} // namespace OrvaneCore
