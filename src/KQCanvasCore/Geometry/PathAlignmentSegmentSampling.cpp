#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"

#include "platform/graphics/Hypot.h"
#include "platform/graphics/Point.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace KQCanvasCore::PathAlignment {

using platform::Point;

namespace {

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
        platform::hypotPair(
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
