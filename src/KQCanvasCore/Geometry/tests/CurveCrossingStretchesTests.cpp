#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossingStretches.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace KQCanvasCore::CrossingSearch {
namespace {

using platform::Point;

// Whether the full nearest-point search lands within reach of p: what the reach test must answer.
bool fullSearchWithin(const CubicSegment& segment, Point p, double low, double high, double reach)
{
    return platform::distance(p, segment.point(nearestParameterWithin(segment, p, low, high))) <= reach;
}

CubicSegment shifted(const CubicSegment& s, Point by)
{
    return {s.start + by, s.control1 + by, s.control2 + by, s.end + by};
}

// A gentle wave, a hairline spike out and back along itself (its nearest point changes arm as a
// point moves along it), and a straight line.
const CubicSegment wave {{0, 0}, {3, 1}, {6, -1}, {10, 0}};
const CubicSegment spike {{0, 0}, {1, 0}, {1, 0.002}, {0, 0.002}};
const CubicSegment straight = CubicSegment::line({-2, 1}, {5, -3});
// A line far from the origin, where the rounding of its points is large against a small reach.
const CubicSegment farLine = CubicSegment::line({37.975, 70.025}, {32.1125, 72.8583333});

// The reach test cuts the nearest-point search short, so it must agree with the full search
// everywhere, most of all where the distance found is the reach itself or a rounding off it, and
// whatever it is given to look near first.
TEST(CurveCrossingStretches, ReachTestAgreesWithTheFullSearch)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        CubicSegment segment;
        double low, high;
        double spread;
    };
    const std::vector<Case> cases {
        {"wave", wave, 0, 1, 0.05},
        {"wave part", wave, 0.3, 0.9, 0.05},
        {"spike", spike, 0, 1, 0.004},
        {"spike part", spike, 0.2, 1, 0.004},
        {"straight", straight, 0, 1, 0.02},
        {"straight part", straight, 0.25, 0.6, 0.02},
        {"far line", farLine, 0, 1, 1e-5},
        {"far line part", farLine, 0.01, 0.99, 1e-5},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int checked = 0;
        for (int n = 0; n < 300; ++n) {
            const Point on = c.segment.point(unit(random) * 1.2 - 0.1);
            const Point p {on.x + (unit(random) - 0.5) * c.spread, on.y + (unit(random) - 0.5) * c.spread};
            const double found
                = platform::distance(p, c.segment.point(nearestParameterWithin(c.segment, p, c.low, c.high)));
            // A line is decided by its chord's distance unless the reach lies within a few of the
            // search's smallest steps of it.
            const double step = 1e-10 * platform::distance(c.segment.start, c.segment.end);
            for (const double reach : {found, std::nextafter(found, 0.0), std::nextafter(found, 1.0),
                     found * (1 - 1e-9), found * (1 + 1e-9), found * 0.5, found * 2, c.spread * 0.1,
                     found - step, found + step, found - 20 * step, found + 20 * step}) {
                if (!(reach > 0))
                    continue;
                for (const double start : {nan, c.low, c.high, (c.low + c.high) / 2, unit(random)}) {
                    double hint = start;
                    ASSERT_EQ(nearestWithinReach(c.segment, p, c.low, c.high, reach, hint),
                        fullSearchWithin(c.segment, p, c.low, c.high, reach))
                        << "p " << p.x << "," << p.y << " reach " << reach << " hint " << start;
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 0);
    }
}

// Measuring a stretch tests dozens of places for being within reach of the other segment, a
// nearest-point search each; the searches stop once the answer is known. Counted as the points
// of the other segment evaluated, along a stretch the whole length of two copies of a curve a
// hair apart, and one along a hairline spike (searched to the end, each takes over 3,800).
TEST(CurveCrossingStretches, MeasuringAStretchStopsSearchesOnceDecided)
{
    constexpr double tolerance = 1e-4;
    struct Case {
        std::string name;
        CubicSegment self, other;
        double t0, t1;
        std::int64_t atMost;
    };
    const std::vector<Case> cases {
        {"wave", wave, shifted(wave, {0, tolerance / 2}), 0.40, 0.41, 1500},
        {"spike", spike, shifted(spike, {tolerance / 3, 0}), 0.30, 0.31, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveCrossing first {c.t0, c.t0, c.self.point(c.t0)};
        const CurveCrossing last {c.t1, c.t1, c.self.point(c.t1)};
        std::int64_t points = 0;
        const auto measured = measureStretch(c.self, c.other, first, last, tolerance, true, &points);
        ASSERT_TRUE(measured.has_value());
        // The copies run together from end to end, so the walks go all the way both ways.
        EXPECT_EQ(measured->stretch.a0, 0);
        EXPECT_EQ(measured->stretch.a1, 1);
        EXPECT_LE(points, c.atMost);
    }
}

// Outlines drawn with straight edges meet themselves in hairline spikes: two lines from one tip
// a few thousandths apart at their far ends, the stretch from the tip as long as they stay within
// reach. Each place the walk tests is decided by its distance from the other line's chord but the
// last few of the bisection, whose distance is within a rounding of the reach: searched, each
// takes from a dozen points (a near one found at once) to over a hundred, and a stretch over
// 1,400, where the chord decides most of them in about 260 to 410.
TEST(CurveCrossingStretches, MeasuringAStretchAlongALineSearchesOnlyWhereUndecided)
{
    constexpr double tolerance = 1e-6;
    struct Case {
        std::string name;
        CubicSegment self, other;
        double t1First, t2First, t1Last, t2Last;
        bool bothWays;
    };
    const std::vector<Case> cases {
        {"spike, from inside both", farLine, CubicSegment::line({32.1166667, 72.8583333}, {37.975, 70.025}),
            0.010690, 0.989308, 0.010568, 0.989430, true},
        {"spike, from the tip", farLine, CubicSegment::line({32.1166667, 72.8583333}, {37.975, 70.025}),
            0.001, 0.999, 0.002, 0.998, false},
        {"side by side", farLine, shifted(farLine, {0, tolerance / 2}), 0.40, 0.40, 0.41, 0.41, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveCrossing first {c.t1First, c.t2First, c.self.point(c.t1First)};
        const CurveCrossing last {c.t1Last, c.t2Last, c.self.point(c.t1Last)};
        std::int64_t points = 0;
        const auto measured = measureStretch(c.self, c.other, first, last, tolerance, c.bothWays, &points);
        ASSERT_TRUE(measured.has_value());
        EXPECT_LE(points, 600);
    }
}

} // namespace
} // namespace KQCanvasCore::CrossingSearch
