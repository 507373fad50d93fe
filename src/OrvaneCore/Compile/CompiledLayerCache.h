// Keeps what each model layer of a snapshot compiled to, so that a recompile of a layer whose
// captured content is the same hands back its earlier layers without visiting its shapes: a layer
// of a thousand unchanged shapes otherwise costs a look-up, a key and a copy per shape on every
// compile. The content is the same when every shape node is the very one captured before (a
// capture through a shape cache shares unchanged shapes) and every container holds equal values
// around the same content. Layers holding proxies or slashes are not kept: those compile from
// more than their own captured content. A layer that changes on every compile (one of its shapes
// dragged) would copy all its layers into the cache on every step for nothing, so a layer whose
// kept layers were never taken again notes its content alone; it keeps its layers again once that
// content comes back unchanged. A layer whose layers can be told apart by the child of the layer
// they came from (no composite, nothing placed) keeps them always, with where each child's lie: a
// recompile after a change takes every unchanged child's layers from there as one run and compiles
// only the children that changed (CompiledLayerRuns). Compiles on several threads share one cache;
// the lock guards the bookkeeping only and trees are compared with it released.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/CompiledLayer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace OrvaneCore {

// Everything a layer's compile follows from besides its captured content.
struct CompiledLayerSetting {
    std::optional<std::string> symbolTag;
    bool hasTextOutliner = false;
    // The motion group the layer's numbering starts from.
    std::int64_t firstMotionGroup = 0;
    // The compiler's settings that reach the products.
    int samplesPerSegment = 0;
    int roundCapArcs = 0;
    int roundJoinArcs = 0;
    bool sharesSeats = false;
    bool allowsTranslatedProducts = false;

    friend bool operator==(const CompiledLayerSetting&, const CompiledLayerSetting&) = default;
};

class CompiledLayerCache {
public:
    // Where one child of the layer put its layers and warnings in the layer's lists.
    struct ChildRun {
        std::size_t firstLayer = 0;
        std::size_t layerCount = 0;
        std::size_t firstWarning = 0;
        std::size_t warningCount = 0;
        // For the compile's progress.
        std::size_t shapeCount = 0;

        friend bool operator==(const ChildRun&, const ChildRun&) = default;
    };

    struct Compiled {
        std::vector<CompiledSFLayer> layers;
        std::vector<std::string> warnings;
        // The motion group the next layer's numbering starts from.
        std::int64_t nextMotionGroup = 0;
        // The one this layer's numbering started from.
        std::int64_t firstMotionGroup = 0;
        // The shapes compiled, for the compile's progress; counted when stored.
        std::size_t shapeCount = 0;
        // One per child of the layer, in order, when the layers can be told apart by child;
        // otherwise empty.
        std::vector<ChildRun> children;
        bool byChild = false;
    };

    struct Counts {
        int hits = 0;
        int stored = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };

    CompiledLayerCache() = default;
    CompiledLayerCache(const CompiledLayerCache&) = delete;
    CompiledLayerCache& operator=(const CompiledLayerCache&) = delete;

    // Whether the layer can be kept at all: it holds no proxy and no slash at any depth.
    static bool isKeepable(const SnapshotLayer& layer);
    // Whether a keepable layer's layers can be told apart by child: it is no composite layer and
    // holds no adornment at any depth, so that every layer is one a shape of one child made.
    static bool isKeepableByChild(const SnapshotLayer& layer);
    // Whether two captures of a keepable layer list the same shapes in the same order, so that the
    // one's keepableShapes are the other's; a shape changed in place is still the same shape.
    static bool sameShapes(const SnapshotLayer& now, const SnapshotLayer& before);
    // Whether a child compiles as the one compiled before did, given the same setting: the same
    // shapes in equal containers.
    static bool sameChild(const SnapshotNode& now, const SnapshotNode& before);
    // The identifiers of a keepable layer's shapes at any depth, for store; none when the layer
    // cannot be kept. A compile that goes on to store the layer walks it once, not twice.
    static std::optional<std::vector<KQFile::ModelID>> keepableShapes(const SnapshotLayer& layer);

    // What the layer compiled to when its content and setting were the same, else null.
    std::shared_ptr<const Compiled> find(const SnapshotLayer& layer, const CompiledLayerSetting& setting);
    // The same, and for a compile that finds nothing whether it should keep the layers it makes
    // (store) or only note the content they came from (note).
    struct Found {
        std::shared_ptr<const Compiled> compiled;
        bool keepsLayers = true;
        // On a miss, the layers kept by child for this layer under the same setting but for the
        // first motion group, with the content they were compiled from (held by `earlier`).
        std::shared_ptr<const Compiled> earlier;
        const SnapshotLayer* earlierLayer = nullptr;
    };
    Found lookUp(const SnapshotLayer& layer, const CompiledLayerSetting& setting);
    // What a look-up found as `earlier`, moved out of the cache when nothing else holds it, so that
    // a compile may move its unchanged children's layers on instead of copying them (a copy takes
    // a hold on every layer's shared outlines, scattered through memory), and `earlier` let go of;
    // the entry is then gone from the cache until stored again. Otherwise nothing changes.
    struct Released {
        Compiled compiled;
        // The content the layers were compiled from.
        std::shared_ptr<const SnapshotLayer> layer;
        // Its keepableShapes, for a store of content that holds the same shapes (sameShapes).
        std::vector<KQFile::ModelID> shapeIDs;
    };
    std::optional<Released> release(const KQFile::ModelID& layer, std::shared_ptr<const Compiled>& earlier);
    // Notes that a keepable layer was compiled from this content and setting, in place of what it
    // had, without keeping its layers.
    void note(std::shared_ptr<const SnapshotLayer> layer, CompiledLayerSetting setting);
    // Keeps what a keepable layer compiled to, in place of what it had.
    void store(std::shared_ptr<const SnapshotLayer> layer, CompiledLayerSetting setting, Compiled compiled);
    // The same with the layer's keepableShapes already taken.
    void store(std::shared_ptr<const SnapshotLayer> layer, std::vector<KQFile::ModelID> shapeIDs,
        CompiledLayerSetting setting, Compiled compiled);

    // Keeps only the layers all of whose shapes are listed.
    void retain(const std::unordered_set<KQFile::ModelID>& shapeIDs);

    Counts counts() const;
    std::size_t layerCount() const;

private:
    struct Entry {
        // Held, so that its shapes stay alive and no later shape can take one's address.
        std::shared_ptr<const SnapshotLayer> layer;
        CompiledLayerSetting setting;
        std::vector<KQFile::ModelID> shapeIDs;
        Compiled compiled;
        // False for an entry that notes the content alone.
        bool keepsLayers = true;
        // Whether a look-up took the layers; guarded by the lock.
        mutable bool taken = false;
    };

    mutable std::mutex m_mutex;
    // Changed only by `release`, which takes an entry no one else holds.
    std::unordered_map<KQFile::ModelID, std::shared_ptr<Entry>> m_entries;
    Counts m_counts;
};

} // namespace OrvaneCore
