#include "OrvaneCore/Stroke/OffsetLoopCrossing.h"

#include <cmath>
#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using KQCanvasCore::CubicSegment;
using platform::Point;
using platform::Rect;

OffsetLoop polygon(std::vector<Point> points)
{
    OffsetLoop loop;
    for (std::size_t i = 0; i < points.size(); ++i)
        loop.push_back(CubicSegment::line(points[i], points[(i + 1) % points.size()]));
    return loop;
}

TEST(OffsetLoopCrossing, SmallOperations)
{
    using namespace OffsetLoopParts;
    const OffsetLoop loop = polygon({{0, 0}, {4, 0}, {4, 4}});
    EXPECT_TRUE(controlPointsWithinUpTo(loop, 2, 2, 0.1, Rect::make(100, 100, 0, 0)));
    EXPECT_TRUE(controlPointsWithinThrough(loop, 0, 0, 4.0, Rect::make(2, 0, 0, 0)));
    EXPECT_FALSE(controlPointsWithinThrough(loop, 0, 0, 1.9, Rect::make(2, 0, 0, 0)));
    // Every corner of the box counts, not only the nearest.
    EXPECT_FALSE(controlPointsWithinThrough(loop, 0, 0, 2.5, Rect::make(0, 0, 4, 4)));

    const CubicSegment line = CubicSegment::line({0, 0}, {8, 0});
    const CubicSegment middle = subsegment(line, 0.25, 0.75);
    EXPECT_NEAR(middle.start.x, line.point(0.25).x, 1e-12);
    EXPECT_NEAR(middle.end.x, line.point(0.75).x, 1e-12);
    EXPECT_EQ(subsegment(line, 0.5, 1.5).end, line.end);
    const CubicSegment dot = subsegment(line, 0.5, 0.5);
    EXPECT_EQ(dot, (CubicSegment {{4, 0}, {4, 0}, {4, 0}, {4, 0}}));
    EXPECT_EQ(subsegment(line, 0.75, 0.25).start, line.point(0.75));

    EXPECT_TRUE(segmentLeavesDisc(line, 7.9, {0, 0}));
    EXPECT_FALSE(segmentLeavesDisc(line, 8, {0, 0}));
    EXPECT_EQ(farthestControlPointDistance({}, {0, 0}), 0);
    EXPECT_EQ(farthestControlPointDistance(loop, {0, 0}), std::hypot(4, 4));
    EXPECT_EQ(
        controlBounds(CubicSegment {{0, 0}, {1, 5}, {2, -1}, {3, 0}}, 0.5), Rect::make(-0.5, -1.5, 4, 7));
}

TEST(OffsetLoopCrossing, ReachTestsAgreeWithTheDistanceAtTheirEdge)
{
    // The reach tests read squared distances and must answer as the distance does, also a hair
    // either side of the reach, for reaches of no size or no number, and far from the origin.
    using namespace OffsetLoopParts;
    struct Case {
        Point centre;
        Point point;
        double radius;
    };
    const Point far {1e7, -3e6};
    std::vector<Case> cases;
    for (const Point centre : {Point {0, 0}, far}) {
        const Point point {centre.x + 3, centre.y + 4};
        for (double radius : {5.0, std::nextafter(5.0, 0.0), std::nextafter(5.0, 10.0), 5 * (1 + 1e-10),
                 5 * (1 - 1e-10), 4.0, 6.0, 0.0, -1.0, std::nan(""), 1e-120, 1e120})
            cases.push_back({centre, point, radius});
    }
    cases.push_back({{0, 0}, {1e-130, 0}, 1e-130});
    cases.push_back({{0, 0}, {3e-60, 4e-60}, 5e-60});
    for (const Case& c : cases) {
        const double length = platform::distance(c.point, c.centre);
        const CubicSegment speck {c.point, c.point, c.point, c.point};
        EXPECT_EQ(segmentLeavesDisc(speck, c.radius, c.centre), length > c.radius)
            << c.centre.x << " " << c.radius;
        EXPECT_EQ(controlPointsWithinUpTo({speck}, 0, 1, c.radius, Rect::make(c.centre.x, c.centre.y, 0, 0)),
            !(length > c.radius))
            << c.centre.x << " " << c.radius;
    }
}

