#include "OrvaneCore/Compile/CachedAlignment.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "platform/graphics/HashCombine.h"

#include <unordered_map>
#include <vector>

namespace OrvaneCore {

namespace {

using KQCanvasCore::FillRule;
using KQCanvasCore::Path;

struct OutlinesHash {
    std::size_t operator()(const OutlinesByWeight& outlines) const noexcept
    {
        std::size_t seed = outlines.size();
        for (const auto& [weight, outline] : outlines) {
            platform::hashCombine(seed, std::hash<Weight> {}(weight));
            platform::hashCombine(seed, outline.hash());
        }
        return seed;
    }
};

// Past this many the table starts afresh, which bounds its memory without bookkeeping per hit.
constexpr std::size_t keptAlignments = 512;

using Table = std::unordered_map<OutlinesByWeight, std::optional<OutlinesByWeight>, OutlinesHash>;

// One table per thread, so that background compiles need no locking.
Table& table()
{
    thread_local Table alignments;
    return alignments;
}

std::optional<OutlinesByWeight> aligned(const OutlinesByWeight& outlines)
{
    std::vector<Path> paths;
    paths.reserve(outlines.size());
    for (const auto& [weight, outline] : outlines)
        paths.emplace_back(outline, FillRule::nonZero);
    const std::optional<std::vector<Path>> result = KQCanvasCore::PathAlignment::aligned(paths);
    if (!result || result->size() != outlines.size())
        return std::nullopt;
    OutlinesByWeight byWeight;
    std::size_t index = 0;
    for (const auto& [weight, outline] : outlines)
        byWeight.emplace(weight, (*result)[index++].graphicsPath());
    return byWeight;
}

} // namespace

std::optional<OutlinesByWeight> cachedAlignment(const OutlinesByWeight& outlines)
{
    Table& alignments = table();
    if (auto found = alignments.find(outlines); found != alignments.end())
        return found->second;
    std::optional<OutlinesByWeight> result = aligned(outlines);
    if (alignments.size() >= keptAlignments)
        alignments.clear();
    alignments.emplace(outlines, result);
    return result;
}

void clearCachedAlignments()
{
    table().clear();
}

} // namespace OrvaneCore
