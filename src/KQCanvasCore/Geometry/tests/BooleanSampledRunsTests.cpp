#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanSampledRuns.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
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

// Apart across a chord: the one's band along the other's chord line, or the other's along the
// one's, stays clear by more than the reach; not where the two touch, meet at a joint, or come
// within the reach, and never for coordinates that are not numbers.
TEST(BooleanSampledRuns, SegmentsApartAcrossAChordAreToldApart)
{
    const double tolerance = 0.01;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        bool apart;
    };
    const Case cases[] {
        {"the arch and a copy well above it", anArch, shifted(anArch, {0, 4}), true},
        {"the arch and a copy just beyond the reach above its controls", anArch, shifted(anArch, {0, 3.0101}),
            true},
        {"the arch and a copy within the reach above its controls", anArch, shifted(anArch, {0, 3.0099}),
            false},
        {"the arch and a copy along it", anArch, shifted(anArch, {0, 0.001}), false},
        {"the arch and a line across it", anArch, CubicSegment::line({5, -1}, {5, 4}), false},
        {"a line beside the arch's end, clear of both chords' bands", anArch,
            CubicSegment::line({10.5, -3}, {12, 3}), true},
        {"a line from the arch's end", anArch, CubicSegment::line({10, 0}, {12, 3}), false},
        {"the arch and a far copy with a control that is not a number", anArch,
            {{0, 9}, {3, nan}, {7, 12}, {10, 9}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(apartAcrossEitherChord(c.a, c.b, tolerance), c.apart) << c.name;
        EXPECT_EQ(apartAcrossEitherChord(c.b, c.a, tolerance), c.apart) << c.name;
    }
}

// Where two segments are told apart across a chord, no test of runs finds one along the other,
// either way round: shallow curves and copies of them (whole or half) moved across by about the
// reach, where the margin decides, and unrelated curves nearby.
TEST(BooleanSampledRuns, NothingRunsAlongSegmentsApartAcrossAChord)
{
    std::mt19937 random(20270104);
    std::uniform_real_distribution<double> coordinate(0, 10);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto point = [&] { return Point {coordinate(random), coordinate(random)}; };
    int apart = 0;
    int near = 0;
    for (int k = 0; k < 3000; ++k) {
        const double tolerance = 0.001 + 0.05 * unit(random);
        const Point from = point();
        const Point to = point();
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        const Point normal {(from.y - to.y) / length, (to.x - from.x) / length};
        const auto along = [&](double t, double off) {
            return Point {
                from.x + t * (to.x - from.x) + off * normal.x, from.y + t * (to.y - from.y) + off * normal.y};
        };
        const CubicSegment a {from, along(1.0 / 3, 0.3 * tolerance * (2 * unit(random) - 1)),
            along(2.0 / 3, 0.3 * tolerance * (2 * unit(random) - 1)), to};
        const double by = tolerance * (0.8 + 1.2 * unit(random));
        const Point across {by * normal.x, by * normal.y};
        const CubicSegment b = k % 3 == 0 ? CubicSegment {point(), point(), point(), point()}
                                          : shifted(k % 3 == 1 ? a : a.split(0.5).second, across);
        if (!apartAcrossEitherChord(a, b, tolerance)) {
            near += k % 3 != 0;
            continue;
        }
        ++apart;
        for (bool reversed : {false, true}) {
            const CubicSegment& x = reversed ? b : a;
            const CubicSegment& y = reversed ? a : b;
            EXPECT_FALSE(runsAlong(x, y, sixths, tolerance)) << k << " " << reversed;
            EXPECT_FALSE(runsAlongWithin(x, y, SegmentBox::of(y.bounds()), sixths, tolerance)) << k;
            EXPECT_FALSE(endRunsAlong(x, y, tolerance)) << k << " " << reversed;
            for (double s : sixths)
                EXPECT_FALSE(withinReachOf(x.point(s), y, tolerance)) << k << " " << reversed << " " << s;
            // The pair's examination leaves out their crossing search, which finds nothing.
            EXPECT_TRUE(x.crossings(y, GeometryTolerance::sameGeometry).empty()) << k << " " << reversed;
        }
    }
    // Both sides of the margin are well represented.
    EXPECT_GT(apart, 500) << apart;
    EXPECT_GT(near, 300) << near;
}

} // namespace
} // namespace KQCanvasCore
