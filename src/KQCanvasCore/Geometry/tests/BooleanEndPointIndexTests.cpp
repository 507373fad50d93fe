// The end point index must offer exactly the segments with an end within reach of the point on
// both axes, ascending and each once (also where both ends are near, and where ends coincide), for
// a match only those whose other end lies near the other point too, and every segment where a
// coordinate or the reach is not finite.
#include "KQCanvasCore/Geometry/BooleanEndPointIndex.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace KQCanvasCore {
namespace {

using PathBoolean::EndPointIndex;
using platform::Point;

std::vector<std::size_t> scanned(const std::vector<Point>& ends, Point point, double reach)
{
    std::vector<std::size_t> found;
    for (std::size_t k = 0; 2 * k + 1 < ends.size(); ++k) {
        for (Point end : {ends[2 * k], ends[2 * k + 1]}) {
            if (std::abs(end.x - point.x) <= reach && std::abs(end.y - point.y) <= reach) {
                found.push_back(k);
                break;
            }
        }
    }
    return found;
}

std::vector<std::size_t> every(std::size_t count)
{
    std::vector<std::size_t> all(count);
    for (std::size_t k = 0; k < count; ++k)
        all[k] = k;
    return all;
}

TEST(BooleanEndPointIndex, OffersTheSegmentsWithAnEndWithinReachInListOrder)
{
    std::mt19937 random(11);
    // Coordinates on a coarse grid, so that ends coincide, share an x, and fall on the reach exactly.
    std::uniform_int_distribution<int> grid(0, 40);
    std::vector<Point> ends;
    for (int k = 0; k < 60; ++k) {
        const Point start {grid(random) * 0.5, grid(random) * 0.5};
        ends.push_back(start);
        // Every fifth segment is short, with both ends within reach of one point.
        ends.push_back(
            k % 5 == 0 ? Point {start.x + 0.25, start.y} : Point {grid(random) * 0.5, grid(random) * 0.5});
    }
    // The same spread over one line, piled on one point, and stretched far apart on one axis, so
    // that the index's cells are flat, single or long and thin.
    std::vector<Point> vertical, piled, stretched;
    for (Point end : ends) {
        vertical.push_back({3, end.y});
        piled.push_back({2, 7});
        stretched.push_back({end.x * 1e6, end.y});
    }
    // One index reset for every set answers as the one made for it.
    EndPointIndex reset;
    for (const auto& set : {ends, vertical, piled, stretched}) {
        const EndPointIndex index(set);
        reset.reset(set);
        std::vector<std::size_t> found, again;
        for (int q = 0; q < 300; ++q) {
            const Point point {
                set[static_cast<std::size_t>(q) % set.size()].x + (q % 3 - 1) * 0.5, grid(random) * 0.5};
            const double reach = (q % 4) * 0.5;
            index.near(point, reach, found);
            EXPECT_EQ(found, scanned(set, point, reach)) << point.x << "," << point.y << " reach " << reach;
            reset.near(point, reach, again);
            EXPECT_EQ(again, found);
        }
        // Far beyond every end, and a reach holding them all.
        index.near({-100, -100}, 1, found);
        EXPECT_TRUE(found.empty());
        index.near({10, 10}, 1e9, found);
        EXPECT_EQ(found, every(set.size() / 2));
    }
}

// A match's candidates have one end within reach of the start and the other within reach of the
// end, either way round: over random ends, the answer is the scan's, ascending and each once.
TEST(BooleanEndPointIndex, OffersTheSegmentsWithBothEndsWithinReachForAMatch)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> grid(0, 12);
    std::vector<Point> ends;
    for (int k = 0; k < 80; ++k) {
        ends.push_back({grid(random) * 0.5, grid(random) * 0.5});
        ends.push_back({grid(random) * 0.5, grid(random) * 0.5});
    }
    const auto near = [](Point p, Point q, double reach) {
        return std::abs(p.x - q.x) <= reach && std::abs(p.y - q.y) <= reach;
    };
    const EndPointIndex index(ends);
    std::vector<std::size_t> found;
    for (int q = 0; q < 400; ++q) {
        const Point start = ends[static_cast<std::size_t>(q) % ends.size()];
        const Point end {grid(random) * 0.5, grid(random) * 0.5};
        const double reach = (q % 3) * 0.5;
        index.matching(start, end, reach, found);
        std::vector<std::size_t> expected;
        for (std::size_t k = 0; 2 * k + 1 < ends.size(); ++k) {
            const Point a = ends[2 * k];
            const Point b = ends[2 * k + 1];
            if ((near(a, start, reach) && near(b, end, reach))
                || (near(b, start, reach) && near(a, end, reach)))
                expected.push_back(k);
        }
        EXPECT_EQ(found, expected) << start.x << "," << start.y << " to " << end.x << "," << end.y;
    }
}

