#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanSampledRuns.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <array>
#include <gtest/gtest.h>
#include <random>

namespace KQCanvasCore {
namespace {

using namespace PathBoolean;
using platform::Point;

constexpr std::array<double, 5> sixths {1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6};

CubicSegment shifted(const CubicSegment& s, Point by)
{
    const auto move = [&](Point p) { return Point {p.x + by.x, p.y + by.y}; };
    return {move(s.start), move(s.control1), move(s.control2), move(s.end)};
}

CubicSegment backwards(const CubicSegment& s)
{
    return {s.end, s.control2, s.control1, s.start};
}

const CubicSegment anArch {{0, 0}, {3, 3}, {7, 3}, {10, 0}};

// Two samples next to each other must both lie by the other segment for a run, and every two
// neighbours hold one of the second and fourth samples: where neither lies within the other's
// bounds, the rest are not worked out, and a sample is worked out only beside one of those that
// does. The answer stays the sampled search's own, either way round.
TEST(BooleanSampledRuns, OnlySamplesThatCanMakeANearPairAreWorkedOut)
{
    const double tolerance = 0.01;
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        bool runs;
        int points;
    };
    const Case cases[] {
        {"far above the arch", anArch, shifted(anArch, {0, 5}), false, 2},
        {"a cap over the arch's middle only", anArch, {{4.5, 2.2}, {4.8, 2.5}, {5.2, 2.5}, {5.5, 2.2}}, false,
            2},
        {"a copy of the arch", anArch, shifted(anArch, {0, 0.001}), true, 5},
        {"a copy of the arch's first half", anArch, shifted(anArch.split(0.5).first, {0, 0.001}), true, 4},
        {"the arch along a copy of its first half", shifted(anArch.split(0.5).first, {0, 0.001}), anArch,
            true, 5},
        {"a copy of the arch's second half, the other way", anArch,
            backwards(shifted(anArch.split(0.5).second, {0, 0.001})), true, 4},
    };
    for (const Case& c : cases) {
        int points = 0;
        const bool runs = runsAlongWithin(c.a, c.b, SegmentBox::of(c.b.bounds()), sixths, tolerance, &points);
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(runs, runsAlong(c.a, c.b, sixths, tolerance)) << c.name;
        EXPECT_EQ(points, c.points) << c.name;
    }
}

// Random curves near each other and far apart, with the tolerance from fine to coarse: the bounds
// and hulls only ever spare searches that would have found nothing near.
TEST(BooleanSampledRuns, AgreeWithTheSampledSearch)
{
    std::mt19937 random(20270103);
    std::uniform_real_distribution<double> coordinate(0, 10);
    std::uniform_real_distribution<double> nudge(-0.02, 0.02);
    const auto point = [&] { return Point {coordinate(random), coordinate(random)}; };
    int running = 0;
    for (int k = 0; k < 600; ++k) {
        const CubicSegment a {point(), point(), point(), point()};
        const CubicSegment b = k % 3 == 0 ? CubicSegment {point(), point(), point(), point()}
            : k % 3 == 1                  ? shifted(a, {nudge(random), nudge(random)})
                                          : shifted(a.split(0.3 + k % 5 * 0.1).first, {nudge(random), 0});
        for (double tolerance : {0.001, 0.01, 0.05, 0.5}) {
            const bool expected = runsAlong(a, b, sixths, tolerance);
            running += expected;
            EXPECT_EQ(runsAlongWithin(a, b, SegmentBox::of(b.bounds()), sixths, tolerance), expected)
                << k << " " << tolerance;
        }
    }
    EXPECT_GT(running, 300);
}

} // namespace
} // namespace KQCanvasCore
