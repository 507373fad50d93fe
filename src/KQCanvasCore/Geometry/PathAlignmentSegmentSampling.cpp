/*
 * Measures cubic segments by the chords between points at evenly spaced parameters. The
 * constructor works out the four Bernstein weights of each parameter once, and of() hands out
 * these tables by sample count, so measuring a segment only multiplies weights by its points.
 * length() and runningLengths() both draw on forEachChord(), which picks four-lane, two-lane or
 * scalar arithmetic and delivers the chords in order from the start. That order matters, because
 * the sums are rounded after each addition. pointsAfterStart() uses the same weights but gives the
 * points themselves.
 */
#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"

#include "platform/graphics/Hypot.h"
#include "platform/graphics/Point.h"

#include <algorithm>
#include <cmath>
#include <map>

#if defined(__x86_64__) && PLATFORM_HYPOT_INLINE && defined(__GNUC__)
#include <immintrin.h>
// The wide path needs the compiler's per-function target attribute and its processor query, since
// the rest of the file is not built for AVX.
#define PATH_ALIGNMENT_WIDE_CHORDS 1
#else
#define PATH_ALIGNMENT_WIDE_CHORDS 0
#endif

namespace KQCanvasCore::PathAlignment {

using platform::Point;

#if PATH_ALIGNMENT_WIDE_CHORDS
// The chords of a sampling four at a time on processors with 256-bit lanes. Each lane does what
// point() and platform::hypot do, operation for operation (the same roundings; no fused
// multiply-add, which this target does not enable), so the lengths are the same bits.
struct WideChords {
    // The most intervals measured this way; more go the two-lane way.
    static constexpr int maxSamples = 64;

    // Must be true before measure() runs: on a processor without AVX its instructions would fault.
    // The static keeps the answer, so the processor is asked once.
    static bool available()
    {
        static const bool hasWideLanes = __builtin_cpu_supports("avx");
        return hasWideLanes;
    }

    // Each pointer leads to one weight for consecutive parameters, so a single load at offset i
    // fetches that weight for four neighbouring points.
    struct Rows {
        const double* start;
        const double* control1;
        const double* control2;
        const double* end;
    };

