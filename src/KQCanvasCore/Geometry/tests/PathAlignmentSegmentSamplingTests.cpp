#include "KQCanvasCore/Geometry/PathAlignmentSegmentSampling.h"

#include <gtest/gtest.h>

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
    for (int samples : {16, 32, 48, 7}) {
        const SegmentSampling& sampling = SegmentSampling::of(samples);
        ASSERT_EQ(sampling.samples(), samples);
        for (const CubicSegment& segment : sampledSegments) {
            for (int i = 0; i <= samples; ++i) {
                platform::Point expected = segment.point(static_cast<double>(i) / samples);
                platform::Point actual = sampling.point(segment, i);
                EXPECT_EQ(actual.x, expected.x) << samples << " samples, point " << i;
                EXPECT_EQ(actual.y, expected.y) << samples << " samples, point " << i;
            }
            EXPECT_EQ(sampling.length(segment), segment.approximateLength(samples)) << samples << " samples";

            std::vector<double> running {99, 98};
            sampling.runningLengths(segment, running);
            ASSERT_EQ(running.size(), static_cast<std::size_t>(samples) + 1);
            EXPECT_EQ(running.front(), 0);
            EXPECT_EQ(running.back(), sampling.length(segment));
        }
    }
}

TEST(SegmentSampling, FewerThanOneIntervalIsOne)
{
    const CubicSegment& segment = sampledSegments.front();
    for (int samples : {1, 0, -4}) {
        EXPECT_EQ(SegmentSampling(samples).samples(), 1);
        EXPECT_EQ(SegmentSampling::of(samples).length(segment), segment.approximateLength(samples));
    }
}

} // namespace
} // namespace KQCanvasCore::PathAlignment
