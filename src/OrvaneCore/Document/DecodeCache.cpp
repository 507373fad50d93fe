#include "OrvaneCore/Document/DecodeCache.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>

namespace OrvaneCore {

DecodeCache& DecodeCache::shared()
{
    // Never destroyed: background jobs may still decode while the process exits.
    static auto* cache = new DecodeCache;
    return *cache;
}

namespace {

struct DecodeCacheRecentEntry {
    const std::type_info* type = nullptr;
    JSONText text;
    std::shared_ptr<const void> value;
};

// Each thread keeps two tables of half the bound each. The first is found by content (the text's
// hash and the type), so an equal text of another field is answered after one comparison of
// bytes. The second is found by the text object itself, so that a field whose text equals many
// others' (the same stroke on every shape) is answered again without comparing bytes.
constexpr std::size_t decodeCacheContentWays = 8;
constexpr std::size_t decodeCacheContentSets = DecodeCache::recentValueCount / 2 / decodeCacheContentWays;
constexpr std::size_t decodeCacheIdentityWays = 4;
constexpr std::size_t decodeCacheIdentitySets = DecodeCache::recentValueCount / 2 / decodeCacheIdentityWays;
static_assert(std::has_single_bit(decodeCacheContentSets) && std::has_single_bit(decodeCacheIdentitySets));

// Raised by forgetRecentValuesEverywhere(); a thread whose tables were filled under an older
// count empties them at its next read or store.
std::atomic<std::uint64_t> decodeCacheRecentGeneration {0};

struct DecodeCacheRecentTables {
    std::unique_ptr<DecodeCacheRecentEntry[]> byContent
        = std::make_unique<DecodeCacheRecentEntry[]>(decodeCacheContentSets * decodeCacheContentWays);
    std::unique_ptr<DecodeCacheRecentEntry[]> byIdentity
        = std::make_unique<DecodeCacheRecentEntry[]>(decodeCacheIdentitySets * decodeCacheIdentityWays);
    std::uint64_t generation = 0;
};

// Made on the thread's first read, so threads that never read pay nothing for them.
DecodeCacheRecentTables& decodeCacheRecentTables()
{
    thread_local std::unique_ptr<DecodeCacheRecentTables> tables;
    const std::uint64_t generation = decodeCacheRecentGeneration.load(std::memory_order_relaxed);
    if (!tables || tables->generation != generation) {
        tables = std::make_unique<DecodeCacheRecentTables>();
        tables->generation = generation;
    }
    return *tables;
}

// The set for a key among `sets`: multiplying spreads the key into the high bits the set is
// taken from. The type's address stands for the type: a type seen through two addresses only
// costs a second entry.
std::size_t decodeCacheSetOf(std::uint64_t key, const std::type_info& type, std::size_t sets)
{
    constexpr std::uint64_t spread = 0x9E3779B97F4A7C15ULL;
    const std::uint64_t mixed = (key ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(&type))) * spread;
    return std::size_t(mixed >> (64 - std::countr_zero(sets)));
}

DecodeCacheRecentEntry* decodeCacheContentSet(
    DecodeCacheRecentTables& tables, const std::type_info& type, const JSONText& text)
{
    const std::size_t set = decodeCacheSetOf(text.hash(), type, decodeCacheContentSets);
    return &tables.byContent[set * decodeCacheContentWays];
}

DecodeCacheRecentEntry* decodeCacheIdentitySet(
    DecodeCacheRecentTables& tables, const std::type_info& type, const JSONText& text)
{
    // The address of the shared text is its identity; the entry holds the text alive, so the
    // address cannot pass to another text while the entry lives.
    const auto identity = std::uint64_t(reinterpret_cast<std::uintptr_t>(&text.text()));
    const std::size_t set = decodeCacheSetOf(identity >> 4, type, decodeCacheIdentitySets);
    return &tables.byIdentity[set * decodeCacheIdentityWays];
}

// Puts the entry first in the set; the oldest gives way. A hit leaves the order alone: reordering
// on every read cost more than the few misses it saved.
void decodeCacheKeepInSet(DecodeCacheRecentEntry* set, std::size_t ways, DecodeCacheRecentEntry entry)
{
    std::move_backward(set, set + ways - 1, set + ways);
    set[0] = std::move(entry);
}

} // namespace

const void* DecodeCache::recentValue(const std::type_info& type, const JSONText& text)
{
    // Looked up once: the sets below point into the tables.
    DecodeCacheRecentTables& tables = decodeCacheRecentTables();
    DecodeCacheRecentEntry* identitySet = decodeCacheIdentitySet(tables, type, text);
    for (std::size_t way = 0; way < decodeCacheIdentityWays; ++way) {
        const DecodeCacheRecentEntry& entry = identitySet[way];
        if (entry.type == &type && entry.text.sharesStorageWith(text))
            return entry.value.get();
    }
    DecodeCacheRecentEntry* contentSet = decodeCacheContentSet(tables, type, text);
    for (std::size_t way = 0; way < decodeCacheContentWays; ++way) {
        const DecodeCacheRecentEntry& entry = contentSet[way];
        // The hash was worked out when each text was made, so only texts that are probably equal
        // have their bytes compared.
        if (entry.type != &type || entry.text.hash() != text.hash()
            || !(entry.text.sharesStorageWith(text) || entry.text.text() == text.text()))
            continue;
        decodeCacheKeepInSet(identitySet, decodeCacheIdentityWays, {&type, text, entry.value});
        return entry.value.get();
    }
    return nullptr;
}

void DecodeCache::keepRecentValue(
    const std::type_info& type, const JSONText& text, std::shared_ptr<const void> value)
{
    DecodeCacheRecentTables& tables = decodeCacheRecentTables();
    decodeCacheKeepInSet(
        decodeCacheIdentitySet(tables, type, text), decodeCacheIdentityWays, {&type, text, value});
    decodeCacheKeepInSet(
        decodeCacheContentSet(tables, type, text), decodeCacheContentWays, {&type, text, std::move(value)});
}

void DecodeCache::forgetRecentValuesEverywhere()
{
    decodeCacheRecentGeneration.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<const void> DecodeCache::cachedValue(std::type_index type, const JSONText& text) const
{
    const auto texts = m_entries.find(type);
    if (texts == m_entries.end())
        return nullptr;
    const auto found = texts->second.find(text);
    return found == texts->second.end() ? nullptr : found->second.value;
}

void DecodeCache::evictOne()
{
    // xorshift64: cheap, and any spread of picks will do.
    m_randomState ^= m_randomState << 13;
    m_randomState ^= m_randomState >> 7;
    m_randomState ^= m_randomState << 17;
    const std::size_t picked = std::size_t(m_randomState % m_slots.size());
    // A type's map stays when its last entry goes: there are few types, and the caller's reference
    // to its own type's map must stay valid.
    m_entries.find(m_slots[picked].type)->second.erase(m_slots[picked].text);
    if (picked + 1 != m_slots.size()) {
        m_slots[picked] = std::move(m_slots.back());
        m_entries.find(m_slots[picked].type)->second.find(m_slots[picked].text)->second.slot = picked;
    }
    m_slots.pop_back();
}

void DecodeCache::store(std::type_index type, const JSONText& text, std::shared_ptr<const void> value)
{
    TextMap& texts = m_entries[type];
    if (const auto found = texts.find(text); found != texts.end()) {
        found->second.value = std::move(value);
        return;
    }
    if (m_slots.size() >= capacity)
        evictOne();
    texts.emplace(text, Entry {std::move(value), m_slots.size()});
    m_slots.push_back(Slot {type, text});
}

} // namespace OrvaneCore