    // One coordinate of the points i … i + 3, from that coordinate of the segment's four points.
    __attribute__((target("avx"))) static __m256d coordinates(
        const Rows& rows, int i, double start, double control1, double control2, double end)
    {
        __m256d p = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(rows.start + i), _mm256_set1_pd(start)),
            _mm256_mul_pd(_mm256_loadu_pd(rows.control1 + i), _mm256_set1_pd(control1)));
        // The terms are added one after another from start to end; pairing them differently would
        // round differently from point().
        p = _mm256_add_pd(p, _mm256_mul_pd(_mm256_loadu_pd(rows.control2 + i), _mm256_set1_pd(control2)));
        return _mm256_add_pd(p, _mm256_mul_pd(_mm256_loadu_pd(rows.end + i), _mm256_set1_pd(end)));
    }

    // chords[i - 1] = the distance from point i - 1 to point i, for i = 1 … samples, point 0 being
    // segment.start itself.
    __attribute__((target("avx"))) static void measure(
        const SegmentSampling& sampling, const CubicSegment& segment, double* chords)
    {
        int samples = sampling.samples();
        const double* first = sampling.m_weightRows.data();
        std::size_t row = sampling.m_rowLength;
        const Rows rows {first, first + row, first + 2 * row, first + 3 * row};
        // The last group may run up to three entries past the last sample, which the extra room
        // absorbs.
        alignas(32) double xs[maxSamples + 8];
        alignas(32) double ys[maxSamples + 8];
        // The loop below starts at parameter 1, so slot 0 is filled here for the first chord to
        // start from.
        xs[0] = segment.start.x;
        ys[0] = segment.start.y;
        for (int i = 1; i <= samples; i += 4) {
            _mm256_storeu_pd(xs + i,
                coordinates(rows, i, segment.start.x, segment.control1.x, segment.control2.x, segment.end.x));
            _mm256_storeu_pd(ys + i,
                coordinates(rows, i, segment.start.y, segment.control1.y, segment.control2.y, segment.end.y));
        }

        // All bits but the sign, so that the AND below yields absolute values.
        const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
        const __m256d two = _mm256_set1_pd(2);
        for (int i = 1; i <= samples; i += 4) {
            // Two loads one entry apart: lane k gets point i - 1 + k minus point i + k.
            __m256d dx = _mm256_sub_pd(_mm256_loadu_pd(xs + i - 1), _mm256_loadu_pd(xs + i));
            __m256d dy = _mm256_sub_pd(_mm256_loadu_pd(ys + i - 1), _mm256_loadu_pd(ys + i));
            // platform::hypotPair on four lanes.
            __m256d x = _mm256_and_pd(dx, magnitude);
            __m256d y = _mm256_and_pd(dy, magnitude);
            __m256d larger = _mm256_max_pd(x, y);
            __m256d smaller = _mm256_min_pd(x, y);
            // When the smaller side is at most 2^-54 of the larger, the plain sum of both serves
            // as the length. Two coinciding points also land here (0 >= 0) and give 0, where the
            // correction below would divide zero by zero.
            __m256d negligible
                = _mm256_cmp_pd(larger, _mm256_mul_pd(smaller, _mm256_set1_pd(0x1p54)), _CMP_GE_OS);
            __m256d inRange = _mm256_and_pd(_mm256_cmp_pd(x, _mm256_set1_pd(0x1p511), _CMP_LE_OS),
                _mm256_cmp_pd(y, _mm256_set1_pd(0x1p511), _CMP_LE_OS));
            // One bit per lane whose squares neither overflow nor get too small. NaN and infinity
            // fail the ordered comparisons and leave the bit clear.
            int plain = _mm256_movemask_pd(_mm256_and_pd(inRange,
                _mm256_or_pd(negligible, _mm256_cmp_pd(smaller, _mm256_set1_pd(0x1p-459), _CMP_GE_OS))));
            // The rounded root h is refined by one Newton step: the residual h² - larger² -
            // smaller², divided by 2h, is subtracted. Both residual forms below equal that
            // expression algebraically, arranged to keep cancellation small. For sides 4 and 3, h
            // is 5, nearDelta 2 and the residual 4·(4 - 4) + (2 - 2)·2 = 0, so 5 stands.
            __m256d h = _mm256_sqrt_pd(
                _mm256_add_pd(_mm256_mul_pd(larger, larger), _mm256_mul_pd(smaller, smaller)));
            __m256d nearDelta = _mm256_sub_pd(h, smaller);
            __m256d nearResidual = _mm256_add_pd(
                _mm256_mul_pd(larger, _mm256_sub_pd(_mm256_mul_pd(two, nearDelta), larger)),
                _mm256_mul_pd(
                    _mm256_sub_pd(nearDelta, _mm256_mul_pd(two, _mm256_sub_pd(larger, smaller))), nearDelta));
            __m256d farDelta = _mm256_sub_pd(h, larger);
            __m256d farResidual = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(two, farDelta),
                                                    _mm256_sub_pd(larger, _mm256_mul_pd(two, smaller))),
                _mm256_add_pd(
                    _mm256_mul_pd(
                        _mm256_sub_pd(_mm256_mul_pd(_mm256_set1_pd(4), farDelta), smaller), smaller),
                    _mm256_mul_pd(farDelta, farDelta)));
            // Lanes cannot branch, so both residuals are computed and this mask picks one: sides 4
            // and 3 take the near form (5 <= 6), sides 12 and 5 the far one (13 > 10).
            __m256d near = _mm256_cmp_pd(h, _mm256_mul_pd(two, smaller), _CMP_LE_OS);
            __m256d residual
                = _mm256_or_pd(_mm256_and_pd(near, nearResidual), _mm256_andnot_pd(near, farResidual));
            __m256d corrected = _mm256_sub_pd(h, _mm256_div_pd(residual, _mm256_mul_pd(two, h)));
            alignas(32) double lengths[4];
            _mm256_store_pd(lengths,
                _mm256_or_pd(_mm256_and_pd(negligible, _mm256_add_pd(larger, smaller)),
                    _mm256_andnot_pd(negligible, corrected)));
            // Only real chords are written out, as the caller's array has no spare room: with 6
            // samples the group at i = 5 stores two.
            int lanes = std::min(4, samples - i + 1);
            for (int lane = 0; lane < lanes; ++lane) {
                if (plain & (1 << lane))
                    chords[i - 1 + lane] = lengths[lane];
                else
                    chords[i - 1 + lane]
                        = std::hypot(xs[i - 1 + lane] - xs[i + lane], ys[i - 1 + lane] - ys[i + lane]);
            }
        }
    }
};
#endif

