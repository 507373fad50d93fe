// Keeps the layers and warnings each shape compiled to, so that a recompile hands an unchanged
// shape its earlier layers instead of looking up its products and clipping, re-corresponding and
// wrapping them into layers again. A shape is unchanged when its stored values have the revision
// they had then, it is placed by the same transforms, and everything its layers take from around it
// (unit, clip, layer kind, motion group) and from the compiler is equal. Compiles on several threads
// share one cache; the lock guards the bookkeeping only and keys are compared with it released.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/RecentLayerCache.h"
#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace OrvaneCore {

// Everything a shape's layers follow from, but for what its revision already stands for.
struct CompiledShapeKey {
    // Of the model shape's stored values; never 0 (a shape of unknown revision is not kept).
    std::uint64_t revision = 0;
    PerWeight<platform::AffineTransform> transforms;
    // From the enclosing unit, when there is one.
    std::optional<ColorOverride> unitOverride;
    std::optional<KQFile::ModelID> unitID;
    Knockout unitKnockout = Knockout::none();
    bool unitCanPulse = false;
    bool unitCanRotate = false;
    std::vector<std::string> unitTags;
    std::optional<KQFile::ModelID> variableStepID;
    bool insideComposite = false;
    std::int64_t motionGroup = 0;
    std::optional<std::map<Weight, platform::GraphicsPath>> clip;
    std::optional<AdornmentKind> adornmentKind;
    // The compiler's settings that reach the products.
    int samplesPerSegment = 0;
    int roundCapArcs = 0;
    int roundJoinArcs = 0;
    bool sharesSeats = false;
    bool allowsTranslatedProducts = false;

    friend bool operator==(const CompiledShapeKey&, const CompiledShapeKey&) = default;
};

class CompiledShapeCache {
public:
    using Compiled = CompiledLayers;
    using Counts = CacheCounts;

    // A shape keeps its layers for this many settings at once: its current state in the one place
    // it is drawn, and a few earlier ones that an undo may return to.
    static constexpr std::size_t entriesPerShape = 4;

    CompiledShapeCache();
    CompiledShapeCache(const CompiledShapeCache&) = delete;
    CompiledShapeCache& operator=(const CompiledShapeCache&) = delete;

    // What the shape compiled to under an equal key, else null.
    std::shared_ptr<const Compiled> find(const KQFile::ModelID& shape, const CompiledShapeKey& key);
    // Keeps what the shape compiled to, in place of an entry of an equal key, else of its oldest;
    // returns what it keeps.
    std::shared_ptr<const Compiled> store(
        const KQFile::ModelID& shape, CompiledShapeKey key, Compiled compiled);

    // The one object of this cache standing for a key's setting (its members but the revision and
    // the transforms, which a key given here leaves at their defaults): equal settings give the
    // same object for as long as it is held, so that a captured shape's memo (CompiledShapeMemo)
    // is checked against it by address.
    std::shared_ptr<const CompiledShapeKey> setting(CompiledShapeKey setting);
    // Tells this cache apart from every other, at any address, for the memos.
    std::uint64_t serial() const { return m_serial; }
    // Counts a shape served from its memo as a hit of this cache.
    void countMemoHit() { m_entries.countHit(); }

    // Keeps only the listed shapes.
    void retain(const std::unordered_set<KQFile::ModelID>& shapeIDs);

    Counts counts() const;
    std::size_t shapeCount() const;

private:
    // Settings interned at once past this many are all forgotten: the memos made under them then
    // miss once.
    static constexpr std::size_t settingLimit = 4096;

    RecentLayerCache<CompiledShapeKey, entriesPerShape> m_entries;
    std::uint64_t m_serial;
    std::mutex m_settingsMutex;
    std::unordered_map<std::size_t, std::vector<std::shared_ptr<const CompiledShapeKey>>> m_settings;
    std::size_t m_settingCount = 0;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::CompiledShapeKey> {
    std::size_t operator()(const OrvaneCore::CompiledShapeKey& key) const noexcept;
};
