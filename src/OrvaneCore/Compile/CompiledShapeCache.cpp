#include "OrvaneCore/Compile/CompiledShapeCache.h"

#include "OrvaneCore/Values/ValueHashing.h"

#include <utility>

namespace OrvaneCore {

std::shared_ptr<const CompiledShapeCache::Compiled> CompiledShapeCache::find(
    const KQFile::ModelID& shape, const CompiledShapeKey& key)
{
    auto entry = m_entries.find(shape, [&](const Entry& candidate) { return candidate.key == key; });
    // Shares the entry's lifetime: a later store may drop it while the caller reads.
    return entry ? std::shared_ptr<const Compiled>(entry, &entry->compiled) : nullptr;
}

void CompiledShapeCache::store(const KQFile::ModelID& shape, CompiledShapeKey key, Compiled compiled)
{
    m_entries.store(shape, std::make_shared<const Entry>(Entry {std::move(key), std::move(compiled)}),
        [](const Entry& kept, const Entry& added) { return kept.key == added.key; });
}

void CompiledShapeCache::retain(const std::unordered_set<KQFile::ModelID>& shapeIDs)
{
    m_entries.retain([&](const KQFile::ModelID& shape, const Entry&) { return shapeIDs.contains(shape); });
}

CompiledShapeCache::Counts CompiledShapeCache::counts() const
{
    return {.hits = m_entries.hits(), .stored = m_entries.stored()};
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
