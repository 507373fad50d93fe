#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"

#include "platform/graphics/Point.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KQCanvasCore::PathAlignment {

using platform::Point;

namespace {

#if defined(__SSE2__)
// Two chords' std::hypot at once. Between the limits below the C library (glibc since 2.35)
// rounds the square root of the sum of squares and corrects it by the residual, in one of two
// exact forms; the same operations on both lanes give its results bit for bit, and a lane outside
// the limits is handed to the library. The divider the square root and the correction share is
// the bound on a chord's cost, and two lanes halve its use.
void chordPairLengths(__m128d dx, __m128d dy, double* lengths)
{
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d two = _mm_set1_pd(2);
    __m128d x = _mm_and_pd(dx, magnitude);
    __m128d y = _mm_and_pd(dy, magnitude);
    __m128d larger = _mm_max_pd(x, y);
    __m128d smaller = _mm_min_pd(x, y);
    // False for NaNs, infinities, squares that would overflow or lose bits below the normal range.
    __m128d plain
        = _mm_and_pd(_mm_and_pd(_mm_cmple_pd(x, _mm_set1_pd(0x1p511)), _mm_cmple_pd(y, _mm_set1_pd(0x1p511))),
            _mm_cmpge_pd(smaller, _mm_set1_pd(0x1p-459)));
    __m128d negligible = _mm_cmple_pd(smaller, _mm_mul_pd(_mm_set1_pd(0x1p-54), larger));
    __m128d h = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(larger, larger), _mm_mul_pd(smaller, smaller)));
    __m128d nearDelta = _mm_sub_pd(h, smaller);
    __m128d nearResidual = _mm_add_pd(_mm_mul_pd(larger, _mm_sub_pd(_mm_mul_pd(two, nearDelta), larger)),
        _mm_mul_pd(_mm_sub_pd(nearDelta, _mm_mul_pd(two, _mm_sub_pd(larger, smaller))), nearDelta));
    __m128d farDelta = _mm_sub_pd(h, larger);
    __m128d farResidual
        = _mm_add_pd(_mm_mul_pd(_mm_mul_pd(two, farDelta), _mm_sub_pd(larger, _mm_mul_pd(two, smaller))),
            _mm_add_pd(_mm_mul_pd(_mm_sub_pd(_mm_mul_pd(_mm_set1_pd(4), farDelta), smaller), smaller),
                _mm_mul_pd(farDelta, farDelta)));
    __m128d near = _mm_cmple_pd(h, _mm_mul_pd(two, smaller));
    __m128d residual = _mm_or_pd(_mm_and_pd(near, nearResidual), _mm_andnot_pd(near, farResidual));
    __m128d corrected = _mm_sub_pd(h, _mm_div_pd(residual, _mm_mul_pd(two, h)));
    __m128d length = _mm_or_pd(
        _mm_and_pd(negligible, _mm_add_pd(larger, smaller)), _mm_andnot_pd(negligible, corrected));
    _mm_storeu_pd(lengths, length);
    int outside = _mm_movemask_pd(plain) ^ 3;
    if (outside != 0) {
        alignas(16) double xs[2];
        alignas(16) double ys[2];
        _mm_store_pd(xs, dx);
        _mm_store_pd(ys, dy);
        for (int lane = 0; lane < 2; ++lane) {
            if (outside & (1 << lane))
                lengths[lane] = std::hypot(xs[lane], ys[lane]);
        }
    }
}
#endif

// lengths[i] = platform::distance(points[i], points[i + 1]) for i < count.
void chordLengths(const Point* points, double* lengths, int count)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 2 <= count; i += 2) {
        __m128d first = _mm_loadu_pd(&points[i].x);
        __m128d second = _mm_loadu_pd(&points[i + 1].x);
        __m128d third = _mm_loadu_pd(&points[i + 2].x);
        __m128d firstChord = _mm_sub_pd(first, second);
        __m128d secondChord = _mm_sub_pd(second, third);
        chordPairLengths(
            _mm_unpacklo_pd(firstChord, secondChord), _mm_unpackhi_pd(firstChord, secondChord), lengths + i);
    }
#endif
    for (; i < count; ++i)
        lengths[i] = platform::distance(points[i], points[i + 1]);
}

} // namespace

SegmentSampling::SegmentSampling(int samples)
{
    int intervals = std::max(samples, 1);
    m_weights.reserve(static_cast<std::size_t>(intervals) + 1);
    for (int i = 0; i <= intervals; ++i) {
        double t = static_cast<double>(i) / intervals;
        double u = 1 - t;
        // The products CubicSegment::point forms before it multiplies by the points.
        m_weights.push_back({u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t});
    }
}

const SegmentSampling& SegmentSampling::of(int samples)
{
    static const SegmentSampling sixteen(16);
    static const SegmentSampling thirtyTwo(32);
    static const SegmentSampling fortyEight(48);
    switch (samples) {
    case 16:
        return sixteen;
    case 32:
        return thirtyTwo;
    case 48:
        return fortyEight;
    default:
        break;
    }
    thread_local std::map<int, SegmentSampling> others;
    return others.try_emplace(std::max(samples, 1), samples).first->second;
}

template<class Chord> void SegmentSampling::forEachChord(const CubicSegment& segment, Chord chord) const
{
    // The chords go in blocks through a list on the stack, so that the lengths are taken two at a
    // time and still added in order.
    constexpr int block = 32;
    std::array<Point, block + 1> points;
    std::array<double, block> lengths;
    points[0] = segment.start;
    for (int first = 1; first <= samples(); first += block) {
        int count = std::min(block, samples() - first + 1);
        for (int k = 0; k < count; ++k)
            points[static_cast<std::size_t>(k) + 1] = point(segment, first + k);
        chordLengths(points.data(), lengths.data(), count);
        for (int k = 0; k < count; ++k)
            chord(lengths[static_cast<std::size_t>(k)]);
        points[0] = points[static_cast<std::size_t>(count)];
    }
}

double SegmentSampling::length(const CubicSegment& segment) const
{
    double total = 0;
    forEachChord(segment, [&](double chord) { total += chord; });
    return total;
}

void SegmentSampling::runningLengths(const CubicSegment& segment, std::vector<double>& running) const
{
    running.clear();
    running.reserve(m_weights.size());
    running.push_back(0);
    forEachChord(segment, [&](double chord) { running.push_back(running.back() + chord); });
}

} // namespace KQCanvasCore::PathAlignment
