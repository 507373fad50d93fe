#include "OrvaneCore/Compile/CachedIntersection.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/PathStorageKey.h"
#include "OrvaneCore/Compile/RememberedResults.h"
#include "platform/graphics/HashCombine.h"

#include <utility>

namespace OrvaneCore {

namespace {

using platform::GraphicsPath;
using Inputs = std::pair<GraphicsPath, GraphicsPath>;

struct InputsHash {
    std::size_t operator()(const Inputs& inputs) const noexcept
    {
        std::size_t seed = inputs.first.hash();
        platform::hashCombine(seed, inputs.second.hash());
        return seed;
    }
};

RememberedResults<Inputs, GraphicsPath, InputsHash>& table()
{
    static RememberedResults<Inputs, GraphicsPath, InputsHash> intersections(512);
    return intersections;
}

// The shape outline by its storage, the mask by its elements: a recompile clips outlines served by
// the product cache, in the storage of the compile before, by masks captured afresh, which are a
// few elements each.
struct StoredInputs {
    PathStorageKey shape;
    GraphicsPath mask;

    friend bool operator==(const StoredInputs&, const StoredInputs&) = default;
};

struct StoredInputsHash {
    std::size_t operator()(const StoredInputs& inputs) const noexcept
    {
        std::size_t seed = std::hash<PathStorageKey> {}(inputs.shape);
        platform::hashCombine(seed, inputs.mask.hash());
        return seed;
    }
};

RememberedResults<StoredInputs, GraphicsPath, StoredInputsHash>& storedTable()
{
    static RememberedResults<StoredInputs, GraphicsPath, StoredInputsHash> intersections(512);
    return intersections;
}

// The outlines' boxes are apart (touching boxes are not), so the outlines share no area. The boxes
// of every point, control points included, hold the outlines and cost a single pass, less than
// the look-up's hash of both paths.
bool boxesApart(const GraphicsPath& shape, const GraphicsPath& mask)
{
    const platform::Rect a = shape.boundingBox();
    const platform::Rect b = mask.boundingBox();
    return a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY();
}

} // namespace

GraphicsPath cachedIntersection(const GraphicsPath& shape, const GraphicsPath& mask)
{
    // A shape clipped to nothing costs no boolean operation, cold or warm: the operation would
    // still walk every segment of both outlines to find no crossing.
    if (shape.isEmpty() || mask.isEmpty() || boxesApart(shape, mask))
        return GraphicsPath();
    return storedTable().value(StoredInputs {PathStorageKey {shape}, mask}, [&] {
        return table().value(Inputs {shape, mask}, [&] {
            using KQCanvasCore::FillRule;
            using KQCanvasCore::Path;
            return Path(shape, FillRule::nonZero).intersection(Path(mask, FillRule::nonZero)).graphicsPath();
        });
    });
}

void clearCachedIntersections()
{
    storedTable().clear();
    table().clear();
}

} // namespace OrvaneCore
