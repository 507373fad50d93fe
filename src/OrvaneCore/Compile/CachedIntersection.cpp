#include "OrvaneCore/Compile/CachedIntersection.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/HashCombine.h"

#include <unordered_map>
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

// Past this many the table starts afresh, which bounds its memory without bookkeeping per hit.
constexpr std::size_t keptIntersections = 512;

// One table per thread, so that background compiles need no locking.
std::unordered_map<Inputs, GraphicsPath, InputsHash>& table()
{
    thread_local std::unordered_map<Inputs, GraphicsPath, InputsHash> intersections;
    return intersections;
}

} // namespace

GraphicsPath cachedIntersection(const GraphicsPath& shape, const GraphicsPath& mask)
{
    auto& intersections = table();
    Inputs inputs {shape, mask};
    if (auto found = intersections.find(inputs); found != intersections.end())
        return found->second;
    using KQCanvasCore::FillRule;
    using KQCanvasCore::Path;
    GraphicsPath result
        = Path(shape, FillRule::nonZero).intersection(Path(mask, FillRule::nonZero)).graphicsPath();
    if (intersections.size() >= keptIntersections)
        intersections.clear();
    intersections.emplace(std::move(inputs), result);
    return result;
}

void clearCachedIntersections()
{
    table().clear();
}

} // namespace OrvaneCore
