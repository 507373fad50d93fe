#include "OrvaneCore/Compile/CachedContainment.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Compile/RememberedResults.h"
#include "OrvaneCore/Stroke/SubpathContainment.h"

namespace OrvaneCore {

namespace {

using platform::GraphicsPath;

struct OutlineHash {
    std::size_t operator()(const GraphicsPath& outline) const noexcept { return outline.hash(); }
};

using Table = RememberedResults<GraphicsPath, std::optional<std::vector<bool>>, OutlineHash>;

Table& table()
{
    static Table containments(512);
    return containments;
}

} // namespace

std::optional<std::vector<bool>> cachedSubpathContainment(const GraphicsPath& outline)
{
    return table().value(outline, [&] {
        return subpathContainment(KQCanvasCore::Path(outline, KQCanvasCore::FillRule::nonZero).subpaths);
    });
}

void clearCachedContainments()
{
    table().clear();
}

} // namespace OrvaneCore
