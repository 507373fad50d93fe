#include "KQCanvasCore/Geometry/BooleanOverlappingPairs.h"

#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

std::optional<OverlappingPairs> overlappingPairs(const std::vector<SegmentBox>& boxes)
{
    const std::size_t count = boxes.size();
    const std::size_t heldPairsLimit = std::max<std::size_t>(64 * count, std::size_t {1} << 16);
    const std::size_t comparisonLimit = std::max<std::size_t>(256 * count, std::size_t {1} << 18);
    std::size_t comparisons = 0;
    std::vector<std::size_t> order;
    order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const SegmentBox& b = boxes[i];
        if (!std::isnan(b.minX) && !std::isnan(b.minY) && !std::isnan(b.maxX) && !std::isnan(b.maxY))
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return boxes[x].minX < boxes[y].minX || (boxes[x].minX == boxes[y].minX && x < y);
    });
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::vector<std::size_t> active;
    for (std::size_t current : order) {
        const SegmentBox& box = boxes[current];
        // Boxes ending before this one starts end before every later one starts too: they are
        // dropped in the same pass that compares the others, which keep their order.
        std::size_t kept = 0;
        for (std::size_t other : active) {
            const SegmentBox& otherBox = boxes[other];
            if (otherBox.maxX < box.minX)
                continue;
            active[kept++] = other;
            if (box.intersects(otherBox))
                found.push_back(std::minmax(current, other));
        }
        active.resize(kept);
        comparisons += kept;
        if (found.size() > heldPairsLimit || comparisons > comparisonLimit)
            return std::nullopt;
        active.push_back(current);
    }
    // Each pair is found once: laid out by its first box, then each box's partners in order.
    OverlappingPairs pairs;
    pairs.start.assign(count + 1, 0);
    for (const auto& [first, second] : found)
        ++pairs.start[first + 1];
    for (std::size_t i = 0; i < count; ++i)
        pairs.start[i + 1] += pairs.start[i];
    pairs.partners.resize(found.size());
    {
        std::vector<std::size_t> next(pairs.start.begin(), pairs.start.end() - 1);
        for (const auto& [first, second] : found)
            pairs.partners[next[first]++] = second;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto begin = pairs.partners.begin() + static_cast<std::ptrdiff_t>(pairs.start[i]);
        const auto end = pairs.partners.begin() + static_cast<std::ptrdiff_t>(pairs.start[i + 1]);
        if (end - begin > 1)
            std::sort(begin, end);
    }
    return pairs;
}

} // namespace KQCanvasCore::PathBoolean