TEST(OffsetLoopCrossing, NeighboursTrimBackFromTheirSharedPoint)
{
    using namespace OffsetLoopParts;
    const OffsetLoop loop = polygon({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    const auto [first, second] = crossingTestPieces(loop, 0, 1, 0.3);
    // Both pieces stop where they enter the disc of a third of the tolerance around (3, 0).
    EXPECT_LT(first.high, 1);
    EXPECT_NEAR(first.high, 1 - second.low, 1e-9);
    EXPECT_EQ(first.low, 0);
    EXPECT_EQ(second.high, 1);
    EXPECT_NEAR(first.segment.end.x, 2.9, 1e-9);
    EXPECT_NEAR(second.segment.start.y, 0.1, 1e-9);

    // Without room for the trimmed-off parts within the tolerance, the pieces stay whole.
    const auto [whole, alsoWhole] = crossingTestPieces(polygon({{0, 0}, {3, 0}, {3, 3}, {0, 3}}), 0, 2, 0.3);
    EXPECT_EQ(whole.high, 1);
    EXPECT_EQ(alsoWhole.low, 0);
}

TEST(OffsetLoopCrossing, SelfCrossingNeedsBothSidesToReachBeyondTheTolerance)
{
    EXPECT_FALSE(loopSelfCrosses({CubicSegment {{0, 0}, {4, 4}, {-4, 4}, {0, 0}}}, 0.1));
    EXPECT_FALSE(loopSelfCrosses(polygon({{0, 0}, {4, 0}}), 0.1));
    EXPECT_FALSE(loopSelfCrosses(polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), 0.1));

    const OffsetLoop bowTie = polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_TRUE(loopSelfCrosses(bowTie, 0.1));
    EXPECT_FALSE(loopSelfCrosses(bowTie, 5));

    // The small loop an offset makes at a sharp corner: it crosses itself at (10, 0), but the
    // loop's short side stays within 0.15 of that point.
    const OffsetLoop cornerLoop = polygon({{0, 0}, {10.1, 0}, {10, -0.1}, {10, 10}, {0, 10}});
    EXPECT_FALSE(loopSelfCrosses(cornerLoop, 0.2));
    EXPECT_TRUE(loopSelfCrosses(cornerLoop, 0.01));
}

TEST(OffsetLoopCrossing, StrayTestAllowsSamplesWithinTheTolerance)
{
    const OffsetLoop boundary = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case {
        OffsetLoop loop;
        bool expectInside;
        bool strays;
    };
    const Case cases[] = {
        {polygon({{1, 1}, {9, 1}, {9, 9}, {1, 9}}), true, false},
        {polygon({{1, 1}, {10.01, 5}, {1, 9}}), true, false},
        {polygon({{1, 1}, {10.5, 5}, {1, 9}}), true, true},
        {polygon({{1, 1}, {9, 1}, {9, 9}, {1, 9}}), false, true},
        // Outside every row of the boundary's index counts as outside.
        {polygon({{20, 20}, {30, 20}, {30, 30}}), false, false},
        {polygon({{20, 20}, {30, 20}, {30, 30}}), true, true},
        {polygon({{0, 11}, {5, 9.97}, {10, 11}}), false, false},
        {polygon({{0, 11}, {5, 9.8}, {10, 11}}), false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loopStraysFromSide(c.loop, boundary, true, c.expectInside, 0.05), c.strays)
            << c.loop[1].start.x << "," << c.loop[1].start.y;
}

} // namespace
} // namespace OrvaneCore
