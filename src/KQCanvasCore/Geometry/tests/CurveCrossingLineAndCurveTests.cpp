#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossingLineAndCurve.h"
#include "KQCanvasCore/Geometry/CurveCrossingSearch.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/RememberedCrossings.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace KQCanvasCore {
namespace {

using namespace CrossingSearch;
using platform::Point;

constexpr double searchTolerance = 1e-6;

const CubicSegment anArc {{0, 0}, {0, 5.5}, {4.5, 10}, {10, 10}};
const CubicSegment aBend {{0.2, 3.1}, {3.3, 6.4}, {6.2, 1.7}, {9.1, 5.3}};
const CubicSegment aWave {{0, 0}, {4, 12}, {6, -12}, {10, 0}};

// The search of a line and a curve goes down to the pairs of pieces where the two come near each
// other and no further: a crossing costs the pieces around it, and a line lying by a curve without
// meeting it (inside its bulge) costs no halving at all. Searched in full,
// the halves beside each crossing and each near miss were paired up too.
TEST(CurveCrossingLineAndCurve, TheSearchSpendsItsPairsWhereTheLineAndTheCurveComeNear)
{
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        std::size_t crossings;
        int mostPairs;
    };
    const Case cases[] {
        {"a line across an arc", CubicSegment::line({0.3, 9.1}, {9.7, 0.2}), anArc, 1, 15},
        {"an arc across a line", anArc, CubicSegment::line({0.3, 9.1}, {9.7, 0.2}), 1, 15},
        {"a line across a bend", CubicSegment::line({1.3, 0.2}, {7.1, 9.6}), aBend, 1, 16},
        {"a line twice across a wave", CubicSegment::line({-1, 0.5}, {11, 0.5}), aWave, 2, 26},
        {"a line across an arc near its start", CubicSegment::line({-1, 3}, {3, -1}), anArc, 1, 16},
        {"a line inside an arc's bulge", CubicSegment::line({1, 1}, {9, 9}), anArc, 0, 1},
    };
    for (const Case& c : cases) {
        forgetRememberedCrossings();
        BooleanWorkBudget budget(1'000'000);
        std::vector<CurveCrossing> crossings;
        {
            BooleanWorkBudget::Scope scope(budget);
            crossings = c.a.crossings(c.b, searchTolerance);
        }
        EXPECT_EQ(crossings.size(), c.crossings) << c.name;
        EXPECT_LE(budget.spent(), c.mostPairs) << c.name;
        for (const CurveCrossing& crossing : crossings)
            EXPECT_LT(platform::distance(crossing.point, c.b.point(crossing.t2)), 4 * searchTolerance)
                << c.name;
    }
}

