// The process-wide cache of model values decoded from the JSON text of their fields, keyed by
// value type and text. Any thread may use it: its lock is held only around look-up and store,
// never while a text is decoded. It holds at most `capacity` entries; when full, an entry picked at
// random gives way to the new one, so that a working set somewhat larger than the bound, read over
// and over in the same order (every shape of a large document), keeps most of its values rather
// than losing them all each time the bound is reached. In front of it each thread keeps the values it
// read last in a bounded table of its own, found by the text's hash worked out once: the same
// field's text answers without comparing bytes, and an equal text of another field with one
// comparison. A getter read again takes no lock and touches nothing another thread writes, so
// reads scale with threads.
#pragma once

#include "OrvaneCore/Document/JSONText.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/JSONDecoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace OrvaneCore {

class DecodeCache {
public:
    static constexpr std::size_t capacity = 8192;

    static DecodeCache& shared();

    // The entry for (type, text) when there is one; the caller holds `lock`.
    std::shared_ptr<const void> cachedValue(std::type_index type, const JSONText& text) const;
    // Adds or replaces the entry; a new entry in a full cache takes the place of one picked at
    // random. The caller holds `lock`.
    void store(std::type_index type, const JSONText& text, std::shared_ptr<const void> value);

    std::size_t count() const
    {
        std::lock_guard guard(lock);
        return m_slots.size();
    }
    void removeAll()
    {
        std::lock_guard guard(lock);
        m_entries.clear();
        m_slots.clear();
    }

    mutable std::mutex lock;

    // The calling thread's recent values, at most this many: sets of a few entries found by the
    // text's content or by the text object itself, the oldest entry of a full set giving way.
    // Each entry holds its text alive so that its identity cannot be reused by another text.
    static constexpr std::size_t recentValueCount = 4096;
    // The calling thread's value for (type, text) when it read one lately, else null; valid until
    // the thread's next read or store.
    static const void* recentValue(const std::type_info& type, const JSONText& text);
    static void keepRecentValue(
        const std::type_info& type, const JSONText& text, std::shared_ptr<const void> value);
    // Every thread's recent values are dropped before its next read (removeAll() keeps them), so
    // that what follows decodes as in a process that has read nothing yet.
    static void forgetRecentValuesEverywhere();

    // Keeps a value decoded elsewhere from the text, as a read that decoded it would have.
    template<class T> static void keepDecoded(const JSONText& text, std::shared_ptr<const T> value)
    {
        DecodeCache& cache = shared();
        {
            std::lock_guard guard(cache.lock);
            cache.store(std::type_index(typeid(T)), text, value);
        }
        keepRecentValue(typeid(T), text, std::move(value));
    }

private:
    struct Entry {
        std::shared_ptr<const void> value;
        // Where the entry's key is in m_slots.
        std::size_t slot = 0;
    };
    // An entry's key, listed so that one can be picked at random in constant time.
    struct Slot {
        std::type_index type;
        JSONText text;
    };
    using TextMap = std::unordered_map<JSONText, Entry>;
    void evictOne();

    std::unordered_map<std::type_index, TextMap> m_entries;
    std::vector<Slot> m_slots;
    std::uint64_t m_randomState = 0x2545F4914F6CDD1DULL;
};

// The field's value, or nothing for the empty text or text that does not decode as T. Failures
// are not cached, so an undecodable text is tried again on the next read.
template<class T> std::optional<T> decodeCachedJSON(const JSONText& text)
{
    if (text.empty())
        return std::nullopt;
    if (const void* recent = DecodeCache::recentValue(typeid(T), text))
        return *static_cast<const T*>(recent);
    DecodeCache& cache = DecodeCache::shared();
    const std::type_index type(typeid(T));
    std::shared_ptr<const void> cached;
    {
        std::lock_guard guard(cache.lock);
        cached = cache.cachedValue(type, text);
    }
    if (cached) {
        std::optional<T> value(*static_cast<const T*>(cached.get()));
        DecodeCache::keepRecentValue(typeid(T), text, std::move(cached));
        return value;
    }
    std::shared_ptr<const T> decoded;
    try {
        decoded = std::make_shared<const T>(platform::JSONDecoder {}.decode<T>(text.text()));
    } catch (const platform::DecodingError&) {
        return std::nullopt;
    }
    {
        std::lock_guard guard(cache.lock);
        cache.store(type, text, decoded);
    }
    std::optional<T> value(*decoded);
    DecodeCache::keepRecentValue(typeid(T), text, std::move(decoded));
    return value;
}

} // namespace OrvaneCore
