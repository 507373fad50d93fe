#include "OrvaneCore/Compile/UnitMergingCache.h"

#include <algorithm>
#include <utility>

namespace OrvaneCore {

bool UnitMergingCache::Entry::matches(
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
    auto entry
        = m_entries.find(unit, [&](const Entry& candidate) { return candidate.matches(unitName, pieces); });
    // Shares the entry's lifetime: a later store may drop it while the caller reads.
    return entry ? std::shared_ptr<const Merged>(entry, &entry->merged) : nullptr;
}

void UnitMergingCache::store(
    const KQFile::ModelID& unit, std::string unitName, std::vector<CompiledLayer> pieces, Merged merged)
{
    auto entry
        = std::make_shared<const Entry>(Entry {std::move(unitName), std::move(pieces), std::move(merged)});
    std::vector<const CompiledLayer*> stored;
    stored.reserve(entry->pieces.size());
    for (const CompiledLayer& piece : entry->pieces)
        stored.push_back(&piece);
    m_entries.store(unit, std::move(entry),
        [&](const Entry& kept, const Entry& added) { return kept.matches(added.unitName, stored); });
}

void UnitMergingCache::retain(const std::unordered_set<KQFile::ModelID>& shapeIDs)
{
    m_entries.retain([&](const KQFile::ModelID&, const Entry& entry) {
        return std::ranges::all_of(entry.pieces, [&](const CompiledLayer& piece) {
            return !piece.sourceShapeID || shapeIDs.contains(*piece.sourceShapeID);
        });
    });
}

UnitMergingCache::Counts UnitMergingCache::counts() const
{
    return {.hits = m_entries.hits(), .stored = m_entries.stored()};
}

} // namespace OrvaneCore