SegmentSampling::SegmentSampling(int samples)
{
    // A count of zero or less becomes one interval, which keeps the division below defined.
    int intervals = std::max(samples, 1);
    m_weights.reserve(static_cast<std::size_t>(intervals) + 1);
    for (int i = 0; i <= intervals; ++i) {
        // With 16 intervals, i = 4 gives t = 0.25 and the weights 0.421875, 0.421875, 0.140625 and
        // 0.015625, which add up to 1.
        double t = static_cast<double>(i) / intervals;
        double u = 1 - t;
        // The products CubicSegment::point forms before it multiplies by the points.
        m_weights.push_back({u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t});
    }
#if defined(__x86_64__)
    // One spare group of four past the last parameter, so that a group starting at any parameter
    // reads zeros rather than past the row.
    m_rowLength = (m_weights.size() + 3) / 4 * 4 + 4;
    // The four weights lie in four rows, one behind the other. 48 intervals have 49 parameters, so
    // a row takes 52 + 4 = 56 entries and the whole 224.
    m_weightRows.assign(4 * m_rowLength, 0.0);
    for (std::size_t i = 0; i < m_weights.size(); ++i) {
        m_weightRows[i] = m_weights[i].start;
        m_weightRows[m_rowLength + i] = m_weights[i].control1;
        m_weightRows[2 * m_rowLength + i] = m_weights[i].control2;
        m_weightRows[3 * m_rowLength + i] = m_weights[i].end;
    }
#endif
#if defined(__SSE2__)
    m_laneWeights.reserve(m_weights.size());
    for (const Weights& w : m_weights)
        m_laneWeights.push_back(
            {{w.start, w.start}, {w.control1, w.control1}, {w.control2, w.control2}, {w.end, w.end}});
#endif
}

// The three fixed tables are shared by all threads and last until the program ends, so a caller
// may keep a reference to them in a static. Any other count lives in a map of the calling thread,
// needs no lock, and its reference is good only as long as that thread.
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
    // Map nodes stay put when further counts are added, so earlier references remain valid. The
    // key is clamped as in the constructor, so 0 and 1 share an entry.
    return others.try_emplace(std::max(samples, 1), samples).first->second;
}

template<class Chord> void SegmentSampling::forEachChord(const CubicSegment& segment, Chord chord) const
{
#if PATH_ALIGNMENT_WIDE_CHORDS
    if (samples() <= WideChords::maxSamples && WideChords::available()) {
        double chords[WideChords::maxSamples];
        WideChords::measure(*this, segment, chords);
        for (int k = 0; k < samples(); ++k)
            chord(chords[k]);
        return;
    }
#endif
    int i = 1;
#if defined(__SSE2__)
    // A point's x and y side by side, each weight multiplying both at once: per lane the products
    // and sums of point(), in its order. The chords are then measured two at a time.
    const __m128d start = _mm_loadu_pd(&segment.start.x);
    const __m128d control1 = _mm_loadu_pd(&segment.control1.x);
    const __m128d control2 = _mm_loadu_pd(&segment.control2.x);
    const __m128d end = _mm_loadu_pd(&segment.end.x);
    auto pointAt = [&](int k) {
        // The aligned loads below require each weight pair to sit on a 16-byte boundary.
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
        // Unpacking regroups two (x, y) differences into both x and both y, the form hypotPair
        // takes.
        platform::hypotPair(
            _mm_unpacklo_pd(firstChord, secondChord), _mm_unpackhi_pd(firstChord, secondChord), lengths);
        chord(lengths[0]);
        chord(lengths[1]);
        previous = second;
    }
    // With an odd count one chord is left for the scalar loop: of 5 samples the pairs cover 1 to
    // 4, and point 4 is carried over here.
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

// Point i goes to points[i - 1] and the start is left out, so the caller must provide room for
// samples() points.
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

// Replaces whatever the vector held; entry i is the distance along the chords to parameter i. The
// last entry equals length(), since both add the same chords in the same order from 0.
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
