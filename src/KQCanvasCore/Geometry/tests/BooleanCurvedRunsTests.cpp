#include "BooleanOracle.h"

#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/BooleanResultCheck.h"
#include "KQCanvasCore/Geometry/PathText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace KQCanvasCore {
namespace {

using Op = Path::BooleanOp;

Path curvedRunsOperand(const char* description)
{
    auto path = pathFromText(description);
    EXPECT_TRUE(path.has_value()) << description;
    return path.value_or(Path {});
}

// A short curve that leaves the end of a long one at an angle stays within the pair tolerance,
// set by the long one's size, over a good share of its length; the samples crowded at its start
// lie well within it. That is a meeting, not a run along the long curve, whose welds would pull
// every cut nearby onto one point. Copies of a curve, whole or a short piece of a long one, do
// run along each other.
TEST(BooleanCurvedRuns, ARunIsToldFromCurvesMeetingAtAnAngle)
{
    const CubicSegment longCurve {
        {123.4765625, 122.4765625}, {122.4765625, 122.4765625}, {122.4765625, 5.015625}, {0, 0}};
    const CubicSegment leaving {
        {0.078125, 0.00390625}, {0.00390625, 0.078125}, {0, 0.36328125}, {3.01953125, 1}};
    EXPECT_TRUE(PathBoolean::curvedOverlaps(leaving, longCurve).empty());
    EXPECT_TRUE(PathBoolean::curvedOverlaps(longCurve, leaving).empty());

    const auto moved = [](const CubicSegment& s, double by) {
        const platform::Point d {by, -by};
        return CubicSegment {s.start + d, s.control1 + d, s.control2 + d, s.end + d};
    };
    struct Case {
        const char* what;
        CubicSegment a;
        CubicSegment b;
    };
    const Case runs[] {
        {"a copy of the long curve moved by a rounding", moved(longCurve, 1.0 / 256), longCurve},
        {"a short piece of the long curve moved by a rounding",
            moved(longCurve.split(std::vector<double> {0.2, 0.3})[1], 1.0 / 256), longCurve},
    };
    for (const Case& c : runs)
        EXPECT_EQ(PathBoolean::curvedOverlaps(c.a, c.b).size(), 1U) << c.what;
}

// Tiny fuzz inputs that once came out wrong before any check of the result: a path against itself
// under the other fill rule, with a curve folding back into a thin spike beside the end of a long
// curve. Its preparation took the short curve leaving that end for a run along it and welded the
// spike's base, its loop and the cuts around it onto one point, and the union and intersection
// lost the spike. Right the first time, the check has nothing to compute again.
TEST(BooleanCurvedRuns, FoldedCurvesBesideALongOneComeOutRightTheFirstTime)
{
    const char* inputs[] {
        "M 70.2734375,70.01171875 L 0,0.01171875 C 1.078125,0 0.00390625,20.1875 0.078125,0.00390625 "
        "C 0.00390625,0.078125 0,0.36328125 3.01953125,1 L 122,15.4765625 "
        "C 122.48046875,122.4765625 122.4765625,122.4765625 35.4765625,122.4765625 "
        "C 122,122 15.4765625,122.4765625 123.4765625,122.4765625 "
        "C 122.4765625,122.4765625 122.4765625,5.015625 0,0 L 0,0 L 0,0 L 0,0 L 0,0 Z",
        "M 0.046875,0 C 0,0 0.00390625,1 0,0.171875 C 1,1.05859375 0.98046875,0.00390625 "
        "15.15625,-0.00390625 "
        "L -0.00390625,4 Z M 0.0390625,0.01953125 C 0.00390625,1 0,0.99609375 -1,0 "
        "C 0.99609375,0.4296875 -63.5703125,83.4296875 110.4296875,110.00390625 C -5,0 0.0390625,0 0,0 "
        "L 0,0 Z",
    };
    TestSupport::OracleOptions fine;
    fine.gridSize = 96;
    for (const char* input : inputs) {
        const Path a = curvedRunsOperand(input);
        Path b = a;
        b.fillRule = FillRule::evenOdd;
        for (Op op : {Op::union_, Op::intersection, Op::difference, Op::exclusion}) {
            PathBoolean::clearPreparedOperands();
            Path::BooleanNotes notes;
            PathBoolean::ResultChecksOff off;
            const Path result = a.boolean(op, b, notes);
            const auto mismatches = TestSupport::oracleMismatches(op, a, b, result, fine);
            EXPECT_TRUE(mismatches.empty()) << TestSupport::describeFailure(op, a, b, result, mismatches);
        }
    }
}

// A point within the reach of the hull of a segment's four points is never taken for one farther
// away, however the segment lies (controls on the chord, beside it on one side or both, a chord of
// no length), nor a point just beyond the reach on the far side of the control points' band for one
// within it: the band along the chord settles such points before the hull's sides are measured.
TEST(BooleanCurvedRuns, PointsBesideASegmentsHullAreToldByTheirDistanceFromIt)
{
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto point = [&](double scale) {
        return platform::Point {scale * unit(random), scale * unit(random)};
    };
    int near = 0;
    int beyondTheBand = 0;
    for (int round = 0; round < 4000; ++round) {
        const double scale = std::pow(10.0, round % 7 - 2);
        const double reach = scale * std::pow(10.0, -(round % 5) - 1);
        CubicSegment segment {point(scale), point(scale), point(scale), point(scale)};
        if (round % 5 == 1)
            segment = CubicSegment::line(segment.start, segment.end);
        if (round % 5 == 2)
            segment.end = segment.start;
        const platform::Point q[] {segment.start, segment.control1, segment.control2, segment.end};
        // A point of the hull, moved by less than the reach.
        double weights[4];
        double total = 0;
        for (double& weight : weights)
            total += weight = unit(random);
        platform::Point inside {};
        for (int k = 0; k < 4; ++k)
            inside = {inside.x + q[k].x * weights[k] / total, inside.y + q[k].y * weights[k] / total};
        const double angle = 6.283 * unit(random);
        const double moved = 0.999 * reach * unit(random);
        const platform::Point beside {inside.x + moved * std::cos(angle), inside.y + moved * std::sin(angle)};
        EXPECT_FALSE(PathBoolean::fartherThanFromHull(beside, segment, reach)) << "round " << round;
        ++near;
        // A point past the band's far side by half the reach again, across the chord.
        const platform::Point d {segment.end.x - segment.start.x, segment.end.y - segment.start.y};
        const double length = std::hypot(d.x, d.y);
        if (!(length > 0))
            continue;
        const platform::Point normal {-d.y / length, d.x / length};
        double highest = 0;
        for (const platform::Point& p : q)
            highest
                = std::max(highest, (p.x - segment.start.x) * normal.x + (p.y - segment.start.y) * normal.y);
        const double out = highest + 1.5 * reach;
        const double along = unit(random);
        const platform::Point far {
            segment.start.x + d.x * along + normal.x * out, segment.start.y + d.y * along + normal.y * out};
        EXPECT_TRUE(PathBoolean::fartherThanFromHull(far, segment, reach)) << "round " << round;
        ++beyondTheBand;
    }
    EXPECT_GT(beyondTheBand, 2000);
}

} // namespace
} // namespace KQCanvasCore
