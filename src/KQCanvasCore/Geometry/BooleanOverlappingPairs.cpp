#include "KQCanvasCore/Geometry/BooleanOverlappingPairs.h"

#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// Below this many boxes every pair is compared, in the order the pairs are laid out: the sweep's
// sorting and its list of pairs, laid out afterwards, cost more than the comparisons they spare.
constexpr std::size_t sweptBoxesMinimum = 160;

OverlappingPairs everyPairCompared(const std::vector<SegmentBox>& boxes)
{
    const std::size_t count = boxes.size();
    // The coordinates side by side, so that the comparisons of one box with all the later ones run
    // without a branch per pair.
    std::array<double, sweptBoxesMinimum> minX, minY, maxX, maxY;
    for (std::size_t i = 0; i < count; ++i) {
        minX[i] = boxes[i].minX;
        minY[i] = boxes[i].minY;
        maxX[i] = boxes[i].maxX;
        maxY[i] = boxes[i].maxY;
    }
    OverlappingPairs pairs;
    pairs.start.resize(count + 1);
    pairs.partners.reserve(4 * count);
    pairs.start[0] = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A box with an undefined coordinate fails every comparison, as the sweep leaves it out.
        std::size_t j = i + 1;
#if defined(__SSE2__)
        // Two later boxes at a time, compared side by side: most pairs do not meet, and two that
        // both fail cost one test.
        const __m128d lowX = _mm_set1_pd(minX[i]), lowY = _mm_set1_pd(minY[i]);
        const __m128d highX = _mm_set1_pd(maxX[i]), highY = _mm_set1_pd(maxY[i]);
        for (; j + 1 < count; j += 2) {
            const __m128d meetX = _mm_and_pd(
                _mm_cmple_pd(lowX, _mm_loadu_pd(&maxX[j])), _mm_cmple_pd(_mm_loadu_pd(&minX[j]), highX));
            const __m128d meetY = _mm_and_pd(
                _mm_cmple_pd(lowY, _mm_loadu_pd(&maxY[j])), _mm_cmple_pd(_mm_loadu_pd(&minY[j]), highY));
            const int meet = _mm_movemask_pd(_mm_and_pd(meetX, meetY));
            if (meet == 0)
                continue;
            if (meet & 1)
                pairs.partners.push_back(j);
            if (meet & 2)
                pairs.partners.push_back(j + 1);
        }
#endif
        for (; j < count; ++j) {
            if ((minX[i] <= maxX[j]) & (minX[j] <= maxX[i]) & (minY[i] <= maxY[j]) & (minY[j] <= maxY[i]))
                pairs.partners.push_back(j);
        }
        pairs.start[i + 1] = pairs.partners.size();
    }
    return pairs;
}

// A box in the sweep's order, with its place in the caller's list.
struct SweptBox {
    SegmentBox box;
    std::size_t index;
};

} // namespace

std::optional<OverlappingPairs> overlappingPairs(const std::vector<SegmentBox>& boxes)
{
    const std::size_t count = boxes.size();
    if (count < sweptBoxesMinimum)
        return everyPairCompared(boxes);
    const std::size_t heldPairsLimit = std::max<std::size_t>(64 * count, std::size_t {1} << 16);
    const std::size_t comparisonLimit = std::max<std::size_t>(256 * count, std::size_t {1} << 18);
    std::size_t comparisons = 0;
    std::vector<SweptBox> sorted;
    sorted.reserve(count);
    // The sweep runs along the axis where the boxes overlap least: each box is compared with those
    // whose extents along it overlap its own, about the count times the share of the boundary's
    // span that a box covers along it. A tall stack of short lines overlaps along x throughout and
    // hardly along y.
    double lowX = HUGE_VAL, highX = -HUGE_VAL, lowY = HUGE_VAL, highY = -HUGE_VAL;
    double widths = 0, heights = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const SegmentBox& b = boxes[i];
        if (std::isnan(b.minX) || std::isnan(b.minY) || std::isnan(b.maxX) || std::isnan(b.maxY))
            continue;
        sorted.push_back({b, i});
        lowX = std::min(lowX, b.minX);
        highX = std::max(highX, b.maxX);
        lowY = std::min(lowY, b.minY);
        highY = std::max(highY, b.maxY);
        widths += b.maxX - b.minX;
        heights += b.maxY - b.minY;
    }
    // Along y where a box's share of the height is the smaller, compared without dividing; the
    // boxes are then swept with their axes swapped, which keeps every pair that meets. Extents
    // that are infinite or undefined keep the sweep along x.
    if (widths * (highY - lowY) > heights * (highX - lowX)) {
        for (SweptBox& swept : sorted)
            swept.box = {swept.box.minY, swept.box.minX, swept.box.maxY, swept.box.maxX};
    }
    std::sort(sorted.begin(), sorted.end(), [](const SweptBox& x, const SweptBox& y) {
        return x.box.minX < y.box.minX || (x.box.minX == y.box.minX && x.index < y.index);
    });
    // Each box is compared with the later ones that start before it ends, read in a row: past the
    // first one to start after it ends, none reaches it, as the later ones start no sooner.
    std::vector<std::pair<std::size_t, std::size_t>> found;
    found.reserve(4 * sorted.size());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        const SweptBox current = sorted[k];
        std::size_t next = k + 1;
        for (; next < sorted.size() && sorted[next].box.minX <= current.box.maxX; ++next) {
            if (current.box.intersects(sorted[next].box))
                found.push_back(std::minmax(current.index, sorted[next].index));
        }
        comparisons += next - k - 1;
        if (found.size() > heldPairsLimit || comparisons > comparisonLimit)
            return std::nullopt;
    }
    // Each pair is found once: laid out by its first box, then each box's partners in order.
    OverlappingPairs pairs;
    pairs.start.assign(count + 2, 0);
    for (const auto& [first, second] : found)
        ++pairs.start[first + 2];
    for (std::size_t i = 0; i < count; ++i)
        pairs.start[i + 2] += pairs.start[i + 1];
    // start[i + 1] is where box i's next partner goes; once all are placed, it is where its
    // partners end, which is where box i + 1's begin.
    pairs.partners.resize(found.size());
    for (const auto& [first, second] : found)
        pairs.partners[pairs.start[first + 1]++] = second;
    pairs.start.pop_back();
    for (std::size_t i = 0; i < count; ++i) {
        const auto begin = pairs.partners.begin() + static_cast<std::ptrdiff_t>(pairs.start[i]);
        const auto end = pairs.partners.begin() + static_cast<std::ptrdiff_t>(pairs.start[i + 1]);
        if (end - begin > 1)
            std::sort(begin, end);
    }
    return pairs;
}

} // namespace KQCanvasCore::PathBoolean
