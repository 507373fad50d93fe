// Keeps what each unit's pieces merged to, so that a recompile whose unit hands in the same pieces
// takes the merged layers again instead of rewinding and concatenating every piece's outline. The
// pieces are the whole input: an entry serves only pieces equal to the ones it was made from, and
// outlines handed out again by the compiled shapes compare by their shared storage. Compiles on
// several threads share one cache; the lock guards the bookkeeping only and pieces are compared
// with it released.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/RecentLayerCache.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace OrvaneCore {

class UnitMergingCache {
public:
    // The unit's own layers in order, merged, and the warnings the merge raised.
    using Merged = CompiledLayers;
    using Counts = CacheCounts;

    // A unit keeps this many merges at once: its current pieces and a few earlier ones that an
    // undo may return to.
    static constexpr std::size_t entriesPerUnit = 4;

    UnitMergingCache() = default;
    UnitMergingCache(const UnitMergingCache&) = delete;
    UnitMergingCache& operator=(const UnitMergingCache&) = delete;

    // What the unit of that name merged equal pieces to, else null.
    std::shared_ptr<const Merged> find(const KQFile::ModelID& unit, const std::string& unitName,
        std::span<const CompiledLayer* const> pieces);
    // Keeps the merge, in place of an entry of equal pieces, else of the unit's oldest.
    void store(
        const KQFile::ModelID& unit, std::string unitName, std::vector<CompiledLayer> pieces, Merged merged);

    // Keeps only the merges whose pieces all come from the listed shapes.
    void retain(const std::unordered_set<KQFile::ModelID>& shapeIDs);

    Counts counts() const;

private:
    struct Pieces {
        std::string unitName;
        std::vector<CompiledLayer> pieces;

        bool matches(const std::string& name, std::span<const CompiledLayer* const> others) const;
        friend bool operator==(const Pieces&, const Pieces&) = default;
    };

    RecentLayerCache<Pieces, entriesPerUnit> m_entries;
};

} // namespace OrvaneCore
