#include "BooleanOracle.h"

#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/BooleanResultCheck.h"
#include "KQCanvasCore/Geometry/PathText.h"

#include <gtest/gtest.h>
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

} // namespace
} // namespace KQCanvasCore
