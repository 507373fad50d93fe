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
            for (const double reach : {found, std::nextafter(found, 0.0), std::nextafter(found, 1.0),
                     found * (1 - 1e-9), found * (1 + 1e-9), found * 0.5, found * 2, c.spread * 0.1}) {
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

} // namespace
} // namespace KQCanvasCore::CrossingSearch
