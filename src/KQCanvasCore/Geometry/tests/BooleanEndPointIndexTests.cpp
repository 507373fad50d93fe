// The end point index must offer exactly the segments with an end within reach of the point on
// both axes, ascending and each once (also where both ends are near, and where ends coincide), and
// every segment where a coordinate or the reach is not finite.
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
    for (const auto& set : {ends, vertical, piled, stretched}) {
        const EndPointIndex index(set);
        std::vector<std::size_t> found;
        for (int q = 0; q < 300; ++q) {
            const Point point {
                set[static_cast<std::size_t>(q) % set.size()].x + (q % 3 - 1) * 0.5, grid(random) * 0.5};
            const double reach = (q % 4) * 0.5;
            index.near(point, reach, found);
            EXPECT_EQ(found, scanned(set, point, reach)) << point.x << "," << point.y << " reach " << reach;
        }
        // Far beyond every end, and a reach holding them all.
        index.near({-100, -100}, 1, found);
        EXPECT_TRUE(found.empty());
        index.near({10, 10}, 1e9, found);
        EXPECT_EQ(found, every(set.size() / 2));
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
    for (Point odd : {Point {nan, 0}, Point {0, inf}, Point {-inf, nan}}) {
        std::vector<Point> ends = finite;
        ends[3] = odd;
        const EndPointIndex withOdd(ends);
        withOdd.near({0, 0}, 0.5, found);
        EXPECT_EQ(found, every(3));
    }
}

} // namespace
} // namespace KQCanvasCore
