#include "OrvaneCore/Compile/CompiledShapeCache.h"

#include "OrvaneCore/Values/ValueHashing.h"

#include <utility>

namespace OrvaneCore {

std::shared_ptr<const CompiledShapeCache::Compiled> CompiledShapeCache::find(
    const KQFile::ModelID& shape, const CompiledShapeKey& key)
{
    return m_entries.find(shape, [&](const CompiledShapeKey& candidate) { return candidate == key; });
}

void CompiledShapeCache::store(const KQFile::ModelID& shape, CompiledShapeKey key, Compiled compiled)
{
    m_entries.store(shape, std::move(key), std::move(compiled),
        [](const CompiledShapeKey& kept, const CompiledShapeKey& added) { return kept == added; });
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
