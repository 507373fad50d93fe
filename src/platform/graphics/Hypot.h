// The C library's hypot, inline: the same result bit for bit, without a call, for the lengths and
// distances geometry measures by the hundred thousand. Compiled paths depend on every last bit of
// these lengths, so the answer must be the library's, not merely as accurate.
#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether this build reproduces the library's operations itself (see hypot below).
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35)) && !defined(__FMA__)  \
    && !defined(__FP_FAST_FMA) && !defined(__FAST_MATH__)
#define PLATFORM_HYPOT_INLINE 1
#else
#define PLATFORM_HYPOT_INLINE 0
#endif

namespace platform {

// glibc (2.35 and later, built without fused multiply-add, as x86-64 distributions ship it) rounds
// the square root of the sum of squares and corrects it by the residual, in one of two exact forms,
// and adds a leg that is negligible beside the other. Where that needs no scaling (the larger leg
// up to 2^511, the smaller down to 2^-459 unless negligible) the same operations here give its
// results; NaNs, infinities and legs outside that range go to the library itself. With fused
// multiply-add or fast-math the compiler could contract or reorder the operations and round
// differently, so then, and with any other library, everything goes to the library.
inline double hypot(double x, double y)
{
#if PLATFORM_HYPOT_INLINE
    double ax = std::fabs(x);
    double ay = std::fabs(y);
    // Written as the library writes it, so that a NaN in either leg fails the tests below.
    double larger = ax < ay ? ay : ax;
    double smaller = ax < ay ? ax : ay;
    if (!(larger <= 0x1p511)) [[unlikely]]
        return std::hypot(x, y);
    // Both products are exact here, so this is the library's test both in its scaled ranges and
    // in the plain one.
    if (larger >= smaller * 0x1p54)
        return larger + smaller;
    if (!(smaller >= 0x1p-459)) [[unlikely]]
        return std::hypot(x, y);
    // One lane at a time, a branch between the two forms costs less than working out both: the
    // packed square root and divider are no faster for one length than for two.
    double h = std::sqrt(larger * larger + smaller * smaller);
    double residual;
    if (h <= 2.0 * smaller) {
        double delta = h - smaller;
        residual = larger * (2.0 * delta - larger) + (delta - 2.0 * (larger - smaller)) * delta;
    } else {
        double delta = h - larger;
        residual
            = 2.0 * delta * (larger - 2.0 * smaller) + ((4.0 * delta - smaller) * smaller + delta * delta);
    }
    return h - residual / (2.0 * h);
#else
    return std::hypot(x, y);
#endif
}

#if defined(__SSE2__)
// hypot of two pairs of legs at once, lane by lane: the operations above on both lanes, with both
// forms of the correction worked out and the right one picked per lane, so that the divider the
// square root and the correction share serves two lengths. Lanes outside the plain range go to
// the library one by one.
inline void hypotPair(__m128d dx, __m128d dy, double* lengths)
{
    int plain = 0;
#if PLATFORM_HYPOT_INLINE
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d two = _mm_set1_pd(2);
    __m128d x = _mm_and_pd(dx, magnitude);
    __m128d y = _mm_and_pd(dy, magnitude);
    __m128d larger = _mm_max_pd(x, y);
    __m128d smaller = _mm_min_pd(x, y);
    __m128d negligible = _mm_cmpge_pd(larger, _mm_mul_pd(smaller, _mm_set1_pd(0x1p54)));
    // Comparisons with a NaN fail, so NaN lanes are never plain.
    __m128d inRange
        = _mm_and_pd(_mm_cmple_pd(x, _mm_set1_pd(0x1p511)), _mm_cmple_pd(y, _mm_set1_pd(0x1p511)));
    plain = _mm_movemask_pd(
        _mm_and_pd(inRange, _mm_or_pd(negligible, _mm_cmpge_pd(smaller, _mm_set1_pd(0x1p-459)))));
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
    _mm_storeu_pd(lengths,
        _mm_or_pd(_mm_and_pd(negligible, _mm_add_pd(larger, smaller)), _mm_andnot_pd(negligible, corrected)));
#endif
    if (plain != 3) [[unlikely]] {
        alignas(16) double xs[2];
        alignas(16) double ys[2];
        _mm_store_pd(xs, dx);
        _mm_store_pd(ys, dy);
        for (int lane = 0; lane < 2; ++lane) {
            if (!(plain & (1 << lane)))
                lengths[lane] = std::hypot(xs[lane], ys[lane]);
        }
    }
}
#endif

} // namespace platform
