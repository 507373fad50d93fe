#include "OrvaneCore/Compile/CachedAlignment.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Compile/PathStorageKey.h"
#include "OrvaneCore/Compile/RememberedResults.h"
#include "platform/graphics/HashCombine.h"

#include <map>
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

using Table = RememberedResults<OutlinesByWeight, std::optional<OutlinesByWeight>, OutlinesHash>;

Table& table()
{
    static Table alignments(512);
    return alignments;
}

// The outlines by their storage: a recompile aligns the clipped outlines the intersections it
// remembered gave it, in the storage of the compile before.
struct StoredOutlines {
    std::map<Weight, PathStorageKey> outlines;

    friend bool operator==(const StoredOutlines&, const StoredOutlines&) = default;
};

struct StoredOutlinesHash {
    std::size_t operator()(const StoredOutlines& stored) const noexcept
    {
        std::size_t seed = stored.outlines.size();
        for (const auto& [weight, outline] : stored.outlines) {
            platform::hashCombine(seed, std::hash<Weight> {}(weight));
            platform::hashCombine(seed, std::hash<PathStorageKey> {}(outline));
        }
        return seed;
    }
};

RememberedResults<StoredOutlines, std::optional<OutlinesByWeight>, StoredOutlinesHash>& storedTable()
{
    static RememberedResults<StoredOutlines, std::optional<OutlinesByWeight>, StoredOutlinesHash> alignments(
        512);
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
    StoredOutlines stored;
    for (const auto& [weight, outline] : outlines)
        stored.outlines.emplace(weight, PathStorageKey {outline});
    return storedTable().value(
        stored, [&] { return table().value(outlines, [&] { return aligned(outlines); }); });
}

void clearCachedAlignments()
{
    storedTable().clear();
    table().clear();
}

} // namespace OrvaneCore
