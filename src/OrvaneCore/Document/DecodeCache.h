// The process-wide cache of model values decoded from the JSON text of their fields, keyed by
// value type and text. Any thread may use it: its lock is held only around look-up and store,
// never while a text is decoded. It holds at most `capacity` entries and is emptied all at once
// when full, so it needs no per-entry bookkeeping. In front of it each thread keeps the values it
// read last, found by the identity of the field's shared text, so that a getter read again takes
// no lock and touches nothing another thread writes: reads scale with threads.
#pragma once

#include "OrvaneCore/Document/JSONText.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/JSONDecoder.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace OrvaneCore {

class DecodeCache {
public:
    static constexpr std::size_t capacity = 8192;

    static DecodeCache& shared();

    // The entry for (type, text) when there is one; the caller holds `lock`.
    std::shared_ptr<const void> cachedValue(std::type_index type, const JSONText& text) const;
    // Adds or replaces the entry, emptying the cache first when it is full; the caller holds `lock`.
    void store(std::type_index type, const JSONText& text, std::shared_ptr<const void> value);

    std::size_t count() const
    {
        std::lock_guard guard(lock);
        return m_count;
    }
    void removeAll()
    {
        std::lock_guard guard(lock);
        m_entries.clear();
        m_count = 0;
    }

    mutable std::mutex lock;

    // The calling thread's recently read values, by text identity: a fixed set of slots, each
    // holding its text alive so that the identity cannot be reused by another text.
    struct RecentValue {
        const std::type_info* type = nullptr;
        JSONText text;
        std::shared_ptr<const void> value;
    };
    static constexpr std::size_t recentValueCount = 64;
    static RecentValue& recentValueSlot(const std::type_info& type, const JSONText& text);

private:
    using TextMap = std::unordered_map<JSONText, std::shared_ptr<const void>>;
    std::unordered_map<std::type_index, TextMap> m_entries;
    std::size_t m_count = 0;
};

// The field's value, or nothing for the empty text or text that does not decode as T. Failures
// are not cached, so an undecodable text is tried again on the next read.
template<class T> std::optional<T> decodeCachedJSON(const JSONText& text)
{
    if (text.empty())
        return std::nullopt;
    DecodeCache::RecentValue& recent = DecodeCache::recentValueSlot(typeid(T), text);
    if (recent.type == &typeid(T) && recent.text.sharesStorageWith(text))
        return *static_cast<const T*>(recent.value.get());
    DecodeCache& cache = DecodeCache::shared();
    const std::type_index type(typeid(T));
    {
        std::lock_guard guard(cache.lock);
        if (auto cached = cache.cachedValue(type, text)) {
            recent = {&typeid(T), text, cached};
            return *static_cast<const T*>(cached.get());
        }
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
    recent = {&typeid(T), text, decoded};
    return *decoded;
}

} // namespace OrvaneCore
