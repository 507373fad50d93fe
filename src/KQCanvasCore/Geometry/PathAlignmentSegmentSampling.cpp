#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"

#include "platform/graphics/Hypot.h"
#include "platform/graphics/Point.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace KQCanvasCore::PathAlignment {

using platform::Point;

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
#if defined(__SSE2__)
    m_laneWeights.reserve(m_weights.size());
    for (const Weights& w : m_weights)
        m_laneWeights.push_back(
            {{w.start, w.start}, {w.control1, w.control1}, {w.control2, w.control2}, {w.end, w.end}});
#endif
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
    int i = 1;
#if defined(__SSE2__)
    // A point's x and y side by side, each weight multiplying both at once: per lane the products
    // and sums of point(), in its order. The chords are then measured two at a time.
    const __m128d start = _mm_loadu_pd(&segment.start.x);
    const __m128d control1 = _mm_loadu_pd(&segment.control1.x);
    const __m128d control2 = _mm_loadu_pd(&segment.control2.x);
    const __m128d end = _mm_loadu_pd(&segment.end.x);
    auto pointAt = [&](int k) {
        const LaneWeights& w = m_laneWeights[static_cast<std::size_t>(k)];
        __m128d p = _mm_add_pd(
            _mm_mul_pd(_mm_load_pd(w.start), start), _mm_mul_pd(_mm_load_pd(w.control1), control1));
        p = _mm_add_pd(p, _mm_mul_pd(_mm_load_pd(w.control2), control2));
        return _mm_add_pd(p, _mm_mul_pd(_mm_load_pd(w.end), end));
    };
    __m128d previous = start;
    for (; i + 1 <= samples(); i += 2) {
        __m128d first = pointAt(i);
        __m128d second = pointAt(i + 1);
        __m128d firstChord = _mm_sub_pd(previous, first);
        __m128d secondChord = _mm_sub_pd(first, second);
        alignas(16) double lengths[2];
        platform::hypotPair(
            _mm_unpacklo_pd(firstChord, secondChord), _mm_unpackhi_pd(firstChord, secondChord), lengths);
        chord(lengths[0]);
        chord(lengths[1]);
        previous = second;
    }
    Point last;
    _mm_storeu_pd(&last.x, previous);
#else
    Point last = segment.start;
#endif
    for (; i <= samples(); ++i) {
        Point next = point(segment, i);
        chord(platform::distance(last, next));
        last = next;
    }
}

void SegmentSampling::pointsAfterStart(const CubicSegment& segment, Point* points) const
{
    int count = samples();
#if defined(__SSE2__)
    const __m128d start = _mm_loadu_pd(&segment.start.x);
    const __m128d control1 = _mm_loadu_pd(&segment.control1.x);
    const __m128d control2 = _mm_loadu_pd(&segment.control2.x);
    const __m128d end = _mm_loadu_pd(&segment.end.x);
    for (int i = 1; i <= count; ++i) {
        const LaneWeights& w = m_laneWeights[static_cast<std::size_t>(i)];
        __m128d p = _mm_add_pd(
            _mm_mul_pd(_mm_load_pd(w.start), start), _mm_mul_pd(_mm_load_pd(w.control1), control1));
        p = _mm_add_pd(p, _mm_mul_pd(_mm_load_pd(w.control2), control2));
        _mm_storeu_pd(&points[i - 1].x, _mm_add_pd(p, _mm_mul_pd(_mm_load_pd(w.end), end)));
    }
#else
    for (int i = 1; i <= count; ++i)
        points[i - 1] = point(segment, i);
#endif
}

double SegmentSampling::length(const CubicSegment& segment) const
{
    double total = 0;
    forEachChord(segment, [&](double chord) { total += chord; });
    return total;
}

void SegmentSampling::runningLengths(const CubicSegment& segment, std::vector<double>& running) const
{
    running.resize(m_weights.size());
    running[0] = 0;
    std::size_t i = 0;
    forEachChord(segment, [&](double chord) {
        running[i + 1] = running[i] + chord;
        ++i;
    });
}

} // namespace KQCanvasCore::PathAlignment
