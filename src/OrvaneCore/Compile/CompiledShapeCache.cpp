/*
 * Looks up and stores compiled layers by shape and full key, and interns the settings that memos
 * compare by address. Entries live in m_entries, which is handed the key comparison as a function.
 * Interned settings live apart in hash buckets under their own mutex, where a hash only picks the
 * bucket and equality decides.
 */
#include "OrvaneCore/Compile/CompiledShapeCache.h"

#include "OrvaneCore/Compile/IdentifierHash.h"
#include "OrvaneCore/Values/ValueHashing.h"

#include <atomic>
#include <utility>

namespace OrvaneCore {

std::shared_ptr<const CompiledShapeCache::Compiled> CompiledShapeCache::find(
    const KQFile::ModelID& shape, const CompiledShapeKey& key)
{
    return m_entries.find(shape, [&](const CompiledShapeKey& candidate) { return candidate == key; });
}

namespace {

std::atomic<std::uint64_t> lastCompiledShapeCacheSerial {0};

// Settings differ mostly by their unit and their clip, which the key's hash leaves out.
std::size_t settingHash(const CompiledShapeKey& setting)
{
    std::size_t seed = hashMembers(setting.motionGroup, setting.insideComposite);
    if (setting.unitID)
        hashCombine(seed, IdentifierHash {}(*setting.unitID));
    if (setting.variableStepID)
        hashCombine(seed, IdentifierHash {}(*setting.variableStepID));
    // A clip is summed up by each path's element count and the first point of its last element,
    // which avoids hashing whole outlines. Clips that agree in these merely share a bucket.
    if (setting.clip) {
        for (const auto& [weight, path] : *setting.clip) {
            hashCombine(seed, path.elementCount());
            if (const auto elements = path.elements(); !elements.empty()) {
                platform::hashCombineDouble(seed, elements.back().points[0].x);
                platform::hashCombineDouble(seed, elements.back().points[0].y);
            }
        }
    }
    return seed;
}

} // namespace

// Serials start at 1 and no two caches draw the same one. Relaxed order is enough because only the
// number itself matters.
CompiledShapeCache::CompiledShapeCache()
    : m_serial(lastCompiledShapeCacheSerial.fetch_add(1, std::memory_order_relaxed) + 1)
{
}

std::shared_ptr<const CompiledShapeCache::Compiled> CompiledShapeCache::store(
    const KQFile::ModelID& shape, CompiledShapeKey key, Compiled compiled)
{
    return m_entries.store(shape, std::move(key), std::move(compiled),
        [](const CompiledShapeKey& kept, const CompiledShapeKey& added) { return kept == added; });
}

std::shared_ptr<const CompiledShapeKey> CompiledShapeCache::setting(CompiledShapeKey setting)
{
    // Hashed before the lock is taken, which shortens the time it is held, and before the setting
    // is moved from.
    const std::size_t hash = settingHash(setting);
    const std::lock_guard lock(m_settingsMutex);
    auto& bucket = m_settings[hash];
    for (const auto& interned : bucket) {
        if (*interned == setting)
            return interned;
    }
    // With 4096 settings held, the next new one empties the table and becomes its first entry.
    // Clearing destroys what `bucket` refers to, so the insertion below looks the bucket up again.
    // Forgotten settings live on while others hold them.
    if (m_settingCount >= settingLimit) {
        m_settings.clear();
        m_settingCount = 0;
    }
    auto interned = std::make_shared<const CompiledShapeKey>(std::move(setting));
    m_settings[hash].push_back(interned);
    ++m_settingCount;
    return interned;
}

void CompiledShapeCache::retain(const std::unordered_set<KQFile::ModelID>& shapeIDs)
{
    m_entries.retain(
        [&](const KQFile::ModelID& shape, const CompiledShapeKey&) { return shapeIDs.contains(shape); });
}

CompiledShapeCache::Counts CompiledShapeCache::counts() const
{
    return m_entries.counts();
}

std::size_t CompiledShapeCache::shapeCount() const
{
    return m_entries.objectCount();
}

} // namespace OrvaneCore

std::size_t std::hash<OrvaneCore::CompiledShapeKey>::operator()(
    const OrvaneCore::CompiledShapeKey& key) const noexcept
{
    // The revision all but decides the entry; the rest is left to equality.
    return OrvaneCore::hashMembers(key.revision, key.transforms, key.motionGroup, key.insideComposite);
}
