// The dense-polyline tools of the ribbon fit and the traced corners.
#include "OrvaneCore/StrokeInference/RibbonFit.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using platform::Point;

// An L of 2 * perLeg + 1 points, one unit apart. The second loop starts at 1 so that the corner is
// not stored twice, which puts the corner at index perLeg: bent(20) has 41 points and turns at
// index 20.
std::vector<Point> bent(int perLeg)
{
    std::vector<Point> points;
    for (int i = 0; i <= perLeg; ++i)
        points.push_back({double(i), 0});
    for (int i = 1; i <= perLeg; ++i)
        points.push_back({double(perLeg), double(i)});
    return points;
}

TEST(FittingPrimitives, NearestPointAndResampleOfDegeneratePolylines)
{
    const std::vector<Point> stuck {{1, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(RibbonFit::nearestPoint(stuck, {5, 5}), (Point {1, 1}));
    EXPECT_EQ(RibbonFit::resample(stuck, 4), (std::vector<Point>(4, Point {1, 1})));
    EXPECT_EQ(RibbonFit::nearestPoint({{0, 0}, {10, 0}}, {4, 3}), (Point {4, 0}));
    // Spacing goes by length along the line, not by input index. The line is 10 long, so three
    // points land at 0, 5 and 10, and the input point at x = 1 is dropped.
    const auto even = RibbonFit::resample({{0, 0}, {1, 0}, {10, 0}}, 3);
    EXPECT_EQ(even, (std::vector<Point> {{0, 0}, {5, 0}, {10, 0}}));
}

TEST(FittingPrimitives, CornersAreFoundOnlyAtSharpBends)
{
    std::vector<Point> straight;
    for (int i = 0; i < 40; ++i)
        straight.push_back({double(i), 0});
    EXPECT_TRUE(RibbonFit::cornerIndices(straight).empty());
    // The same right angle as in bent(20), but the run is too short for a corner to be reported.
    EXPECT_TRUE(RibbonFit::cornerIndices(bent(6)).empty()); // 13 points
    EXPECT_EQ(RibbonFit::cornerIndices(bent(20)), std::vector<int> {20});
    EXPECT_TRUE(RibbonFit::inflectionIndices(bent(20), {20}).empty());
}

TEST(FittingPrimitives, InflectionOfAnSCurve)
{
    std::vector<Point> s;
    for (int i = 0; i <= 40; ++i) {
        const double x = i / 4.0;
        // One full sine period over x = 0 to 10. The curvature changes sign at x = 5, which is i =
        // 20.
        s.push_back({x, std::sin((x - 5) / 5 * 3.14159)});
    }
    const auto inflections = RibbonFit::inflectionIndices(s, {});
    ASSERT_EQ(inflections.size(), 1u);
    EXPECT_NEAR(inflections[0], 20, 2);
}

TEST(FittingPrimitives, CubicFitsOfShortAndCollinearRuns)
{
    const std::vector<Point> three {{0, 0}, {1, 1}, {2, 0}};
    const auto straight = RibbonFit::fitCubic(three, 0, 2);
    ASSERT_TRUE(straight);
    // Three points give the plain chord with the controls on its ends, although the middle point
    // lies one unit off it.
    EXPECT_EQ(*straight, (KQCanvasCore::CubicSegment {{0, 0}, {0, 0}, {2, 0}, {2, 0}}));
    const std::vector<Point> four {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const auto thirds = RibbonFit::fitCubic(four, 0, 3);
    ASSERT_TRUE(thirds);
    // The refinement finds parameters only to the closest-point search's resolution.
    EXPECT_NEAR(thirds->control1.x, 1, 0.05);
    EXPECT_NEAR(thirds->control2.x, 2, 0.05);
    EXPECT_EQ(thirds->control1.y, 0);
    // A run that starts and ends on the same index has no cubic.
    EXPECT_FALSE(RibbonFit::fitCubic(four, 2, 2));
}

TEST(FittingPrimitives, SplitCubicCoversShortRangesAndSplitsCorners)
{
    std::vector<int> splits;
    // Two neighbouring points are covered without a split, even at the tight last argument of
    // 0.01.
    EXPECT_TRUE(RibbonFit::splitCubic(bent(20), 4, 5, 0, splits, 0.01));
    EXPECT_TRUE(splits.empty());
    EXPECT_TRUE(RibbonFit::splitCubic(bent(20), 0, 40, 0, splits, 0.2));
    EXPECT_FALSE(splits.empty());
    // The range crosses the corner at index 20, so at least one split is needed; the upper bound
    // keeps the recursion from cutting the two straight legs into many pieces.
    EXPECT_LE(splits.size(), 7u);
}

TEST(FittingPrimitives, LineFitFollowsThePrincipalAxis)
{
    EXPECT_FALSE(RibbonFit::fitLine({{1, 1}}));
    const auto line = RibbonFit::fitLine({{0, 0}, {1, 1}, {2, 2}});
    ASSERT_TRUE(line);
    // The axis may come out pointing either way, hence the absolute value.
    EXPECT_NEAR(std::abs(line->direction.x), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(line->anchor.x, 1, 1e-9);
}

} // namespace
} // namespace OrvaneCore
