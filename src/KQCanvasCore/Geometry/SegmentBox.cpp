#include "KQCanvasCore/Geometry/SegmentBox.h"

#include "platform/graphics/HashCombine.h"

std::size_t std::hash<KQCanvasCore::SegmentBox>::operator()(
    const KQCanvasCore::SegmentBox& box) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombineDouble(seed, box.minX);
    platform::hashCombineDouble(seed, box.minY);
    platform::hashCombineDouble(seed, box.maxX);
    platform::hashCombineDouble(seed, box.maxY);
    return seed;
}