// Round a polygon, three segments have an end at each vertex, but only the segment itself (and a
// copy of it, either way round) runs between its two: a match tries only those.
TEST(BooleanEndPointIndex, OffersOnlyTheSegmentsBetweenBothEndsForAMatch)
{
    std::vector<Point> ends;
    std::vector<Point> corners;
    for (int k = 0; k < 40; ++k)
        corners.push_back({std::cos(k * 0.157) * 10, std::sin(k * 0.157) * 10});
    for (std::size_t k = 0; k < corners.size(); ++k) {
        ends.push_back(corners[k]);
        ends.push_back(corners[(k + 1) % corners.size()]);
    }
    // The fifth side again, backwards.
    ends.push_back(corners[6]);
    ends.push_back(corners[5]);
    const EndPointIndex index(ends);
    std::vector<std::size_t> found;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        index.matching(corners[k], corners[(k + 1) % corners.size()], 0.01, found);
        const std::vector<std::size_t> expected
            = k == 5 ? std::vector<std::size_t> {5, corners.size()} : std::vector<std::size_t> {k};
        EXPECT_EQ(found, expected) << "side " << k;
    }
}

TEST(BooleanEndPointIndex, OffersEverySegmentWhereACoordinateIsNotFinite)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<Point> finite {{0, 0}, {1, 0}, {5, 5}, {6, 5}, {10, 0}, {10, 1}};
    std::vector<std::size_t> found;
    const EndPointIndex index(finite);
    index.near({nan, 0}, 0.5, found);
    EXPECT_EQ(found, every(3));
    index.near({0, 0}, inf, found);
    EXPECT_EQ(found, every(3));
    index.near({0, 0}, nan, found);
    EXPECT_EQ(found, every(3));
    index.near({0, 0}, 0.5, found);
    EXPECT_EQ(found, std::vector<std::size_t> {0});
    index.matching({0, 0}, {nan, 0}, 0.5, found);
    EXPECT_EQ(found, every(3));
    index.matching({0, 0}, {1, 0}, inf, found);
    EXPECT_EQ(found, every(3));
    index.matching({0, 0}, {1, 0}, 0.5, found);
    EXPECT_EQ(found, std::vector<std::size_t> {0});
    for (Point odd : {Point {nan, 0}, Point {0, inf}, Point {-inf, nan}}) {
        std::vector<Point> ends = finite;
        ends[3] = odd;
        const EndPointIndex withOdd(ends);
        withOdd.near({0, 0}, 0.5, found);
        EXPECT_EQ(found, every(3));
        withOdd.matching({0, 0}, {1, 0}, 0.5, found);
        EXPECT_EQ(found, every(3));
        // Reset to the finite ends, it answers as their own index does.
        EndPointIndex reused(ends);
        reused.reset(finite);
        reused.near({0, 0}, 0.5, found);
        EXPECT_EQ(found, std::vector<std::size_t> {0});
    }
}

} // namespace
} // namespace KQCanvasCore
