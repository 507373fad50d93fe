#include "OrvaneCore/Document/DecodeCache.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace OrvaneCore {

DecodeCache& DecodeCache::shared()
{
    static DecodeCache cache;
    return cache;
}

namespace {

struct DecodeCacheRecentEntry {
    const std::type_info* type = nullptr;
    JSONText text;
    std::shared_ptr<const void> value;
};

constexpr std::size_t decodeCacheRecentWays = 8;
constexpr std::size_t decodeCacheRecentSets = DecodeCache::recentValueCount / decodeCacheRecentWays;
static_assert(std::has_single_bit(decodeCacheRecentSets));

// The first entry of the set where (type, text) is kept on this thread; the table is made on the
// thread's first read, so threads that never read pay nothing for it.
DecodeCacheRecentEntry* decodeCacheRecentSet(const std::type_info& type, const JSONText& text)
{
    thread_local std::unique_ptr<DecodeCacheRecentEntry[]> table;
    if (!table)
        table = std::make_unique<DecodeCacheRecentEntry[]>(DecodeCache::recentValueCount);
    // The type's address stands for the type: a type seen through two addresses only costs a
    // second entry. Multiplying spreads both into the high bits the set is taken from.
    constexpr std::uint64_t spread = 0x9E3779B97F4A7C15ULL;
    const std::uint64_t key
        = (std::uint64_t(text.hash()) ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(&type))) * spread;
    const std::size_t set = std::size_t(key >> (64 - std::countr_zero(decodeCacheRecentSets)));
    return &table[set * decodeCacheRecentWays];
}

bool decodeCacheRecentEntryMatches(
    const DecodeCacheRecentEntry& entry, const std::type_info& type, const JSONText& text)
{
    // The hash was worked out when each text was made, so only texts that are probably equal
    // have their bytes compared, and the same text object never does.
    return entry.type == &type && entry.text.hash() == text.hash()
        && (entry.text.sharesStorageWith(text) || entry.text.text() == text.text());
}

} // namespace

const void* DecodeCache::recentValue(const std::type_info& type, const JSONText& text)
{
    DecodeCacheRecentEntry* set = decodeCacheRecentSet(type, text);
    for (std::size_t way = 0; way < decodeCacheRecentWays; ++way) {
        if (!decodeCacheRecentEntryMatches(set[way], type, text))
            continue;
        // Moving the entry to the front keeps the set in order of last reading; swaps move
        // shared pointers without touching their counts.
        std::rotate(set, set + way, set + way + 1);
        return set[0].value.get();
    }
    return nullptr;
}

void DecodeCache::keepRecentValue(
    const std::type_info& type, const JSONText& text, std::shared_ptr<const void> value)
{
    DecodeCacheRecentEntry* set = decodeCacheRecentSet(type, text);
    std::move_backward(set, set + decodeCacheRecentWays - 1, set + decodeCacheRecentWays);
    set[0] = DecodeCacheRecentEntry {&type, text, std::move(value)};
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
