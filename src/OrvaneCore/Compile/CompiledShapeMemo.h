// What a captured shape last compiled to, kept on the captured shape itself: a capture through a
// shape cache hands an unchanged shape on as the very object captured before, so a recompile finds
// the layers of each such shape there, beside the shape's own values, instead of working out its
// key and looking it up among every shape's entries (a miss into memory each, at thousands of
// shapes). The layers hold for one cache of compiled shapes and one interned setting of what is
// around the shape (CompiledShapeCache::setting); the shape's revision and placement are the
// captured shape's own. Any thread may read and keep one while others do.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace OrvaneCore {

struct CompiledLayers;

class CompiledShapeMemo {
public:
    CompiledShapeMemo() = default;
    // A copy is another captured shape, which has compiled to nothing yet.
    CompiledShapeMemo(const CompiledShapeMemo&) { }
    CompiledShapeMemo& operator=(const CompiledShapeMemo&)
    {
        m_entry.store(nullptr, std::memory_order_release);
        return *this;
    }

    // The layers kept for that cache and setting, else null.
    std::shared_ptr<const CompiledLayers> find(std::uint64_t cache, const void* setting) const
    {
        const std::shared_ptr<const Entry> entry = m_entry.load(std::memory_order_acquire);
        if (!entry || entry->cache != cache || entry->setting.get() != setting)
            return nullptr;
        return entry->layers;
    }
    void keep(std::uint64_t cache, std::shared_ptr<const void> setting,
        std::shared_ptr<const CompiledLayers> layers) const
    {
        m_entry.store(std::make_shared<const Entry>(Entry {cache, std::move(setting), std::move(layers)}),
            std::memory_order_release);
    }

private:
    struct Entry {
        // The serial of the cache the layers came from: caches made one after another at one
        // address are told apart.
        std::uint64_t cache = 0;
        // Held, so that no other setting can take its address while the layers are kept.
        std::shared_ptr<const void> setting;
        std::shared_ptr<const CompiledLayers> layers;
    };

    mutable std::atomic<std::shared_ptr<const Entry>> m_entry;
};

} // namespace OrvaneCore
