// The box index must offer every box a full scan would find, in scan order, and the distance
// shortcuts must answer as hypot does, including for infinite and undefined coordinates.
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace KQCanvasCore {
namespace {

using PathBoolean::SegmentBoxIndex;
using Box = SegmentBoxIndex::Box;

bool overlaps(const Box& a, const Box& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

bool isOrdinary(const Box& box)
{
    return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX)
        && std::isfinite(box.maxY) && box.minX <= box.maxX && box.minY <= box.maxY;
}

// A long list is looked up through its grid, a short one scanned (in runs, when every box is
// ordinary): all offer exactly the boxes that overlap the query and those of undefined or infinite
// extent, in scan order.
TEST(SegmentBoxIndex, OffersEveryOverlappingBoxInScanOrder)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // One index reset for every list answers as the one made for it.
    SegmentBoxIndex reset;
    for (auto [count, unusual] :
        {std::pair {300, true}, {30, true}, {100, false}, {17, false}, {128, false}}) {
        SCOPED_TRACE(testing::Message() << count << (unusual ? " with unusual boxes" : ""));
        std::mt19937 random(7);
        std::uniform_real_distribution<double> place(-50, 150);
        std::uniform_real_distribution<double> extent(0, count < 100 ? 60 : 12);
        std::vector<Box> boxes;
        for (int i = 0; i < count; ++i) {
            double x = place(random);
            double y = place(random);
            // Every tenth box is a point or a flat line, as straight segments along an axis give.
            double w = i % 10 == 0 ? 0 : extent(random);
            double h = i % 20 == 0 ? 0 : extent(random);
            boxes.push_back({x, y, x + w, y + h});
        }
        // The unusual boxes among the others, not only at the end.
        if (unusual) {
            boxes.insert(boxes.begin() + count / 2, Box {-inf, 3, 5, 4});
            boxes.push_back({nan, 0, 1, 1});
        }
        boxes.push_back({20, 20, 20, 20});
        SegmentBoxIndex index(boxes);
        reset.reset(boxes);

        std::vector<Box> queries {{20, 20, 20, 20}, {-inf, -inf, inf, inf}, {1e6, 1e6, 1e6 + 1, 1e6 + 1},
            {-1e6, -1e6, -1e6 + 1, -1e6 + 1}};
        for (int q = 0; q < 200; ++q) {
            double x = place(random);
            double y = place(random);
            queries.push_back({x, y, x + extent(random), y + extent(random)});
        }
        // One list asked into again and again answers as a fresh one does.
        std::vector<std::size_t> reused;
        std::vector<std::size_t> around, among;
        for (const Box& query : queries) {
            std::vector<std::size_t> offered = index.candidates(query);
            index.candidates(query, reused);
            EXPECT_EQ(reused, offered);
            EXPECT_EQ(reset.candidates(query), offered);
            // Asked within the answer for a box around it, and around it only on one side.
            for (const Box& outer :
                {query.grown(extent(random)), Box {query.minX, query.minY - 1, query.maxX, query.maxY}}) {
                index.candidates(outer, around);
                index.candidatesAmong(around, query, among);
                EXPECT_EQ(among, offered);
            }
            std::vector<std::size_t> scanned;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (overlaps(boxes[i], query) || !isOrdinary(boxes[i]))
                    scanned.push_back(i);
            }
            EXPECT_EQ(offered, scanned) << "query " << query.minX << "," << query.minY;
        }
    }
}

// The boxes of a contour's segments, in their order, lie near their neighbours in the list: a
// query about one of them compares the boxes of a few runs of neighbours and the box around each
// run, not every box.
TEST(SegmentBoxIndex, ScansOnlyTheRunsNearTheQuery)
{
    constexpr double pi = 3.14159265358979323846;
    constexpr int count = 128;
    std::vector<Box> boxes;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * pi * k / count;
        const double b = 2 * pi * (k + 1) / count;
        const platform::Point p {100 * std::cos(a), 100 * std::sin(a)};
        const platform::Point q {100 * std::cos(b), 100 * std::sin(b)};
        boxes.push_back({std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)});
    }
    const SegmentBoxIndex index(boxes);
    std::vector<std::size_t> found;
    for (int k = 0; k < count; ++k) {
        const std::size_t before = index.comparisons();
        index.candidates(boxes[static_cast<std::size_t>(k)].grown(0.01), found);
        EXPECT_GE(found.size(), 3u);
        // The runs' boxes and the boxes of at most three runs: the query's own and its neighbours'.
        ASSERT_LE(index.comparisons() - before, count / 8 + 3 * 8) << "query " << k;
    }
    // Asked in groups of eight neighbours, each within the answer for the box around the group,
    // the same queries take fewer comparisons and get the same answers.
    std::vector<std::size_t> group;
    std::size_t grouped = 0;
    for (std::size_t first = 0; first < count; first += 8) {
        Box around = boxes[first].grown(0.01);
        for (std::size_t k = first + 1; k < first + 8; ++k) {
            const Box query = boxes[k].grown(0.01);
            around = {std::min(around.minX, query.minX), std::min(around.minY, query.minY),
                std::max(around.maxX, query.maxX), std::max(around.maxY, query.maxY)};
        }
        const std::size_t before = index.comparisons();
        index.candidates(around, group);
        std::vector<std::vector<std::size_t>> answers;
        for (std::size_t k = first; k < first + 8; ++k) {
            index.candidatesAmong(group, boxes[k].grown(0.01), found);
            answers.push_back(found);
        }
        grouped += index.comparisons() - before;
        for (std::size_t k = first; k < first + 8; ++k)
            EXPECT_EQ(answers[k - first], index.candidates(boxes[k].grown(0.01))) << "query " << k;
    }
    // Each query on its own compares at least the sixteen runs' boxes and one run's eight.
    EXPECT_LE(grouped, count * 20);
}

TEST(SegmentBoxIndex, DistanceShortcutsAnswerAsHypot)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const platform::Point origin {0, 0};
    const platform::Point points[] {{3, 4}, {5, 0}, {0, -5}, {4.999999, 0}, {inf, 0}, {inf, nan}, {nan, 7},
        {0, nan}, {1e-300, 1e-300}, {-3, 4.0000001}};
    const double radii[] {5, 0, 4.9999999, inf, nan, 1e-300};
    for (platform::Point p : points) {
        for (double r : radii) {
            double d = std::hypot(p.x, p.y);
            EXPECT_EQ(PointMath::fartherThan(origin, p, r), d > r) << p.x << "," << p.y << " r " << r;
            EXPECT_EQ(PointMath::withinDistance(origin, p, r), d <= r) << p.x << "," << p.y << " r " << r;
        }
    }
}

} // namespace
} // namespace KQCanvasCore
