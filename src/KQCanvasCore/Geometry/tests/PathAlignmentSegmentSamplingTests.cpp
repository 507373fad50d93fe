/*
 * Checks that sampling a cubic at evenly spaced parameters through `SegmentSampling` gives bit for
 * bit what `CubicSegment` computes for itself. `CubicSegment::point` and `approximateLength` are
 * the reference throughout, and the sampled points, total length and running lengths are compared
 * with them without tolerance. A shared table of ordinary, far-off, tiny and rounded coordinates
 * feeds the point tests, while extreme and random curves test the chord lengths.
 */
#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace KQCanvasCore::PathAlignment {
namespace {

// Alignment cuts outlines where their lengths say; a sample a bit away from the segment's own
// point would move every cut, so the comparisons are exact.
const std::vector<CubicSegment> sampledSegments {
    {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
    CubicSegment::line({-3.25, 7.5}, {12.125, -0.375}),
    {{1e6 + 0.1, -2e6}, {1e6 + 3.7, -2e6 + 0.3}, {1e6 - 1.9, -2e6 + 4.1}, {1e6 + 0.6, -2e6 + 2.2}},
    {{1e-7, 3e-7}, {-2e-7, 1e-7}, {5e-7, -4e-7}, {2e-7, 2e-7}},
    {{0.1, 0.2}, {0.30000000000000004, 0.7}, {0.7, 0.1}, {0.9, 0.9}},
};

TEST(SegmentSampling, PointsAndLengthsAreTheSegmentsOwn)
{
    // With 16 and 32 intervals, i / samples is exact in binary; with 48, 7 and 100 most quotients
    // are rounded, so parameters reached by adding up a step could differ in the last bit.
    for (int samples : {16, 32, 48, 7, 100}) {
        const SegmentSampling& sampling = SegmentSampling::of(samples);
        ASSERT_EQ(sampling.samples(), samples);
        for (const CubicSegment& segment : sampledSegments) {
            // The start is left out, so entry i - 1 holds point i: for 16 samples, entry 15 is the
            // segment's end.
            std::vector<platform::Point> afterStart(static_cast<std::size_t>(samples));
            sampling.pointsAfterStart(segment, afterStart.data());
            for (int i = 0; i <= samples; ++i) {
                platform::Point expected = segment.point(static_cast<double>(i) / samples);
                platform::Point actual = sampling.point(segment, i);
                EXPECT_EQ(actual.x, expected.x) << samples << " samples, point " << i;
                EXPECT_EQ(actual.y, expected.y) << samples << " samples, point " << i;
                if (i > 0) {
                    EXPECT_EQ(afterStart[static_cast<std::size_t>(i - 1)].x, expected.x)
                        << samples << " samples, " << i;
                    EXPECT_EQ(afterStart[static_cast<std::size_t>(i - 1)].y, expected.y)
                        << samples << " samples, " << i;
                }
            }
            EXPECT_EQ(sampling.length(segment), segment.approximateLength(samples)) << samples << " samples";

            // The two stale values show that old contents are replaced: appending to them would
            // give 19 entries instead of 17 for 16 samples.
            std::vector<double> running {99, 98};
            sampling.runningLengths(segment, running);
            ASSERT_EQ(running.size(), static_cast<std::size_t>(samples) + 1);
            EXPECT_EQ(running.front(), 0);
            EXPECT_EQ(running.back(), sampling.length(segment));
            // Every chord in its place, not only their sum.
            double sum = 0;
            // Floating-point addition depends on order, so the sum grows chord by chord from the
            // start to match exactly.
            for (int i = 1; i <= samples; ++i) {
                sum += platform::distance(segment.point(static_cast<double>(i - 1) / samples),
                    segment.point(static_cast<double>(i) / samples));
                EXPECT_EQ(running[static_cast<std::size_t>(i)], sum) << samples << " samples, chord " << i;
            }
        }
    }
}

// The chords are measured two at a time by the C library's own method; these chords take each of
// its ways: both corrections of the square root, a side too short to matter, and the zero, tiny,
// huge and non-finite sides it scales or passes through.
TEST(SegmentSampling, ChordLengthsAreTheLibrarysHypot)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Squaring sides near 1e300 overflows and near 1e-300 gives zero, so a plain square root of
    // summed squares would fail here.
    const std::vector<CubicSegment> special {
        {{2, 2}, {2, 2}, {2, 2}, {2, 2}},
        CubicSegment::line({-5, 3}, {7, 3}),
        CubicSegment::line({0, 0}, {1, 1e-17}),
        CubicSegment::line({0, 0}, {1, 1 + 1e-15}),
        {{1e300, -1e300}, {-1e300, 1e300}, {1e299, 5e299}, {-3e299, 1e300}},
        {{1e-300, 2e-300}, {-1e-300, 1e-300}, {3e-300, -2e-300}, {0, 1e-300}},
        {{1e-160, 0}, {3e-160, 1e-160}, {2e-160, 5e-161}, {0, 1e-160}},
        CubicSegment::line({0, 0}, {infinity, 1}),
        CubicSegment::line({0, std::nan("")}, {1, 1}),
    };
    std::mt19937_64 random(72);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::vector<CubicSegment> curves = special;
    for (int k = 0; k < 2000; ++k) {
        // One power of two from 2^-40 to 2^40 scales the whole curve, keeping its four points at
        // comparable magnitude.
        double scale = std::ldexp(1, exponent(random));
        auto next = [&] { return platform::Point {scale * unit(random), scale * unit(random)}; };
        curves.push_back({next(), next(), next(), next()});
    }
    const SegmentSampling& sampling = SegmentSampling::of(48);
    for (const CubicSegment& segment : curves) {
        double expected = segment.approximateLength(48);
        double actual = sampling.length(segment);
        // NaN is unequal even to itself, so it needs its own check; infinite lengths still compare
        // exactly.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(actual));
        else
            EXPECT_EQ(actual, expected) << segment.start.x << ", " << segment.start.y;
    }
}

TEST(SegmentSampling, FewerThanOneIntervalIsOne)
{
    const CubicSegment& segment = sampledSegments.front();
    for (int samples : {1, 0, -4}) {
        EXPECT_EQ(SegmentSampling(samples).samples(), 1);
        // A single interval leaves just the chord from (0, 0) to (10, 0), so the length is 10
        // although the curve rises to 7.5.
        EXPECT_EQ(SegmentSampling::of(samples).length(segment), segment.approximateLength(samples));
    }
}

} // namespace
} // namespace KQCanvasCore::PathAlignment
