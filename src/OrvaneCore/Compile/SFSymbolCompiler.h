// The symbol compiler's settings and the small types its walk and node compiles share. A compiler
// is a value: each compile works on its own copy, so nothing of a compile survives in it. What
// compiles share with each other and with their caller (the progress counter, the product cache
// and the cancellation function) is held by reference and is safe to use from any thread.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileProgress.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "platform/foundation/TaskPool.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace OrvaneCore {

struct SFSymbolCompiler {
    // What one child of a model layer contributed: a layer of one of its own shapes, or finished
    // layers made elsewhere (by a proxy, an adornment instance or a slash). Own, then proxied.
    using ChildOutput = std::variant<CompiledLayer, std::vector<CompiledSFLayer>>;

    // The flags a shape's layers carry, from the shape or from its enclosing unit.
    struct DrawableFlags {
        bool canPulse = false;
        bool canRotate = false;
        std::vector<std::string> tags;
        KQFile::ModelID sourceID;

        friend bool operator==(const DrawableFlags&, const DrawableFlags&) = default;
    };

    // The stroke-outlining parameters handed to every shape's products.
    FixedSampleStroker stroker;
    // The name of the exported symbol, the source of the symbol tag.
    std::optional<std::string> symbolName;
    // Every alternate a compile may reach through proxies; each compile replaces it, in its own
    // copy, by its snapshot's alternates.
    std::unordered_map<KQFile::ModelID, std::shared_ptr<const SnapshotAlternate>> alternates;
    std::shared_ptr<CompileProgress> progress;
    // Polled to stop work early; callable from any thread. Empty when the work cannot be cancelled.
    std::function<bool()> isCancelled;
    // The inner-corner fillet planning of one shape's products works from one shared seat cache.
    bool sharesSeats = true;
    // Without a cache every shape's products are computed afresh and nothing is kept.
    std::shared_ptr<ShapeProductCache> productCache;
    // The cache may answer with the products of the same shape at another position.
    bool allowsTranslatedProducts = true;
    // When another compile is computing the same shape's products, wait for them rather than
    // computing them alone.
    bool waitsForConcurrentCompute = true;
    // A shape unchanged since a compile through the same cache, in the same place and setting,
    // takes the layers it compiled to then; off, its layers are made again (and kept for later).
    bool reusesCompiledShapes = true;
    // The children of a layer, group or clip, and the weights and subpaths of a shape's products
    // where they are worked on apart, are compiled side by side on the task pool at this priority,
    // their layers and warnings kept in order, so that a cold compile takes a fraction of the time
    // on a machine with several cores; none compiles everything in order on the calling thread.
    // Either way the result is the same.
    std::optional<platform::TaskPriority> concurrentPriority = platform::TaskPriority::Utility;

    // Every caller's stroker: 12 samples per segment, 3 round-cap arcs, 3 round-join arcs.
    static FixedSampleStroker defaultStroker() { return FixedSampleStroker(12, 3, 3); }

    explicit SFSymbolCompiler(
        FixedSampleStroker stroker = defaultStroker(), std::optional<std::string> symbolName = std::nullopt)
        : stroker(std::move(stroker))
        , symbolName(std::move(symbolName))
    {
    }

    // Whether the cancellation function is present and reports that the work should stop.
    bool cancelled() const { return isCancelled && isCancelled(); }

    // The symbol name followed by the alternate's name suffix; none without a symbol name, with an
    // empty one, or when the text would hold any whitespace.
    std::optional<std::string> symbolTag(const SnapshotAlternate& alternate) const;

    // The product cache's policy that follows this compiler's settings.
    ShapeProductCache::Policy productPolicy() const
    {
        return {allowsTranslatedProducts, waitsForConcurrentCompute};
    }
};

// The adornment a model layer's content compiles as: none for a plain layer.
std::optional<AdornmentKind> adornmentKind(LayerRole role);

} // namespace OrvaneCore
