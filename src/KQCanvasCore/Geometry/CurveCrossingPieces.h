// The pieces of the crossing search's subdivision: their boxes and halves worked out on both
// coordinates at once, the pairs of pieces still to be examined and the stack that holds them.
// Inline, as the search's innermost steps take them thousands of times.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace KQCanvasCore::CrossingSearch {

// The two coordinates of a point, worked on side by side. Each lane is rounded exactly as the same
// operation on that coordinate alone would be, so the subdivision's innermost steps take half the
// instructions with the same results.
using Lanes = double __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Lanes lanes(platform::Point p)
{
    return Lanes {p.x, p.y};
}

[[gnu::always_inline]] inline platform::Point pointOf(Lanes l)
{
    return {l[0], l[1]};
}

// std::abs of each lane: the sign bit cleared.
[[gnu::always_inline]] inline Lanes magnitude(Lanes l)
{
    using Bits = std::int64_t __attribute__((vector_size(16)));
    constexpr std::int64_t allButSign = 0x7fff'ffff'ffff'ffff;
    return std::bit_cast<Lanes>(std::bit_cast<Bits>(l) & allButSign);
}

// A box's corners, both coordinates side by side.
[[gnu::always_inline]] inline Lanes lowCorner(const SegmentBox& box)
{
    return Lanes {box.minX, box.minY};
}

[[gnu::always_inline]] inline Lanes highCorner(const SegmentBox& box)
{
    return Lanes {box.maxX, box.maxY};
}

// The box from low to high corner, as SegmentBox::of a rectangle gives it: the high corner again as
// the low one plus the extent.
[[gnu::always_inline]] inline SegmentBox boxOfCorners(Lanes low, Lanes high)
{
    Lanes top = low + (high - low);
    return {low[0], low[1], top[0], top[1]};
}

// SegmentBox::intersects with both axes compared at once, which spares the search a branch per
// comparison: touching boxes and boxes of zero width or height overlap.
[[gnu::always_inline]] inline bool boxesOverlap(const SegmentBox& first, const SegmentBox& second)
{
    auto touching = (lowCorner(first) <= highCorner(second)) & (lowCorner(second) <= highCorner(first));
    return touching[0] && touching[1];
}

// The box of a piece, exactly as SegmentBox::of(piece) gives it. Nearly every piece deep in the
// subdivision has its controls within the range of its ends on both axes, where the ends are the
// extremes; that case is worked out here, both axes at once, the rest by the exact bounds.
[[gnu::always_inline]] inline SegmentBox boxOf(const CubicSegment& piece)
{
    Lanes start = lanes(piece.start);
    Lanes control1 = lanes(piece.control1);
    Lanes control2 = lanes(piece.control2);
    Lanes end = lanes(piece.end);
    // std::min and std::max of the ends, lane by lane.
    Lanes low = end < start ? end : start;
    Lanes high = start < end ? end : start;
    auto endsBound = (control1 >= low) & (control1 <= high) & (control2 >= low) & (control2 <= high);
    if (endsBound[0] && endsBound[1])
        return boxOfCorners(low, high);
    return SegmentBox::of(piece.bounds());
}

// The two halves of a piece, exactly as CubicSegment::split(0.5) makes them: written out here so
// that the subdivision's innermost step is inlined into the loops that take it thousands of times.
// Returned as a pair made in place: where the places to keep them would be made first, they would
// be zeroed before being written.
[[gnu::always_inline]] inline std::array<CubicSegment, 2> halves(const CubicSegment& piece)
{
    // PointMath::lerp, a + t·(b − a), on both coordinates at once.
    constexpr double t = 0.5;
    auto lerp = [](Lanes a, Lanes b) { return a + t * (b - a); };
    const Lanes start = lanes(piece.start);
    const Lanes control1 = lanes(piece.control1);
    const Lanes control2 = lanes(piece.control2);
    const Lanes end = lanes(piece.end);
    Lanes p01 = lerp(start, control1);
    Lanes p12 = lerp(control1, control2);
    Lanes p23 = lerp(control2, end);
    Lanes p012 = lerp(p01, p12);
    Lanes p123 = lerp(p12, p23);
    Lanes middle = lerp(p012, p123);
    return {CubicSegment {pointOf(start), pointOf(p01), pointOf(p012), pointOf(middle)},
        CubicSegment {pointOf(middle), pointOf(p123), pointOf(p23), pointOf(end)}};
}

// The same halves straight into the places that keep them. Either half may be the piece itself:
// the piece is read whole before either is written.
[[gnu::always_inline]] inline void halve(const CubicSegment& piece, CubicSegment& left, CubicSegment& right)
{
    const std::array<CubicSegment, 2> both = halves(piece);
    left = both[0];
    right = both[1];
}

// A pair of sub-segments still to be examined, with the boxes computed when they were made: each
// sub-segment's box is needed once to decide whether to keep the pair and again when it is examined.
struct Pair {
    CubicSegment a;
    SegmentBox boxA;
    double a0, a1;
    CubicSegment b;
    SegmentBox boxB;
    double b0, b1;
};

// The pairs still to be examined, last in first out. A pair taken off stays where it was until the
// next push onto the stack writes over it, so that it is examined in place rather than copied out:
// whatever is read of it must be read before pairs are pushed onto the same stack.
class PairStack {
public:
    bool empty() const { return count == 0; }
    void clear() { count = 0; }

    // The pair on top, taken off.
    const Pair& take() { return slots[--count]; }

    template<typename... Fields> [[gnu::always_inline]] void push(const Fields&... fields)
    {
        if (count < slots.size())
            std::construct_at(&slots[count], fields...);
        else
            slots.emplace_back(fields...);
        ++count;
    }

private:
    std::vector<Pair> slots;
    std::size_t count = 0;
};

// The curve's velocity, B'(t).
inline platform::Point tangent(const CubicSegment& s, double t)
{
    using namespace PointMath;
    double u = 1 - t;
    return plus(
        plus(times(minus(s.control1, s.start), 3 * u * u), times(minus(s.control2, s.control1), 6 * u * t)),
        times(minus(s.end, s.control2), 3 * t * t));
}

} // namespace KQCanvasCore::CrossingSearch
