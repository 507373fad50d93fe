#include "OrvaneCore/Compile/CachedIntersection.h"

#include "KQCanvasCore/Geometry/Path.h"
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

} // namespace

GraphicsPath cachedIntersection(const GraphicsPath& shape, const GraphicsPath& mask)
{
    return table().value(Inputs {shape, mask}, [&] {
        using KQCanvasCore::FillRule;
        using KQCanvasCore::Path;
        return Path(shape, FillRule::nonZero).intersection(Path(mask, FillRule::nonZero)).graphicsPath();
    });
}

void clearCachedIntersections()
{
    table().clear();
}

} // namespace OrvaneCore
