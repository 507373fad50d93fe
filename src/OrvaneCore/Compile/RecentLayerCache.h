// Keeps, per model object, the layers and warnings a compile step made from its few newest inputs,
// each under the key it followed from, so that a recompile handed an input it has seen takes its
// layers again. The compiled shapes and the unit merges keep theirs so; a key is compared by the
// caller's test, with the lock released (RecentEntries).
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/RecentEntries.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneCore {

// What a compile step made of one input.
struct CompiledLayers {
    std::vector<CompiledLayer> layers;
    std::vector<std::string> warnings;
};

// How often a cache served a look-up and how often it was handed something to keep.
struct CacheCounts {
    int hits = 0;
    int stored = 0;
    friend bool operator==(const CacheCounts&, const CacheCounts&) = default;
};

template<class Key, std::size_t capacity> class RecentLayerCache {
public:
    RecentLayerCache() = default;
    RecentLayerCache(const RecentLayerCache&) = delete;
    RecentLayerCache& operator=(const RecentLayerCache&) = delete;

    // What the object's newest entry whose key `accepts` takes holds, else null.
    template<class Accepts>
    std::shared_ptr<const CompiledLayers> find(const KQFile::ModelID& id, Accepts accepts)
    {
        auto entry = m_entries.find(id, [&](const Entry& candidate) { return accepts(candidate.key); });
        // Shares the entry's lifetime: a later store may drop it while the caller reads.
        return entry ? std::shared_ptr<const CompiledLayers>(entry, &entry->compiled) : nullptr;
    }

    // Keeps what the object compiled to, in place of an entry whose key is `same(kept, key)`, else
    // of its oldest. Returns what it keeps.
    template<class Same>
    std::shared_ptr<const CompiledLayers> store(
        const KQFile::ModelID& id, Key key, CompiledLayers compiled, Same same)
    {
        auto entry = std::make_shared<const Entry>(Entry {std::move(key), std::move(compiled)});
        std::shared_ptr<const CompiledLayers> stored(entry, &entry->compiled);
        m_entries.store(id, std::move(entry),
            [&](const Entry& kept, const Entry& added) { return same(kept.key, added.key); });
        return stored;
    }
    // Counts a hit served from elsewhere for an entry of this cache.
    void countHit() { m_entries.countHit(); }

    // Keeps only the entries `keeps(id, key)` accepts.
    template<class Keeps> void retain(Keeps keeps)
    {
        m_entries.retain([&](const KQFile::ModelID& id, const Entry& entry) { return keeps(id, entry.key); });
    }

    CacheCounts counts() const { return {.hits = m_entries.hits(), .stored = m_entries.stored()}; }
    std::size_t objectCount() const { return m_entries.objectCount(); }

private:
    struct Entry {
        Key key;
        CompiledLayers compiled;
    };

    RecentEntries<Entry, capacity> m_entries;
};

} // namespace OrvaneCore