// The pairs passed over could yield nothing: the search reports exactly the crossings, to the last
// bit, that it reports passing over none, for lines and curves in every relation, crossing once,
// twice or three times, touching, meeting near an end or missing each other; and where the way
// down to a lone crossing is taken, it is that crossing.
TEST(CurveCrossingLineAndCurve, PassingOverThePairsApartLeavesEveryCrossingAsItWas)
{
    std::mt19937 random(20270103);
    std::uniform_real_distribution<double> coordinate(0, 10);
    auto point = [&] { return Point {coordinate(random), coordinate(random)}; };
    int guided = 0;
    int apart = 0;
    int lone = 0;
    for (int k = 0; k < 400; ++k) {
        const CubicSegment curve {point(), point(), point(), point()};
        const CubicSegment line = CubicSegment::line(point(), point());
        for (bool lineFirst : {true, false}) {
            const CubicSegment& a = lineFirst ? line : curve;
            const CubicSegment& b = lineFirst ? curve : line;
            const SegmentBox boxA = SegmentBox::of(a.bounds());
            const SegmentBox boxB = SegmentBox::of(b.bounds());
            if (!boxesOverlap(boxA, boxB))
                continue;
            const SettledPair first = settledFirstPair(a, boxA, b, boxB, searchTolerance);
            const std::optional<LineCurveNearness> nearness = nearnessForSearch(a, b, searchTolerance);
            if (first.settled || !first.tested || !nearness)
                continue;
            Search full;
            runSearch(a, boxA, b, boxB, searchTolerance, full, true);
            ASSERT_TRUE(full.finished) << k;
            if (nearness->count == 0) {
                ++apart;
                EXPECT_TRUE(full.crossings.empty()) << k << " " << lineFirst;
                continue;
            }
            ++guided;
            Search passing;
            runSearch(a, boxA, b, boxB, searchTolerance, passing, true, &*nearness);
            EXPECT_EQ(passing.crossings, full.crossings) << k << " " << lineFirst;
            EXPECT_LE(passing.spent, full.spent) << k << " " << lineFirst;
            int descended = 0;
            if (const auto crossing = loneCrossing(a, boxA, b, boxB, searchTolerance, *nearness, descended)) {
                ++lone;
                EXPECT_EQ(full.crossings, std::vector<CurveCrossing> {*crossing}) << k << " " << lineFirst;
                EXPECT_LE(descended, full.spent) << k << " " << lineFirst;
            }
        }
    }
    // Every kind is well represented.
    EXPECT_GT(guided, 100);
    EXPECT_GT(apart, 50);
    EXPECT_GT(lone, 50);
}

// Every point of the curve within the reach of the line lies in a stretch, beside the line's
// stretch of it; where a stretch is said to hold a crossing, the curve crosses the line between its
// brackets. Checked by sampling, with a reach large enough for near misses to be common.
TEST(CurveCrossingLineAndCurve, TheStretchesHoldEveryPointWithinTheReach)
{
    using namespace PointMath;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 10);
    auto point = [&] { return Point {coordinate(random), coordinate(random)}; };
    constexpr double reach = 0.05;
    int told = 0;
    for (int k = 0; k < 300; ++k) {
        const CubicSegment curve {point(), point(), point(), point()};
        const CubicSegment line = CubicSegment::line(point(), point());
        const std::optional<LineCurveNearness> nearness = lineCurveNearness(line, curve, reach, 1, true);
        if (!nearness)
            continue;
        ++told;
        const Point d = minus(line.end, line.start);
        for (int i = 0; i <= 4000; ++i) {
            const double t = i / 4000.0;
            const Point p = curve.point(t);
            const double fraction = std::clamp(dot(minus(p, line.start), d) / dot(d, d), 0.0, 1.0);
            const double gap = platform::distance(p, plus(line.start, times(d, fraction)));
            if (gap > reach * 0.999)
                continue;
            const bool held = std::any_of(nearness->stretches.begin(),
                nearness->stretches.begin() + nearness->count, [&](const NearStretch& near) {
                    return t >= near.curveFrom && t <= near.curveTo && fraction >= near.lineFrom
                        && fraction <= near.lineTo;
                });
            EXPECT_TRUE(held) << k << " at " << t;
        }
        for (int s = 0; s < nearness->count; ++s) {
            const NearStretch& near = nearness->stretches[static_cast<std::size_t>(s)];
            if (!near.crossing)
                continue;
            const auto across = [&](double t) { return cross(d, minus(curve.point(t), line.start)); };
            double low = near.crossingCurveFrom;
            double high = near.crossingCurveTo;
            ASSERT_LT(across(low) * across(high), 0) << k;
            for (int halving = 0; halving < 60; ++halving) {
                const double middle = (low + high) / 2;
                (across(middle) * across(low) > 0 ? low : high) = middle;
            }
            const double fraction = dot(minus(curve.point(low), line.start), d) / dot(d, d);
            EXPECT_GE(fraction, near.crossingLineFrom) << k;
            EXPECT_LE(fraction, near.crossingLineTo) << k;
        }
    }
    EXPECT_GT(told, 200);
}

} // namespace
} // namespace KQCanvasCore
