// Keeps the products of the shapes of one document so that a recompile reuses what did not
// change. Compiles on several threads share one cache: a thread asking for products that another
// thread is computing waits for them, a shape that was only moved is served by moving the products
// of its earlier position, and each shape keeps at most eight finished entries. The lock guards
// bookkeeping only; products are always computed, and keys of finished entries compared, with it
// released, so that compiles on many threads do not queue behind each other's lookups.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompiledLayerCache.h"
#include "OrvaneCore/Compile/CompiledShapeCache.h"
#include "OrvaneCore/Compile/ShapeProductKey.h"
#include "OrvaneCore/Compile/ShapeProducts.h"
#include "OrvaneCore/Compile/UnitMergingCache.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace OrvaneCore {

class ShapeProductCache {
public:
    using Products = std::shared_ptr<const ShapeProducts>;
    // Computes the products of the key being asked for; run with the lock released.
    using Computation = std::function<ShapeProducts()>;

    // How a lookup may be served besides by exact hits.
    struct Policy {
        // A shape moved by one offset at every weight may be served by moved copies.
        bool allowsTranslatedProducts = true;
        // A thread that finds its key being computed waits; otherwise it computes on its own.
        bool waitsForConcurrentCompute = true;
    };

    struct Counts {
        int hits = 0;
        int misses = 0;
        int waits = 0;
        int translated = 0;
        int alone = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };

    struct MissRecord {
        KQFile::ModelID id;
        std::string name;
        std::string reason;
        double seconds = 0;
    };

    static constexpr std::size_t entriesPerShape = 8;
    static constexpr double translationTolerance = 1e-9;

    ShapeProductCache() = default;
    ShapeProductCache(const ShapeProductCache&) = delete;
    ShapeProductCache& operator=(const ShapeProductCache&) = delete;

    // The products of the shape for the key: a stored entry with an equal key, else (when the
    // policy allows) a stored entry moved to the key's place, else the computation's result, which
    // is stored. An exception from the computation reaches the caller after the pending entry has
    // been withdrawn and every waiting thread woken, so that one of them computes instead.
    Products products(
        const KQFile::ModelID& shape, const ShapeProductKey& key, Policy policy, const Computation& compute);

    // A finished entry of the shape with an equal key, else null; never computes or waits.
    Products finished(const KQFile::ModelID& shape, const ShapeProductKey& key);

    // Keeps everything of the listed shapes; of every other shape only what is being computed.
    // The compiled shapes are pruned alike, and the unit merges and compiled layers that hold other
    // shapes.
    void retain(const std::unordered_set<KQFile::ModelID>& shapeIDs);

    // The layers the shapes served from this cache compiled to, kept beside their products so that
    // every compile sharing the products shares those too.
    CompiledShapeCache& compiledShapes() { return m_compiledShapes; }
    const CompiledShapeCache& compiledShapes() const { return m_compiledShapes; }
    // What the units of those shapes merged their pieces to.
    UnitMergingCache& unitMerges() { return m_unitMerges; }
    const UnitMergingCache& unitMerges() const { return m_unitMerges; }
    // What whole model layers of those shapes compiled to.
    CompiledLayerCache& compiledLayers() { return m_compiledLayers; }
    const CompiledLayerCache& compiledLayers() const { return m_compiledLayers; }

    Counts counts() const;
    std::size_t shapeCount() const;
    std::size_t entryCount(const KQFile::ModelID& shape) const;
    bool recordsMisses() const;
    void setRecordsMisses(bool records);
    std::vector<MissRecord> missLog() const;

private:
    struct Entry {
        // Shared, so that a lookup can compare it with the lock released.
        std::shared_ptr<const ShapeProductKey> key;
        // Null while some thread computes it.
        Products products;
        // Tells the computing thread its own entry, whatever its key compares like.
        std::uint64_t ticket = 0;
        bool isPending() const { return !products; }
    };
    using EntryList = std::vector<Entry>;

    // A finished entry of the shape with an equal key, else null; counts the hit. Takes the lock.
    Products finishedEntry(const KQFile::ModelID& shape, const ShapeProductKey& key);
    // With the lock held.
    Products translatedProducts(
        const EntryList& list, const ShapeProductKey& key, platform::Point& offset) const;
    std::string missReason(const KQFile::ModelID& shape, const ShapeProductKey& key) const;
    Products complete(const KQFile::ModelID& shape, const ShapeProductKey& key, std::uint64_t ticket,
        ShapeProducts computed);
    void withdraw(const KQFile::ModelID& shape, std::uint64_t ticket);

    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::unordered_map<KQFile::ModelID, EntryList> m_entries;
    Counts m_counts;
    // The hits found by comparing outside the lock, counted without it.
    std::atomic<int> m_hitsOutsideLock {0};
    bool m_recordsMisses = false;
    std::vector<MissRecord> m_missLog;
    std::uint64_t m_lastTicket = 0;
    CompiledShapeCache m_compiledShapes;
    UnitMergingCache m_unitMerges;
    CompiledLayerCache m_compiledLayers;
};

} // namespace OrvaneCore
