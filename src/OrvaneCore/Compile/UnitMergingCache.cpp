#include "OrvaneCore/Compile/UnitMergingCache.h"

#include <algorithm>
#include <utility>

namespace OrvaneCore {

bool UnitMergingCache::Pieces::matches(
    const std::string& name, std::span<const CompiledLayer* const> others) const
{
    if (name != unitName || others.size() != pieces.size())
        return false;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (!(pieces[index] == *others[index]))
            return false;
    }
    return true;
}

std::shared_ptr<const UnitMergingCache::Merged> UnitMergingCache::find(
    const KQFile::ModelID& unit, const std::string& unitName, std::span<const CompiledLayer* const> pieces)
{
    return m_entries.find(unit, [&](const Pieces& candidate) { return candidate.matches(unitName, pieces); });
}

void UnitMergingCache::store(
    const KQFile::ModelID& unit, std::string unitName, std::vector<CompiledLayer> pieces, Merged merged)
{
    m_entries.store(unit, Pieces {std::move(unitName), std::move(pieces)}, std::move(merged),
        [](const Pieces& kept, const Pieces& added) { return kept == added; });
}

void UnitMergingCache::retain(const std::unordered_set<KQFile::ModelID>& shapeIDs)
{
    m_entries.retain([&](const KQFile::ModelID&, const Pieces& entry) {
        return std::ranges::all_of(entry.pieces, [&](const CompiledLayer& piece) {
            return !piece.sourceShapeID || shapeIDs.contains(*piece.sourceShapeID);
        });
    });
}

UnitMergingCache::Counts UnitMergingCache::counts() const
{
    return m_entries.counts();
}

} // namespace OrvaneCore
