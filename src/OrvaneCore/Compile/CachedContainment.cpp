#include "OrvaneCore/Compile/CachedContainment.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/SubpathContainment.h"

#include <unordered_map>

namespace OrvaneCore {

namespace {

using platform::GraphicsPath;

struct OutlineHash {
    std::size_t operator()(const GraphicsPath& outline) const noexcept { return outline.hash(); }
};

// Past this many the table starts afresh, which bounds its memory without bookkeeping per hit.
constexpr std::size_t keptContainments = 512;

// One table per thread, so that background compiles need no locking.
std::unordered_map<GraphicsPath, std::optional<std::vector<bool>>, OutlineHash>& table()
{
    thread_local std::unordered_map<GraphicsPath, std::optional<std::vector<bool>>, OutlineHash> containments;
    return containments;
}

} // namespace

std::optional<std::vector<bool>> cachedSubpathContainment(const GraphicsPath& outline)
{
    auto& containments = table();
    if (auto found = containments.find(outline); found != containments.end())
        return found->second;
    std::optional<std::vector<bool>> result
        = subpathContainment(KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero).subpaths);
    if (containments.size() >= keptContainments)
        containments.clear();
    containments.emplace(outline, result);
    return result;
}

void clearCachedContainments()
{
    table().clear();
}

} // namespace OrvaneCore
